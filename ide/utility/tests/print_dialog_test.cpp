// The print options dialog and the print command: defaults, the selection check box, and
// whole print runs into PDF files (never a real printer), counting the pages written.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPdfWriter>
#include <QPrinter>
#include <QTimer>

#include <fstream>
#include <sstream>

#include "editor/model/text_file_editor.h"
#include "ide/utility/editor_print_source.h"
#include "ide/utility/qt/prn_dlg.h"
#include "ide/utility/qt/spin_choice.h"
#include "ide/utility/tests/fake_utility_host.h"
#include "platform/message_box.h"
#include "tests/support/qt/qt_test_app.h"
#include "tests/support/temp_dir.h"

namespace kovar {
namespace {

// Drives the print dialog and the print routine end to end and checks the PDF that lands on disk.
// The tests set the dialog's widgets directly or through a queued click, and output goes below the
// fixture's temp directory. The count of pages is taken from the raw bytes of the finished file,
// so it can be held against the number the renderer returned. A missing file or one without the
// %PDF mark gives -1, which no real page count equals.
int pdfPages(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string pdf = bytes.str();
    if (pdf.rfind("%PDF", 0) != 0)
        return -1;
    int pages = 0;
    // The search relies on Qt writing its page dictionaries as plain text with exactly this
    // spacing; a writer that compressed them would count as 0 pages.
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1)) {
        // The page tree node "/Type /Pages" also matches the 11 characters searched for, so a
        // twelfth is compared to leave it out.
        if (pdf.compare(at, 12, "/Type /Pages") != 0)
            ++pages;
    }
    return pages;
}

class PrintDialogTest : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is built, and each test builds its
    // dialog after this.
    void SetUp() override { kit::testing::qtTestApp(); }
    kit::test::TempDir m_dir{"print-test"};
};

TEST_F(PrintDialogTest, DefaultsAndSelection)
{
    TPrnDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "Kovar Printer options");
    const PrintOptions o = dlg.Options();
    EXPECT_EQ(o.FontSize, 9);
    EXPECT_EQ(o.LeftBorder, 3);
    EXPECT_EQ(o.TopBorder, 2);
    EXPECT_EQ(o.BottomBorder, 2);
    EXPECT_TRUE(o.Portrait);
    EXPECT_FALSE(dlg.SyntaxChk()->isEnabled());
    EXPECT_FALSE(dlg.ColorChk()->isEnabled());
    EXPECT_EQ(dlg.FontSizSel()->ItemText(), "9 pts");
    // The file name label doubles as a preview: its font follows the chosen size, 9 here and 10
    // after one step.
    EXPECT_EQ(dlg.FileName()->font().pointSize(), 9);
    dlg.FontSizSel()->StepUp();
    EXPECT_EQ(dlg.FileName()->font().pointSize(), 10);
    dlg.FontSizSel()->SetValue(12);
    dlg.FontSizSel()->StepUp(); // the last item stays
    EXPECT_EQ(dlg.Options().FontSize, 12);

    dlg.Prepare("a.pas", true);
    EXPECT_TRUE(dlg.BlockChk()->isChecked());
    EXPECT_TRUE(dlg.BlockChk()->isEnabled());
    EXPECT_EQ(dlg.FileName()->text(), "a.pas");
    dlg.Prepare("b.pas", false);
    EXPECT_FALSE(dlg.BlockChk()->isChecked());
    EXPECT_FALSE(dlg.BlockChk()->isEnabled());
}

TEST_F(PrintDialogTest, RenderIntoAPdf)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= 200; ++i)
        lines.push_back("line\t" + std::to_string(i));
    LinesPrintSource source("many.pas", lines);
    PrintOptions options;
    const std::string path = m_dir.file("many.pdf");
    int printed = 0;
    {
        // The inner block ends the writer's life before the file is read: the PDF is complete only
        // once the writer has closed it.
        QPdfWriter pdf(QString::fromStdString(path));
        pdf.setResolution(300);
        printed = RenderPrint(source, options, pdf, "01.02.26");
    }
    EXPECT_GT(printed, 1);
    EXPECT_EQ(pdfPages(path), printed);

    // Landscape holds fewer lines on a page.
    options.Portrait = false;
    const std::string wide = m_dir.file("wide.pdf");
    // Only the returned count matters here, so this writer can stay open to the end of the test.
    QPdfWriter pdf(QString::fromStdString(wide));
    pdf.setResolution(300);
    EXPECT_GT(RenderPrint(source, options, pdf, "01.02.26"), printed);
}

TEST_F(PrintDialogTest, PrintCommandOverAnEditorSelection)
{
    editor::TEditorState text;
    ASSERT_EQ(text.InsertText("first\r\nsecond\tline\r\nthird"), editor::EditError::None);
    text.SetSelection(2, 3, true, 3, 1);
    EditorPrintSource source(text, "short.pas");
    EXPECT_EQ(source.LineCount(), 3);
    // The tab after the six letters of "second" runs to the stop at 8, which makes two blanks.
    EXPECT_EQ(source.LineText(2), "second  line");
    ASSERT_TRUE(source.Selection());
    EXPECT_EQ(source.Selection()->StartLine, 2);
    EXPECT_EQ(source.Selection()->StartColumn, 3);
    EXPECT_EQ(source.Selection()->EndLine, 3);
    EXPECT_EQ(source.Selection()->EndColumn, 1);

    TPrnDlg dlg;
    const std::string path = m_dir.file("editor.pdf");
    dlg.Printer().setOutputFormat(QPrinter::PdfFormat);
    dlg.Printer().setOutputFileName(QString::fromStdString(path));
    // The click must be queued before the call below, which returns only after the dialog is
    // closed; the zero timer fires once the dialog's event loop runs.
    QTimer::singleShot(0, &dlg, [&] {
        EXPECT_TRUE(dlg.BlockChk()->isChecked());
        EXPECT_EQ(dlg.FileName()->text(), "short.pas");
        dlg.PrintBtnClick();
    });
    EXPECT_TRUE(RunPrintCommand(source, dlg));
    EXPECT_EQ(pdfPages(path), 1);

    const std::string cancelled = m_dir.file("cancelled.pdf");
    dlg.Printer().setOutputFileName(QString::fromStdString(cancelled));
    QTimer::singleShot(0, &dlg, [&] { dlg.reject(); });
    EXPECT_FALSE(RunPrintCommand(source, dlg));
    EXPECT_FALSE(m_dir.exists("cancelled.pdf"));
}

TEST_F(PrintDialogTest, EditorPrintCommand)
{
    testing::FakeUtilityHost host;
    TPrnDlg dlg;
    // No timer is queued here, so a dialog opened by mistake would wait for input and hang the
    // test.
    EXPECT_FALSE(PrintItemClick(host, dlg, "none")); // no editor: no dialog either

    editor::TTextFileEditor text;
    ASSERT_EQ(text.InsertText("one\r\ntwo"), editor::EditError::None);
    // The host holds a plain pointer, so the editor has to outlive the print command below.
    host.activeEditor = &text;
    const std::string path = m_dir.file("active.pdf");
    dlg.Printer().setOutputFormat(QPrinter::PdfFormat);
    dlg.Printer().setOutputFileName(QString::fromStdString(path));
    QTimer::singleShot(0, &dlg, [&] {
        EXPECT_FALSE(dlg.BlockChk()->isEnabled());
        EXPECT_EQ(dlg.FileName()->text(), "...src/a.pas");
        dlg.PrintBtnClick();
    });
    EXPECT_TRUE(PrintItemClick(host, dlg, "...src/a.pas"));
    EXPECT_EQ(pdfPages(path), 1);
}

} // namespace
} // namespace kovar
