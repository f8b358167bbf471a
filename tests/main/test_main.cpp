// The main() of every test binary: GoogleTest with the environment the kit's tests expect.
// No window is ever shown (offscreen platform), and the per-user kit directory is a fresh
// temporary one per process, so tests neither read nor change the real user's settings and
// parallel test processes never share one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string g_kitHome;

void removeKitHome()
{
    std::error_code ignored;
    std::filesystem::remove_all(g_kitHome, ignored);
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (std::getenv("KOVAR32_HOME") == nullptr) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kovar32-test-XXXXXX");
        if (mkdtemp(pattern.data()) != nullptr) {
            g_kitHome = pattern;
            setenv("KOVAR32_HOME", g_kitHome.c_str(), 1);
            std::atexit(removeKitHome);
        }
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
