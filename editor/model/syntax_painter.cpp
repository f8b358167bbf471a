/*
 * Turns one display line into runs of coloured text. expandLine replaces tabs by blanks and keeps,
 * for each column, the paragraph offset it came from; scroll and window width then cut out the
 * shown columns. PaintSyntax groups these by the span their offset lies in: span columns go out in
 * the span's colour, the stretches between go through paintWords, which looks words up in the
 * dictionary. Both feed one RunBuilder from left to right. The spans are only read here, so the
 * paragraph must have been scanned before.
 */
#include "editor/model/syntax_painter.h"

#include <algorithm>
#include <array>

#include "editor/model/dictionary.h"
#include "editor/model/text_columns.h"

namespace editor {
namespace {

// A character missing from this list counts as part of a word, bytes above 127 included.
constexpr std::string_view wordDelimiters = "\t'\r\n ,./?;:`\"<>[]{}-=\\+|()@&^#!~*";
static_assert(wordDelimiters.size() == 33);

// Display columns of one display line: the expanded text and, per column, the paragraph
// offset of the character shown there.
struct ExpandedLine {
    std::string text;
    std::vector<int> offsets;
};

ExpandedLine expandLine(const TParaNode &para, int lineIndex, int tabSize)
{
    ExpandedLine line;
    const std::string_view chars = para.LineText(lineIndex);
    const int base = para.LineStart(lineIndex);
    for (int i = 0; i < static_cast<int>(chars.size()); ++i) {
        // Columns count from 1 at the start of the display line, not of the paragraph. With tab
        // size 8 the tab in "a\tb" sits in column 2 and the next stop is 9, so it becomes 7 blanks
        // that share the tab's offset, and b lands at index 8.
        const int column = static_cast<int>(line.text.size()) + 1;
        const int width = chars[i] == '\t' ? nextTabStop(column, tabSize) - column : 1;
        for (int k = 0; k < width; ++k) {
            line.text.push_back(chars[i] == '\t' ? ' ' : chars[i]);
            line.offsets.push_back(base + i);
        }
    }
    return line;
}

class RunBuilder {
public:
    void add(int column, std::string_view text, std::uint32_t color, TextStyle style)
    {
        if (text.empty())
            return;
        if (!m_runs.empty()) {
            PaintRun &last = m_runs.back();
            // Joins only text that starts right where the last run ends: after "ab" at column 0,
            // "c" at column 2 extends the run, at column 3 it starts a new one.
            if (last.color == color && last.style == style &&
                last.column + static_cast<int>(last.text.size()) == column) {
                last.text.append(text);
                return;
            }
        }
        m_runs.push_back({column, std::string(text), color, style});
    }
    std::vector<PaintRun> take() { return std::move(m_runs); }

private:
    std::vector<PaintRun> m_runs;
};

} // namespace

bool IsWordDelimiter(char c) { return wordDelimiters.find(c) != std::string_view::npos; }

std::string DisplayedText(const SyntaxPaintInput &input)
{
    const ExpandedLine line = expandLine(*input.para, input.lineIndex, input.tabSize);
    // substr throws for a start beyond the end, so a line scrolled out completely is answered
    // first.
    if (input.hScroll >= static_cast<int>(line.text.size()))
        return {};
    return line.text.substr(input.hScroll, std::max(0, input.visibleCols));
}

std::vector<PaintRun> PaintSyntax(const SyntaxPaintInput &input, int from, int to)
{
    const ExpandedLine line = expandLine(*input.para, input.lineIndex, input.tabSize);
    const int full = static_cast<int>(line.text.size());
    // A line of 10 columns scrolled by 4 shows 6 in a window of 80. From here on from, to and the
    // indexes into text count shown columns; hScroll is added again to reach line.
    const int shown = std::clamp(full - input.hScroll, 0, std::max(0, input.visibleCols));
    const std::string_view text =
        std::string_view(line.text).substr(std::min(input.hScroll, full), shown);
    from = std::max(from, 0);
    to = std::min(to, shown);
    RunBuilder runs;
    if (from >= to)
        return {};

    const std::uint32_t plainColor = input.errorLine ? input.errorColor : input.textColor;
    // Keyword painter over columns a..b-1.
    auto paintWords = [&](int a, int b) {
        // The range may begin inside a word. Going back to the word's start lets the whole word be
        // looked up, while clip keeps the output within a..b-1: for a = 3 in "begin" the lookup
        // sees "begin" and only "in" is added.
        int start = a;
        while (start > 0 && !IsWordDelimiter(text[start - 1]))
            --start;
        int i = start;
        while (i < b) {
            int wordStart = i;
            while (wordStart < shown && IsWordDelimiter(text[wordStart]))
                ++wordStart;
            int wordEnd = wordStart;
            while (wordEnd < shown && !IsWordDelimiter(text[wordEnd]))
                ++wordEnd;
            auto clip = [&](int x, int y, std::uint32_t color, TextStyle style) {
                x = std::max(x, a);
                y = std::min(y, b);
                if (x < y)
                    runs.add(x, text.substr(x, y - x), color, style);
            };
            clip(i, wordStart, plainColor, TextStyle::Plain);
            // "append" scrolled by 3 shows "end", but the p before it proves the word is cut, so
            // it is not looked up. cutRight does the same for "format" in a window of 3 columns.
            const bool cutLeft = wordStart == 0 && input.hScroll > 0 && input.hScroll <= full &&
                                 !IsWordDelimiter(line.text[input.hScroll - 1]);
            const bool cutRight = wordEnd == shown && input.hScroll + shown < full &&
                                  !IsWordDelimiter(line.text[input.hScroll + shown]);
            std::int32_t value = 0;
            if (wordEnd > wordStart && !cutLeft && !cutRight && input.dictionary &&
                input.dictionary->LookupKeyword(text.substr(wordStart, wordEnd - wordStart), value,
                                                input.fileExtension)) {
                // On an error line a keyword still takes its own style; only its colour gives way.
                clip(wordStart, wordEnd, input.errorLine ? plainColor : KeywordColor(value),
                     KeywordStyle(value));
            } else {
                clip(wordStart, wordEnd, plainColor, TextStyle::Plain);
            }
            i = wordEnd;
            if (wordEnd == wordStart)
                break;
        }
    };

    if (input.errorLine) {
        paintWords(from, to);
        return runs.take();
    }
    const TParaNode &para = *input.para;
    auto spanAt = [&](int column) {
        const int offset = line.offsets[input.hScroll + column];
        for (int s = 0; s <= para.LastSpan && s < maxSpans; ++s) {
            const TSyntaxSpan &span = para.Spans[s];
            // The marker is replaced by the real length, since as a plain bound it would end the
            // colour at offset 65535 in a longer paragraph.
            const int end = span.SpanEnd == spanToEnd ? para.TextLen() : span.SpanEnd;
            if (offset >= span.SpanStart && offset < end)
                return s;
        }
        return -1;
    };
    int column = from;
    while (column < to) {
        const int span = spanAt(column);
        int end = column + 1;
        // Two adjoining spans have different indexes and are added separately; RunBuilder joins
        // them if they look the same.
        while (end < to && spanAt(end) == span)
            ++end;
        if (span < 0) {
            paintWords(column, end);
        } else {
            const TSyntaxSpan &s = para.Spans[span];
            runs.add(column, text.substr(column, end - column), s.SpanColor, s.SpanStyle);
        }
        column = end;
    }
    return runs.take();
}

} // namespace editor
