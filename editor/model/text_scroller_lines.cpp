// The text scroller's line store.
#include "editor/model/text_scroller_lines.h"

namespace editor {

// A new line starts with its flags at 0.
void TtsStringList::Add(std::string_view text)
{
    if (text.size() > static_cast<std::size_t>(maxLineLength))
        text = text.substr(0, maxLineLength);
    m_nodes.push_back({std::string(text), 0});
}

// The line's flags stay as they are.
void TtsStringList::SetText(int index, std::string_view text)
{
    if (valid(index))
        m_nodes[index].Text = text.substr(0, maxLineLength);
}

// The view points into the stored line: SetText, Clear or an Add that makes the vector grow can
// leave it dangling, so copy the text before changing the store.
std::string_view TtsStringList::Text(int index) const
{
    return valid(index) ? std::string_view(m_nodes[index].Text) : std::string_view();
}

int TtsStringList::Length(int index) const
{
    return valid(index) ? static_cast<int>(m_nodes[index].Text.size()) : -1;
}

std::uint8_t TtsStringList::Flags(int index) const
{
    return valid(index) ? m_nodes[index].Flags : 0;
}

void TtsStringList::SetFlags(int index, std::uint8_t flags)
{
    if (valid(index))
        m_nodes[index].Flags = flags;
}

} // namespace editor
