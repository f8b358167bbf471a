// File names: cutting and joining as text, and the case-insensitive look-up.
#include "platform/file_names.h"
#include "platform/tests/scratch_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kit {
namespace {

// Checks the file-name helpers with tables of input and expected output, one loop per table. The
// cutting, joining and expanding functions are tested on plain strings, so their paths need not
// exist. The look-up functions run against files written to a test::ScratchDir, because their
// answer is the spelling found on disk. Both separators are accepted as input throughout, while
// expanded and looked-up names come back with forward slashes.
struct NameCase {
    const char *name;
    const char *fileName;
    // Keeps its closing separator as written, so path plus file name gives the input back:
    // "mixed\\dir/" + "x.tar.gz".
    const char *filePath;
    // Starts at the last dot of the last part and includes that dot. "x.tar.gz" gives ".gz", and
    // the dot in "/my.dir/settings" does not count because it belongs to a directory.
    const char *fileExt;
};

// clang-format off
constexpr NameCase nameCases[] = {
    {"prog.pas", "prog.pas", "", ".pas"},
    {"/home/jo/prog.pas", "prog.pas", "/home/jo/", ".pas"},
    {"C:\\work\\prog.PAS", "prog.PAS", "C:\\work\\", ".PAS"},
    {"mixed\\dir/x.tar.gz", "x.tar.gz", "mixed\\dir/", ".gz"},
    {"/my.dir/settings", "settings", "/my.dir/", ""},
    {"noext", "noext", "", ""},
    {"dir/", "", "dir/", ""},
    {"", "", "", ""},
    {".hidden", ".hidden", "", ".hidden"},
};
// clang-format on

TEST(FileNames, CutsNamesAtEitherSeparator)
{
    for (const NameCase &c : nameCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(extractFileName(c.name), c.fileName);
        EXPECT_EQ(extractFilePath(c.name), c.filePath);
        EXPECT_EQ(extractFileExt(c.name), c.fileExt);
    }
}

struct ExtCase {
    const char *name;
    // Passed with its own dot. An empty string strips the extension, so "prog.pas" becomes "prog".
    const char *ext;
    // A lone trailing dot counts as an extension to be replaced: "prog." with ".asm" gives
    // "prog.asm", not "prog..asm".
    const char *result;
};

// clang-format off
constexpr ExtCase extCases[] = {
    {"prog.pas", ".asm", "prog.asm"},
    {"prog", ".asm", "prog.asm"},
    {"a.b.c", ".x", "a.b.x"},
    {"/my.dir/settings", ".INI", "/my.dir/settings.INI"},
    {"C:\\my.dir\\prog", ".ERR", "C:\\my.dir\\prog.ERR"},
    {"prog.pas", "", "prog"},
    {"prog.", ".asm", "prog.asm"},
    {"", ".asm", ".asm"},
};
// clang-format on

TEST(FileNames, ChangeFileExtReplacesOnlyTheLastPartsExtension)
{
    for (const ExtCase &c : extCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(changeFileExt(c.name, c.ext), c.result);
    }
}

TEST(FileNames, ExpandsAgainstABaseDirectory)
{
    struct Case {
        const char *name;
        const char *base;
        // Backslashes, "." and ".." and doubled slashes are resolved, but a closing slash is kept.
        // Going above the root stops there: "../../../x" from "/a" climbs to "/" and stays, giving
        // "/x".
        const char *result;
    };
    // clang-format off
    constexpr Case cases[] = {
        {"x.pas", "/work", "/work/x.pas"},
        {"sub\\x.pas", "/work", "/work/sub/x.pas"},
        {"../x.pas", "/work/a", "/work/x.pas"},
        {"./a//b/./c", "/w", "/w/a/b/c"},
        {"/abs/x", "/work", "/abs/x"},
        {"\\abs\\x", "/work", "/abs/x"},
        {"../../../x", "/a", "/x"},
        {"", "/work", "/work"},
        {"sub/", "/work", "/work/sub/"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(expandFileName(c.name, c.base), c.result);
    }
    EXPECT_TRUE(isAbsolutePath("/x"));
    // A leading backslash counts as the root too, which is why "\\abs\\x" above ignores its base.
    EXPECT_TRUE(isAbsolutePath("\\x"));
    EXPECT_FALSE(isAbsolutePath("x/y"));
    EXPECT_FALSE(isAbsolutePath(""));
}

TEST(FileNames, ExpandsAgainstTheCurrentDirectory)
{
    char cwd[4096];
    // Stops the test on failure, as the buffer would then hold no usable path for the comparison.
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(expandFileName("x.Rept"), std::string(cwd) + "/x.Rept");
}

TEST(FileNames, FindsAFileWithoutRegardToCaseOfItsLastPart)
{
    test::ScratchDir dir;
    dir.write("PROG.ASM", "x");
    dir.write("Sub/data.txt", "y");
    // Puts a directory where a case-insensitive search for "FOLDER.ASM" would match by name, so
    // the look-up has to check the kind of entry as well.
    mkdir(dir.file("folder.asm").c_str(), 0755);
    struct Case {
        std::string name;
        // The full name as spelled on disk, or empty when no file matches.
        std::string found;
    };
    // clang-format off
    const Case cases[] = {
        {dir.file("PROG.ASM"), dir.file("PROG.ASM")},   // exact name first
        {dir.file("prog.asm"), dir.file("PROG.ASM")},   // then any case of the last part
        {dir.path() + "\\prog.Asm", dir.file("PROG.ASM")},
        {dir.file("Sub/DATA.TXT"), dir.file("Sub/data.txt")},
        {dir.file("sub/data.txt"), ""},                 // directories are matched exactly
        {dir.file("missing.asm"), ""},
        {dir.file("FOLDER.ASM"), ""},                   // a directory is no file
        {"", ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findFileCaseInsensitive(c.name), c.found);
    }
    // Unlike the look-up above, resolveFileCase hands back the given name when nothing matches, so
    // it also serves for a file yet to be created.
    EXPECT_EQ(resolveFileCase(dir.file("new.txt")), dir.file("new.txt"));
    EXPECT_EQ(resolveFileCase(dir.file("prog.asm")), dir.file("PROG.ASM"));
}

TEST(FileNames, ExactMatchWinsOverOtherCases)
{
    // Needs a file system that tells case apart; otherwise both writes would land in one file.
    test::ScratchDir dir;
    dir.write("a.asm", "lower");
    dir.write("A.ASM", "upper");
    EXPECT_EQ(findFileCaseInsensitive(dir.file("A.ASM")), dir.file("A.ASM"));
    EXPECT_EQ(findFileCaseInsensitive(dir.file("a.asm")), dir.file("a.asm"));
    // Neither file matches "A.asm" exactly. 'A' sorts before 'a', so the result does not hang on
    // the order in which the directory is listed.
    EXPECT_EQ(findFileCaseInsensitive(dir.file("A.asm")), dir.file("A.ASM")); // sorted first
}

TEST(FileNames, ShortPathIsTheFullPathOfAnExistingFile)
{
    test::ScratchDir dir;
    dir.write("Main.pas", "x");
    // Two steps show here: "/./" is flattened, then "main.PAS" takes the spelling on disk.
    EXPECT_EQ(shortPathName(dir.path() + "/./main.PAS"), dir.file("Main.pas"));
    EXPECT_EQ(shortPathName(dir.file("gone.pas")), "");
    EXPECT_EQ(shortPathName(dir.path()), ""); // a directory is no file
    EXPECT_TRUE(fileExists(dir.file("Main.pas")));
    EXPECT_FALSE(fileExists(dir.path()));
    EXPECT_TRUE(directoryExists(dir.path()));
    EXPECT_FALSE(directoryExists(dir.file("Main.pas")));
}

// A name read from a file (an error line) may hold a NUL byte; it names no file, not the file
// its first part names.
TEST(FileNames, ANameWithANulByteNamesNoFile)
{
    test::ScratchDir dir;
    dir.write("Main.pas", "x");
    // The length is given because a string built from "\0" alone would end at the NUL and be
    // empty.
    const std::string nul("\0", 1);
    // A C call given this name would stop at the NUL and find the existing Main.pas, so the whole
    // string has to be looked at first.
    EXPECT_FALSE(fileExists(dir.file("Main.pas") + nul + "."));
    EXPECT_EQ(findFileCaseInsensitive(dir.file("Main.pas") + nul), "");
    // Repeats the check in another case, so that the directory search is covered as well as the
    // exact match.
    EXPECT_EQ(findFileCaseInsensitive(dir.file("main.pas") + nul), "");
    EXPECT_FALSE(directoryExists(dir.path() + nul + "x"));
}

} // namespace
} // namespace kit
