// The comment and directive blocks around the system definitions: the constants banner with
// the device directive and the clock line, the memory map, and the "!!!!" block that repeats
// a warning inside the ".ASM".
#pragma once

#include <cstdint>
#include <string>

namespace lumex {

class AsmWriter;

// The "+" separator line: "; " followed by 58 "+".
extern const char *const AsmSeparator;

// Banner "Constants and Variables definition", the device line (the assembler's device
// directive), "$$_PROCCLK <Hz>", and the heading of the internal memory.
void EmitConstantsHeader(AsmWriter &out, const std::string &deviceText, int32_t procClock);

// "; System uses memory" with top, StackTop, StackEnd and StackSize, then the heading of the
// user definitions.
void EmitMemoryMapBlock(AsmWriter &out, int32_t dataEnd, int32_t stackTop, int32_t stackSize);

// "; !!!!!!!!! ", "; " + text, "; !!!!!!!!! ".
void EmitWarningComment(AsmWriter &out, const std::string &text);

} // namespace lumex
