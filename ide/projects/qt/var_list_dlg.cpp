// The RAM-map window.
#include "ide/projects/qt/var_list_dlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/widgets/text_scroller.h"
#include "ide/projects/project_report.h"
#include "ide/projects/projects_state.h"
#include "ide/shared/help_context.h"
#include "ide/tools/tools_state.h"
#include "ide/utility/print_layout.h"
#include "ide/utility/qt/prn_dlg.h"
#include "platform/message_box.h"
#include "platform/qt/windows1252.h"

namespace kovar {

// Builds the window once and refills it on every show event: FormShow reads the project state and
// the report of the main file, keeps the text in m_lines and copies it line by line into the
// scroller. Printing takes m_lines, not the scroller's text, so the two must stay equal for a
// selection in the scroller to name the right lines. Both state objects are held by reference and
// must outlive the window.
TVarListDlg::TVarListDlg(const ProjectsState &projects, const ToolsState &tools, QWidget *parent)
    : QDialog(parent), m_projects(projects), m_tools(tools)
{
    setWindowTitle("Variable and Ram map");
    setProperty(helpTopicProperty, QStringLiteral("rammap")); // the help page F1 shows
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    m_mapList = new editor::TTextScroller(this);
    m_mapList->setObjectName("MapList");
    m_mapList->SetShowCaret(false);
    m_mapList->SetFontSize(10);
    m_mapList->SetColorBack(Qt::white);
    m_mapList->SetColorBack2(Qt::cyan);
    m_mapList->SetColorText(Qt::black);
    m_mapList->SetColorHText(palette().color(QPalette::HighlightedText));
    m_mapList->SetColorHBack(palette().color(QPalette::Highlight));
    m_mapList->SetScrollBars(editor::ssVertical);
    m_mapList->SetShowBookmarks(false);
    layout->addWidget(m_mapList);
    auto *bottom = new QHBoxLayout;
    auto *close = new QPushButton("close", this);
    m_printBtn = new QPushButton("print", this);
    close->setObjectName("BitBtn1");
    m_printBtn->setObjectName("PrintBtn");
    bottom->addStretch();
    bottom->addWidget(close);
    bottom->addWidget(m_printBtn);
    layout->addLayout(bottom);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_printBtn, &QPushButton::clicked, this, [this] { PrintBtnClick(); });
    resize(520, 560);
}

TVarListDlg::~TVarListDlg() = default;

void TVarListDlg::showEvent(QShowEvent *event)
{
    // Filling comes before the base handler, so the title, the text and the state of the print
    // button are set by the time the rest of the show handling runs.
    FormShow();
    QDialog::showEvent(event);
}

void TVarListDlg::FormShow()
{
    // AddLine appends, so without this a second showing would add the new map below the old one.
    m_mapList->ClearLines();
    setWindowTitle(kit::fromWindows1252("Variable and Ram map [" + m_projects.ProjName + "]"));
    m_lines = BuildRamMap(ReportNameOf(m_tools.MainFile, m_tools.ProjectDir));
    for (const std::string &line : m_lines)
        m_mapList->AddLine(line);
    // An empty map leaves nothing to print, so the button is greyed until a showing brings lines.
    m_printBtn->setEnabled(m_mapList->LineCount() > 0);
}

void TVarListDlg::PrintBtnClick()
{
    const std::string title = "Memory Map of project \"" + m_projects.ProjName + "\"";
    int startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    const bool selected = m_mapList->SelectedRange(startLine, startColumn, endLine, endColumn);
    try {
        // A replaced routine gets whole lines only, without columns, and returns before a print
        // dialog is made.
        if (Print) {
            Print(title, m_lines, selected ? startLine : -1, selected ? endLine : -1);
            return;
        }
        LinesPrintSource source(title, m_lines);
        source.SetBareHeader(true);
        if (selected)
            source.SetSelection(
                PrintSelection{startLine + 1, startColumn + 1, endLine + 1, endColumn + 1});
        // A dialog set from outside wins. Otherwise the own one is made once, and m_prnDlg then
        // points to it for later prints.
        if (!m_prnDlg) {
            if (!m_ownPrnDlg)
                m_ownPrnDlg = std::make_unique<TPrnDlg>(this);
            m_prnDlg = m_ownPrnDlg.get();
        }
        RunPrintCommand(source, *m_prnDlg);
    } catch (const std::exception &e) {
        // The call comes from a button's click, and an exception must not pass through Qt's event
        // loop, so it ends here as a message.
        kit::messageBox(e.what(), "", kit::MsgButtons::Ok, kit::MsgIcon::Error);
    }
}

} // namespace kovar
