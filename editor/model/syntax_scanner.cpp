/*
 * Finds the comment and string spans of paragraphs with a small state machine. ScanSpans and
 * Restyle check the language and hand over to scanFrom, which passes one SpanScanState from
 * paragraph to paragraph through ScanParagraph. That state is all a paragraph knows of the text
 * before it, so paragraphs must be scanned in order, and its copy in EndState is what a later
 * Restyle starts from and compares with. Colours are copied into spans and state, so a changed
 * colour shows only after a new scan.
 */
#include "editor/model/syntax_scanner.h"

#include <algorithm>
#include <cctype>

#include "editor/model/dictionary.h"

namespace editor {
namespace {

bool isQuote(char c) { return c == '"' || c == '\''; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string upperCase(std::string_view text)
{
    std::string result(text);
    // toupper is undefined for negative values, which a plain char above 127 can have, hence the
    // cast.
    for (char &c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// Writes spans into a paragraph's table, keeping at most maxUsedSpans of them.
class SpanWriter {
public:
    explicit SpanWriter(TParaNode &para) : m_para(para) { m_para.LastSpan = -1; }

    // False when the table is full: the rest of the paragraph gets no spans.
    bool open(int start, std::uint32_t color, TextStyle style)
    {
        // Slots 0 to 30 hold the 31 usable spans. The 32nd open still writes slot 31, which the
        // table has room for, then LastSpan goes back to 30 and the scan of this paragraph ends.
        const int index = ++m_para.LastSpan;
        m_para.Spans[index] = {start, spanToEnd, color, style};
        if (m_para.LastSpan >= maxUsedSpans) {
            m_para.LastSpan = maxUsedSpans - 1;
            return false;
        }
        return true;
    }
    // Needs an open span: ScanParagraph closes only while Depth is above 0, and then a span was
    // opened either at offset 0 or at its opening character.
    void close(int end) { m_para.Spans[m_para.LastSpan].SpanEnd = end; }

private:
    TParaNode &m_para;
};

} // namespace

bool TSyntaxScanner::LanguageMatches(const TDictionary &dictionary, std::string_view fileExtension)
{
    // Only the dictionary's side is converted: "pas" there matches a file extension "PAS" but not
    // "pas".
    return upperCase(dictionary.LanguageExtension()) == fileExtension;
}

void TSyntaxScanner::ScanParagraph(TParaNode &para, SpanScanState &state) const
{
    state.valid = true;
    const std::string_view text = para.Text();
    const int length = static_cast<int>(text.size());
    if (length == 0) { // skipped: spans stay, the state carries on
        para.EndState = state;
        return;
    }
    // Reads as '\0' behind the text, so the look-ahead at i + 1 is valid on the last character and
    // matches no delimiter or digit.
    auto at = [&](int i) { return i < length ? text[i] : '\0'; };
    auto pairOf = [&](char c) -> const CommentPair * {
        // Pair 2 wins when both pairs share an opening character. The cast lets codes above 127
        // match where char is signed.
        if (m_pair2.inUse() && static_cast<std::uint8_t>(c) == m_pair2.open)
            return &m_pair2;
        if (m_pair1.inUse() && static_cast<std::uint8_t>(c) == m_pair1.open)
            return &m_pair1;
        return nullptr;
    };

    SpanWriter spans(para);
    int i = 0;
    bool full = false;
    // A span carried over from the paragraph before starts again at offset 0 with its old colour
    // and style.
    if (state.Depth > 0)
        full = !spans.open(0, state.OpenColor, state.OpenStyle);
    auto openSpan = [&](int start, char c, std::uint32_t color, TextStyle style) {
        state = {1, c, color, style, true};
        full = !spans.open(start, color, style);
    };

    while (i < length && !full) {
        if (state.Depth == 0) {
            const char c = text[i];
            if (isQuote(c)) {
                openSpan(i, c, m_stringColor, TextStyle::Plain);
                i += 1;
            } else if (c == '/' && at(i + 1) == '/') {
                // The span runs to the end of the paragraph, but Depth stays 0, so the next
                // paragraph starts outside it.
                spans.open(i, m_cmtColor, TextStyle::Italic);
                state.Depth = 0;
                break;
            } else if ((c == '/' || c == '(') && at(i + 1) == '*') {
                openSpan(i, c, m_cmtColor, TextStyle::Italic);
                i += 2;
            } else if (const CommentPair *pair = pairOf(c)) {
                if (pair->close == digitRunClose) {
                    if (isDigit(at(i + 1)))
                        openSpan(i, c, m_stringColor, TextStyle::Plain);
                } else {
                    openSpan(i, c, m_cmtColor, TextStyle::Italic);
                }
                i += 1;
            } else {
                i += 1;
            }
            continue;
        }
        // Inside a span.
        const char c = text[i];
        const char open = state.OpenChar;
        if (isQuote(open)) {
            if (isQuote(c)) {
                // In "x = 'ab';" the quotes are at 4 and 7, so the span becomes 4 to 8. A doubled
                // quote, as in 'it''s', closes one span and opens the next right behind it.
                spans.close(i + 1);
                state.Depth = 0;
            }
        } else if (open == '/' || open == '(') {
            const char closer = open == '/' ? '/' : ')';
            if (c == '*' && at(i + 1) == closer) {
                ++i;
                if (--state.Depth == 0)
                    spans.close(i + 1);
            } else if (c == open && at(i + 1) == '*') {
                ++i;
                ++state.Depth;
            }
        } else if (const CommentPair *pair = pairOf(open)) {
            if (pair->close == digitRunClose) {
                while (i < length && isDigit(text[i]))
                    ++i;
                spans.close(i);
                state.Depth = 0;
                // i already stands behind the digits and must not advance again. With # as the
                // opener, "#13#10" closes its first span at 3, and the # found there opens the
                // second.
                continue;
            }
            // The closing test comes first, so a pair with the same character on both sides closes
            // instead of nesting.
            if (static_cast<std::uint8_t>(c) == pair->close) {
                if (--state.Depth == 0)
                    spans.close(i + 1);
            } else if (static_cast<std::uint8_t>(c) == pair->open) {
                ++state.Depth;
            }
        }
        ++i;
    }
    para.EndState = state;
}

ScannedRange TSyntaxScanner::scanFrom(TParaList &list, int firstPara, int lastPara) const
{
    SpanScanState state{0, 0, 0, TextStyle::Plain, true};
    if (firstPara > 1) {
        const SpanScanState &before = list.GetPara(firstPara - 1)->EndState;
        if (before.valid)
            state = before;
        else
            firstPara = 1; // never scanned: start over
    }
    int para = firstPara;
    for (; para <= list.ParaCount(); ++para) {
        TParaNode &node = *list.GetPara(para);
        // Must be copied before ScanParagraph overwrites it. A new paragraph has valid false here,
        // so the scan cannot stop at it.
        const SpanScanState old = node.EndState;
        ScanParagraph(node, state);
        if (para >= lastPara && old == state)
            break;
    }
    // When the loop runs to the end of the text, para is one past the last paragraph; after a
    // break it is the paragraph that came out unchanged.
    return {firstPara, std::min(para, list.ParaCount())};
}

ScannedRange TSyntaxScanner::ScanSpans(TParaList &list, const TDictionary &dictionary,
                                       std::string_view fileExtension) const
{
    if (!LanguageMatches(dictionary, fileExtension))
        return {};
    return scanFrom(list, 1, list.ParaCount());
}

ScannedRange TSyntaxScanner::Restyle(TParaList &list, const TDictionary &dictionary,
                                     std::string_view fileExtension, int firstPara,
                                     int lastPara) const
{
    // The test for an empty list also protects the clamps, which need an upper bound not below the
    // lower one.
    if (!LanguageMatches(dictionary, fileExtension) || list.ParaCount() == 0)
        return {};
    firstPara = std::clamp(firstPara, 1, list.ParaCount());
    lastPara = std::clamp(lastPara, firstPara, list.ParaCount());
    return scanFrom(list, firstPara, lastPara);
}

} // namespace editor
