// The tools' shared windows without a display: the progress window and the about window, with
// the captions and labels they must show, and the about window's system texts.
#include "components/tool_windows/qt/about_dlg.h"
#include "components/tool_windows/qt/run_msg.h"
#include "components/tool_windows/qt/tool_application.h"
#include "components/tool_windows/system_info.h"
#include "components/version/qt/rot_label.h"
#include "platform/message_box.h"
#include "platform/qt/dialog_frames.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include <algorithm>

namespace kit {
namespace {

// Builds the progress and about windows and reads back their titles, sizes, flags and label texts;
// the system texts are checked as plain functions. Each window test calls this first, because Qt
// allows no widget before a QApplication exists. The object is shared by the tests and never
// deleted, so global settings such as the application name outlive a test unless it puts them
// back. The about window's closing is driven by ticking a local TickService by hand, without
// waiting.
void ensureApp()
{
    // Static because QApplication refers to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "tool_windows_test";
    static char *argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

std::vector<QString> labelTexts(const QWidget &window)
{
    std::vector<QString> texts;
    // findChildren also descends into nested widgets. Its order is stable while the window's
    // children stay the same, so two results can be compared as a whole.
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts.push_back(label->text());
    return texts;
}

bool hasLabel(const QWidget &window, const QString &text)
{
    // Kept in a local so that begin and end belong to the same vector.
    auto texts = labelTexts(window);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(RunMsg, CaptionAndLabels)
{
    ensureApp();
    TRunMsg window("2.7");
    EXPECT_EQ(window.windowTitle(), "Zarvo Pascal Compiler");
    // One size, wide enough for the title: no resize handle, no cut caption.
    EXPECT_EQ(window.size(),
              QSize(std::max(279, titleBarWidth(window, window.windowTitle())), 123));
    // Equal minimum and maximum sizes are what makes the window fixed.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt::Tool shares bits with other window types, so the type is masked out and compared whole;
    // a plain bit test would also accept a dialog.
    EXPECT_EQ(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(window.ToolName->text(), "compiling");
    EXPECT_TRUE(window.ToolName->font().bold());
    EXPECT_EQ(window.Pass->text(), "1");
    EXPECT_EQ(window.Line->text(), "1");
    EXPECT_EQ(window.RevLabel->text(), "2.7"); // beside "Rev", without "Rev "
    // These labels are not reached through a member, so they are searched for by text.
    for (const char *fixed : {"Pass:", "Line:", "Rev"})
        EXPECT_TRUE(hasLabel(window, fixed)) << fixed;
    EXPECT_EQ(window.PicLabel->Caption(), "PIC");
}

TEST(RunMsg, ProgressCodes)
{
    ensureApp();
    int beeps = 0;
    // Counts beeps instead of sounding them. The former handler is kept and set again at the end,
    // since this lambda refers to a local variable.
    BeepHandler previous = setBeepHandler([&beeps] { ++beeps; });
    TRunMsg window("2.7");
    EXPECT_TRUE(window.ShowAndWaitForPaint());
    EXPECT_TRUE(window.Painted);

    window.UpdateRunMsg('F', "prog.pas");
    window.UpdateRunMsg('L', "12");
    window.UpdateRunMsg('P', "2");
    EXPECT_EQ(window.FileName->text(), "prog.pas");
    EXPECT_EQ(window.Line->text(), "12");
    EXPECT_EQ(window.Pass->text(), "2");
    EXPECT_EQ(beeps, 0);

    // Taken after the valid updates, so it holds "prog.pas", "12" and "2", and any label touched
    // by a wrong code would differ.
    auto before = labelTexts(window);
    // Codes are case-sensitive: 'l' and 'f' are as unknown as 'X', and each of the four beeps
    // once.
    for (char code : {'X', 'l', 'f', ' '})
        window.UpdateRunMsg(code, "changed");
    EXPECT_EQ(beeps, 4);
    EXPECT_EQ(labelTexts(window), before); // no label changed
    setBeepHandler(previous);
}

TEST(AboutDlg, FilledFromTheVersionInformation)
{
    ensureApp();
    QApplication::setApplicationName("Zarvo PIC compiler");
    TickService ticks;
    TfrmAboutDlg dialog(nullptr, ticks);
    TVersInfo info;
    info.Title = "About Lumex32";
    info.NameProduct = "Product";
    info.NameProd2 = "Second line";
    info.Copyright = "Copyright line";
    dialog.Fill(info, "131,072 KB", "Windows NT v4.0 (Build 1381)");
    EXPECT_EQ(dialog.size(), QSize(276, 212));
    EXPECT_EQ(dialog.windowTitle(), "About Lumex32");
    EXPECT_EQ(dialog.lPro->text(), "Product");
    EXPECT_TRUE(dialog.lPro->font().bold());
    EXPECT_EQ(dialog.lVer->text(), "Second line");
    EXPECT_EQ(dialog.lCop->text(), "Copyright line");
    EXPECT_EQ(dialog.lPhy->text(), "Physical Memory Available to Linux:");
    EXPECT_EQ(dialog.lRAM->text(), "131,072 KB");
    EXPECT_EQ(dialog.lWVe->text(), "Windows NT v4.0 (Build 1381)");
    // TimeControl was left at its default here, and Fill then starts no closing timer.
    EXPECT_EQ(dialog.Timer.TimerMode(), TTimerMode::tmStopped);

    info.NameProduct.clear(); // the application's title stands in
    TfrmAboutDlg second(nullptr, ticks);
    second.Fill(info, "", "");
    EXPECT_EQ(second.lPro->text(), "Zarvo PIC compiler");
}

// The window program names itself by the tool's title, but sets no display name: Qt would
// append one to every window's title ("PIC Pascal  Compiler \u2014 Zarvo PIC compiler").
TEST(ToolLook, TitlesAreTheFormsCaptionOnce)
{
    ensureApp();
    // The name belongs to the shared application object, so it is restored for the tests that
    // follow.
    const QString before = QApplication::applicationName();
    SetUpToolLook("Zarvo PIC compiler");
    EXPECT_EQ(QApplication::applicationName(), "Zarvo PIC compiler");
    EXPECT_EQ(QApplication::applicationDisplayName(), "Zarvo PIC compiler");
    // The check above would also pass if a display name with the same text had been set; only a
    // change of the name tells the two apart.
    QApplication::setApplicationName("probe");
    EXPECT_EQ(QApplication::applicationDisplayName(), "probe"); // it follows: none was set
    QApplication::setApplicationName(before);
}

TEST(AboutDlg, ClosesItselfAfterTimeControl)
{
    ensureApp();
    struct Case {
        int timeControl;
        bool closes;
    };
    // 3000 ms closes the window, while 50 and 0 leave it open. As an interval 50 ms would be a
    // single tick, so the window would be gone long before the first check.
    for (Case c : {Case{3000, true}, Case{50, false}, Case{0, false}}) {
        SCOPED_TRACE(c.timeControl);
        TickService ticks;
        TfrmAboutDlg dialog(nullptr, ticks);
        TVersInfo info;
        info.TimeControl = c.timeControl;
        dialog.Fill(info, "", "");
        dialog.show();
        // At 55 ms a tick, 53 ticks are 2915 ms and the 56 after the next loop are 3080 ms, so the
        // closing must fall between the two checks.
        for (int i = 0; i < 53; ++i)
            ticks.tick();
        EXPECT_TRUE(dialog.isVisible()); // not before about three seconds
        for (int i = 0; i < 3; ++i)
            ticks.tick();
        EXPECT_EQ(!dialog.isVisible(), c.closes);
        // Two of the cases are still open at this point.
        dialog.hide();
    }
}

TEST(SystemInfo, Texts)
{
    // Commas group the digits by threes from the right, so 512 has none and 1000 is the smallest
    // number here with one.
    const std::pair<std::uint64_t, const char *> memory[] = {{131072, "131,072 KB"},
                                                             {523760, "523,760 KB"},
                                                             {512, "512 KB"},
                                                             {16777216, "16,777,216 KB"},
                                                             {0, "0 KB"},
                                                             {1000, "1,000 KB"}};
    for (auto [kb, text] : memory)
        EXPECT_EQ(MemoryText(kb), text);
    EXPECT_EQ(VersionText(WindowsPlatformName(2), 4, 0, "1381"), "Windows NT v4.0 (Build 1381)");
    EXPECT_EQ(WindowsPlatformName(1), "Windows 95");
    EXPECT_EQ(WindowsPlatformName(0), "Windows (Win32s)");
    // The release is split at its first two dots: 6, 1, and all the rest as the build. "5.15" has
    // no second dot, so its build stays empty.
    EXPECT_EQ(SystemVersionText("Linux", "6.1.0-18-amd64"), "Linux v6.1 (Build 0-18-amd64)");
    EXPECT_EQ(SystemVersionText("Linux", "5.15"), "Linux v5.15 (Build )");
    // These two read the running machine, so just a non-zero size and the start of the text can be
    // checked; rfind from position 0 matches a prefix only.
    EXPECT_GT(TotalPhysicalMemoryKB(), 0u);
    EXPECT_EQ(SystemVersionText().rfind("Linux v", 0), 0u);
}

} // namespace
} // namespace kit
