// The desktop entry and the kit's icon that an install puts in the freedesktop places.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/kit_locations.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

// Installs only the "desktop" component from the build tree into a temporary prefix and checks the
// files that arrive, so the system's own directories stay untouched.
TEST(DesktopEntryTest, AnInstallPutsTheEntryAndTheIconInTheFreedesktopPlaces)
{
    if (!kit::test::toolOnPath("cmake"))
        GTEST_SKIP() << "cmake is not on PATH";
    kit::test::TempDir prefix;
    const kit::test::ProgramResult install =
        kit::test::runProgram("cmake", {"--install", kit::test::buildDir(), "--component",
                                        "desktop", "--prefix", prefix.path()});
    ASSERT_TRUE(install.ok()) << install.out << install.err;

    const std::string entry = prefix.read("share/applications/kovar32.desktop");
    // The command must carry the full path of the prefix given at install time, and %f lets the
    // desktop pass one file.
    EXPECT_NE(entry.find("Exec=" + prefix.path() + "/bin/Kovar32 %f\n"), std::string::npos)
        << entry;
    EXPECT_NE(entry.find("Icon=kovar32\n"), std::string::npos) << entry;
    EXPECT_TRUE(prefix.exists("share/icons/hicolor/scalable/apps/kovar32.svg"));
    // The installed icon has to equal the source file byte for byte; the lambda reads that whole
    // file into a string.
    EXPECT_EQ(prefix.read("share/icons/hicolor/scalable/apps/kovar32.svg"), [] {
        std::ifstream in(kit::test::sourceDir() + "/data/icons/kovar32.svg");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }());

    // This skip comes after the checks above, so those count even where the validator is absent.
    if (!kit::test::toolOnPath("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate is not installed (Debian: desktop-file-utils)";
    const kit::test::ProgramResult valid = kit::test::runProgram(
        "desktop-file-validate", {prefix.file("share/applications/kovar32.desktop")});
    EXPECT_TRUE(valid.ok()) << valid.out << valid.err;
    EXPECT_EQ(valid.out + valid.err, ""); // no hints or warnings either
}

} // namespace
