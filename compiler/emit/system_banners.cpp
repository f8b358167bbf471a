// Comment and directive blocks of the system definitions.
#include "compiler/emit/system_banners.h"

#include "compiler/emit/asm_text.h"
#include "compiler/emit/asm_writer.h"

namespace lumex {

// Writes fixed text blocks, as comment lines, directives and blank lines, into the assembler
// listing through the AsmWriter passed in. The functions share no state and only append, so the
// order of the calls is the order of the blocks in the output.
const char *const AsmSeparator = "; ++++++++++++++++++++++++++++++++++++++++++++++++++++++++++";

void EmitConstantsHeader(AsmWriter &out, const std::string &deviceText, int32_t procClock)
{
    out.AsmLine(AsmSeparator);
    out.AsmLine("; Constants and Variables definition");
    out.AsmLine(AsmSeparator);
    out.BlankLine();
    // The device text goes out verbatim, so it must already be a complete assembler line; the
    // clock below it is written in decimal.
    out.AsmLine(deviceText);
    out.AsmLine("$$_PROCCLK " + std::to_string(procClock));
    out.BlankLine();
    out.AsmLine("; ============ Internal used memory ============");
    out.BlankLine();
}

void EmitMemoryMapBlock(AsmWriter &out, int32_t dataEnd, int32_t stackTop, int32_t stackSize)
{
    out.AsmLine("; System uses memory");
    out.AsmLine("; from top        = " + AsmHex(dataEnd, 3));
    out.AsmLine("; downto StackTop = " + AsmHex(stackTop, 3));
    // StackEnd is derived, not passed: a stackTop of 0x7F with a stackSize of 0x10 gives 0x6F.
    out.AsmLine("; StackEnd        = " + AsmHex(stackTop - stackSize, 3));
    out.AsmLine("; StackSize       = " + AsmHex(stackSize, 3));
    out.BlankLine();
    out.BlankLine();
    out.AsmLine("; ============ user definitions ============");
    out.BlankLine();
}

void EmitWarningComment(AsmWriter &out, const std::string &text)
{
    out.AsmLine("; !!!!!!!!! ");
    out.AsmLine("; " + text);
    out.AsmLine("; !!!!!!!!! ");
}

} // namespace lumex
