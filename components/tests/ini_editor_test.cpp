// TIniEditor: the full-name rule, typed conversions, list readers and both WriteStr forms.
#include "components/ini/ini_editor.h"
#include "platform/kit_dirs.h"
#include "platform/tests/scratch_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kit {
namespace {

using Lines = std::vector<std::string>;

// Every test gets a folder of its own and an editor set to t.ini in it. The file does not exist
// until a test writes it.
class IniEditorTest : public ::testing::Test {
protected:
    IniEditorTest()
    {
        // With this location the full path is used as it stands and not put below the home folder.
        m_ini.SetFileLocation(TFileLocation::PathInFileName);
        m_ini.SetFileName(m_dir.file("t.ini"));
    }
    // Writes the file as another program would and returns its path.
    std::string file(const std::string &bytes) { return m_dir.write("t.ini", bytes); }

    // Must stay first: the two variables below take their folders from it, and the destructors run
    // the other way round.
    test::ScratchDir m_dir;
    test::ScopedEnv m_home{"KOVAR32_HOME", m_dir.file("home")};
    test::ScopedEnv m_share{"KOVAR32_SHARE", m_dir.file("share")};
    TIniEditor m_ini;
};

// A relative name goes below the user's folder, and one leading backslash is dropped for that.
// Names that start with a slash or a drive are left where they are. The extension is added only if
// there is no dot at all, and a dot in a folder counts too: "/my.dir/settings" stays bare while
// "/abs/x" becomes "/abs/x.INI". An empty name stays empty.
TEST_F(IniEditorTest, FullNameRule)
{
    // The folder's name ends with its separator, as the paths below are simply joined to it.
    const std::string home = userKitDir();
    struct Case {
        TFileLocation location;
        const char *name;
        std::string path;
    };
    // clang-format off
    const Case cases[] = {
        {TFileLocation::ApplicationPath, "settings", home + "settings.INI"},
        {TFileLocation::ApplicationPath, "\\sub\\settings.ini", home + "sub\\settings.ini"},
        {TFileLocation::ApplicationPath, "/sub/settings.ini", "/sub/settings.ini"},
        {TFileLocation::ApplicationPath, "D:\\x", "D:\\x.INI"},
        {TFileLocation::ApplicationPath, "Kovar32.Ctrl", home + "Kovar32.Ctrl"},
        {TFileLocation::WindowsPath, "win", home + "win.INI"},
        {TFileLocation::PathInFileName, "settings", "settings.INI"},
        {TFileLocation::PathInFileName, "/my.dir/settings", "/my.dir/settings"},
        {TFileLocation::PathInFileName, "C:\\my.dir\\settings", "C:\\my.dir\\settings"},
        {TFileLocation::PathInFileName, "/abs/x", "/abs/x.INI"},
        {TFileLocation::PathInFileName, "", ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TIniEditor ini;
        ini.SetFileLocation(c.location);
        ini.SetFileName(c.name);
        EXPECT_EQ(ini.IniFilePath(), c.path);
    }
    // The getter reports ApplicationPath from the start, but the folder is put in front only after
    // SetFileLocation has been called.
    TIniEditor fresh; // made in code: names unchanged until a location is set
    fresh.SetFileName("settings");
    EXPECT_EQ(fresh.FileLocation(), TFileLocation::ApplicationPath);
    EXPECT_EQ(fresh.IniFilePath(), "settings.INI");
}

// Fractions are cut towards zero, so -3.9 gives -3. Hexadecimal is written with a dollar sign, and
// $FFFFFFFF fills all 32 bits and reads as -1; "0x10" is no number here. Whatever does not fit
// into 32 bits, as 3e9, gives the default and is not cut to the limit.
TEST_F(IniEditorTest, ReadIntTakesFloatsHexAndOnlyWhatFits)
{
    struct Case {
        const char *value;
        std::int32_t result;
    };
    // clang-format off
    constexpr Case cases[] = {
        {"12.7", 12},  {"-3.9", -3},   {"1e3", 1000},    {"$1F", 31},     {" 7 ", 7},
        {"42", 42},    {"$FFFFFFFF", -1},                {"2147483647", 2147483647},
        {"abc", 77},   {"", 77},       {"3e9", 77},      {"1e20", 77},    {"0x10", 77},
        {"12,5", 77},  {"99999999999", 77},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        // The file is replaced behind the editor's back for each case, so a value kept from an
        // earlier read would fail the next one.
        file(std::string("[S]\nk=") + c.value + "\n");
        EXPECT_EQ(m_ini.ReadInt("S", "k", 77), c.result);
    }
    EXPECT_EQ(m_ini.ReadInt("S", "missing", -5), -5);
    EXPECT_EQ(m_ini.ReadInt("Missing", "k", 2147483647), 2147483647);
}

// Only "yes", "true" in any case and "1" count as true, with a trailing blank forgiven. Any other
// value that is present is false, even an empty one; the default is for missing keys.
TEST_F(IniEditorTest, ReadBoolAndReadChar)
{
    struct Case {
        const char *value;
        bool result;
    };
    // clang-format off
    constexpr Case cases[] = {
        {"yes", true},  {"TRUE", true},  {"True", true}, {"1", true},  {"True ", true},
        {"Y", false},   {"on", false},   {"0", false},   {"no", false}, {"", false},
        {"01", false},  {"False", false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        file(std::string("[S]\nk=") + c.value + "\n");
        // The default is the opposite of what is expected, so a reader that merely returned it
        // would fail.
        EXPECT_EQ(m_ini.ReadBool("S", "k", !c.result), c.result);
    }
    EXPECT_TRUE(m_ini.ReadBool("S", "missing", true));
    EXPECT_FALSE(m_ini.ReadBool("S", "missing", false));

    file("[S]\ne=\nc=xyz\n");
    // Unlike ReadBool, an empty value gives the default here, as there is no first character to
    // return.
    EXPECT_EQ(m_ini.ReadChar("S", "e", 'd'), 'd');
    EXPECT_EQ(m_ini.ReadChar("S", "c", 'd'), 'x');
    EXPECT_EQ(m_ini.ReadChar("S", "missing", 'q'), 'q');
}

// 0.1 + 0.2 is not exactly 0.3 in binary, yet 0.3 is written: reals are rounded to fewer digits
// than a double holds. Small ones take the short exponent form 9E-6.
TEST_F(IniEditorTest, WritesUseTheKitsTextForms)
{
    ASSERT_TRUE(m_ini.WriteInt("N", "int", -5));
    ASSERT_TRUE(m_ini.WriteReal("N", "real", 0.1 + 0.2));
    ASSERT_TRUE(m_ini.WriteReal("N", "tiny", 0.000009));
    ASSERT_TRUE(m_ini.WriteBool("N", "yes", true));
    ASSERT_TRUE(m_ini.WriteBool("N", "no", false));
    ASSERT_TRUE(m_ini.WriteChar("N", "char", '#'));
    ASSERT_TRUE(m_ini.WriteStr("N", "empty", ""));
    // Leaves the same line as writing an empty text, a key with nothing after the sign.
    ASSERT_TRUE(m_ini.InitEntry("N", "init"));
    EXPECT_EQ(m_dir.read("t.ini"),
              "[N]\r\nint=-5\r\nreal=0.3\r\ntiny=9E-6\r\nyes=True\r\nno=False\r\nchar=#\r\n"
              "empty=\r\ninit=\r\n");
    EXPECT_EQ(m_ini.ReadReal("N", "tiny", 0), 0.000009);
    EXPECT_EQ(m_ini.ReadReal("N", "yes", 2.5), 2.5);                 // no number
    EXPECT_EQ(m_ini.ReadReal("N", "missing", 1.0 / 3.0), 1.0 / 3.0); // the exact default
    EXPECT_EQ(m_ini.ReadStr("N", "missing", "d"), "d");
}

// The old keys go, and the section comes back at the end of the file, behind Last. Section names
// are matched without regard to case.
TEST_F(IniEditorTest, InitSectionStartsTheSectionAfresh)
{
    file("[Old]\r\nx=1\r\n[Tools]\r\nA=1\r\nB=2\r\n[Last]\r\ny=2\r\n");
    ASSERT_TRUE(m_ini.InitSection("tools"));
    ASSERT_TRUE(m_ini.WriteStr("Tools", "C", "3"));
    Lines keys;
    m_ini.ReadSection("Tools", keys);
    EXPECT_EQ(keys, (Lines{"C"}));
    m_ini.ReadAllSections(keys);
    EXPECT_EQ(keys, (Lines{"Old", "Last", "Tools"}));
    // Erasing the only key leaves the bare [Old] header in place, whereas erasing a section takes
    // its header along.
    ASSERT_TRUE(m_ini.EraseEntry("Old", "x"));
    ASSERT_TRUE(m_ini.EraseSection("Last"));
    EXPECT_EQ(m_dir.read("t.ini"), "[Old]\r\n[Tools]\r\nC=3\r\n");
}

TEST_F(IniEditorTest, ListReaders)
{
    // The blanks around the sign are not part of key or value. K1 repeats k1 in another case, so
    // it is left out and the first value wins.
    file("[A]\nk1=v1\nk2 = v2\nK1=dup\n[B]\n[C]\nz=\n");
    // Filled beforehand to show that the readers replace the list's contents and do not add to
    // them.
    Lines list{"stale"};
    m_ini.ReadSection("a", list);
    EXPECT_EQ(list, (Lines{"k1", "k2"}));
    // An empty section name asks for the names of the sections instead of keys.
    m_ini.ReadSection("", list);
    EXPECT_EQ(list, (Lines{"A", "B", "C"}));
    m_ini.ReadValues("A", list);
    EXPECT_EQ(list, (Lines{"v1", "v2"}));
    m_ini.ReadValues("", list); // one empty text per section
    EXPECT_EQ(list, (Lines{"", "", ""}));
    m_ini.ReadSection("B", list);
    EXPECT_TRUE(list.empty());
    m_ini.ReadSection("Missing", list);
    EXPECT_TRUE(list.empty());
}

// Texts are cut to 255 characters, and that includes a default the caller passes in.
TEST_F(IniEditorTest, LongTextsAndLongLists)
{
    const std::string longValue(300, 'v');
    file("[S]\nk=" + longValue + "\n");
    EXPECT_EQ(m_ini.ReadStr("S", "k", ""), std::string(255, 'v'));
    EXPECT_EQ(m_ini.ReadStr("S", "missing", longValue), std::string(255, 'v'));

    // 4000 keys of 9 characters: 3199 fit the 32000-character list buffer with their NULs.
    std::string text = "[Big]\n";
    for (int i = 0; i < 4000; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "key%06d", i);
        text += std::string(key) + "=1\n";
    }
    file(text);
    Lines keys;
    m_ini.ReadSection("Big", keys);
    // Each key takes 9 characters and a NUL, so 3199 keys take 31990, and one more would use up
    // all 32000. Counting starts at 0, which makes key003198 the last; a key is left out whole,
    // not cut.
    EXPECT_EQ(keys.size(), 3199u);
    EXPECT_EQ(keys.back(), "key003198");
}

// An empty section or key makes writes return false and reads return the default. This matters
// most for erasing, where an empty name must not be taken to mean everything, so the file is
// compared byte for byte at the end.
TEST_F(IniEditorTest, NeedsAFileNameSectionAndKey)
{
    file("[S]\nk=1\n");
    const std::string before = m_dir.read("t.ini");
    EXPECT_FALSE(m_ini.WriteStr("", "k", "2"));
    EXPECT_FALSE(m_ini.WriteStr("S", "", "2"));
    EXPECT_FALSE(m_ini.InitEntry("S", ""));
    EXPECT_FALSE(m_ini.EraseEntry("S", ""));
    EXPECT_FALSE(m_ini.EraseSection(""));
    EXPECT_EQ(m_ini.ReadStr("S", "", "d"), "d");
    EXPECT_EQ(m_ini.ReadStr("", "k", "d"), "d");
    EXPECT_EQ(m_dir.read("t.ini"), before);

    // Without a file name nothing can be written, reads give their defaults, and a list is still
    // emptied.
    TIniEditor unnamed;
    unnamed.SetFileLocation(TFileLocation::PathInFileName);
    EXPECT_FALSE(unnamed.WriteStr("S", "k", "v"));
    EXPECT_EQ(unnamed.ReadInt("S", "k", 9), 9);
    Lines list{"stale"};
    unnamed.ReadAllSections(list);
    EXPECT_TRUE(list.empty());
}

// In the other form an empty value is kept as "empty="; here it removes the key, and an empty key
// together with an empty value removes the whole section. A value without a key is refused and
// changes nothing.
TEST_F(IniEditorTest, AssemblerFormRemovesWhatItWritesEmpty)
{
    file("[Report]\r\nA=1\r\nB=2\r\n[Keep]\r\nC=3\r\n");
    m_ini.SetAssemblerForm(true);
    ASSERT_TRUE(m_ini.WriteStr("Report", "A", "")); // empty value: key removed
    EXPECT_EQ(m_ini.ReadStr("Report", "A", "gone"), "gone");
    ASSERT_TRUE(m_ini.WriteStr("Report", "D", "4"));
    EXPECT_FALSE(m_ini.WriteStr("Keep", "", "orphan")); // a value needs a key
    ASSERT_TRUE(m_ini.WriteStr("Keep", "", ""));        // empty key and value: section gone
    EXPECT_EQ(m_dir.read("t.ini"), "[Report]\r\nB=2\r\nD=4\r\n");
    ASSERT_TRUE(m_ini.EraseEntry("Report", "B"));
    EXPECT_EQ(m_dir.read("t.ini"), "[Report]\r\nD=4\r\n");
}

// Both editors must reach the same file although the names differ in case, and each must see what
// the other has just written. Neither may therefore answer from a copy of its own.
TEST_F(IniEditorTest, InstancesShareTheFile)
{
    TIniEditor other;
    other.SetFileLocation(TFileLocation::PathInFileName);
    other.SetFileName(m_dir.file("T.INI")); // another case of the same name
    ASSERT_TRUE(m_ini.WriteStr("S", "k", "one"));
    EXPECT_EQ(other.ReadStr("S", "K", ""), "one");
    ASSERT_TRUE(other.WriteStr("S", "k", "two"));
    EXPECT_EQ(m_ini.ReadStr("s", "k", ""), "two");
}

// Reading falls back to the shared folder as long as the user has no file. The first write makes
// the user's copy with everything the shipped file holds, so Font is carried over along with the
// new Size, and the shipped file stays as it was. The copy takes the shipped spelling,
// Kovar32.ini, not the one asked for.
TEST_F(IniEditorTest, BesideTheProgramReadsShippedCopyAndWritesTheUsersOne)
{
    m_dir.write("share/Kovar32.ini", "[Main]\r\nFont=Courier\r\nSize=10\r\n");
    // The user's folder is made here but left empty, so the first read has to come from the
    // shipped copy.
    mkdir(m_dir.file("home").c_str(), 0755);
    TIniEditor ini;
    ini.SetFileLocation(TFileLocation::ApplicationPath);
    ini.SetFileName("kovar32.INI");
    EXPECT_EQ(ini.ReadStr("Main", "Font", ""), "Courier");
    ASSERT_TRUE(ini.WriteInt("Main", "Size", 12));
    EXPECT_EQ(m_dir.read("home/Kovar32.ini"), "[Main]\r\nFont=Courier\r\nSize=12\r\n");
    EXPECT_EQ(m_dir.read("share/Kovar32.ini"), "[Main]\r\nFont=Courier\r\nSize=10\r\n");
    // Now that both files exist, the user's one comes first: 12, not the shipped 10.
    EXPECT_EQ(ini.ReadInt("Main", "Size", 0), 12);
}

// The failure shows only in the false returned. The file keeps its contents, even after
// InitSection, which would have emptied the section, and it can still be read.
TEST_F(IniEditorTest, ReadOnlyFileFailsQuietly)
{
    const std::string path = file("[S]\r\nk=1\r\n");
    chmod(path.c_str(), 0444);
    EXPECT_FALSE(m_ini.WriteStr("S", "k", "2"));
    EXPECT_FALSE(m_ini.InitSection("S"));
    EXPECT_EQ(m_ini.ReadInt("S", "k", 0), 1);
    EXPECT_EQ(m_dir.read("t.ini"), "[S]\r\nk=1\r\n");
}

} // namespace
} // namespace kit
