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

const char* typeWord(int type)
{
    switch (type) {
    case TypeBoolean: return " boolean";
    case TypeByte: return " byte";
    case TypeChar: return " char";
    case TypeEnumVar:
    case TypeEnum: return " enum";
    case TypeWord: return " word";
    case TypeInteger: return " integer";
    case TypeArray: return " array";
    case TypeEepromBoolean: return " EEprom boolean";
    case TypeEepromByte: return " EEprom byte";
    case TypeEepromChar: return " EEprom char";
    case TypeEepromWord: return " EEprom word";
    case TypeEepromInteger: return " EEprom integer";
    default:
        return type >= TypePointer && type <= TypePointerToEnum ? " pointer" : "";
    }
}

} // namespace

void EmitVarEqu(AsmWriter& out, const std::string& name, int typeCode,
                const std::string& addressText)
{
    const std::string address = HexToAsm(addressText);
    out.PlainLine(PadToTab(PadToTab(PadToTab(name) + "EQU") + address) + "; var"
                  + typeWord(typeCode));
}

void EmitConstEqu(AsmWriter& out, StringTable& strings, CoreMessages& messages,
                  const std::string& name, int typeCode, const std::string& valueText)
{
    if (typeCode == TypeChar || typeCode == TypeByteConst || typeCode == TypeWordConst) {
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
    } else if (typeCode == TypeArray) {
        out.PlainLine(";" + PadToTab(PadToTab(name) + "EQU") + "; const Array");
    } else {
        strings.AddStringConst(valueText, false, messages);
        out.PlainLine(";" + PadToTab(PadToTab(name) + "EQU") + "'" + valueText + "'"
                      + "; const String");
    }
}

void CheckVarAddress(AsmWriter& out, const CoreState& core, CoreMessages& messages,
                     bool eepromArea, const std::string& addressText, int32_t address)
{
    const std::string warning = VarAddressWarning(core, eepromArea, addressText, address);
    if (warning.empty())
        return;
    messages.Warning(warning);
    EmitWarningComment(out, warning);
}

} // namespace lumex
