// The string-constant table and the constant sections of the ".ASM".
#include "compiler/emit/constant_tables.h"

#include "compiler/core/core_messages.h"
#include "compiler/core/symbol_table.h"
#include "compiler/emit/asm_text.h"
#include "compiler/emit/asm_writer.h"
#include "compiler/output/message_table.h"

namespace lumex {

namespace {

// A label may hold letters, digits and "_" only (after its "$S" prefix); every other
// character of the text (blanks, punctuation, control characters) becomes "_".
std::string stringLabel(int number, const std::string& text)
{
    std::string label = "$S" + std::to_string(number) + "_" + text;
    if (label.size() > 15)
        label.resize(15);
    for (std::size_t i = 2; i < label.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(label[i]);
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
                          || (c >= '0' && c <= '9') || c == '_';
        if (!keep)
            label[i] = '_';
    }
    return label;
}

// Words and integers are the two-byte variables with an initial value; pointers of every
// kind, enumerations, booleans, bytes and characters take one byte.
bool isTwoByteType(int type)
{
    return type == TypeWord || type == TypeInteger;
}

} // namespace

std::string StringTable::AddStringConst(const std::string& text, bool used,
                                        CoreMessages& messages)
{
    if (text.size() > maxStringConstLength) {
        messages.Error(Msg::StringConstantTooLong, maxStringConstLength);
    }
    const std::string kept = text.substr(0, maxStringConstLength);
    for (int n = 1; n <= maxStringConsts; ++n) {
        StringConst& e = m_entries[n - 1];
        if (e.text.empty() && e.label.empty()) {
            e.label = stringLabel(n, kept);
            e.text = kept;
        } else if (e.text != kept) {
            continue;
        }
        if (used)
            e.used = true;
        return e.label;
    }
    messages.Error(Msg::TooManyStrings, maxStringConsts);
    return {};
}

void WriteConstantSections(AsmWriter& out, const StringTable& strings,
                           const std::vector<StructConst>& structs, const SymbolTable& symbols)
{
    out.AsmLine("; ============ String tables ============");
    for (int n = 1; n <= maxStringConsts; ++n) {
        const StringConst& e = strings.entry(n);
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
    for (const StructConst& s : structs) {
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
        const SymbolEntry& e = symbols.entry(i);
        if (!e.Referenced || e.Info2 != ' ')
            continue;
        out.EmitOp("MOVLW", AsmHex(e.Value, 3));
        out.EmitOp("MOVWF", "_STKPTR");
        const std::string v = AsmHex(e.High, 5);
        if (isTwoByteType(e.TypeCode)) {
            out.EmitOp("MOVLW", v + " SHR 8");
            out.EmitOp("MOVWF", "_STACK");
            out.EmitOp("INCF", "_STKPTR");
        }
        out.EmitOp("MOVLW", v);
        out.EmitOp("MOVWF", "_STACK");
        out.BlankLine();
    }
    out.EmitOp("return");
    out.BlankLine();
}

} // namespace lumex
