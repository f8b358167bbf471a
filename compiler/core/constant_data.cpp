// The string-constant table.
#include "compiler/core/constant_data.h"

#include "compiler/core/core_messages.h"
#include "compiler/output/message_table.h"

namespace lumex {

namespace {

// A label may hold letters, digits and "_" only (after its "$S" prefix); every other
// character of the text (blanks, punctuation, control characters) becomes "_".
std::string stringLabel(int number, const std::string &text)
{
    std::string label = "$S" + std::to_string(number) + "_" + text;
    if (label.size() > 15)
        label.resize(15);
    for (std::size_t i = 2; i < label.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(label[i]);
        const bool keep =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!keep)
            label[i] = '_';
    }
    return label;
}

} // namespace

std::string StringTable::AddStringConst(const std::string &text, bool used, CoreMessages &messages)
{
    if (text.size() > maxStringConstLength) {
        messages.Error(Msg::StringConstantTooLong, maxStringConstLength);
    }
    const std::string kept = text.substr(0, maxStringConstLength);
    for (int n = 1; n <= maxStringConsts; ++n) {
        StringConst &e = m_entries[n - 1];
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

} // namespace lumex
