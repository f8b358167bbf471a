// The INI store on disk: fresh reads, whole-file rewrites, and failures that lose nothing.
#include "platform/ini_file.h"
#include "platform/kit_dirs.h"
#include "platform/tests/scratch_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kit {
namespace {

using Lines = std::vector<std::string>;

// Runs the ini functions on real files and checks both their results and the exact bytes left on
// disk. Each call names its file, and a change normally reaches the disk before the call returns.
// While an IniFileBatch for that file is open, reads and changes use its held text until commit.
// The fixture points the per-user and shared directories into the scratch directory, so relative
// names stay inside it.
class IniFileTest : public ::testing::Test {
protected:
    // Has to be declared first: members are initialised in order of declaration, and the two below
    // call m_dir.file. It is also destroyed last.
    test::ScratchDir m_dir;
    test::ScopedEnv m_home{"KOVAR32_HOME", m_dir.file("home")};
    test::ScopedEnv m_share{"KOVAR32_SHARE", m_dir.file("share")};
};

TEST_F(IniFileTest, FirstWriteCreatesFileAndSection)
{
    const std::string file = m_dir.file("new.ini");
    EXPECT_EQ(iniReadString(file, "Main", "Size", "dflt"), "dflt");
    ASSERT_TRUE(iniWriteString(file, "Main", "Size", "10"));
    ASSERT_TRUE(iniWriteString(file, "Main", "Font", ""));
    ASSERT_TRUE(iniWriteString(file, "Other", "X", "1"));
    // Lines end in CR LF whatever the platform, and sections stand in the order of their first
    // write.
    EXPECT_EQ(m_dir.read("new.ini"), "[Main]\r\nSize=10\r\nFont=\r\n[Other]\r\nX=1\r\n");
    EXPECT_EQ(iniReadString(file, "MAIN", "size", ""), "10");
    // The key exists with an empty value, and that wins over the default.
    EXPECT_EQ(iniReadString(file, "Main", "Font", "dflt"), "");
}

TEST_F(IniFileTest, RewriteKeepsForeignLinesAndTakesAnyLineEnd)
{
    // Mixes all three line ends: LF, CR LF and a lone CR.
    const std::string file =
        m_dir.write("other.ini", "; made elsewhere\n[A]\nk = v \njunk\r\n[B]\rx=1\r");
    EXPECT_EQ(iniReadString(file, "a", "K", ""), "v");
    EXPECT_EQ(iniReadString(file, "B", "x", ""), "1");
    ASSERT_TRUE(iniWriteString(file, "B", "y", "2"));
    // A rewrite brings every line end to CR LF but keeps the text of the lines, down to the blank
    // after "k = v ".
    EXPECT_EQ(m_dir.read("other.ini"),
              "; made elsewhere\r\n[A]\r\nk = v \r\njunk\r\n[B]\r\nx=1\r\ny=2\r\n");
    EXPECT_EQ(iniSectionNames(file), (Lines{"A", "B"}));
    EXPECT_EQ(iniKeyNames(file, "b"), (Lines{"x", "y"}));
}

TEST_F(IniFileTest, EraseRemovesKeysAndSections)
{
    const std::string file = m_dir.write("e.ini", "[A]\r\na=1\r\nb=2\r\n[B]\r\nc=3\r\n");
    ASSERT_TRUE(iniEraseKey(file, "a", "A"));
    // Takes the header and its entries together, so nothing of [B] is left in the file.
    ASSERT_TRUE(iniEraseSection(file, "b"));
    EXPECT_EQ(m_dir.read("e.ini"), "[A]\r\nb=2\r\n");
    // Erasing what is not there succeeds and creates no file.
    EXPECT_TRUE(iniEraseKey(m_dir.file("none.ini"), "A", "a"));
    EXPECT_TRUE(iniEraseSection(m_dir.file("none.ini"), "A"));
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("none.ini")));
}

TEST_F(IniFileTest, RelativeNamesGoToThePerUserDirectory)
{
    ASSERT_TRUE(iniWriteString("set.ini", "S", "k", "v"));
    EXPECT_EQ(m_dir.read("home/set.ini"), "[S]\r\nk=v\r\n");
    EXPECT_EQ(iniReadString("SET.INI", "s", "k", ""), "v");
    // Gives "set.ini" because the write above created that file, and an existing file's spelling
    // wins. The next name has no file, so it keeps its case and only its backslash changes.
    EXPECT_EQ(resolveIniPath("Set.Ini"), m_dir.file("home/set.ini"));
    EXPECT_EQ(resolveIniPath("sub\\x.ini"), m_dir.file("home/sub/x.ini"));
    // An empty name stays empty instead of turning into the directory itself.
    EXPECT_EQ(resolveIniPath(""), "");
}

TEST_F(IniFileTest, ExistingFileIsFoundWhateverTheCaseOfItsName)
{
    const std::string file = m_dir.write("Proj.KPRO", "[P]\r\nk=1\r\n");
    // The write must go to the existing Proj.KPRO. Creating "proj.kpro" beside it would split the
    // settings over two files.
    ASSERT_TRUE(iniWriteString(m_dir.file("proj.kpro"), "P", "k", "2"));
    EXPECT_EQ(m_dir.read("Proj.KPRO"), "[P]\r\nk=2\r\n");
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("proj.kpro")));
}

TEST_F(IniFileTest, ProtectedFilesFailWithoutLoss)
{
    const std::string content = "[A]\r\nk=1\r\n";
    const std::string readOnly = m_dir.write("ro.ini", content);
    chmod(readOnly.c_str(), 0444);
    // Written before the directory loses its write permission, as no file could be created there
    // afterwards.
    m_dir.write("rodir/f.ini", content);
    chmod(m_dir.file("rodir").c_str(), 0555);
    // Four ways to fail: a read-only file, a writable file in a read-only directory, a new file in
    // that directory, and a file whose directory does not exist.
    const std::string files[] = {readOnly, m_dir.file("rodir/f.ini"), m_dir.file("rodir/n.ini"),
                                 m_dir.file("missing/x.ini")};
    for (const std::string &file : files) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(iniWriteString(file, "A", "k", "2"));
        // Erasing from a missing file succeeds where the file could be written, as with none.ini
        // above. Here the target cannot be written, so even "n.ini" and "missing/x.ini" report
        // failure.
        EXPECT_FALSE(iniEraseKey(file, "A", "k"));
        EXPECT_FALSE(iniEraseSection(file, "A"));
        // None of the four files holds the key "x", so the default is right for each of them.
        EXPECT_EQ(iniReadString(file, "A", "x", "d"), "d");
    }
    EXPECT_EQ(m_dir.read("ro.ini"), content);
    EXPECT_EQ(m_dir.read("rodir/f.ini"), content);
    EXPECT_EQ(iniReadString(readOnly, "A", "k", ""), "1"); // reads still work
}

TEST_F(IniFileTest, UnreadableOrBadInputGivesDefaults)
{
    // The length of 24 is needed because of the NUL in the middle; without it the text would end
    // after "binary".
    m_dir.write("junk.ini", std::string("\x01\x02 binary\0junk\n[[[\n]]]=\n", 24));
    EXPECT_EQ(iniReadString(m_dir.file("junk.ini"), "A", "k", "d"), "d");
    EXPECT_EQ(iniReadString(m_dir.path(), "A", "k", "d"), "d"); // a directory
    EXPECT_EQ(iniReadString("", "A", "k", "d"), "d");
    EXPECT_FALSE(iniWriteString("", "A", "k", "v"));
    EXPECT_FALSE(iniWriteString(m_dir.path(), "A", "k", "v"));
    EXPECT_TRUE(iniSectionNames(m_dir.file("gone.ini")).empty());
    // A value with a line break is refused and the file stays as it was.
    const std::string file = m_dir.write("inj.ini", "[A]\r\nk=1\r\n");
    EXPECT_FALSE(iniWriteString(file, "A", "k", "x\r\n[Tools]\r\nCompiler=/bin/sh"));
    EXPECT_EQ(m_dir.read("inj.ini"), "[A]\r\nk=1\r\n");
}

TEST_F(IniFileTest, KeepsAByteOrderMark)
{
    const std::string file = m_dir.write("bom.ini", "\xEF\xBB\xBF[A]\nk=1\n");
    // The mark sits directly before "[A]" and must not hide the header.
    EXPECT_EQ(iniReadString(file, "A", "k", ""), "1");
    ASSERT_TRUE(iniWriteString(file, "A", "k", "2"));
    EXPECT_EQ(m_dir.read("bom.ini"), "\xEF\xBB\xBF[A]\r\nk=2\r\n");
}

TEST_F(IniFileTest, ABatchRewritesTheFileOnceWithEveryChange)
{
    const std::string file = m_dir.write("r.ini", "; kept\r\n[A]\r\nk=1\r\n[Other]\r\nx=9\r\n");
    const std::string other = m_dir.write("o.ini", "[A]\r\nk=1\r\n");
    {
        IniFileBatch batch(file);
        // Erasing [A] and then writing to it moves the section behind [Other], hence the order
        // Other, A, B below.
        EXPECT_TRUE(iniEraseSection(file, "A"));
        EXPECT_TRUE(iniWriteString(file, "A", "k", "2"));
        EXPECT_TRUE(iniWriteString(file, "B", "n", "3"));
        EXPECT_FALSE(iniWriteString(file, "B", "bad=key", "4")); // refused as without one
        // Reads see the held text; the file and other files are untouched meanwhile.
        EXPECT_EQ(iniReadString(file, "a", "K", ""), "2");
        EXPECT_EQ(iniSectionNames(file), (Lines{"Other", "A", "B"}));
        EXPECT_EQ(m_dir.read("r.ini"), "; kept\r\n[A]\r\nk=1\r\n[Other]\r\nx=9\r\n");
        // The batch holds one file; a change to another file goes to disk at once.
        EXPECT_TRUE(iniWriteString(other, "A", "k", "5"));
        EXPECT_EQ(m_dir.read("o.ini"), "[A]\r\nk=5\r\n");
        EXPECT_TRUE(batch.commit());
        // With nothing left to write, a second commit succeeds as well.
        EXPECT_TRUE(batch.commit());
        // After the commit the store goes to the file again.
        EXPECT_TRUE(iniWriteString(file, "B", "n", "6"));
    }
    // Shows n=6, not the batch's n=3: the batch ended after the direct write and did not put its
    // old text back.
    EXPECT_EQ(m_dir.read("r.ini"), "; kept\r\n[Other]\r\nx=9\r\n[A]\r\nk=2\r\n[B]\r\nn=6\r\n");

    {
        IniFileBatch batch(m_dir.file("none.ini")); // nothing changed: no file made
        EXPECT_TRUE(iniEraseSection(m_dir.file("none.ini"), "A"));
    }
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("none.ini")));
}

TEST_F(IniFileTest, ABatchOnAProtectedFileRefusesItsChanges)
{
    const std::string content = "[A]\r\nk=1\r\n";
    const std::string readOnly = m_dir.write("ro.ini", content);
    chmod(readOnly.c_str(), 0444);
    for (const std::string &file : {readOnly, m_dir.file("missing/x.ini")}) {
        SCOPED_TRACE(file);
        IniFileBatch batch(file);
        // The refusal comes with the change itself, so the caller need not wait for the commit to
        // learn of it.
        EXPECT_FALSE(iniWriteString(file, "A", "k", "2"));
        EXPECT_FALSE(iniEraseSection(file, "A"));
        EXPECT_TRUE(batch.commit()); // nothing was changed, so nothing failed to be written
    }
    EXPECT_EQ(m_dir.read("ro.ini"), content);

    // A file that turns read-only before the commit: the commit fails and loses nothing.
    const std::string late = m_dir.write("late.ini", content);
    IniFileBatch batch(late);
    EXPECT_TRUE(iniWriteString(late, "A", "k", "2"));
    // Closing the directory is enough. As with rodir/f.ini above, the file's own mode still allows
    // writing, yet the rewrite fails.
    chmod(m_dir.path().c_str(), 0555);
    EXPECT_FALSE(batch.commit());
    // Lets entries in the directory be created and removed again.
    chmod(m_dir.path().c_str(), 0755);
    EXPECT_EQ(m_dir.read("late.ini"), content);
}

} // namespace
} // namespace kit
