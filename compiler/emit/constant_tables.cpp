// The constant sections of the ".ASM".
#include "compiler/emit/constant_tables.h"

#include "compiler/core/symbol_table.h"
#include "compiler/emit/asm_text.h"
#include "compiler/emit/asm_writer.h"

namespace lumex {

namespace {

// Words and integers are the two-byte variables with an initial value; pointers of every
// kind, enumerations, booleans, bytes and characters take one byte.
bool isTwoByteType(TypeCode type) { return type == TypeCode::Word || type == TypeCode::Integer; }

} // namespace

void WriteConstantSections(AsmWriter &out, const StringTable &strings,
                           const std::vector<StructConst> &structs, const SymbolTable &symbols)
{
    out.AsmLine("; ============ String tables ============");
    for (int n = 1; n <= maxStringConsts; ++n) {
        const StringConst &e = strings.entry(n);
        if (!e.used || e.label.empty())
            continue;
        out.EmitLabel(e.label, true);
        out.EmitOp("MOVWF", "02h");
        out.EmitOp("RETLW", std::to_string(e.text.size()));
        for (char ch : e.text) {
            const unsigned char c = static_cast<unsigned char>(ch);
            if (c == '\'')
                out.EmitOp("RETLW", "'''");
            else if (c >= 32 && c <= 127)
                out.EmitOp("RETLW", std::string("'") + ch + "'");
            else
                out.EmitOp("RETLW", AsmHex(c, 3));
        }
        out.BlankLine();
    }

    out.AsmLine("; ============ array tables ============");
    for (const StructConst &s : structs) {
        if (!s.used)
            continue;
        out.EmitLabel(s.name, true);
        out.EmitOp("MOVWF", "02h");
        for (uint8_t byte : s.bytes)
            out.EmitOp("RETLW", AsmHex(byte, 3));
        out.BlankLine();
    }

    out.AsmLine("; ============ struct const ============");
    out.EmitLabel("_StructInit", true);
    // Every variable declared with an initial value (marked by a blank in Info2) that the
    // program uses; the value is kept in High, the address in Value.
    for (int i = 1; i <= symbols.SymbolCount; ++i) {
        const SymbolEntry &e = symbols.entry(i);
        if (!e.Referenced || e.Info2 != ' ')
            continue;
        out.EmitOp("MOVLW", AsmHex(e.Value, 3));
        out.EmitOp("MOVWF", "_STKPTR");
        const std::string v = AsmHex(e.High, 5);
        if (isTwoByteType(e.TypeCode)) {
            out.EmitOp("MOVLW", v + " SHR 8");
            out.EmitOp("MOVWF", stackCell);
            out.EmitOp("INCF", "_STKPTR");
        }
        out.EmitOp("MOVLW", v);
        out.EmitOp("MOVWF", stackCell);
        out.BlankLine();
    }
    out.EmitOp("return");
    out.BlankLine();
}

} // namespace lumex
