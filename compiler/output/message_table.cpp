// Filling a message row's arguments.
#include "compiler/output/message_table.h"

namespace lumex {

// Each '%' in the row's text takes the next argument in order: "% of %" with only 3 gives "3 of ",
// and surplus arguments are ignored.
std::string MessageText(Msg code, std::initializer_list<MessageArg> args)
{
    const std::string_view text = MessageTable[static_cast<std::size_t>(code)].text;
    std::string out;
    out.reserve(text.size() + 16);
    auto next = args.begin();
    for (char c : text) {
        if (c != '%') {
            out += c;
        } else if (next != args.end()) {
            out += next->text();
            ++next;
        }
    }
    return out;
}

} // namespace lumex
