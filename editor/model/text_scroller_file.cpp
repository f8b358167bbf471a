// Reading a file into the text scroller, as text lines or as the bytes of the hex view.
#include "editor/model/text_scroller_model.h"
#include "platform/text_file.h"

namespace editor {

bool TextScrollerModel::LoadFile(std::string_view name)
{
    std::string bytes;
    const bool read = kit::readFileBytes(name, bytes);
    if (m_hexMode) {
        SetHexBuffer(read ? std::vector<std::uint8_t>(bytes.begin(), bytes.end())
                          : std::vector<std::uint8_t>());
        return read;
    }
    ClearLines();
    if (!read)
        return false;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            m_lines.Add(line);
            line.clear();
            continue;
        }
        if (line.size() == static_cast<std::size_t>(TtsStringList::maxLineLength)) {
            m_lines.Add(line); // a long line goes on in the next one, nothing is dropped
            line.clear();
        }
        line += c;
    }
    m_lines.Add(line);
    recomputeLongest();
    linesChanged();
    m_topLine = 0;
    return true;
}

} // namespace editor
