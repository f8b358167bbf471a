// Fuzz target: one whole compile of arbitrary source text, in-process, as Lumex32 runs it.
// The input is the main source, optionally followed by include files, each after a line
// "%%INC%%" (LF or CR LF line ends): the main source is prog.pas, the include files inc1.pas,
// inc2.pas, ... (at most 7), all in one directory, so "{$I inc1.pas}" finds them beside the
// main source.
// Device files come from the source tree's data directory; the per-user kit directory is a
// private one.
//
// Every compile must end (the fuzzer's time-out catches a hang), and its exit code must
// agree with its errors.
#include "compiler/front/compile_driver.h"
#include "platform/kit_dirs.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::string_view marker = "%%INC%%";
constexpr std::size_t maxIncludes = 7;

// The main source and the include files.
std::vector<std::string_view> splitInput(std::string_view bytes)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    std::size_t from = 0;
    while (parts.size() < maxIncludes) {
        const std::size_t at = bytes.find(marker, from);
        if (at == std::string_view::npos)
            break;
        from = at + marker.size();
        // Only a line of its own counts.
        const bool lineStart = at == 0 || bytes[at - 1] == '\n';
        std::size_t end = at + marker.size();
        if (end < bytes.size() && bytes[end] == '\r')
            ++end;
        const bool lineEnd = end == bytes.size() || bytes[end] == '\n';
        if (!lineStart || !lineEnd)
            continue;
        parts.push_back(bytes.substr(start, at - start));
        start = end == bytes.size() ? end : end + 1;
        from = start;
    }
    parts.push_back(bytes.substr(start));
    return parts;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    kit::fuzz::scratchDir();
    kit::fuzz::silenceMessages();
    setenv("KOVAR32_SHARE", KIT_FUZZ_SOURCE_DIR "/data", 1);
    setenv("KOVAR32_HOME", kit::fuzz::homeDir().c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    kit::resetKitDirsForTests();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    kit::fuzz::clearWorkDir();
    const std::vector<std::string_view> parts = splitInput(bytes);
    const std::string source = kit::fuzz::writeWorkFile("prog.pas", parts.front());
    for (std::size_t i = 1; i < parts.size(); ++i)
        kit::fuzz::writeWorkFile("inc" + std::to_string(i) + ".pas", parts[i]);
    lumex::CompileSession session(source);
    const int exitCode = lumex::Compile(session);
    FUZZ_CHECK(exitCode == 0 || exitCode == 1, std::to_string(exitCode));
    if (session.ErrorCount > 0)
        FUZZ_CHECK(exitCode == 1, "errors, but exit code 0");
    return 0;
}
