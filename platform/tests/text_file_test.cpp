// Text files: line ends on reading, CR LF on writing, and writes that never leave half a file.
#include "platform/tests/scratch_dir.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kit {
namespace {

using Lines = std::vector<std::string>;

// Covers splitting and reading text, then TextWriter and the whole-file writers built on it, on
// files in a scratch directory. Where exact line ends matter, the result is fetched as raw bytes
// with dir.read and not through the line reader, which would hide them. The later tests turn to
// targets that need care: links, devices and places that cannot be written.
TEST(TextFile, EveryLineEndEndsALine)
{
    // A std::string carries its length, so the row with a zero byte inside is not cut short. In
    // "a\r\r\n" the first CR stands alone and the second pairs with the LF, which gives two lines,
    // "a" and an empty one.
    struct Case {
        std::string text;
        Lines lines;
    };
    // clang-format off
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\r\n", {"a", ""}},
        {"\n", {""}},
        {"\xEF\xBB\xBFx=1\r\n", {"x=1"}},                 // byte order mark skipped
        {"caf\xE9\t\x80", {"caf\xE9\t\x80"}},             // bytes kept as they are
        {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(splitTextLines(c.text), c.lines);
    }
}

TEST(TextFile, ReadTellsTheLineEndsItFound)
{
    test::ScratchDir dir;
    // Without any line end the reader reports CR LF. An empty file counts as ending with a line
    // end, while "a\r\nb" does not.
    struct Case {
        std::string bytes;
        std::string lineEnd;
        bool endsWithLineEnd;
        bool bom;
    };
    // clang-format off
    const Case cases[] = {
        {"a\nb\n", "\n", true, false},
        {"a\r\nb", "\r\n", false, false},
        {"a\rb\r", "\r", true, false},
        {"\xEF\xBB\xBF" "a", "\r\n", false, true},
        {"", "\r\n", true, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        TextFileContent content;
        ASSERT_TRUE(readTextFile(dir.write("t.txt", c.bytes), content));
        EXPECT_EQ(content.lineEnd, c.lineEnd);
        EXPECT_EQ(content.endsWithLineEnd, c.endsWithLineEnd);
        EXPECT_EQ(content.hadByteOrderMark, c.bom);
    }
    TextFileContent content;
    EXPECT_FALSE(readTextFile(dir.file("missing"), content));
    EXPECT_FALSE(readTextFile(dir.path(), content));  // a directory
    EXPECT_FALSE(readTextFile("/dev/zero", content)); // would never end
    // Filled beforehand to show that a failed read empties the list and does not leave old lines
    // in it.
    Lines lines{"stale"};
    EXPECT_FALSE(readTextLines(dir.file("missing"), lines));
    EXPECT_TRUE(lines.empty());
}

TEST(TextFile, WriterEndsLinesWithCrLf)
{
    test::ScratchDir dir;
    TextWriter writer(dir.file("out.asm"));
    ASSERT_TRUE(writer.isOpen());
    writer.writeLine("\tMOVLW\t5");
    // write adds no line end, so both pieces join into one line until newLine closes it.
    writer.write("part");
    writer.write(" two");
    writer.newLine();
    writer.writeLine("");
    EXPECT_TRUE(writer.close());
    EXPECT_EQ(dir.read("out.asm"), "\tMOVLW\t5\r\npart two\r\n\r\n");
}

TEST(TextFile, WriterCanKeepAnotherLineEnd)
{
    test::ScratchDir dir;
    TextWriter writer(dir.file("unix.txt"));
    // Has to come before the lines it is meant for, as the line end is written together with each
    // line.
    writer.setLineEnd("\n");
    writer.writeLine("a");
    EXPECT_TRUE(writer.close());
    EXPECT_EQ(dir.read("unix.txt"), "a\n");
}

TEST(TextFile, ReplaceShowsNothingUntilClose)
{
    test::ScratchDir dir;
    dir.write("x.err", "old\r\n");
    {
        TextWriter writer(dir.file("x.err"));
        writer.writeLine("new");
        // The new line is on its way to a temporary file, so the old content is still what a
        // reader finds.
        EXPECT_EQ(dir.read("x.err"), "old\r\n");
        // After discard the writer is no longer open, so its destructor commits nothing.
        writer.discard();
    }
    EXPECT_EQ(dir.read("x.err"), "old\r\n");
    {
        TextWriter writer(dir.file("x.err"));
        writer.writeLine("new");
    } // the destructor commits
    EXPECT_EQ(dir.read("x.err"), "new\r\n");
    // No temporary file stays behind.
    int files = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    // Counts names beginning with a dot too, so a temporary file left by either writer would show
    // up.
    EXPECT_EQ(files, 1);
}

TEST(TextFile, AppendAddsToTheEnd)
{
    test::ScratchDir dir;
    dir.write("x.err", "first\r\n");
    TextWriter writer(dir.file("x.err"), TextWriter::Mode::Append);
    writer.writeLine("second");
    EXPECT_TRUE(writer.close());
    EXPECT_EQ(dir.read("x.err"), "first\r\nsecond\r\n");
    // Append also creates a file that does not exist yet.
    TextWriter fresh(dir.file("new.err"), TextWriter::Mode::Append);
    fresh.writeLine("one");
    EXPECT_TRUE(fresh.close());
    EXPECT_EQ(dir.read("new.err"), "one\r\n");
}

TEST(TextFile, WritesKeepPermissionsAndFollowLinks)
{
    test::ScratchDir dir;
    dir.write("real.ini", "a\r\n");
    chmod(dir.file("real.ini").c_str(), 0640);
    std::filesystem::create_symlink(dir.file("real.ini"), dir.file("link.ini"));
    // Writing goes through the link. A rename onto the link's own name would replace the link and
    // leave real.ini as it was.
    ASSERT_TRUE(writeTextFileAtomic(dir.file("link.ini"), {"b"}));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.ini")));
    EXPECT_EQ(dir.read("real.ini"), "b\r\n");
    struct stat info {};
    ASSERT_EQ(stat(dir.file("real.ini").c_str(), &info), 0);
    // The mask removes the file type bits, which st_mode holds as well.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(TextFile, AFirstLineStartingWithMarkBytesReadsBackWhole)
{
    test::ScratchDir dir;
    // The reader drops one byte order mark. The writer therefore puts an extra one before this
    // line, so that the line's own three bytes survive.
    const std::vector<std::string> lines = {"\xEF\xBB\xBFword | 1", "b"};
    ASSERT_TRUE(writeTextFileAtomic(dir.file("x.lng"), lines));
    std::vector<std::string> back;
    ASSERT_TRUE(readTextLines(dir.file("x.lng"), back));
    EXPECT_EQ(back, lines);
}

TEST(TextFile, DevicesAreWrittenNotReplaced)
{
    // Stops the test at once if the device counts as protected, since the writes below would then
    // fail for that reason.
    ASSERT_FALSE(isWriteProtected("/dev/null"));
    ASSERT_TRUE(writeTextFileAtomic("/dev/null", {"gone"}));
    TextWriter writer("/dev/null");
    writer.writeLine("gone");
    EXPECT_TRUE(writer.close());
    // With enough rights a rename could have put a regular file in the place of the device.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(TextFile, ProtectedTargetsFailAndStayUntouched)
{
    test::ScratchDir dir;
    dir.write("ro.ini", "keep\r\n");
    chmod(dir.file("ro.ini").c_str(), 0444);
    mkdir(dir.file("rodir").c_str(), 0755);
    // Written while the directory still allows it; the next line closes it.
    dir.write("rodir/f.ini", "keep\r\n");
    chmod(dir.file("rodir").c_str(), 0555);
    const std::string targets[] = {
        dir.file("ro.ini"),          // read-only file
        dir.file("rodir/f.ini"),     // file in a read-only directory
        dir.file("rodir/new.ini"),   // new file in a read-only directory
        dir.file("missing/new.ini"), // missing directory
        dir.path(),                  // a directory
        "",
    };
    for (const std::string &target : targets) {
        SCOPED_TRACE(target);
        // The empty name is left out of this check and only has to fail when written.
        EXPECT_TRUE(isWriteProtected(target) || target.empty());
        EXPECT_FALSE(writeFileAtomic(target, "lost\r\n"));
        TextWriter writer;
        EXPECT_FALSE(writer.open(target));
        // A writer that could not be opened ignores text, and its close returns false.
        writer.writeLine("ignored");
        EXPECT_FALSE(writer.close());
        EXPECT_FALSE(writer.open(target, TextWriter::Mode::Append));
    }
    EXPECT_EQ(dir.read("ro.ini"), "keep\r\n");
    EXPECT_EQ(dir.read("rodir/f.ini"), "keep\r\n");
    // The refused writes must not have created the file either.
    EXPECT_FALSE(std::filesystem::exists(dir.file("rodir/new.ini")));
}

} // namespace
} // namespace kit
