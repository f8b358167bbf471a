// Comment and string spans of a source text: which stretches of each paragraph are drawn in
// the comment or string colour. Recognised everywhere: strings in ' or " (closed by the next
// quote of either kind), "//" to the end of the paragraph, "/* */" and "(* *)" (nesting), and
// two configurable one-character pairs. Spans run on across paragraphs; each paragraph keeps
// the state it ends in, so after an edit the scan stops at the first paragraph behind the
// change whose end state comes out as it was.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/model/para_list.h"

namespace editor {

class TDictionary;

// A one-character delimiter pair; 20 for both characters means unused. A closing code of
// 200 means "the opening character followed by a run of decimal digits".
struct CommentPair {
    std::uint8_t open = 20;
    std::uint8_t close = 20;
    bool inUse() const { return !(open == 20 && close == 20); }
};

constexpr std::uint8_t digitRunClose = 200;
constexpr int maxUsedSpans = 31; // a paragraph keeps at most this many spans

// Paragraphs that a scan went over (first 0 when none).
struct ScannedRange {
    int first = 0;
    int last = 0;
};

class TSyntaxScanner {
public:
    void SetCommentPair1(std::uint8_t open, std::uint8_t close) { m_pair1 = {open, close}; }
    void SetCommentPair2(std::uint8_t open, std::uint8_t close) { m_pair2 = {open, close}; }
    CommentPair CommentPair1() const { return m_pair1; }
    CommentPair CommentPair2() const { return m_pair2; }
    void SetCmtColor(std::uint32_t color) { m_cmtColor = color; }
    void SetStringColor(std::uint32_t color) { m_stringColor = color; }
    std::uint32_t CmtColor() const { return m_cmtColor; }
    std::uint32_t StringColor() const { return m_stringColor; }

    // Spans are computed only for files of the dictionary's language: its extension (upper
    // case) equals the file's exactly, both empty counting as equal.
    static bool LanguageMatches(const TDictionary &dictionary, std::string_view fileExtension);

    // Every paragraph from the first. Nothing changes when the language does not match.
    ScannedRange ScanSpans(TParaList &list, const TDictionary &dictionary,
                           std::string_view fileExtension) const;

    // After an edit of paragraphs firstPara..lastPara: scans them and goes on until a
    // paragraph behind them ends in the state it had before (or the text ends). Returns the
    // paragraphs whose spans may have changed, for repainting.
    ScannedRange Restyle(TParaList &list, const TDictionary &dictionary,
                         std::string_view fileExtension, int firstPara, int lastPara) const;

    // One paragraph from the given start state; writes its spans and end state.
    void ScanParagraph(TParaNode &para, SpanScanState &state) const;

private:
    ScannedRange scanFrom(TParaList &list, int firstPara, int lastPara) const;

    CommentPair m_pair1;
    CommentPair m_pair2;
    std::uint32_t m_cmtColor = 0;
    std::uint32_t m_stringColor = 0;
};

} // namespace editor
