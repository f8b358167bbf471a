// One paragraph of the editor's text: its characters (one line of the file, no line end),
// the starts of its display lines and the colour spans the syntax scanner writes.
// Only TParaList changes the text and the line starts; the span table is the scanner's.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

// Style of a coloured stretch of text.
enum class TextStyle : std::uint8_t { Plain, Italic, Bold };

// A stretch of a paragraph in a comment or string colour.
struct TSyntaxSpan {
    std::int32_t SpanStart = -1; // offset of the first character (0-based)
    std::int32_t SpanEnd = -1;   // offset behind the last one; spanToEnd: runs to the end
    std::uint32_t SpanColor = 0; // colour value, red in the low byte
    TextStyle SpanStyle = TextStyle::Plain;
};

constexpr std::int32_t spanToEnd = 65535; // SpanEnd of a span continued in the next paragraph
constexpr int maxSpans = 32;

// The span scanner's state at the end of a paragraph: what the next paragraph starts inside.
// A paragraph that was never scanned has valid false, so it never matches a fresh result.
struct SpanScanState {
    std::int32_t Depth = 0; // 0 outside any span; comment nesting depth; 1 in a string
    char OpenChar = 0;      // the character that opened the current span
    std::uint32_t OpenColor = 0;
    TextStyle OpenStyle = TextStyle::Plain;
    bool valid = false;
    friend bool operator==(const SpanScanState &, const SpanScanState &) = default;
};

class TParaNode {
public:
    explicit TParaNode(std::string text = {}) : m_text(std::move(text)) {}

    std::string_view Text() const { return m_text; }
    int TextLen() const { return static_cast<int>(m_text.size()); }

    // Display lines of this paragraph: at least 1; LineStart(0) is 0.
    int LineCount() const { return static_cast<int>(m_lineStarts.size()); }
    int LineStart(int index) const { return m_lineStarts[index]; }
    const std::vector<int> &LineStarts() const { return m_lineStarts; }
    // Characters of display line index (0-based within the paragraph).
    std::string_view LineText(int index) const;

    // Written by the syntax scanner; a new paragraph has every span unset and LastSpan -1.
    std::array<TSyntaxSpan, maxSpans> Spans{};
    std::int32_t LastSpan = -1;
    SpanScanState EndState{}; // the scanner's; restyling stops where it comes out unchanged

private:
    friend class TParaList;
    std::string m_text;
    std::vector<int> m_lineStarts{0};
    // The trailing blanks a caret move added without an undo record (the last m_padded
    // characters); a recorded edit behind them records them first.
    int m_padded = 0;
};

inline std::string_view TParaNode::LineText(int index) const
{
    const int begin = m_lineStarts[index];
    const int end = index + 1 < LineCount() ? m_lineStarts[index + 1] : TextLen();
    return std::string_view(m_text).substr(begin, end - begin);
}

} // namespace editor
