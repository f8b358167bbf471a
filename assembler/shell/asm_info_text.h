// The text of the information window, printed to standard output when there is no display.
#pragma once

#include "assembler/asm_version.h"

#include <string>

namespace dravik {

inline std::string AsmInfoText()
{
    return std::string(asmFormCaption) + "\nZarvo Computers  PIC  Assembler  Rev " +
           std::string(asmProductVersion) + "\nUsage: Dravik32 source [-H] [-O] [-L] [-R]\n";
}

} // namespace dravik
