// EQU lines of variables and constants.
#include "compiler/emit/equ_listing.h"

#include "compiler/core/core_messages.h"
#include "compiler/core/core_state.h"
#include "compiler/core/symbol_table.h"
#include "compiler/emit/asm_text.h"
#include "compiler/emit/asm_writer.h"
#include "compiler/emit/constant_tables.h"
#include "compiler/emit/system_banners.h"

namespace lumex {

namespace {

// Each word starts with a blank because EmitVarEqu appends it directly to "; var". A type without
// a word gives an empty string, and the line then ends at "; var".
const char *typeWord(TypeCode type)
{
    switch (type) {
    case TypeCode::Boolean: return " boolean";
    case TypeCode::Byte: return " byte";
    case TypeCode::Char: return " char";
    case TypeCode::EnumVar:
    case TypeCode::Enum: return " enum";
    case TypeCode::Word: return " word";
    case TypeCode::Integer: return " integer";
    case TypeCode::Array: return " array";
    case TypeCode::EepromBoolean: return " EEprom boolean";
    case TypeCode::EepromByte: return " EEprom byte";
    case TypeCode::EepromChar: return " EEprom char";
    case TypeCode::EepromWord: return " EEprom word";
    case TypeCode::EepromInteger: return " EEprom integer";
    // The range test relies on the order of the enum: the pointer codes must stay together between
    // Pointer and PointerToEnum, or a new one gets no word or a wrong one.
    default: return type >= TypeCode::Pointer && type <= TypeCode::PointerToEnum ? " pointer" : "";
    }
}

} // namespace

// Each PadToTab call pads all the text built so far, so the nesting puts name, EQU and address in
// successive columns.
void EmitVarEqu(AsmWriter &out, const std::string &name, TypeCode typeCode,
                const std::string &addressText)
{
    const std::string address = HexToAsm(addressText);
    out.PlainLine(PadToTab(PadToTab(PadToTab(name) + "EQU") + address) + "; var" +
                  typeWord(typeCode));
}

void EmitConstEqu(AsmWriter &out, StringTable &strings, CoreMessages &messages,
                  const std::string &name, TypeCode typeCode, const std::string &valueText)
{
    if (typeCode == TypeCode::Char || typeCode == TypeCode::ByteConst ||
        typeCode == TypeCode::WordConst) {
        // The sign is taken off so that HexToAsm sees only the number: for "-$10" it converts
        // "$10" and the minus is put back in front. A plus is dropped. Empty text is tested first,
        // since front() needs a character.
        std::string value = valueText;
        char sign = 0;
        if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
            sign = value.front();
            value.erase(0, 1);
        }
        value = HexToAsm(value);
        if (sign == '-')
            value.insert(value.begin(), '-');
        out.PlainLine(PadToTab(PadToTab(PadToTab(name) + "EQU") + value) + "; const");
    } else if (typeCode == TypeCode::Array) {
        // The leading semicolon keeps this a comment: the table's label already defines the name,
        // and a real EQU would define it twice.
        out.PlainLine(";" + PadToTab(PadToTab(name) + "EQU") + "; const Array");
    } else {
        // Reached by all remaining types, so a new numeric constant type must be added to the
        // first test or it is listed as a string.
        strings.AddStringConst(valueText, false, messages);
        out.PlainLine(";" + PadToTab(PadToTab(name) + "EQU") + "'" + valueText + "'" +
                      "; const String");
    }
}

// The whole decision lies in VarAddressWarning; an empty result means there is nothing to report.
void CheckVarAddress(AsmWriter &out, const CoreState &core, CoreMessages &messages, bool eepromArea,
                     const std::string &addressText, int32_t address)
{
    const std::string warning = VarAddressWarning(core, eepromArea, addressText, address);
    if (warning.empty())
        return;
    messages.Warning(warning);
    EmitWarningComment(out, warning);
}

} // namespace lumex
