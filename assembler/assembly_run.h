// All state of one assembly run: the options, the counters the passes share, the item table,
// the device configuration, the code image and the error count. The passes are functions over
// one AssemblyRun (asm_passes.h); tests make as many runs in one process as they like.
#pragma once

#include "assembler/asm_host.h"
#include "assembler/asm_limits.h"
#include "assembler/asm_line.h"
#include "assembler/asm_messages.h"
#include "assembler/debug_file_completion.h"
#include "assembler/device_config.h"
#include "assembler/item_table.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dravik {

struct AsmOptions {
    std::string sourceName; // AsmSourceName: as the command line gave it, ".asm" added
    std::string outputExt;  // ".HEX" ("-H"), ".OBJ" ("-O") or empty: the code file's extension
    bool hexMode = false;   // "-H": the configuration record at 2007h
    bool listingOn = false; // "-L": listing lines go to the .lst file
    // The source in error lines: sourceName with its file-name part as found on disk (the
    // compiler's prog.ASM for a given "prog"); empty: sourceName itself.
    std::string errorName = {};
};

// Thrown to end the run at once: after the 10th error line or an internal failure. The driver
// catches it and runs the finishing step; nothing in between catches it.
struct AsmRunAborted {};

struct AssemblyRun {
    explicit AssemblyRun(AsmOptions runOptions = {});

    AsmOptions options;
    std::string clockFrequency = "4000000"; // decimal Hz, from the "$$_PROCCLK" line
    int errorCount = 0;                     // AsmErrorCount
    std::int32_t lineNumber = 1;            // AsmLineNumber: the current source line
    std::int32_t locationCounter = 0;
    std::int32_t highestAddress = 0; // highest location counter value reached
    bool endSeen = false;
    ItemTable items;
    DeviceConfig device;
    AsmLine line; // the line buffer both passes scan
    std::vector<std::uint16_t> codeImage = std::vector<std::uint16_t>(codeImageSize, 0);
    std::int32_t hexNextAddress = 0; // after pass 3: the address after the last word

    // Receives each error line (without line end) as it is made; the driver writes it to the
    // error file.
    std::function<void(const std::string &)> errorSink;
    // The program around the run; never null (an UnwatchedAsmHost by default).
    AsmHost *host;
    // The debug-file hooks; never null (NoDebugFile by default).
    DebugFileCompletion *debugFile;

    // AsmError: one error line at the current line and scan position. After the 10th error
    // line the run ends (throws AsmRunAborted).
    void error(AsmMessage code, std::string_view argument = {});
    // An error line at a given line and column (used where no line is being scanned).
    void errorAt(std::int32_t lineNo, int column, AsmMessage code, std::string_view argument = {});
    // Writes the error line for an internal failure and ends the run (throws AsmRunAborted).
    [[noreturn]] void fail(AsmMessage code, std::string_view argument = {});
    [[noreturn]] void failAt(std::int32_t lineNo, int column, AsmMessage code,
                             std::string_view argument = {});

    // ShowAsmProgress: 'F' file name, 'P' pass, 'L' line, through the host.
    void showProgress(char code, const std::string &text) const;
    void raiseHighestAddress(std::int32_t address);
};

// The error line: name, " (", line, ",", column, ") : Error: ", message.
std::string asmErrorLine(std::string_view sourceName, std::int32_t line, int column,
                         std::string_view message);

} // namespace dravik
