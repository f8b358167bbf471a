// Fuzz target: one whole assembly of arbitrary text, in-process, as Dravik32 runs it with
// "-H -L": the input is prog.asm in a scratch directory; the HEX file, the listing, the
// error file, the report entries and the simulator project files are written beside it.
// The debug-file completion is the programs' own (createDebugFileCompletion).
//
// Every assembly must end (the fuzzer's time-out catches a hang); a run that reports an error
// leaves no code file and no listing.
#include "assembler/asm_driver.h"
#include "assembler/debug_file_completion.h"
#include "platform/kit_dirs.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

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
    const std::string source = kit::fuzz::writeWorkFile("prog.asm", bytes);
    dravik::AsmOptions options;
    options.sourceName = source;
    options.outputExt = ".HEX";
    options.hexMode = true;
    options.listingOn = true;
    dravik::AssemblyRun run(options);
    const auto debugFile = dravik::createDebugFileCompletion();
    run.debugFile = debugFile.get();
    const dravik::AsmRunOutcome outcome = dravik::AssembleFile(run);
    const bool hex = std::filesystem::exists(kit::fuzz::workDir() + "prog.HEX");
    const bool listing = std::filesystem::exists(kit::fuzz::workDir() + "prog.lst");
    if (outcome.exitCode() != 0) {
        FUZZ_CHECK(!hex && !listing, "a code file or listing beside a failed run");
    } else {
        FUZZ_CHECK(outcome.outputsWritten, "an error-free run without outputs");
        FUZZ_CHECK(hex && listing, "an error-free run without a code file or listing");
    }
    return 0;
}
