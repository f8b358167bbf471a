// The assembler's error messages: one row per message, looked up by its code. An "expected"
// message is its text followed by " Expected"; an "undefined" one is "Undefined Identifier "
// followed by its text; a row without text is its argument alone. The rows from
// NumberOutOfRange on are the run's internal failures, which end the run.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace dravik {

enum class AsmMessage {
    LabelOrEqu,            // a line that begins with neither blank, name character nor ";"
    DuplicateLabel,        // a label or constant name used before
    ColonOrEqu,            // a name in column 1 followed by neither ":" nor EQU
    ParameterOrExpression, // EQU value missing or not resolvable
    AddressOrExpression,   // ORG value missing or not resolvable; SHL or SHR without count
    TooMuchParameters,     // an operand too many, a bad destination, anything after ORG/XPAGE
    Parameter,             // a mnemonic without its first operand
    SecondParameter,       // a bit instruction without its bit number
    BitNumOrExpression,    // a bit number that cannot be resolved in pass 1
    UndefinedOpcode,       // a mnemonic that is not in the table
    ParameterError,        // a kept operand that pass 2 cannot resolve
    ErrorLine,             // an ERROR line: the argument is its text (a failed compile's mark)
    NumberOutOfRange,      // a decimal or hexadecimal number beyond 32 bits (ends the run)
    TooManyItems,          // the item table is full (ends the run)
    AddressOutOfRange,     // a code word outside program memory 0..8192 (ends the run)
    CannotWrite,           // an output file cannot be written; the argument names it (ends the run)
    CannotRead,            // the source cannot be read; the argument names it (ends the run)
    BadDebugData,          // the .coa cannot be completed; the argument says why (ends the run)
    NotEnoughMemory,       // memory ran out (ends the run)
    InternalError,         // any other failure; the argument says what (ends the run)
    Count
};

enum class MessageForm { Plain, Expected, Undefined };

struct AsmMessageEntry {
    AsmMessage code;
    std::string_view text;
    MessageForm form;
};

constexpr std::size_t asmMessageCount = static_cast<std::size_t>(AsmMessage::Count);

// Columns: code, text, form.
// clang-format off
inline constexpr std::array<AsmMessageEntry, asmMessageCount> AsmMessageTable = {{
    {AsmMessage::LabelOrEqu, "LABEL: or EQU", MessageForm::Expected},
    {AsmMessage::DuplicateLabel, "Duplicate label", MessageForm::Plain},
    {AsmMessage::ColonOrEqu, "\":\" or \"EQU\"", MessageForm::Expected},
    {AsmMessage::ParameterOrExpression, "Parameter or expression", MessageForm::Expected},
    {AsmMessage::AddressOrExpression, "Address or expression", MessageForm::Expected},
    {AsmMessage::TooMuchParameters, "too much parameters", MessageForm::Plain},
    {AsmMessage::Parameter, "Parameter", MessageForm::Expected},
    {AsmMessage::SecondParameter, "2. Parameter", MessageForm::Expected},
    {AsmMessage::BitNumOrExpression, "Bit num or expression", MessageForm::Expected},
    {AsmMessage::UndefinedOpcode, "Opcode", MessageForm::Undefined},
    {AsmMessage::ParameterError, "parameter error", MessageForm::Plain},
    {AsmMessage::ErrorLine, "", MessageForm::Plain},
    {AsmMessage::NumberOutOfRange, "number out of range", MessageForm::Plain},
    {AsmMessage::TooManyItems, "too many items", MessageForm::Plain},
    {AsmMessage::AddressOutOfRange, "address out of range", MessageForm::Plain},
    {AsmMessage::CannotWrite, "cannot write", MessageForm::Plain},
    {AsmMessage::CannotRead, "cannot read", MessageForm::Plain},
    {AsmMessage::BadDebugData, "bad debug data file", MessageForm::Plain},
    {AsmMessage::NotEnoughMemory, "not enough memory", MessageForm::Plain},
    {AsmMessage::InternalError, "internal error:", MessageForm::Plain},
}};
// clang-format on

constexpr bool messageRowsInOrder()
{
    for (std::size_t i = 0; i < AsmMessageTable.size(); ++i)
        if (static_cast<std::size_t>(AsmMessageTable[i].code) != i)
            return false;
    return true;
}
static_assert(messageRowsInOrder(), "AsmMessageTable rows must follow the order of AsmMessage");

// The message as it stands in the error line; a non-empty argument is appended after a blank.
std::string asmMessageText(AsmMessage code, std::string_view argument = {});

} // namespace dravik
