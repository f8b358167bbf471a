// The RAM-map window.
#include "ide/projects/qt/var_list_dlg.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include "ide/projects/project_report.h"
#include "ide/shared/main_state.h"
#include "platform/message_box.h"
#include "platform/qt/windows1252.h"

namespace kovar {

TVarListDlg::TVarListDlg(MainState &state, QWidget *parent) : QDialog(parent), m_state(state)
{
    setWindowTitle("Variable and Ram map");
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    // A read-only text view stands in for the text scroller.
    m_mapList = new QPlainTextEdit(this);
    m_mapList->setObjectName("MapList");
    m_mapList->setReadOnly(true);
    m_mapList->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_mapList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font("Monospace");
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(10);
    m_mapList->setFont(font);
    m_mapList->setStyleSheet("QPlainTextEdit { background: white; color: black; }");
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

void TVarListDlg::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TVarListDlg::FormShow()
{
    setWindowTitle(kit::fromWindows1252("Variable and Ram map [" + m_state.ProjName + "]"));
    m_lines = BuildRamMap(ReportNameOf(m_state.MainFile, m_state.ProjectDir));
    QStringList lines;
    for (const std::string &line : m_lines)
        lines << kit::fromWindows1252(line);
    m_mapList->setPlainText(lines.join('\n'));
    m_printBtn->setEnabled(!m_lines.empty());
}

void TVarListDlg::PrintBtnClick()
{
    if (!Print)
        return;
    int first = -1, last = -1;
    const QTextCursor cursor = m_mapList->textCursor();
    if (cursor.hasSelection()) {
        const QTextDocument *doc = m_mapList->document();
        first = doc->findBlock(cursor.selectionStart()).blockNumber();
        last = doc->findBlock(cursor.selectionEnd()).blockNumber();
    }
    try {
        Print("Memory Map of project \"" + m_state.ProjName + "\"", m_lines, first, last);
    } catch (const std::exception &e) {
        kit::messageBox(e.what(), "", kit::MsgButtons::Ok, kit::MsgIcon::Error);
    }
}

} // namespace kovar
