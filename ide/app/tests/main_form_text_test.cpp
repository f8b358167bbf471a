// The main window never changes or loses the user's text: caret moves and clicks leave the
// file as it is, a save gives back the paragraphs on loading, loading tells what it changed,
// a reload of an edited text asks differently and can be undone, and an interrupted shutdown
// leaves every window as it was.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <cstdio>

#include "ide/app/tests/main_form_fixture.h"
#include "tests/support/kit_locations.h"

namespace kovar {
namespace {

class MainFormTextTest : public MainFormFixture {
protected:
    // Keys pressed in the active editor, as the user presses them.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(activeEditor()->viewport(), key, modifiers);
        QApplication::processEvents();
    }
    void type(const char *text)
    {
        QTest::keyClicks(activeEditor()->viewport(), QString::fromLatin1(text));
        QApplication::processEvents();
    }
    std::string panel(int n) const { return Form->Panel(n)->text().toStdString(); }
    std::string example(const std::string &name)
    {
        const std::string bytes = readFile(kit::test::sourceDir() + "/examples/" + name);
        writeFile(path(name), bytes);
        return bytes;
    }
};

TEST_F(MainFormTextTest, CaretMovesAndClicksNeverChangeWhatIsSaved)
{
    startRunning();
    const std::string counter = example("counter.pas");
    ASSERT_EQ(counter.size(), 374u);
    ASSERT_TRUE(Form->OpenEditorFile(path("counter.pas"), false));
    press(Qt::Key_Home, Qt::ControlModifier);
    press(Qt::Key_Down);
    press(Qt::Key_End);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(panel(2), "4:81");
    EXPECT_EQ(panel(6), "Bytes: 374");
    EXPECT_TRUE(panel(3).empty());

    // A click into the empty area below the text and one right of a line's end.
    QWidget *area = activeEditor()->viewport();
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(area->width() / 2, area->height() - 4));
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(area->width() - 30, 4));
    QApplication::processEvents();
    EXPECT_EQ(panel(6), "Bytes: 374");
    EXPECT_TRUE(panel(3).empty());

    // Typing elsewhere and saving writes that edit and nothing else.
    press(Qt::Key_Home, Qt::ControlModifier);
    type("x");
    EXPECT_EQ(panel(6), "Bytes: 375");
    Form->SaveItemClick();
    EXPECT_EQ(readFile(path("counter.pas")), "x" + counter);

    // Typing beyond a line's end writes the blanks up to the caret with the character, and
    // undo takes both back.
    press(Qt::Key_Down);
    press(Qt::Key_End);
    press(Qt::Key_Right);
    type(";");
    EXPECT_EQ(activeEditor()->LineText(2).substr(activeEditor()->LineLength(2) - 3), "} ;");
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(panel(3).empty());
    Form->SaveItemClick();
    EXPECT_EQ(readFile(path("counter.pas")), "x" + counter);
}

TEST_F(MainFormTextTest, AnEmptyLastLineIsSavedAndLoadedAgain)
{
    startRunning();
    writeFile(path("ab.pas"), "a\nb");
    ASSERT_TRUE(Form->OpenEditorFile(path("ab.pas"), false));
    press(Qt::Key_Down);
    press(Qt::Key_End);
    press(Qt::Key_Return);
    const int lines = activeEditor()->LineTotal();
    Form->SaveItemClick();
    EXPECT_EQ(readFile(path("ab.pas")), "a\nb\n\n");
    Form->CloseFile1Click();
    ASSERT_TRUE(Form->OpenEditorFile(path("ab.pas"), false));
    EXPECT_EQ(activeEditor()->LineTotal(), lines);
}

TEST_F(MainFormTextTest, LoadingTellsWhatItChangedInTheFile)
{
    startRunning();
    writeFile(path("clean.pas"), "a\r\nb\r\n");
    ASSERT_TRUE(Form->OpenEditorFile(path("clean.pas"), false));
    EXPECT_TRUE(Boxes.empty());

    writeFile(path("long.pas"), "x \n" + std::string(40000, 'y') + "\r\nz\n");
    ASSERT_TRUE(Form->OpenEditorFile(path("long.pas"), false));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], "File long.pas was changed on loading:"
                        "\r- line 2 split: longer than 32767 characters"
                        "\r- trailing blanks removed from 1 line"
                        "\r- mixed line ends: every line ends with LF"
                        "\rSaving writes it this way.");

    // A reload after the file changed on disk tells it too.
    touchLater(path("clean.pas"), "a \r\nb\r\n");
    Answers = {kit::MsgAnswer::Yes};
    Form->CheckFileDates(false);
    ASSERT_EQ(Boxes.size(), 3u);
    EXPECT_EQ(Boxes[2], "File clean.pas was changed on loading:"
                        "\r- trailing blanks removed from 1 line"
                        "\rSaving writes it this way.");
}

TEST_F(MainFormTextTest, ReloadingAnEditedTextSaysSoAndCanBeUndone)
{
    startRunning();
    const std::string file = path("edited.pas");
    writeFile(file, "one\r\n");
    ASSERT_TRUE(Form->OpenEditorFile(file, false));
    type("mine ");
    const std::string question = "File Date/Time\redited.pas\r has changed! Reload File?"
                                 "\rThe unsaved changes in the editor are then discarded"
                                 " (Undo brings them back).";

    // No is the default: without an answer the edits stay.
    touchLater(file, "two\r\n");
    Form->CheckFileDates(false);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], question);
    EXPECT_EQ(activeEditor()->LineText(1), "mine one");
    EXPECT_EQ(panel(3), "Modified");
    Form->CheckFileDates(false); // asked once per change
    EXPECT_EQ(Boxes.size(), 1u);

    // After a tool run the same question, not a silent reload.
    touchLater(file, "three\r\n");
    Answers = {kit::MsgAnswer::Yes};
    Form->CheckFileDates(true);
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[1], question);
    EXPECT_EQ(activeEditor()->LineText(1), "three");
    EXPECT_TRUE(panel(3).empty());

    // The reload is one undo step: the edited text comes back, modified.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(activeEditor()->LineText(1), "mine one");
    EXPECT_EQ(panel(3), "Modified");
    press(Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(activeEditor()->LineText(1), "three");
    press(Qt::Key_Z, Qt::ControlModifier);
    Form->SaveItemClick();
    EXPECT_EQ(readFile(file), "mine one\r\n");
}

TEST_F(MainFormTextTest, AReloadReachesBothPanesOfASplitWindow)
{
    startRunning();
    const std::string file = path("split.pas");
    writeFile(file, "old\r\n");
    ASSERT_TRUE(Form->OpenEditorFile(file, false));
    editor::TMDIChild *child = Form->ActiveChild();
    child->ToggleSplit();
    ASSERT_NE(child->SecondEditor(), nullptr);
    touchLater(file, "new\r\n");
    Form->CheckFileDates(true);
    EXPECT_EQ(child->SecondEditor()->LineText(1), "new");
    child->SecondEditor()->InsertText("upper "); // an edit in the upper pane is saved
    Form->SaveItemClick();
    EXPECT_EQ(readFile(file), "upper new\r\n");
}

// Insert File puts the whole file in or, when a line would break the text's limits, nothing
// at all, and says so.
TEST_F(MainFormTextTest, InsertFileInsertsEveryLineOrNothing)
{
    startRunning();
    Form->New1Click();
    type("text");
    press(Qt::Key_Home);
    writeFile(path("long.txt"), "ok\r\n" + std::string(40000, 'y') + "\r\nend\r\n");
    OpenNames = {path("long.txt")};
    EXPECT_THROW(Form->InsertFile1Click(), editor::EEditorError); // the menu shows it
    EXPECT_EQ(activeEditor()->LineTotal(), 1);
    EXPECT_EQ(activeEditor()->LineText(1), "text");

    writeFile(path("short.txt"), "one\r\ntwo\r\n");
    OpenNames = {path("short.txt")};
    Form->InsertFile1Click();
    EXPECT_EQ(activeEditor()->LineText(1), "one");
    EXPECT_EQ(activeEditor()->LineText(3), "text");
    press(Qt::Key_Z, Qt::ControlModifier); // one step
    EXPECT_EQ(activeEditor()->LineTotal(), 1);
    EXPECT_EQ(activeEditor()->LineText(1), "text");
}

// Exit with an edited file and an edited untitled text, answered in every way: Cancel at any
// point (also a cancelled Save As) leaves both windows as they were, flags included.
TEST_F(MainFormTextTest, ACancelledShutdownLeavesEveryWindowAsItWas)
{
    using A = kit::MsgAnswer;
    struct Case {
        const char *name;
        std::vector<A> answers; // blink.pas, then NONAME1
        std::string saveAs;     // the name the untitled text's Save As gets
        bool closes;
        std::string blinkOnDisk; // "" for unchanged
        bool blinkModified;
        bool nonameModified;
    };
    // clang-format off
    const Case cases[] = {
        {"no, then cancel", {A::No, A::Cancel}, "", false, "", true, true},
        {"yes, then cancel", {A::Yes, A::Cancel}, "", false, "", true, true},
        {"cancel at once", {A::Cancel}, "", false, "", true, true},
        {"yes, then yes with a cancelled save as", {A::Yes, A::Yes}, "", false, "", true, true},
        {"no, then no", {A::No, A::No}, "", true, "", false, false},
        {"yes, then yes", {A::Yes, A::Yes}, "named.pas", true, "edit ", false, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Form = std::make_unique<TMainForm>(std::make_unique<RecordingProjectPort>());
        Form->Prompts = {};
        Form->Prompts.saveFile = [&](const std::string &, const std::string &,
                                     const std::string &) {
            return c.saveAs.empty() ? std::string() : path(c.saveAs);
        };
        std::remove(path("NONAME1").c_str());
        Form->State().ProjectDir = m_work.path() + "/"; // where untitled texts are saved
        startRunning();
        const std::string blink = example("blink.pas");
        ASSERT_TRUE(Form->OpenEditorFile(path("blink.pas"), false));
        type("edit ");
        Form->New1Click();
        type("untitled");
        editor::TTextFileEditorView *first = Form->Children()[0]->Editor1();
        editor::TTextFileEditorView *second = Form->Children()[1]->Editor1();

        Boxes.clear();
        Answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(Form->close(), c.closes);
        EXPECT_EQ(Boxes.size(), c.answers.size());
        EXPECT_EQ(readFile(path("blink.pas")), c.blinkOnDisk + blink);
        if (c.closes) {
            EXPECT_TRUE(Form->Children().empty());
            continue;
        }
        ASSERT_EQ(Form->Children().size(), 2u);
        EXPECT_EQ(first->IsModified(), c.blinkModified);
        EXPECT_EQ(second->IsModified(), c.nonameModified);
        EXPECT_EQ(first->LineText(1).substr(0, 5), "edit ");
        EXPECT_EQ(second->LineText(1), "untitled");

        // The next Exit asks again, and Make saves what the user kept.
        Boxes.clear();
        Answers = {A::Cancel};
        EXPECT_FALSE(Form->close());
        EXPECT_EQ(Boxes.size(), 1u);
        Form->SaveEditorFiles();
        EXPECT_EQ(readFile(path("blink.pas")), "edit " + blink);
        EXPECT_EQ(readFile(path("NONAME1")), "untitled\r\n");
        EXPECT_TRUE(Form->close());
    }
}

} // namespace
} // namespace kovar
