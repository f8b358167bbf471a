// Message texts from the message table.
#include "assembler/asm_messages.h"

namespace dravik {

std::string asmMessageText(AsmMessage code, std::string_view argument)
{
    // The code is the row index, which the static_assert on the table's order makes valid; Count
    // has no row.
    const AsmMessageEntry &entry = AsmMessageTable[static_cast<std::size_t>(code)];
    std::string text;
    switch (entry.form) {
    case MessageForm::Plain: text = entry.text; break;
    case MessageForm::Expected: text = std::string(entry.text) + " Expected"; break;
    case MessageForm::Undefined: text = "Undefined Identifier " + std::string(entry.text); break;
    }
    // The blank is left out when the row has no text, so an ErrorLine message is exactly its
    // argument.
    if (!argument.empty())
        text += (text.empty() ? "" : " ") + std::string(argument);
    return text;
}

} // namespace dravik
