// Kit directories: the per-user directory, its seeding, and files beside the program.
#include "platform/kit_dirs.h"
#include "platform/tests/scratch_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace kit {
namespace {

// Checks where the kit looks for its files, steering it with environment variables set through
// test::ScopedEnv. The per-user directory comes from KOVAR32_HOME, then XDG_CONFIG_HOME, then
// HOME. Look-ups try that directory before the shared one. A request for writing leads to the
// per-user directory and first copies a shipped file there if the user has none.
TEST(KitDirs, PerUserDirectoryFollowsTheEnvironment)
{
    test::ScratchDir dir;
    test::ScopedEnv share("KOVAR32_SHARE", dir.file("share"));
    struct Case {
        // In these three fields nullptr means that the variable is unset. Other values are short
        // names that the loop turns into full paths.
        const char *kovarHome;
        const char *xdg;
        const char *home;
        std::string expected;
    };
    // clang-format off
    const Case cases[] = {
        {"k", nullptr, nullptr, dir.file("k/")},
        {"k", "x", "h", dir.file("k/")},
        {nullptr, "x", "h", dir.file("x/kovar32/")},
        {nullptr, nullptr, "h", dir.file("h/.config/kovar32/")},
        {nullptr, "relative", "h", dir.file("h/.config/kovar32/")},  // XDG wants a full path
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        // Maps "h" to a path in the scratch directory and passes "relative" through as it is,
        // because that row tests a path that is not absolute. The return type is spelled out since
        // the branches return different types.
        auto full = [&](const char *name) -> std::optional<std::string> {
            if (name == nullptr)
                return std::nullopt;
            return std::string(name) == "relative" ? name : dir.file(name);
        };
        const auto k = full(c.kovarHome), x = full(c.xdg), h = full(c.home);
        test::ScopedEnv e1("KOVAR32_HOME", k ? k->c_str() : nullptr);
        test::ScopedEnv e2("XDG_CONFIG_HOME", x ? x->c_str() : nullptr);
        test::ScopedEnv e3("HOME", h ? h->c_str() : nullptr);
        EXPECT_EQ(userKitDir(), c.expected);
        // Follows the call on purpose: userKitDir creates the directory, with its parents, as well
        // as naming it.
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

TEST(KitDirs, SharedDataLiesBesideBin)
{
    test::ScopedEnv share("KOVAR32_SHARE", nullptr);
    const std::string bin = programDir();
    // The closing slash matters for the next step. For "/opt/kit/bin/" the first parent_path drops
    // just the slash and the second drops "bin", leaving "/opt/kit". Without the slash the result
    // would be one level too high.
    ASSERT_EQ(bin.back(), '/');
    const std::string parent = std::filesystem::path(bin).parent_path().parent_path().string();
    EXPECT_EQ(sharedDataDir(), parent + "/share/kovar32/");
    test::ScopedEnv set("KOVAR32_SHARE", "/opt/kit/data");
    // The variable replaces the whole path, and a missing closing slash is added.
    EXPECT_EQ(sharedDataDir(), "/opt/kit/data/");
}

TEST(KitDirs, PerUserDirectoryIsSeededFileByFileOnWrite)
{
    test::ScratchDir dir;
    dir.write("share/Kovar32.ini", "[Main]\r\n");
    dir.write("share/P16C84.dsc", "v1");
    test::ScopedEnv share("KOVAR32_SHARE", dir.file("share"));
    test::ScopedEnv home("KOVAR32_HOME", dir.file("user"));
    EXPECT_EQ(userKitDir(), dir.file("user/"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("user")));
    // Shipped files are read where they ship, so a newer kit's files are seen at once.
    EXPECT_EQ(findBesideProgram("P16C84.dsc"), dir.file("share/P16C84.dsc"));
    dir.write("share/P16C84.dsc", "v2");
    // Asked for in lower case, the file is copied under its shipped spelling.
    EXPECT_EQ(besideProgramForWrite("kovar32.ini"), dir.file("user/Kovar32.ini"));
    EXPECT_EQ(dir.read("user/Kovar32.ini"), "[Main]\r\n");
    // Just the requested file was copied; one that has merely been read stays where it ships.
    EXPECT_FALSE(std::filesystem::exists(dir.file("user/P16C84.dsc")));
    // Once the user has a copy it wins, and it is never copied over again.
    dir.write("user/Kovar32.ini", "mine");
    EXPECT_EQ(besideProgramForWrite("Kovar32.ini"), dir.file("user/Kovar32.ini"));
    EXPECT_EQ(findBesideProgram("Kovar32.ini"), dir.file("user/Kovar32.ini"));
    EXPECT_EQ(dir.read("user/Kovar32.ini"), "mine");
}

TEST(KitDirs, BesideTheProgramReadsUserFirstAndWritesUser)
{
    test::ScratchDir dir;
    dir.write("share/both.ini", "shipped");
    dir.write("share/Shipped.Ctrl", "shipped");
    mkdir(dir.file("user").c_str(), 0755); // exists already: no seeding
    dir.write("user/both.ini", "user");
    test::ScopedEnv share("KOVAR32_SHARE", dir.file("share"));
    test::ScopedEnv home("KOVAR32_HOME", dir.file("user"));
    EXPECT_EQ(findBesideProgram("BOTH.INI"), dir.file("user/both.ini"));
    // The user has no such file, so the look-up falls back to the shared directory, again without
    // regard to case.
    EXPECT_EQ(findBesideProgram("shipped.ctrl"), dir.file("share/Shipped.Ctrl"));
    EXPECT_EQ(findBesideProgram("none.ini"), "");
    EXPECT_EQ(findBesideProgram(""), "");
    // A full path is taken as it stands and not looked up in either directory.
    EXPECT_EQ(findBesideProgram(dir.file("share/both.ini")), dir.file("share/both.ini"));
    // Writing a file that only ships first copies it to the user, so other entries survive.
    EXPECT_EQ(besideProgramForWrite("Shipped.Ctrl"), dir.file("user/Shipped.Ctrl"));
    EXPECT_EQ(dir.read("user/Shipped.Ctrl"), "shipped");
    EXPECT_EQ(besideProgramForWrite("new.ini"), dir.file("user/new.ini"));
    // The call above names the place for a new file but leaves creating it to the caller.
    EXPECT_FALSE(std::filesystem::exists(dir.file("user/new.ini")));
}

} // namespace
} // namespace kit
