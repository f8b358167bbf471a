/*
 * Collects the print choices in a dialog and prints a line source with them. PrintItemClick wraps
 * the active editor as a source, and RunPrintCommand prepares and runs the dialog, then hands its
 * options and its printer to RenderPrint, which lays out the pages and draws them line by line.
 * The dialog owns the printer, so set-up changes last from one print to the next. RenderPrint
 * signals failure by throwing, and RunPrintCommand runs it inside guardedCall.
 */
#include "ide/utility/qt/prn_dlg.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "editor/model/text_file_editor.h"
#include "ide/shared/help_context.h"
#include "ide/utility/editor_print_source.h"
#include "ide/utility/qt/guarded_call.h"
#include "ide/utility/qt/spin_choice.h"
#include "ide/utility/utility_host.h"
#include "platform/number_text.h"
#include "platform/qt/windows1252.h"

namespace kovar {
namespace {

QFont printFont(int points)
{
    // Courier New where it is installed, else the system's fixed-pitch font.
    QFont font("Courier New", points);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // QFontInfo describes the font really chosen, not the one asked for, so this notices a
    // proportional substitute. The layout measures a single character width and needs a fixed
    // pitch.
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // The system font comes with its own size, so the requested one has to be set again.
        font.setPointSize(points);
    }
    return font;
}

} // namespace

TPrnDlg::TPrnDlg(QWidget *parent) : QDialog(parent), m_printer(std::make_unique<QPrinter>())
{
    setWindowTitle("Kovar Printer options");
    setProperty(helpContextProperty, 70); // the help page F1 shows for this window
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *fileGroup = new QGroupBox("File to print", this);
    auto *fileLayout = new QVBoxLayout(fileGroup);
    m_fileName = new QLabel(fileGroup);
    fileLayout->addWidget(m_fileName);
    layout->addWidget(fileGroup);

    auto *grid = new QGridLayout;
    m_blockChk = new QCheckBox("selected block only", this);
    m_headLnChk = new QCheckBox("Headline/Pagenums", this);
    m_lineNumChk = new QCheckBox("Linenums", this);
    m_syntaxChk = new QCheckBox("Syntax highlight", this);
    m_colorChk = new QCheckBox("colored", this);
    m_wrapChk = new QCheckBox("word wrap", this);
    m_portrChk = new QCheckBox("portrait", this);
    m_portrChk->setChecked(true);
    // Printing has no colours: these two stay off.
    m_syntaxChk->setEnabled(false);
    m_colorChk->setEnabled(false);
    // Enabled only by Prepare, when there is a selection to print.
    m_blockChk->setEnabled(false);
    int row = 0;
    for (QCheckBox *box :
         {m_blockChk, m_headLnChk, m_lineNumChk, m_syntaxChk, m_colorChk, m_wrapChk, m_portrChk})
        grid->addWidget(box, row++, 0);

    // The first two arguments are the lowest and highest choice. Borders are counted in characters
    // or lines, not in millimetres, so their size on paper follows the font.
    m_fontSizSel = new TSpinChoice(8, 12, "pts", this);
    m_fontSizSel->SetValue(9);
    m_leftBordSel = new TSpinChoice(0, 6, "chr", this);
    m_leftBordSel->SetValue(3);
    m_topBordSel = new TSpinChoice(0, 6, "lines", this);
    m_topBordSel->SetValue(2);
    m_bottBordSel = new TSpinChoice(0, 6, "lines", this);
    m_bottBordSel->SetValue(2);
    const std::pair<const char *, TSpinChoice *> spins[] = {{"font size", m_fontSizSel},
                                                            {"left border", m_leftBordSel},
                                                            {"top border", m_topBordSel},
                                                            {"bottom border", m_bottBordSel}};
    // The check boxes filled column 0; the spin fields start again at the top row in columns 1 and
    // 2, beside them.
    row = 0;
    for (const auto &[caption, spin] : spins) {
        grid->addWidget(new QLabel(caption, this), row, 1);
        grid->addWidget(spin, row++, 2);
    }
    layout->addLayout(grid);
    connect(m_fontSizSel, &TSpinChoice::Changed, this, &TPrnDlg::FontSizSelChanged);

    auto *buttons = new QHBoxLayout;
    auto *setupBtn = new QPushButton("Setup..", this);
    auto *printBtn = new QPushButton("Print", this);
    auto *cancelBtn = new QPushButton("Cancel", this);
    printBtn->setDefault(true);
    buttons->addWidget(setupBtn);
    buttons->addStretch();
    buttons->addWidget(printBtn);
    buttons->addWidget(cancelBtn);
    layout->addLayout(buttons);
    connect(setupBtn, &QPushButton::clicked, this, &TPrnDlg::PrSetupBtnClick);
    connect(printBtn, &QPushButton::clicked, this, &TPrnDlg::PrintBtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The signal was connected after the initial value was set, so the first size is applied to
    // the file name by hand.
    FontSizSelChanged();
}

// Defined here, where QPrinter is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TPrnDlg::~TPrnDlg() = default;

// Resets the block choice for every run, so a choice from an earlier print does not carry over to
// another text or selection.
void TPrnDlg::Prepare(const std::string &title, bool hasSelection)
{
    m_blockChk->setChecked(hasSelection);
    m_blockChk->setEnabled(hasSelection);
    m_fileName->setText(kit::fromWindows1252(title));
}

// Takes a snapshot of the controls. The syntax and colour boxes are left out, as they have no part
// in the options.
PrintOptions TPrnDlg::Options() const
{
    PrintOptions o;
    o.BlockOnly = m_blockChk->isChecked();
    o.HeadLine = m_headLnChk->isChecked();
    o.LineNumbers = m_lineNumChk->isChecked();
    o.WordWrap = m_wrapChk->isChecked();
    o.FontSize = m_fontSizSel->Value();
    o.Portrait = m_portrChk->isChecked();
    o.LeftBorder = m_leftBordSel->Value();
    o.TopBorder = m_topBordSel->Value();
    o.BottomBorder = m_bottBordSel->Value();
    return o;
}

void TPrnDlg::SetOptions(const PrintOptions &o)
{
    // The block choice is taken only while a selection exists, so Prepare has to run before
    // SetOptions for BlockOnly to have an effect.
    if (m_blockChk->isEnabled())
        m_blockChk->setChecked(o.BlockOnly);
    m_headLnChk->setChecked(o.HeadLine);
    m_lineNumChk->setChecked(o.LineNumbers);
    m_wrapChk->setChecked(o.WordWrap);
    m_fontSizSel->SetValue(o.FontSize);
    m_portrChk->setChecked(o.Portrait);
    m_leftBordSel->SetValue(o.LeftBorder);
    m_topBordSel->SetValue(o.TopBorder);
    m_bottBordSel->SetValue(o.BottomBorder);
}

QPrinter &TPrnDlg::Printer() { return *m_printer; }

void TPrnDlg::PrintBtnClick() { accept(); }

void TPrnDlg::PrSetupBtnClick()
{
    // The dialog edits m_printer in place, so its exec result is not needed. Printing starts only
    // later, from RunPrintCommand.
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setWindowTitle("Printer setup");
    dialog.exec();
}

void TPrnDlg::FontSizSelChanged()
{
    // The file name doubles as a preview of the chosen font size.
    QFont font = m_fileName->font();
    font.setPointSize(m_fontSizSel->Value());
    m_fileName->setFont(font);
}

int RenderPrint(const PrintSource &source, const PrintOptions &options, QPagedPaintDevice &device,
                const std::string &dateText)
{
    // Has to come before painting begins and before width and height are read, since landscape
    // swaps the two and the layout depends on them.
    device.setPageOrientation(options.Portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error("The printer cannot be opened.");
    const QFont plain = printFont(options.FontSize);
    QFont bold = plain;
    bold.setBold(true);
    // Measured for the device, not the screen: 9 points are 75 dots at 600 dpi but only 12 at 96
    // dpi, and screen values would pack the lines far too tightly.
    const QFontMetrics metrics(plain, &device);
    const int lineHeight = metrics.height();
    const PrintMetrics layout =
        ComputePrintMetrics(device.width(), device.height(), metrics.horizontalAdvance('M'),
                            lineHeight, options.BottomBorder);
    const auto pages = LayoutPrint(source, options, layout, dateText);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // Beginning the painter already opens the first page, so three pages need only two newPage
        // calls.
        if (p > 0 && !device.newPage())
            throw std::runtime_error("The printer cannot begin a new page.");
        // drawText takes the baseline, so the first line starts one ascent down to keep its top on
        // the page. With ascent 80 and line height 100 the baselines are 80, 180, 280. No border
        // is added while drawing; the border options went into the layout above.
        int y = metrics.ascent();
        for (const PrintedLine &line : pages[p].Lines) {
            painter.setFont(line.Bold ? bold : plain);
            painter.drawText(0, y, kit::fromWindows1252(line.Text));
            y += lineHeight;
        }
    }
    // Ending the painter explicitly lets a failure at the close of the job be reported; the
    // destructor would hide it.
    if (!painter.end())
        throw std::runtime_error("The print job could not be finished.");
    return static_cast<int>(pages.size());
}

bool RunPrintCommand(const PrintSource &source, TPrnDlg &dialog)
{
    dialog.Prepare(source.Title(), source.Selection().has_value());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QPrinter &printer = dialog.Printer();
    // RenderPrint overwrites the printer's orientation with the portrait box's choice; the value
    // saved here is put back afterwards, so the set-up dialog keeps its own setting.
    const QPageLayout::Orientation remembered = printer.pageLayout().orientation();
    guardedCall(
        [&] { RenderPrint(source, dialog.Options(), printer, kit::dateToText(kit::today())); });
    printer.setPageOrientation(remembered);
    // True means the user pressed OK, not that the job succeeded.
    return true;
}

bool PrintItemClick(UtilityHost &host, TPrnDlg &dialog, const std::string &title)
{
    editor::TTextFileEditor *editor = host.ActiveFileEditor();
    if (!editor)
        return false;
    // The source can live on the stack, because the modal dialog and the printing both finish
    // before this function returns.
    const EditorPrintSource source(*editor, title);
    return RunPrintCommand(source, dialog);
}

} // namespace kovar
