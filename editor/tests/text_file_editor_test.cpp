// Loading and saving files byte for byte, backups, file names, and limits that refuse a
// file without losing anything.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/model/command_table.h"
#include "editor/model/editor_commands.h"
#include "editor/model/text_file_editor.h"
#include "editor/tests/para_list_checks.h"

namespace editor::test {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// Writes exact bytes to a temporary directory, loads them through TTextFileEditor, and compares
// both the paragraphs in memory and the bytes a save puts back. The fixture gives each test an
// empty directory of its own and binary read and write helpers, so that line ends reach the
// comparison unchanged. Loaded texts end in an empty paragraph after their last line, which is why
// the expected lists close with "". Options and limits are read while loading, so the tests set
// them before LoadFromFile. Refused loads and saves are checked for what must survive them: the
// text, the file name and the modified state.
class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("edcmd_files_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        // Removing the files needs write access to the directory that holds them, so the owner's
        // rights are put back first.
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_dir);
    }
    std::string path(const std::string &name) const { return (m_dir / name).string(); }
    void write(const std::string &name, const std::string &bytes) const
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before an editor opens it.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::string read(const std::string &name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    fs::path m_dir;
};

TEST_F(TextFileTest, RoundTripKeepsTheFile)
{
    struct Case {
        const char *name;
        // A std::string because the NUL row needs its explicit length of 6; a C string would end
        // at the zero byte. Literals are broken behind \x1A where a "b" follows, since the escape
        // would take that letter as another hex digit.
        std::string bytes;
        // "a\r\nb" and "a\r\nb\r\n" load as the same three paragraphs. Whether the last line had a
        // line end, which line end it was and a closing Ctrl-Z must therefore be kept apart from
        // the paragraphs for the save to match.
        Texts paragraphs;
    };
    // clang-format off
    const Case cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b", ""}},
        {"no line end after the last line", "a\r\nb", {"a", "b", ""}},
        {"empty last line", "a\r\n\r\n", {"a", "", ""}},
        {"LF", "a\nb\n", {"a", "b", ""}},
        {"LF without a last line end", "a\nb", {"a", "b", ""}},
        {"lone CR", "a\rb\r", {"a", "b", ""}},
        {"empty file", "", {""}},
        {"closing Ctrl-Z", "a\r\nb\r\n\x1A", {"a", "b", ""}},
        {"Ctrl-Z inside a line is a character", "a\x1A" "b\r\n", {"a\x1A" "b", ""}},
        {"byte order mark kept as bytes", "\xEF\xBB\xBF" "a\r\n", {"\xEF\xBB\xBF" "a", ""}},
        {"NUL and high bytes", std::string("a\0b\xE9\r\n", 6), {std::string("a\0b\xE9", 4), ""}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write("x.pas", c.bytes);
        TTextFileEditor editor;
        editor.LoadFromFile(path("x.pas"));
        EXPECT_EQ(paragraphs(editor.List()), c.paragraphs);
        EXPECT_FALSE(editor.List().Modified());
        EXPECT_EQ(editor.List().UndoBuffer().UndoCount(), 0);
        EXPECT_TRUE(editor.IsOpen());
        // Saving under a second name makes sure that the bytes compared come from this save and
        // not from the file written above.
        editor.SaveToFile(path("y.pas"));
        EXPECT_EQ(read("y.pas"), c.bytes);
    }
}

TEST_F(TextFileTest, EditedFilesKeepTheirLineEnds)
{
    write("x.pas", "a\nb");
    TTextFileEditor editor;
    editor.LoadFromFile(path("x.pas"));
    // Position 2 is behind the "b", so Enter opens a line between it and the empty last paragraph,
    // and "c" goes there.
    editor.SetCaret(2, 2);
    editor.KeyDown(0, keyEnter);
    editor.KeyChar('c');
    EXPECT_TRUE(editor.List().Modified());
    editor.SaveToFile(path("x.pas"));
    // The file was loaded without a last line end, and the new last line "c" is written without
    // one too.
    EXPECT_EQ(read("x.pas"), "a\nb\nc");
    EXPECT_FALSE(editor.List().Modified());

    TTextFileEditor fresh; // a new text is written with CR LF
    fresh.InsertText("p\r\nq");
    fresh.SaveToFile(path("new.pas"));
    // Here "q" does get a line end, as no loaded file without one sets another pattern.
    EXPECT_EQ(read("new.pas"), "p\r\nq\r\n");
}

// Whatever was done to a loaded text, saving it and loading the file again gives back its
// paragraphs (a text whose last line holds characters comes back with an empty line after
// it, as every loaded file does).
TEST_F(TextFileTest, ASaveGivesBackTheParagraphsOnLoading)
{
    struct Case {
        const char *name;
        std::string bytes;
        // Command 0 passes a plain key such as Enter; otherwise the command is given, with the key
        // holding the character for ccChar.
        std::vector<std::pair<std::uint16_t, std::uint16_t>> keys; // command, key
    };
    // clang-format off
    const Case cases[] = {
        {"enter behind the last line", "a\nb", {{ccDown, 0}, {ccEnd, 0}, {0, keyEnter}}},
        {"enter twice behind the last line", "a\r\nb", {{ccDown, 0}, {ccEnd, 0},
         {0, keyEnter}, {0, keyEnter}}},
        {"enter on the empty last line", "a\nb\n", {{ccLastPage, 0}, {0, keyEnter}}},
        {"the last line emptied", "a\nb", {{ccDown, 0}, {ccEnd, 0}, {ccBack, 0}}},
        {"typing on the empty last line", "a\nb", {{ccLastPage, 0}, {ccChar, 'c'}}},
        {"joining the last lines", "a\nb\n\n", {{ccLastPage, 0}, {ccBack, 0}, {ccBack, 0}}},
        {"an empty file gets a line", "", {{0, keyEnter}}},
        {"a closing Ctrl-Z stays", "a\nb\x1A", {{ccDown, 0}, {ccEnd, 0}, {0, keyEnter}}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write("x.pas", c.bytes);
        TTextFileEditor editor;
        editor.LoadFromFile(path("x.pas"));
        for (const auto &[command, key] : c.keys)
            editor.KeyDown(command, key);
        // The expectation is taken from the edited text itself before the save. Typing "c" on the
        // empty last line of "a\nb" leaves "a", "b", "c"; loading adds the empty line, so "" is
        // appended to the expected list.
        Texts expected = paragraphs(editor.List());
        if (!expected.back().empty())
            expected.push_back("");
        editor.SaveToFile(path("x.pas"));
        TTextFileEditor again;
        again.LoadFromFile(path("x.pas"));
        EXPECT_EQ(paragraphs(again.List()), expected) << read("x.pas");
    }
}

TEST_F(TextFileTest, TrimWhiteSpaceAndLongLines)
{
    write("t.pas", "a \t\r\nb\r\n");
    TTextFileEditor editor;
    editor.LoadFromFile(path("t.pas"));
    EXPECT_EQ(paragraphs(editor.List()), (Texts{"a", "b", ""}));
    editor.TrimWhiteSpace = false;
    // The option works during loading, so the file is loaded again to get the blank and the tab
    // back.
    editor.LoadFromFile(path("t.pas"));
    EXPECT_EQ(paragraphs(editor.List()), (Texts{"a \t", "b", ""}));

    std::string words;
    for (int i = 0; i < 25; ++i)
        words += "abcdefghi "; // 250 characters
    write("w.pas", words + "\r\n");
    editor.TrimWhiteSpace = true;
    editor.List().SetParaLengthLimit(100);
    editor.LoadFromFile(path("w.pas"));
    const Texts loaded = paragraphs(editor.List());
    // With a limit of 100 the 250 characters make pieces of 100, 100 and 50, and the empty last
    // paragraph is the fourth.
    ASSERT_EQ(loaded.size(), 4u);
    // The break falls behind the blank at index 99, and trimming then removes that blank, leaving
    // 99 characters; the last piece shrinks from 50 to 49 in the same way.
    EXPECT_EQ(loaded[0], words.substr(0, 99));
    EXPECT_EQ(loaded[2], words.substr(200, 49));

    // A line longer than the paragraph limit is never cut off: nothing of it is lost.
    const std::string longLine(40000, 'x');
    write("l.pas", longLine + "\r\n");
    TTextFileEditor big;
    big.LoadFromFile(path("l.pas"));
    const Texts pieces = paragraphs(big.List());
    ASSERT_EQ(pieces.size(), 3u);
    // The line has no blanks to trim, so the two pieces must add up to exactly 40000 characters.
    EXPECT_EQ(pieces[0].size() + pieces[1].size(), 40000u);
}

// What loading changed on the way in (and saving will write): lines split at the paragraph
// limit, trailing blanks trimmed, mixed line ends made one.
TEST_F(TextFileTest, LoadingTellsWhatItChanged)
{
    struct Case {
        const char *name;
        std::string bytes;
        bool trim;
        std::vector<int> split;
        // Counts lines, not pieces or characters: the words lose a blank at the end of each of
        // their three pieces, yet count once.
        int trimmed;
        bool mixed;
    };
    const std::string words = [] {
        std::string text;
        for (int i = 0; i < 25; ++i)
            text += "abcdefghi "; // 250 characters, blanks at the breaks
        return text;
    }();
    // clang-format off
    const Case cases[] = {
        {"nothing", "a\r\n\x1A" "b\r\n\x1A", true, {}, 0, false},
        {"trailing blanks", "a \r\nb\r\nc\t\r\n", true, {}, 2, false},
        {"trailing blanks kept", "a \r\nb\r\n", false, {}, 0, false},
        {"long lines", "x\n" + std::string(150, 'y') + "\nz\n" + words + "\n", true,
         {2, 4}, 1, false},
        {"mixed line ends", "a\r\nb\nc\rd", true, {}, 0, true},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write("x.pas", c.bytes);
        TTextFileEditor editor;
        // Both settings have to be in place before the load they are meant to affect.
        editor.TrimWhiteSpace = c.trim;
        editor.List().SetParaLengthLimit(100);
        editor.LoadFromFile(path("x.pas"));
        const LoadChanges &changes = editor.LastLoadChanges();
        EXPECT_EQ(changes.SplitLines, c.split);
        EXPECT_EQ(changes.TrimmedLines, c.trimmed);
        EXPECT_EQ(changes.MixedLineEnds, c.mixed);
        EXPECT_EQ(changes.Any(), !c.split.empty() || c.trimmed > 0 || c.mixed);
    }
}

// Reading the file again in place of an edited text is one undo step: undo brings the
// edited text back (modified), with its marks, in every view of the text.
TEST_F(TextFileTest, AReloadCanBeUndone)
{
    write("r.pas", "abc\r\n");
    TTextFileEditor editor;
    editor.LoadFromFile(path("r.pas"));
    TTextFileEditor pane; // the other pane of a split window
    // The pane now works on the same paragraph list as the editor, while its caret remains its
    // own.
    pane.AttachToEditor(editor);
    pane.SetCaret(1, 3);
    editor.SetCaret(1, 2);
    editor.ProcessCommand(ccChar, 'x');
    // The caret stands in paragraph 1, so the mark does too; the reload has to drop it and undo
    // has to bring it back.
    editor.SetErrorMarkAtCaret(1);
    const Texts edited{"axbc", ""};

    // This differs from the first file in its line ends, its number of lines and its trailing
    // blanks, so each kind of change shows up below.
    write("r.pas", "one\ntwo  \nthree\n");
    editor.ReloadFromFile(path("r.pas"));
    const Texts reloaded{"one", "two", "three", ""};
    EXPECT_EQ(paragraphs(editor.List()), reloaded);
    EXPECT_EQ(&pane.List(), &editor.List());
    EXPECT_FALSE(editor.List().Modified());
    EXPECT_EQ(editor.LineEnd(), "\n");
    EXPECT_EQ(editor.LastLoadChanges().TrimmedLines, 1);
    EXPECT_EQ(editor.GetErrorMark(1).line, 0);
    // The pane did not ask for the reload, but its caret must still lie inside the new text, at
    // most one position behind the end of its paragraph.
    EXPECT_LE(pane.Caret().pos, pane.List().ParaLength(pane.Caret().para) + 1);
    editor.SaveToFile(path("copy.pas"));
    EXPECT_EQ(read("copy.pas"), "one\ntwo\nthree\n");

    ASSERT_TRUE(pane.Undo()); // from either view
    EXPECT_EQ(paragraphs(editor.List()), edited);
    EXPECT_TRUE(editor.List().Modified());
    EXPECT_EQ(editor.GetErrorMark(1).line, 1);
    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(paragraphs(editor.List()), reloaded);
    // The first undo takes back the reload, the second the typed "x", so the undo records from
    // before the reload are still usable.
    ASSERT_TRUE(editor.Undo());
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(paragraphs(editor.List()), (Texts{"abc", ""}));
    EXPECT_TRUE(editor.List().Modified()); // the file holds the reloaded text
}

TEST_F(TextFileTest, LimitsRefuseTheFileAndKeepTheText)
{
    write("old.pas", "keep\r\n");
    write("big.pas", "1\r\n2\r\n3\r\n4\r\n");
    TTextFileEditor editor;
    editor.LoadFromFile(path("old.pas"));
    // The open text has two paragraphs and fits; the four lines of big.pas and the empty one
    // behind them make five.
    editor.List().SetParaLimit(3);
    try {
        editor.LoadFromFile(path("big.pas"));
        // Reached only if the load did not throw; without it the test would pass over a limit that
        // is ignored.
        ADD_FAILURE() << "no error";
    } catch (const EEditorError &e) {
        EXPECT_EQ(e.code(), EditError::TooManyParagraphs);
    }
    EXPECT_EQ(paragraphs(editor.List()), (Texts{"keep", ""}));
    EXPECT_EQ(editor.FileName(), path("old.pas"));
    EXPECT_TRUE(editor.IsOpen());

    // The loaded file is exactly 6 bytes long, while big.pas has 12.
    editor.List().SetByteLimit(6);
    EXPECT_THROW(editor.LoadFromFile(path("big.pas")), EEditorError);
    // A file that cannot be read is reported with a different exception type than a limit, and it
    // too leaves the old text in place.
    EXPECT_THROW(editor.LoadFromFile(path("missing.pas")), ETextFileError);
    EXPECT_EQ(paragraphs(editor.List()), (Texts{"keep", ""}));
}

TEST_F(TextFileTest, Backups)
{
    write("X.PAS", "old\r\n");
    TTextFileEditor editor;
    editor.LoadFromFile(path("X.PAS"));
    editor.InsertText("new ");
    editor.MakeBackup = true;
    editor.SaveToFile(path("X.PAS"));
    EXPECT_EQ(read("X.PAS"), "new old\r\n");
    // The backup name swaps the extension for BAK, and the backup holds the bytes the file had
    // before this save.
    EXPECT_EQ(read("X.BAK"), "old\r\n");
    editor.InsertText("z");
    editor.SaveToFile(path("X.PAS")); // the older backup is replaced
    EXPECT_EQ(read("X.BAK"), "new old\r\n");

    write("Y.BAK", "b\r\n");
    TTextFileEditor self;
    self.MakeBackup = true;
    self.LoadFromFile(path("Y.BAK"));
    self.SaveToFile(path("Y.BAK")); // its backup name is its own name: no backup
    EXPECT_EQ(read("Y.BAK"), "b\r\n");

    editor.SetBackupExt("OLDER");
    // The extension is cut to three characters.
    EXPECT_EQ(editor.BackupExt(), "OLD");
}

TEST_F(TextFileTest, AFailedSaveLosesNothing)
{
    write("r.pas", "old\r\n");
    TTextFileEditor editor;
    editor.LoadFromFile(path("r.pas"));
    editor.InsertText("new ");
    editor.MakeBackup = true;
    // All rights are removed and reading is then given back to the owner, so the file can be read
    // but not written.
    fs::permissions(path("r.pas"), fs::perms::all, fs::perm_options::remove);
    fs::permissions(path("r.pas"), fs::perms::owner_read, fs::perm_options::add);
    EXPECT_THROW(editor.SaveToFile(path("r.pas")), ETextFileError); // a read-only file
    // The text must go on counting as modified after a failed save, or the unsaved "new " could be
    // dropped unnoticed.
    EXPECT_TRUE(editor.List().Modified());
    EXPECT_EQ(read("r.pas"), "old\r\n"); // still under its own name
    // The directory in this path does not exist, so the save fails for a reason that has nothing
    // to do with the file's rights.
    EXPECT_THROW(editor.SaveToFile(path("nodir/r.pas")), ETextFileError);
    EXPECT_TRUE(editor.List().Modified());
}

TEST_F(TextFileTest, FileNameAndIsOpen)
{
    TTextFileEditor editor;
    editor.SetIsOpen(true); // no name: nothing
    EXPECT_FALSE(editor.IsOpen());
    editor.SetFileName("a.pas.");
    // The closing dot is dropped from the name, and the extension is kept in upper case with its
    // own dot.
    EXPECT_EQ(editor.FileName(), "a.pas");
    EXPECT_EQ(editor.FileExtension, ".PAS");
    editor.SetFileName("noext");
    EXPECT_EQ(editor.FileExtension, "");

    write("f.inc", "one\r\n");
    editor.SetFileName(path("f.inc"));
    // Setting the name does not read the file; opening does, and it takes the name set before.
    editor.SetIsOpen(true);
    EXPECT_TRUE(editor.IsOpen());
    EXPECT_EQ(editor.FileExtension, ".INC");
    EXPECT_EQ(paragraphs(editor.List()), (Texts{"one", ""}));
    editor.SetFileName(path("g.inc")); // closes, the text stays
    EXPECT_FALSE(editor.IsOpen());
    EXPECT_EQ(paragraphs(editor.List()), (Texts{"one", ""}));
    editor.SetFileName(path("f.inc"));
    editor.SetIsOpen(true);
    editor.SetIsOpen(false);
    // Closing empties the text down to one empty paragraph, while the change of name above closed
    // the file and kept the text.
    EXPECT_EQ(paragraphs(editor.List()), (Texts{""}));

    TTextFileEditor second;
    // Attaching hands over the file name and extension as well, even though the first editor is
    // closed at this point.
    second.AttachToEditor(editor);
    EXPECT_EQ(second.FileName(), path("f.inc"));
    EXPECT_EQ(second.FileExtension, ".INC");
}

} // namespace
} // namespace editor::test
