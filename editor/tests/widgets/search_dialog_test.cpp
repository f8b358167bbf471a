// The find and replace dialog (its controls, flag byte and histories) and the find and
// replace commands that hand its texts to an editor pane, prompting included.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include "editor/model/editor_commands.h"
#include "editor/model/search_run.h"
#include "editor/tests/editor_state_checks.h"
#include "editor/widgets/search_dialog.h"
#include "tests/support/qt/qt_test_app.h"

namespace editor {
namespace {

// Checks a find and replace dialog and the commands that take its texts. The dialog tests set
// SearchFlags, SearchString and ReplaceString, call FormShow to load them into the controls, act
// on the controls, close the dialog and read the same fields back. Tests that need real key events
// run exec() and queue their input with a zero timer, which fires once the modal loop runs. The
// command tests use no dialog: they fill a pane from a marked string, where | is the caret and ^
// the other end of the selection, run RunFind or RunReplace and compare the marked text that
// results.
class SearchDialog : public testing::Test {
protected:
    // Qt allows no widget before the application object exists. SetUp runs ahead of the test body,
    // and the dialogs are locals of the bodies, so the order holds.
    void SetUp() override { kit::testing::qtTestApp(); }
};

TEST_F(SearchDialog, StartsGlobalForwardOnTheWholeTextWithoutCase)
{
    TSearchDlg dialog;
    // Read before FormShow on purpose: the whole-scope default comes with the new object and not
    // from showing it.
    EXPECT_EQ(dialog.SearchFlags, sfWholeScope);
    dialog.FormShow();
    EXPECT_TRUE(dialog.GlobalRadio->isChecked());
    EXPECT_FALSE(dialog.CursorRadio->isChecked());
    EXPECT_TRUE(dialog.ForwRadio->isChecked());
    EXPECT_TRUE(dialog.AllText->isChecked());
    EXPECT_FALSE(dialog.HighLightRadio->isChecked());
    EXPECT_FALSE(dialog.CaseCheck->isChecked());
    EXPECT_FALSE(dialog.WholeWordCheck->isChecked());
    EXPECT_EQ(dialog.FindLabel->text(), "Search for");
    EXPECT_EQ(dialog.ReplAllBtn->text(), "Replace &All");
    EXPECT_EQ(dialog.CancelBtn->text(), "&Cancel");
    EXPECT_TRUE(dialog.OkBtn->isDefault());
}

TEST_F(SearchDialog, FindAndReplaceModes)
{
    TSearchDlg dialog;
    dialog.SearchString = "alpha";
    dialog.ReplaceString = "beta";
    dialog.FormShow();
    EXPECT_EQ(dialog.windowTitle(), "Find Text");
    EXPECT_EQ(dialog.OkBtn->text(), "&Search");
    EXPECT_EQ(dialog.FindCombo->currentText(), "alpha");
    // An initializer list needs one element type, so the label, combo box, button and check box
    // are cast to their common base QWidget.
    for (QWidget *w :
         {static_cast<QWidget *>(dialog.ReplLabel), static_cast<QWidget *>(dialog.ReplCombo),
          static_cast<QWidget *>(dialog.ReplAllBtn), static_cast<QWidget *>(dialog.PromptCheck)})
        EXPECT_FALSE(w->isEnabled());
    // The box is disabled in find mode, so its grey is looked up in the Disabled colour group; the
    // replace half below asks the Active group for the same role.
    EXPECT_EQ(dialog.ReplCombo->palette().color(QPalette::Disabled, QPalette::Base),
              QColor(192, 192, 192));
    // Disabling a box stops the user, not the program, so the text can still be set here. reject()
    // must copy it into ReplaceString like any other closing does.
    dialog.ReplCombo->setEditText("gamma");
    dialog.reject();
    EXPECT_EQ(dialog.ReplaceString, "gamma") << "the disabled box still gives its text";
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // The same dialog is shown a second time with one more bit, so FormShow has to set title,
    // button text and enabled state afresh in both directions.
    dialog.SearchFlags |= sfReplace;
    dialog.FormShow();
    EXPECT_EQ(dialog.windowTitle(), "Replace Text");
    EXPECT_EQ(dialog.OkBtn->text(), "&Replace");
    EXPECT_TRUE(dialog.ReplCombo->isEnabled());
    EXPECT_TRUE(dialog.ReplAllBtn->isEnabled());
    EXPECT_TRUE(dialog.PromptCheck->isEnabled());
    EXPECT_NE(dialog.ReplCombo->palette().color(QPalette::Active, QPalette::Base),
              QColor(192, 192, 192));
}

TEST_F(SearchDialog, ReplaceAllClosesWithOkAndIsClearedOnTheNextShow)
{
    TSearchDlg dialog;
    dialog.SearchFlags = sfReplace | sfWholeScope;
    dialog.FormShow();
    dialog.FindCombo->setEditText("x");
    dialog.ReplAllBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The button adds sfReplaceAll to the flags. The bit tells how the dialog was closed, so the
    // next FormShow takes it out again and leaves the other two alone.
    EXPECT_EQ(dialog.SearchFlags, sfReplace | sfReplaceAll | sfWholeScope);
    dialog.FormShow();
    EXPECT_EQ(dialog.SearchFlags, sfReplace | sfWholeScope);
}

TEST_F(SearchDialog, CancelKeepsChangedOptionsAndPrompt)
{
    TSearchDlg dialog;
    dialog.SearchFlags |= sfReplace;
    dialog.FormShow();
    dialog.CaseCheck->setChecked(true);
    dialog.PromptCheck->setChecked(true);
    dialog.CancelBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Cancel refuses the search, not the options: the closing still reads the case box into the
    // flags and the prompt box into PromptOnReplace.
    EXPECT_EQ(dialog.SearchFlags, sfReplace | sfWholeScope | sfMatchCase);
    EXPECT_TRUE(dialog.PromptOnReplace);
    // Back to find mode, where the prompt box is disabled; its check mark must survive that.
    dialog.SearchFlags &= ~sfReplace;
    dialog.FormShow();
    EXPECT_TRUE(dialog.CaseCheck->isChecked());
    EXPECT_TRUE(dialog.PromptCheck->isChecked()) << "the prompt box keeps its last state";
}

// Every combination of the five bits the controls stand for survives a show and a close;
// the caller's bit 16 and the unused bit 1 are left alone.
TEST_F(SearchDialog, OptionBitsRoundTripThroughTheControls)
{
    // The position in this array is the bit number in the loop's combination. Combination 5 is
    // binary 00101, so it adds elements 0 and 2, sfBackward and sfWholeScope.
    const std::uint8_t controlBits[] = {sfBackward, sfMatchCase, sfWholeScope, sfWholeWords,
                                        sfSelectionOnly};
    TSearchDlg dialog;
    for (int combination = 0; combination < 32; ++combination) {
        std::uint8_t flags = 1 | sfReplace;
        for (int bit = 0; bit < 5; ++bit)
            if (combination & (1 << bit))
                flags |= controlBits[bit];
        SCOPED_TRACE(static_cast<int>(flags));
        dialog.SearchFlags = flags;
        dialog.FormShow();
        EXPECT_EQ(dialog.BackwRadio->isChecked(), (flags & sfBackward) != 0);
        EXPECT_EQ(dialog.ForwRadio->isChecked(), (flags & sfBackward) == 0);
        EXPECT_EQ(dialog.CaseCheck->isChecked(), (flags & sfMatchCase) != 0);
        EXPECT_EQ(dialog.GlobalRadio->isChecked(), (flags & sfWholeScope) != 0);
        EXPECT_EQ(dialog.WholeWordCheck->isChecked(), (flags & sfWholeWords) != 0);
        EXPECT_EQ(dialog.HighLightRadio->isChecked(), (flags & sfSelectionOnly) != 0);
        // Nothing was touched since FormShow, so closing must rebuild exactly the flags that were
        // loaded, whichever controls they went through.
        dialog.reject();
        EXPECT_EQ(dialog.SearchFlags, flags);
    }
    // The other direction: the controls are changed and the flags must follow. Checking
    // CursorRadio unchecks GlobalRadio, which removes sfWholeScope, and sfReplace is absent
    // because the flags were assigned anew.
    dialog.SearchFlags = sfWholeScope;
    dialog.FormShow();
    dialog.BackwRadio->setChecked(true);
    dialog.HighLightRadio->setChecked(true);
    dialog.CursorRadio->setChecked(true);
    dialog.WholeWordCheck->setChecked(true);
    dialog.OKBtnClick();
    EXPECT_EQ(dialog.SearchFlags, sfBackward | sfSelectionOnly | sfWholeWords);
}

TEST_F(SearchDialog, HistoriesAreSortedWithoutDuplicates)
{
    TSearchDlg dialog;
    // One complete use of the dialog: the mode bit is set or cleared with the other flags kept,
    // the texts go in, and OK files them in the histories.
    const auto search = [&](const char *text, bool replace, const char *with = "") {
        dialog.SearchFlags =
            replace ? (dialog.SearchFlags | sfReplace) : (dialog.SearchFlags & ~sfReplace);
        dialog.SearchString = text;
        dialog.ReplaceString = with;
        dialog.FormShow();
        dialog.OKBtnClick();
    };
    search("beta", false, "unused");
    search("alpha", false);
    search("alpha", false);
    // An empty search text leaves no entry, as the expected list shows.
    search("", false);
    search("Alpha", true, "x");
    search("zeta", true, "x");
    // Entries that differ only in case are separate: "Alpha" and "alpha" both stay, while the
    // second "alpha" was dropped.
    EXPECT_EQ(dialog.SearchHistory(), (std::vector<std::string>{"Alpha", "alpha", "beta", "zeta"}));
    EXPECT_EQ(dialog.ReplaceHistory(), (std::vector<std::string>{"x"}))
        << "find mode keeps no replacement";
    EXPECT_EQ(dialog.SearchString, "zeta") << "adding to the list keeps the typed text";

    // A list handed in whole is sorted and freed of duplicates too. The byte E9 comes after the
    // plain letters, so that entry ends up last.
    dialog.SetSearchHistory({"b", "\xE9t\xE9", "a", "b"});
    EXPECT_EQ(dialog.SearchHistory(), (std::vector<std::string>{"a", "b", "\xE9t\xE9"}));
    dialog.ClearHistory();
    EXPECT_TRUE(dialog.SearchHistory().empty());
    EXPECT_TRUE(dialog.ReplaceHistory().empty());
}

TEST_F(SearchDialog, ShownModallyAndHelp)
{
    TSearchDlg dialog;
    dialog.SearchString = "w\xF6rd"; // Windows-1252 bytes
    // exec() blocks until the dialog closes, so the checks are queued first and run inside its
    // event loop.
    QTimer::singleShot(0, &dialog, [&] {
        // The field holds one byte F6 for the letter, the combo box holds Unicode, written here as
        // the UTF-8 pair C3 B6. After OK the field must hold the single byte again.
        EXPECT_EQ(dialog.FindCombo->currentText(), QString::fromUtf8("w\xC3\xB6rd"));
        QSignalSpy help(&dialog, &TSearchDlg::helpRequested);
        QTest::keyClick(&dialog, Qt::Key_F1);
        ASSERT_EQ(help.count(), 1);
        EXPECT_EQ(help.at(0).at(0).toInt(), 140);
        dialog.OkBtn->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.SearchString, "w\xF6rd");
}

TEST_F(SearchDialog, EnterInTheSearchBoxSearches)
{
    TSearchDlg dialog;
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClicks(dialog.FindCombo->lineEdit(), "needle");
        QTest::keyClick(dialog.FindCombo->lineEdit(), Qt::Key_Return);
        // If Return did not close the dialog, this ends exec() with Rejected, so the test fails
        // instead of hanging.
        if (dialog.isVisible())
            dialog.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.SearchString, "needle");
    EXPECT_EQ(dialog.SearchHistory(), (std::vector<std::string>{"needle"}));
}

// The history offers its texts from the list, never by changing what was typed: "FOO" stays
// "FOO" beside a listed "foo" (a case-sensitive search would look for the wrong text), and
// "fo" is not completed to "foo".
TEST_F(SearchDialog, TheSearchBoxKeepsWhatWasTyped)
{
    for (const char *typed : {"FOO", "fo", "Foo"}) {
        SCOPED_TRACE(typed);
        TSearchDlg dialog;
        dialog.SetSearchHistory({"foo", "bar"});
        dialog.SearchString.clear();
        QTimer::singleShot(0, &dialog, [&] {
            QLineEdit *edit = dialog.FindCombo->lineEdit();
            QTest::keyClicks(edit, typed);
            // Tab leaves the box and so ends the editing, a moment when an editable combo box may
            // take over a matching list item. The focus then goes back so that Return is pressed
            // in the same box.
            QTest::keyClick(edit, Qt::Key_Tab);
            EXPECT_EQ(dialog.FindCombo->currentText(), QString::fromLatin1(typed));
            dialog.FindCombo->setFocus();
            QTest::keyClick(dialog.FindCombo->lineEdit(), Qt::Key_Return);
            if (dialog.isVisible())
                dialog.reject();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(dialog.SearchString, typed);
    }
}

// --- The commands that use the dialog's texts ---------------------------------------------

struct ReplaceCase {
    const char *name;
    const char *before;
    // Search options only; whether to ask is the separate prompt member, since it is no bit of the
    // flag byte.
    std::uint8_t flags;
    bool prompt;
    // Given in order, one for each question. A case without questions leaves the list empty.
    std::vector<ReplaceAnswer> answers;
    // True as soon as a match turned up, even if the answer was No and nothing was replaced.
    bool found;
    int replaced;
    int asked;
    const char *after;
};

using A = ReplaceAnswer;

// clang-format off
const ReplaceCase replaceCases[] = {
    {"no prompt: the next one", "ab |ab ab", 0, false, {}, true, 1, 0, "ab x ^ab|"},
    {"no prompt: from the start", "ab |ab ab", sfWholeScope, false, {}, true, 1, 0, "x ^ab| ab"},
    {"no prompt: all", "ab |ab ab", sfWholeScope | sfReplaceAll, false, {}, true, 3, 0,
     "x |x x"},
    {"no prompt: all whole words", "|ab abc ab xab", sfWholeScope | sfReplaceAll | sfWholeWords,
     false, {}, true, 2, 0, "|x abc x xab"},
    {"no prompt: all in the selection", "ab ^ab ab| ab", sfReplaceAll | sfSelectionOnly, false,
     {}, true, 2, 0, "ab ^x x| ab"},
    {"no prompt: all matching case", "|ab AB ab", sfWholeScope | sfReplaceAll | sfMatchCase,
     false, {}, true, 2, 0, "|x AB x"},
    {"no prompt: not found", "|cd", 0, false, {}, false, 0, 0, "|cd"},
    {"prompt all whole words: yes to each", "|ab abc ab", sfReplaceAll | sfWholeWords, true,
     {A::Yes, A::Yes}, true, 2, 2, "x abc x|"},
    {"prompt: yes stops with the next selected", "|ab ab", 0, true, {A::Yes}, true, 1, 1,
     "x ^ab|"},
    {"prompt: no stops", "|ab ab", 0, true, {A::No}, true, 0, 1, "^ab| ab"},
    {"prompt all: yes, no, yes", "|ab ab ab", sfReplaceAll, true, {A::Yes, A::No, A::Yes}, true,
     2, 3, "x ab x|"},
    {"prompt all: cancel", "|ab ab ab", sfReplaceAll, true, {A::Yes, A::Cancel}, true, 1, 2,
     "x ^ab| ab"},
    {"prompt all: backward", "ab ab| ab", sfReplaceAll | sfBackward, true, {A::Yes, A::Yes},
     true, 2, 2, "x| x ab"},
    {"prompt: a selected match is asked about first", "ab ^ab| ab", 0, true, {A::No}, true, 0,
     1, "ab ^ab| ab"},
    {"prompt: not found asks nothing", "|cd", sfReplaceAll, true, {}, false, 0, 0, "|cd"},
};
// clang-format on

TEST(SearchCommands, ReplaceWithAndWithoutPrompt)
{
    for (const ReplaceCase &c : replaceCases) {
        SCOPED_TRACE(c.name);
        TEditorState pane;
        test::setMarked(pane, c.before);
        std::size_t asked = 0;
        // When the listed answers run out, the comma expression counts the extra question and
        // answers Cancel, so a wrong loop ends and shows up in the count. With Yes, Cancel on "|ab
        // ab ab" the first match becomes x, the second stays selected, and the result is one
        // replaced, two asked.
        const ReplaceOutcome outcome = RunReplace(pane, "ab", "x", c.flags, c.prompt, [&] {
            return asked < c.answers.size() ? c.answers[asked++] : (++asked, A::Cancel);
        });
        EXPECT_EQ(outcome.Found, c.found);
        EXPECT_EQ(outcome.Replaced, c.replaced);
        EXPECT_EQ(static_cast<int>(asked), c.asked);
        EXPECT_EQ(test::marked(pane), c.after);
    }
}

// Nothing can be replaced by nothing: no question is asked and nothing counts as found.
TEST(SearchCommands, AnEmptyReplacementNeverLoops)
{
    for (const bool prompt : {false, true}) {
        SCOPED_TRACE(prompt ? "prompt" : "no prompt");
        TEditorState pane;
        test::setMarked(pane, "|ab ab");
        int asked = 0;
        const ReplaceOutcome outcome = RunReplace(pane, "ab", "", sfReplaceAll, prompt, [&] {
            // Yes is the answer that would keep a replace-all going, so a question asked here by
            // mistake is counted at once.
            ++asked;
            return A::Yes;
        });
        EXPECT_FALSE(outcome.Found);
        EXPECT_EQ(outcome.Replaced, 0);
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(test::marked(pane), "|ab ab");
    }
}

TEST(SearchCommands, FindAndFindNext)
{
    TEditorState pane;
    test::setMarked(pane, "ab| x ab AB");
    // Every bit is passed in to show that exactly these three are taken out and the rest are kept.
    EXPECT_EQ(FindNextFlags(0xFF), 0xFF & ~(sfReplace | sfReplaceAll | sfWholeScope));
    // The caret stands behind the first "ab", which is found all the same because the whole scope
    // starts at the beginning.
    EXPECT_TRUE(RunFind(pane, "ab", sfWholeScope | sfReplace | sfReplaceAll));
    EXPECT_EQ(test::marked(pane), "^ab| x ab AB") << "find never replaces";
    // FindNextFlags drops the whole scope, so the search goes on from the caret and reaches the
    // second "ab".
    EXPECT_TRUE(RunFind(pane, "ab", FindNextFlags(sfWholeScope | sfMatchCase)));
    EXPECT_EQ(test::marked(pane), "ab x ^ab| AB");
    // Only "AB" lies ahead now, and with sfMatchCase that is no match.
    EXPECT_FALSE(RunFind(pane, "ab", FindNextFlags(sfMatchCase)));
}

} // namespace
} // namespace editor
