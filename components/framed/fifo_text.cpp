// The FIFO field's queue and the part of it that fits the field.
#include "components/framed/fifo_text.h"

namespace kit {

bool FifoText::assign(std::string_view text)
{
    if (text == m_text)
        return false;
    m_text.assign(text);
    if (m_text.size() >= capacity)
        m_text.erase(0, 1);
    return true;
}

void FifoText::append(char c)
{
    if (m_text.size() >= capacity)
        m_text.erase(0, 1);
    m_text.push_back(c);
}

void FifoText::dropLoneNul()
{
    if (m_text.size() == 1 && m_text[0] == '\0')
        m_text.clear();
}

std::string visibleTail(std::string_view text, int availableWidth,
                        const std::function<int(std::string_view)> &textWidth)
{
    std::string shown(text);
    shown.push_back(' ');
    // Stops at the empty text: a field narrower than its frame shows nothing.
    while (!shown.empty() && textWidth(shown) > availableWidth)
        shown.erase(0, 1);
    return shown;
}

} // namespace kit
