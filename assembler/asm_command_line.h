// The assembler's command line: Dravik32 source [options], options in any position.
//   -H  code file ".HEX", configuration record at 2007h
//   -O  code file ".OBJ", configuration record in the device programmer's form
//   -L  listing lines go to the ".lst" file
//   -R  no progress window
// Options are compared whole and without regard to case; the later of -H and -O wins; any
// other word is ignored (the first is the source). A source name without extension stands
// for that name with ".asm"; the file is found by its exact name or, failing that, by its
// name in any case (the compiler writes ".ASM"). Error lines name it as it was found; the
// outputs are named after the source name as given.
#pragma once

#include "assembler/assembly_run.h"

#include <string>
#include <vector>

namespace dravik {

struct AsmCommandLine {
    bool batchRun = false;  // the first argument names an existing file
    bool showRunMsg = true; // no "-R"
    AsmOptions options;     // sourceName: the first argument with ".asm" added if needed
};

AsmCommandLine parseAsmCommandLine(const std::vector<std::string> &args);

} // namespace dravik
