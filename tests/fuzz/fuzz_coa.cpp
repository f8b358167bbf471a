// Fuzz target: a .coa (the compiler's debug data) given to the assembler's completion. The
// input is prog.coa; beside it lies prog.asm, the compiler's assembly text of the program the
// seed .coa was written for (data/coa_prog.asm: examples/counter.pas compiled). The whole
// assembly runs as Dravik32 runs it with "-H", with the programs' own debug-file completion
// (createDebugFileCompletion), which reads the .coa before pass 1 and completes it into the
// .cod after pass 3.
//
// Every run must end; a run that reports an error leaves no code file.
#include "assembler/asm_driver.h"
#include "assembler/debug_file_completion.h"
#include "platform/kit_dirs.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string &assemblyText()
{
    static std::string text;
    return text;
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
    assemblyText() = kit::fuzz::readWholeFile(KIT_FUZZ_SOURCE_DIR "/tests/fuzz/data/coa_prog.asm");
    FUZZ_CHECK(!assemblyText().empty(), "tests/fuzz/data/coa_prog.asm is missing");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    kit::fuzz::clearWorkDir();
    const std::string source = kit::fuzz::writeWorkFile("prog.asm", assemblyText());
    kit::fuzz::writeWorkFile("prog.coa", bytes);
    dravik::AsmOptions options;
    options.sourceName = source;
    options.outputExt = ".HEX";
    options.hexMode = true;
    dravik::AssemblyRun run(options);
    const auto debugFile = dravik::createDebugFileCompletion();
    run.debugFile = debugFile.get();
    const dravik::AsmRunOutcome outcome = dravik::AssembleFile(run);
    const bool hex = std::filesystem::exists(kit::fuzz::workDir() + "prog.HEX");
    FUZZ_CHECK(outcome.exitCode() == 0 ? hex : !hex, "the code file does not match the outcome");
    return 0;
}
