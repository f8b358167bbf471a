// The paragraph list: construction, reading, display-line lookups, the primitive steps
// every edit is made of, marks and view notification. Checked operations that callers use
// are in para_list_edit.cpp, undo and redo in para_list_undo.cpp.
#include "editor/model/para_list.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "editor/model/para_list_scopes.h"
#include "editor/model/text_columns.h"

namespace editor {
namespace {

// Moves a mark to a place given in 64 bits. Marks may be set anywhere (an error mark from an
// old error file can lie far beyond the text); one that a move would push beyond the largest
// paragraph number or position is cleared rather than wrapped around.
void placeMark(MarkPlace &mark, std::int64_t para, std::int64_t pos)
{
    constexpr std::int64_t largest = INT32_MAX;
    if (para > largest || pos > largest)
        mark = {};
    else
        mark = {static_cast<std::int32_t>(para), static_cast<std::int32_t>(pos)};
}

} // namespace

TParaList::TParaList(bool wordWrap, std::uint16_t undoBufferSize)
    : m_wordWrap(wordWrap), m_undo(undoBufferSize)
{
    // The list holds at least one paragraph at all times: m_lineCount starts at 1 to match this
    // empty one, and the line lookups read the last paragraph without checking that it exists.
    m_paras.push_back(std::make_unique<TParaNode>());
}

TParaList::TParaList(const ParaListSettings &settings)
    : m_paraLimit(settings.ParaLimit), m_byteLimit(settings.ByteLimit),
      m_paraLengthLimit(settings.ParaLengthLimit), m_wordWrap(settings.WordWrap),
      m_wrapColumn(settings.WrapColumn), m_tabSize(settings.TabSize),
      m_undo(settings.UndoBufferSize)
{
    m_paras.push_back(std::make_unique<TParaNode>());
}

ParaListSettings TParaList::Settings() const
{
    // The values are matched by position, so their order has to follow the members of
    // ParaListSettings; two limits of the same type in the wrong order would still compile.
    return {m_paraLimit,  m_byteLimit, m_paraLengthLimit,  m_wordWrap,
            m_wrapColumn, m_tabSize,   m_undo.BufferSize()};
}

// --- Reading ---------------------------------------------------------------------------------

const TParaNode *TParaList::GetPara(int para) const
{
    return validPara(para) ? &node(para) : nullptr;
}

TParaNode *TParaList::GetPara(int para) { return validPara(para) ? &node(para) : nullptr; }

int TParaList::ParaLength(int para) const { return validPara(para) ? node(para).TextLen() : 0; }

std::optional<LineRef> TParaList::GetLine(int line) const
{
    if (line < 1 || line > m_lineCount)
        return std::nullopt;
    int firstLine = 1;
    const int para = paraOfLine(line, firstLine);
    const TParaNode &paragraph = node(para);
    const int index = line - firstLine;
    return LineRef{para, paragraph.LineStart(index), paragraph.LineText(index)};
}

int TParaList::LineLength(int line) const
{
    const std::optional<LineRef> ref = GetLine(line);
    return ref ? static_cast<int>(ref->text.size()) : 0;
}

ParaOffset TParaList::LineToPara(int line) const
{
    line = std::clamp(line, 1, m_lineCount);
    int firstLine = 1;
    const int para = paraOfLine(line, firstLine);
    return {para, node(para).LineStart(line - firstLine)};
}

// Finds the last line start that is not beyond the 0-based offset pos - 1. With starts 0, 10, 20
// and pos 11 the offset is 10, the first larger start is 20, so the index is 1 and the column 11 -
// 10 = 1. A position beyond the text lands on the paragraph's last line, with a column behind its
// end.
LineColumn TParaList::ParaPosToLine(int para, int pos) const
{
    para = std::clamp(para, 1, ParaCount());
    pos = std::max(pos, 1);
    const std::vector<int> &starts = node(para).LineStarts();
    const auto after = std::upper_bound(starts.begin(), starts.end(), pos - 1);
    const int index = static_cast<int>(after - starts.begin()) - 1;
    return {firstLineOf(para) + index, pos - starts[index]};
}

// Lookups walk from whichever of the first paragraph, the last looked-up one and the last
// paragraph is nearest, so a view painting or moving near one place stays cheap.
int TParaList::firstLineOf(int para) const
{
    // Without wrapping a paragraph is exactly one display line, so both numbers are equal and the
    // cache is not consulted.
    if (!m_wordWrap)
        return para;
    const int target = para - 1;
    const int last = ParaCount() - 1;
    LineCache from{0, 1};
    int distance = target;
    if (std::abs(target - m_cache.index) < distance) {
        from = m_cache;
        distance = std::abs(target - m_cache.index);
    }
    // The last paragraph's first line follows from the total: with 6 lines in all and 1 in the
    // last paragraph it is 6 - 1 + 1 = 6. This holds only while m_lineCount matches the
    // paragraphs, so callers look lines up before they change either.
    if (last - target < distance)
        from = {last, m_lineCount - m_paras[last]->LineCount() + 1};
    int index = from.index;
    int firstLine = from.firstLine;
    // Going forwards adds the lines of the paragraph being left, going backwards subtracts those
    // of the one being entered. With 2, 3 and 1 lines, the third paragraph starts at 1 + 2 + 3 =
    // 6.
    while (index < target)
        firstLine += m_paras[index++]->LineCount();
    while (index > target)
        firstLine -= m_paras[--index]->LineCount();
    m_cache = {index, firstLine};
    return firstLine;
}

// The counterpart of firstLineOf: distances are measured in display lines, because the paragraph
// number is what is being sought. The result is 1-based, and firstLine receives the first display
// line of that paragraph.
int TParaList::paraOfLine(int line, int &firstLine) const
{
    if (!m_wordWrap) {
        firstLine = line;
        return line;
    }
    const int last = ParaCount() - 1;
    LineCache from{0, 1};
    int distance = line - 1;
    if (std::abs(line - m_cache.firstLine) < distance) {
        from = m_cache;
        distance = std::abs(line - m_cache.firstLine);
    }
    const int lastFirst = m_lineCount - m_paras[last]->LineCount() + 1;
    if (std::abs(line - lastFirst) < distance)
        from = {last, lastFirst};
    int index = from.index;
    int first = from.firstLine;
    while (first + m_paras[index]->LineCount() <= line)
        first += m_paras[index++]->LineCount();
    while (first > line)
        first -= m_paras[--index]->LineCount();
    m_cache = {index, first};
    firstLine = first;
    return index + 1;
}

void TParaList::noteChanged(int first, int last)
{
    // A first line of 0 stands for an empty range, so it is overwritten instead of merged; taking
    // the minimum with 0 would keep it at 0. Later calls widen the range, and toTextEnd, being the
    // largest int, survives the maximum.
    if (m_firstChanged == 0) {
        m_firstChanged = first;
        m_lastChanged = last;
        return;
    }
    m_firstChanged = std::min(m_firstChanged, first);
    m_lastChanged = std::max(m_lastChanged, last);
}

// Sets only the paragraph's own line starts. The caller has to bring m_lineCount and the cache
// into line with the new count.
void TParaList::wrapNode(TParaNode &paragraph) const
{
    paragraph.m_lineStarts = wrapParagraph(paragraph.m_text, effectiveWrapColumn(), m_tabSize);
}

// Replaces removeCount characters at offset by insert and re-wraps from the display line
// before the change until the line starts fall back into step with the old ones. Wrapping
// from a line start depends only on the text from there on, so once a new start lies behind
// the change and equals an old start shifted by the length change, the rest is the old
// wrap shifted. Everything is computed first and then swapped in, so running out of memory
// leaves the paragraph as it was.
void TParaList::changeText(int para, int offset, int removeCount, std::string_view insert)
{
    TParaNode &paragraph = node(para);
    const int firstLine = firstLineOf(para);
    // What stays of the unrecorded padding: its characters behind the change, and those in
    // front of it when nothing else is left behind them.
    const int padStart = paragraph.TextLen() - paragraph.m_padded;
    const int changeEnd = offset + removeCount;
    // For 10 characters of which the last 4 are padding, padStart is 6. Deleting one at offset 8
    // keeps 10 - 9 = 1 blank behind the change and 8 - 6 = 2 in front of it, so 3 remain padding.
    int padded = std::max(0, paragraph.TextLen() - std::max(padStart, changeEnd));
    if (insert.empty() && changeEnd >= padStart)
        padded += std::max(0, offset - padStart);
    std::string text = paragraph.m_text;
    text.replace(offset, removeCount, insert);
    const std::int64_t charDelta = static_cast<std::int64_t>(insert.size()) - removeCount;
    const int wrapColumn = effectiveWrapColumn();
    // With wrapping off the single line start stays valid, so the line count and the cache need no
    // care.
    if (wrapColumn < 1) {
        paragraph.m_text.swap(text);
        paragraph.m_padded = padded;
        m_charCount += charDelta;
        noteChanged(firstLine, firstLine);
        return;
    }
    const std::vector<int> &old = paragraph.m_lineStarts;
    const int newEnd = offset + static_cast<int>(insert.size());
    const int delta = static_cast<int>(charDelta);
    const int editLine =
        static_cast<int>(std::upper_bound(old.begin(), old.end(), offset) - old.begin()) - 1;
    // One line earlier, because a word at the start of the edited line may have become short
    // enough to fit on the line before it.
    const int startIndex = std::max(0, editLine - 1);

    std::vector<int> starts(old.begin(), old.begin() + startIndex + 1);
    int resyncIndex = -1;
    for (int start = starts.back();;) {
        const int next = nextLineStart(text, start, wrapColumn, m_tabSize);
        if (next < 0)
            break;
        // Old starts 0, 10, 20, 30 with 2 characters inserted at offset 12 give newEnd 14 and
        // delta 2. The start 10 lies before newEnd and is simply kept; the next, 22, matches old
        // 20, so 22 and 32 are taken over without wrapping further.
        if (next >= newEnd) {
            const auto same =
                std::lower_bound(old.begin() + startIndex + 1, old.end(), next - delta);
            if (same != old.end() && *same == next - delta) {
                resyncIndex = static_cast<int>(starts.size());
                for (auto it = same; it != old.end(); ++it)
                    starts.push_back(*it + delta);
                break;
            }
        }
        starts.push_back(next);
        start = next;
    }
    const int newCount = static_cast<int>(starts.size());
    // If the edited line now starts elsewhere or is gone, text has moved between it and the line
    // before, which then has to be repainted as well.
    int firstIndex = editLine;
    if (editLine > 0 && (editLine >= newCount || starts[editLine] != old[editLine]))
        firstIndex = editLine - 1;
    // After a resync the lines from resyncIndex on hold the same characters as before, so the
    // change ends just in front of them; without one it reaches the paragraph's last line.
    const int lastIndex = resyncIndex >= 0
                              ? std::max(std::min(editLine, newCount - 1), resyncIndex - 1)
                              : newCount - 1;
    // old refers to the paragraph's own line starts, so everything that compares the two wraps has
    // to be worked out before the swaps below.
    const int lineDelta = newCount - static_cast<int>(old.size());

    paragraph.m_text.swap(text);
    paragraph.m_lineStarts.swap(starts);
    paragraph.m_padded = padded;
    m_charCount += charDelta;
    if (lineDelta == 0) {
        noteChanged(firstLine + firstIndex, firstLine + lastIndex);
        return;
    }
    // Lines behind this paragraph get new numbers. A cached paragraph further down shifts with
    // them; if this one is cached, its first line has not moved and the entry stays right.
    m_lineCount += lineDelta;
    if (para - 1 < m_cache.index)
        m_cache.firstLine += lineDelta;
    noteChanged(firstLine + firstIndex, toTextEnd);
}

// --- Primitive steps -----------------------------------------------------------------------

void TParaList::record(UndoKind kind, int para, int pos, std::string text, std::string newText)
{
    if (m_noUndo)
        return;
    // Text inserted or written behind blanks that a caret move padded without a record makes
    // them part of the text. They are recorded first, in the same step: redo would otherwise
    // put the text behind whatever blanks its own replay left there (a typed tab that a
    // later move trimmed, say) instead of these.
    std::optional<UndoGroup> group;
    if ((kind == UndoKind::ukInsertText || kind == UndoKind::ukReplaceText) && validPara(para)) {
        TParaNode &paragraph = node(para);
        // For "abc" followed by 5 padded blanks, an insert at position 7 gives padStart 3 and
        // adopted = min(6, 8) - 3 = 3: three blanks are recorded at position 4 and 2 stay padding.
        const int padStart = paragraph.TextLen() - paragraph.m_padded; // offset
        const int adopted = std::min(pos - 1, paragraph.TextLen()) - padStart;
        if (paragraph.m_padded > 0 && adopted > 0) {
            group.emplace(*this);
            // Lowered before the nested call, which then finds its position in front of the
            // remaining padding and does not adopt anything again.
            paragraph.m_padded -= adopted;
            record(UndoKind::ukInsertText, para, padStart + 1, std::string(adopted, ' '));
        }
    }
    UndoRecord entry;
    entry.kind = kind;
    // The flag from before the change: the steps below call record first and set m_modified at
    // their end.
    entry.modified = m_modified;
    entry.para = para;
    entry.pos = pos;
    entry.text = std::move(text);
    entry.newText = std::move(newText);
    m_undo.AddRecord(std::move(entry), m_scopeMarks);
}

void TParaList::doInsertText(ParaListObserver *view, int para, std::string_view chars, int pos)
{
    const int length = node(para).TextLen();
    // For "abc" and position 6 the padding is 6 - 1 - 3 = 2, so two blanks and the characters go
    // in together from position 4. Empty chars beyond the end still insert the blanks.
    const int padding = std::max(0, pos - 1 - length);
    std::string data(static_cast<std::size_t>(padding), ' ');
    data += chars;
    if (data.empty())
        return;
    const int start = pos - padding;
    // Has to come before changeText, since record reads the old length and padding to see which
    // blanks the insert makes part of the text.
    record(UndoKind::ukInsertText, para, start, data);
    changeText(para, start - 1, 0, data);
    const int count = static_cast<int>(chars.size());
    // Only the characters themselves are reported, because the blanks fill places that held
    // nothing: with one character put at position 6, a mark at 5 stays and one at 6 moves to 7.
    moveMarks(para, pos, count, 0);
    notifyViews(view, [&](ParaListObserver *v, bool origin) {
        v->AdjustForInsert(para, pos, count, origin);
    });
    m_modified = true;
}

// Returns how many characters were really removed: 10 asked for at position 4 of a 5-character
// paragraph gives 2. A position below 1 or beyond the end removes nothing and gives 0.
int TParaList::doDeleteText(ParaListObserver *view, int para, bool recordIt, int count, int pos)
{
    const int available = node(para).TextLen() - (pos - 1);
    count = std::min(count, std::max(available, 0));
    if (count <= 0 || pos < 1)
        return 0;
    if (recordIt)
        record(UndoKind::ukDeleteText, para, pos,
               std::string(node(para).Text().substr(pos - 1, count)));
    changeText(para, pos - 1, count, {});
    moveMarks(para, pos, 0, count);
    notifyViews(view, [&](ParaListObserver *v, bool origin) {
        v->AdjustForDelete(para, pos, count, origin);
    });
    if (recordIt)
        m_modified = true;
    return count;
}

// pos may be at most one behind the last character; beyond that, taking the old text with substr
// would throw.
void TParaList::doReplaceText(ParaListObserver *view, int para, std::string_view chars, int oldLen,
                              int pos)
{
    const int available = node(para).TextLen() - (pos - 1);
    oldLen = std::clamp(oldLen, 0, std::max(available, 0));
    if (oldLen == 0 && chars.empty())
        return;
    record(UndoKind::ukReplaceText, para, pos,
           std::string(node(para).Text().substr(pos - 1, oldLen)), std::string(chars));
    changeText(para, pos - 1, oldLen, chars);
    const int newLen = static_cast<int>(chars.size());
    // Only the difference in length is reported, so marks on overwritten characters keep their
    // places. Writing 5 characters over 3 at position 5 counts as 2 inserted at 8; writing 1 over
    // 3 counts as 2 deleted at 6. Equal lengths move nothing.
    if (newLen > oldLen) {
        moveMarks(para, pos + oldLen, newLen - oldLen, 0);
        notifyViews(view, [&](ParaListObserver *v, bool origin) {
            v->AdjustForInsert(para, pos + oldLen, newLen - oldLen, origin);
        });
    } else if (newLen < oldLen) {
        // Reported behind the new characters: what stands after the old text only moves.
        moveMarks(para, pos + newLen, 0, oldLen - newLen);
        notifyViews(view, [&](ParaListObserver *v, bool origin) {
            v->AdjustForDelete(para, pos + newLen, oldLen - newLen, origin);
        });
    }
    m_modified = true;
}

// index is the number the new paragraph will have, from 1 up to ParaCount() + 1 for appending.
// Unlike doDeletePara, this step makes no undo record itself.
void TParaList::doLinkPara(ParaListObserver *view, int index, std::string text)
{
    auto paragraph = std::make_unique<TParaNode>(std::move(text));
    wrapNode(*paragraph);
    // Looked up before the counts change; when appending there is no paragraph at index yet, and
    // the new one starts right behind the last line.
    const int firstLine = index <= ParaCount() ? firstLineOf(index) : m_lineCount + 1;
    const int lines = paragraph->LineCount();
    m_charCount += paragraph->TextLen() + 2;
    m_lineCount += lines;
    m_paras.insert(m_paras.begin() + (index - 1), std::move(paragraph));
    // The cached paragraph is pushed back when the new one lands at or before it, so its index and
    // first line both move.
    if (index - 1 <= m_cache.index) {
        ++m_cache.index;
        m_cache.firstLine += lines;
    }
    noteChanged(firstLine, toTextEnd);
    marksForParaInsert(index);
    // Views hear of it as a split at position 1 of the paragraph at index, without indent:
    // everything from there on moves one paragraph down.
    notifyViews(view,
                [&](ParaListObserver *v, bool origin) { v->AdjustForSplit(index, 1, 0, origin); });
    m_modified = true;
}

void TParaList::doDeletePara(ParaListObserver *view, int para)
{
    // The only paragraph stays, which keeps the text from ever having none.
    if (ParaCount() < 2)
        return;
    const int firstLine = firstLineOf(para);
    const TParaNode &paragraph = node(para);
    record(UndoKind::ukDeletePara, para, 1, std::string(paragraph.Text()));
    // Taken now because paragraph refers to the node that the erase below frees.
    const int lines = paragraph.LineCount();
    m_charCount -= paragraph.TextLen() + 2;
    m_lineCount -= lines;
    m_paras.erase(m_paras.begin() + (para - 1));
    if (para - 1 < m_cache.index) {
        --m_cache.index;
        m_cache.firstLine -= lines;
    } else if (para - 1 == m_cache.index || m_cache.index >= ParaCount()) {
        m_cache = {};
    }
    noteChanged(firstLine, toTextEnd);
    marksForParaDelete(para);
    notifyViews(view,
                [&](ParaListObserver *v, bool origin) { v->AdjustForParaDelete(para, origin); });
    m_modified = true;
}

std::string TParaList::packTexts(const std::vector<std::string> &texts)
{
    std::string packed;
    for (const std::string &text : texts) {
        const auto size = static_cast<std::uint32_t>(text.size());
        // The length goes in low byte first: 300 becomes 2C 01 00 00. With lengths in front, a
        // paragraph may hold any bytes without being mistaken for a separator.
        for (int shift = 0; shift < 32; shift += 8)
            packed.push_back(static_cast<char>((size >> shift) & 0xFF));
        packed += text;
    }
    return packed;
}

std::vector<std::string> TParaList::unpackTexts(std::string_view packed)
{
    std::vector<std::string> texts;
    while (packed.size() >= 4) {
        std::uint32_t size = 0;
        // Read from the highest byte down to undo that order; the cast to unsigned keeps bytes of
        // 80 hex and above from turning negative.
        for (int i = 3; i >= 0; --i)
            size = (size << 8) | static_cast<unsigned char>(packed[static_cast<std::size_t>(i)]);
        packed.remove_prefix(4);
        // A length larger than what is left is cut to it, and fewer than 4 remaining bytes end the
        // loop.
        const std::size_t length = std::min<std::size_t>(size, packed.size());
        texts.emplace_back(packed.substr(0, length));
        packed.remove_prefix(length);
    }
    return texts;
}

void TParaList::doReplaceAll(ParaListObserver *view, const std::vector<std::string> &texts,
                             int para, int pos)
{
    // Built aside first: running out of memory leaves the text as it was.
    std::vector<std::unique_ptr<TParaNode>> paragraphs;
    // Each paragraph adds 2 for a line end but the last one has none, hence the start at -2:
    // lengths 5 and 3 give -2 + 7 + 5 = 10.
    std::int64_t chars = -2;
    int lines = 0;
    for (const std::string &text : texts) {
        auto paragraph = std::make_unique<TParaNode>(text);
        wrapNode(*paragraph);
        chars += paragraph->TextLen() + 2;
        lines += paragraph->LineCount();
        paragraphs.push_back(std::move(paragraph));
    }
    if (paragraphs.empty()) {
        paragraphs.push_back(std::make_unique<TParaNode>());
        chars = 0;
        lines = 1;
    }
    // Spares packing both whole texts during a replay, when record would drop them anyway. It has
    // to run before the swap, while m_paras still holds the old text.
    if (!m_noUndo) {
        std::vector<std::string> old;
        old.reserve(m_paras.size());
        for (const std::unique_ptr<TParaNode> &paragraph : m_paras)
            old.emplace_back(paragraph->Text());
        record(UndoKind::ukReplaceAll, para, pos, packTexts(old), packTexts(texts));
    }
    m_paras.swap(paragraphs);
    m_charCount = chars;
    m_lineCount = lines;
    m_cache = {};
    m_marks = MarkSet{};
    noteChanged(1, toTextEnd);
    m_modified = true;
    // Told last, so that a view reading the list from this call finds the paragraphs, counts and
    // marks already in agreement.
    notifyViews(view, [](ParaListObserver *v, bool origin) { v->TextReplaced(origin); });
}

// --- Marks and views -----------------------------------------------------------------------

void TParaList::moveMarks(int para, int pos, int inserted, int deleted)
{
    if (!m_adjustMarks)
        return;
    m_marks.forEach([&](MarkPlace &mark) {
        if (!mark.isSet() || mark.para != para || mark.pos < pos)
            return;
        if (inserted > 0)
            placeMark(mark, mark.para, std::int64_t{mark.pos} + inserted);
        // Checked again because the insertion may just have cleared the mark. Deleting 3
        // characters at position 5 moves a mark at 8 to 5, clears those at 5 to 7 and leaves one
        // at 4 alone.
        if (deleted > 0 && mark.isSet()) {
            if (mark.pos >= pos + deleted)
                mark.pos -= deleted;
            else
                mark = {};
        }
    });
}

void TParaList::marksForSplit(int para, int pos, int indent)
{
    if (!m_adjustMarks)
        return;
    m_marks.forEach([&](MarkPlace &mark) {
        if (!mark.isSet())
            return;
        if (mark.para > para)
            placeMark(mark, std::int64_t{mark.para} + 1, mark.pos);
        else if (mark.para == para && mark.pos >= pos)
            placeMark(mark, para + 1, std::int64_t{mark.pos} - pos + 1 + indent);
    });
}

void TParaList::marksForJoin(int para, int pos)
{
    if (!m_adjustMarks)
        return;
    m_marks.forEach([&](MarkPlace &mark) {
        if (!mark.isSet())
            return;
        // The first character of the joined paragraph lands at pos, so with pos 10 its mark at 3
        // becomes 3 + 10 - 1 = 12.
        if (mark.para == para + 1)
            placeMark(mark, para, std::int64_t{mark.pos} + pos - 1);
        else if (mark.para > para + 1)
            --mark.para;
    });
}

void TParaList::marksForParaInsert(int index)
{
    if (!m_adjustMarks)
        return;
    m_marks.forEach([&](MarkPlace &mark) {
        // The paragraph that stood at index is itself pushed down, so its marks go along.
        if (mark.isSet() && mark.para >= index)
            placeMark(mark, std::int64_t{mark.para} + 1, mark.pos);
    });
}

void TParaList::marksForParaDelete(int para)
{
    if (!m_adjustMarks)
        return;
    m_marks.forEach([&](MarkPlace &mark) {
        if (!mark.isSet())
            return;
        if (mark.para == para)
            mark = {};
        else if (mark.para > para)
            --mark.para;
    });
}

void TParaList::notifyViews(ParaListObserver *origin,
                            const std::function<void(ParaListObserver *, bool)> &call)
{
    if (!m_adjustMarks || m_views.empty())
        return;
    // The round starts behind the origin, which therefore comes last: with views A, B, C and
    // origin B the order is C, A, B. A null or unattached origin starts it at the owner, and no
    // view is then called as the origin.
    const std::vector<ParaListObserver *> ring = m_views; // a view may leave meanwhile
    const auto found = std::find(ring.begin(), ring.end(), origin);
    const std::size_t first = found == ring.end() ? 0 : (found - ring.begin() + 1) % ring.size();
    for (std::size_t k = 0; k < ring.size(); ++k) {
        ParaListObserver *view = ring[(first + k) % ring.size()];
        call(view, view == origin);
    }
}

void TParaList::AttachView(ParaListObserver *view)
{
    // A view is kept once at most; entered twice, it would adjust its caret twice for one change.
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void TParaList::DetachView(ParaListObserver *view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void TParaList::SetBookmark(int n, int para, int pos)
{
    if (n >= 0 && n < markCount)
        m_marks.bookmarks[n] = {para, pos};
}

void TParaList::SetErrorMark(int n, int para, int pos)
{
    if (n >= 0 && n < markCount)
        m_marks.errorMarks[n] = {para, pos};
}

void TParaList::SetBookmarkAtLine(int n, int line, int column)
{
    const ParaOffset place = LineToPara(line);
    MarkPlace mark;
    // A 0-based offset plus a 1-based column gives a 1-based position: column 3 of a line starting
    // at offset 80 is position 83. A line number outside the text has already been clamped to the
    // nearest line.
    placeMark(mark, place.para, std::int64_t{place.offset} + column);
    SetBookmark(n, mark.para, mark.pos);
}

void TParaList::SetErrorMarkAtLine(int n, int line, int column)
{
    const ParaOffset place = LineToPara(line);
    MarkPlace mark;
    placeMark(mark, place.para, std::int64_t{place.offset} + column);
    SetErrorMark(n, mark.para, mark.pos);
}

MarkPlace TParaList::Bookmark(int n) const
{
    return n >= 0 && n < markCount ? m_marks.bookmarks[n] : MarkPlace{};
}

MarkPlace TParaList::ErrorMark(int n) const
{
    return n >= 0 && n < markCount ? m_marks.errorMarks[n] : MarkPlace{};
}

// --- Settings ------------------------------------------------------------------------------

void TParaList::Rewrap()
{
    // Counted afresh from the paragraphs. Marks need no adjusting here, as they hold paragraph
    // positions and not display lines.
    m_lineCount = 0;
    for (const std::unique_ptr<TParaNode> &paragraph : m_paras) {
        wrapNode(*paragraph);
        m_lineCount += paragraph->LineCount();
    }
    m_cache = {};
    m_firstChanged = 1;
    m_lastChanged = toTextEnd;
    // Called directly instead of through notifyViews, so the views hear of it even while
    // m_adjustMarks is off; the copy lets a view detach during the loop.
    for (ParaListObserver *view : std::vector<ParaListObserver *>(m_views))
        view->TextRewrapped();
}

void TParaList::SetWordWrap(bool on)
{
    if (on == m_wordWrap)
        return;
    m_wordWrap = on;
    Rewrap();
}

void TParaList::SetWrapColumn(std::int32_t column)
{
    if (column == m_wrapColumn)
        return;
    // Stored even while wrapping is off, and used as soon as SetWordWrap turns it on.
    m_wrapColumn = column;
    if (m_wordWrap)
        Rewrap();
}

void TParaList::SetTabSize(std::uint8_t size)
{
    if (size == m_tabSize)
        return;
    m_tabSize = size;
    // Tab stops affect line starts only through wrapping, so without it the existing starts remain
    // right.
    if (m_wordWrap)
        Rewrap();
}

void TParaList::SetUndoBufferSize(std::uint16_t size) { m_undo = TUndoBuffer(size); }

} // namespace editor
