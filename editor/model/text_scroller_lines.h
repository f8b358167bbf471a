// The line store of the text scroller: an append-only list of short text lines (bytes,
// Windows-1252), each with a flag byte. Lines are counted from 0; an index outside the list
// reads as an empty text of length -1, so callers never need to check bounds first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

// One line of the store.
struct TStringNode {
    std::string Text;
    std::uint8_t Flags = 0;
};

class TtsStringList {
public:
    // Longest line kept; a longer text is cut to this many characters.
    static constexpr int maxLineLength = 1023;

    int Count() const { return static_cast<int>(m_nodes.size()); }
    void Add(std::string_view text);
    void Clear() { m_nodes.clear(); }
    // Replaces a line's text (cut to 1023 characters); outside the list nothing happens.
    void SetText(int index, std::string_view text);

    // Empty outside 0..Count()-1.
    std::string_view Text(int index) const;
    // -1 outside 0..Count()-1.
    int Length(int index) const;
    // 0 outside; setting outside does nothing.
    std::uint8_t Flags(int index) const;
    void SetFlags(int index, std::uint8_t flags);

private:
    bool valid(int index) const { return index >= 0 && index < Count(); }

    std::vector<TStringNode> m_nodes;
};

} // namespace editor
