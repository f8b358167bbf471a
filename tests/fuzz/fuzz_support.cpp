// Scratch directory, file helpers and the choice reader of the fuzz targets.
#include "tests/fuzz/fuzz_support.h"

#include "platform/kit_dirs.h"
#include "platform/message_box.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace kit::fuzz {
namespace {

namespace fs = std::filesystem;

std::string makeScratchDir()
{
    std::string parent = "/tmp";
    // A variable that is set but empty counts as not set.
    if (const char *chosen = std::getenv("KIT_FUZZ_SCRATCH"); chosen && *chosen)
        parent = chosen;
    else if (fs::is_directory("/dev/shm"))
        parent = "/dev/shm";
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and pattern
    // holds the real name afterwards.
    std::string pattern = parent + "/kit-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        fail("cannot create a scratch directory in " + parent);
    // The canonical path is absolute, so it stays valid if the current directory changes; it has
    // no closing slash, which callers rely on when they append names.
    std::string dir = fs::canonical(pattern).string() + "/";
    std::error_code error;
    fs::create_directory(dir + "work", error);
    fs::create_directory(dir + "home", error);
    if (error)
        fail("cannot set up " + dir);
    // A function given to atexit cannot capture, so the path lives in a static. It is constructed
    // before the handler is registered and is therefore destroyed only after the handler has run.
    static std::string removeAtExit;
    removeAtExit = dir;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(removeAtExit, ignored);
    });
    return dir;
}

} // namespace

void fail(const std::string &what)
{
    std::fprintf(stderr, "FUZZ FINDING: %s\n", what.c_str());
    std::fflush(stderr);
    // abort skips the atexit handlers, so the scratch directory of a failed run stays on disk.
    std::abort();
}

const std::string &scratchDir()
{
    // The directory is made on the first call only; later calls return the same path.
    static const std::string dir = makeScratchDir();
    return dir;
}

std::string workDir() { return scratchDir() + "work/"; }

std::string homeDir() { return scratchDir() + "home/"; }

std::string writeWorkFile(std::string_view name, std::string_view bytes)
{
    const std::string path = workDir() + std::string(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffer, so a write that fails late, as on a full disk,
    // is caught too.
    out.close();
    if (!out)
        fail("cannot write " + path);
    return path;
}

std::string readWholeFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void clearWorkDir()
{
    std::error_code ignored;
    for (const fs::directory_entry &entry : fs::directory_iterator(workDir(), ignored))
        fs::remove_all(entry.path(), ignored);
}

void startTarget()
{
    scratchDir();
    silenceMessages();
}

void useScratchKitDirs()
{
    const std::string share = scratchDir() + "share/";
    std::error_code error;
    fs::create_directory(share, error);
    if (error || ::setenv("KOVAR32_HOME", homeDir().c_str(), 1) != 0 ||
        ::setenv("KOVAR32_SHARE", share.c_str(), 1) != 0)
        fail("cannot set up the kit directories in " + scratchDir());
    resetKitDirsForTests();
}

void silenceMessages()
{
    // Each box is answered with its default at once, so no run waits for a user.
    setMessageBoxHandler([](const MessageBoxRequest &request) { return defaultAnswer(request); });
    setBeepHandler([] {});
}

std::string ByteReader::text(std::size_t maxLength)
{
    // The length takes one byte, so no text exceeds 255 bytes: with maxLength 10, a byte of 25
    // gives 25 % 11 = 3. It is then cut to the bytes left.
    std::size_t length = byte() % (maxLength + 1);
    if (length > remaining())
        length = remaining();
    std::string out(reinterpret_cast<const char *>(m_data + m_pos), length);
    m_pos += length;
    return out;
}

} // namespace kit::fuzz
