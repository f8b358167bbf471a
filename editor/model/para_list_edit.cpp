// The checked editing operations of the paragraph list. Each one checks the limits against
// the whole result first and then runs the primitive steps of para_list.cpp, so a refused
// operation changes nothing. Compound operations form one undo step.
#include <algorithm>
#include <new>

#include "editor/model/para_list.h"
#include "editor/model/para_list_scopes.h"
#include "editor/model/text_columns.h"

namespace editor {

namespace {

// The indent characters for a display width: tabs and blanks, or blanks only.
std::string makeIndent(int width, int tabSize)
{
    if (width <= 0)
        return {};
    // With tabSize 4 a width of 10 gives two tabs and two blanks. A tabSize of 0 or less means
    // blanks only, which also keeps the division away from zero.
    if (tabSize > 0)
        return std::string(width / tabSize, '\t') + std::string(width % tabSize, ' ');
    return std::string(width, ' ');
}

// Counts the blanks that end directly before the 1-based pos: in "ab  cd" with pos 5 the answer is
// 2. A pos past the end counts from the end of the text.
int blanksBefore(std::string_view text, int pos)
{
    return trailingBlanks(text.substr(0, std::min<std::size_t>(pos - 1, text.size())));
}

// One piece of pasted text: up to and including a line feed, or the rest.
struct PastePiece {
    // A view into the pasted text, so the pieces must not outlive it.
    std::string_view content; // without the trailing CR and LF characters
    bool endsLine = false;
};

// Cuts at line feeds, so "a\r\nb" gives "a" with endsLine set and "b" without. Text that ends in a
// line feed yields no empty piece after it.
std::vector<PastePiece> pastePieces(std::string_view text)
{
    std::vector<PastePiece> pieces;
    while (!text.empty()) {
        const std::size_t feed = text.find('\n');
        std::string_view piece = feed == std::string_view::npos ? text : text.substr(0, feed + 1);
        text.remove_prefix(piece.size());
        const bool endsLine = feed != std::string_view::npos;
        // Runs for the last piece too, so a CR at the very end of the paste is dropped even
        // without a line feed.
        while (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r'))
            piece.remove_suffix(1);
        pieces.push_back({piece, endsLine});
    }
    return pieces;
}

// The paragraphs that pasting the pieces at pos turns paragraph text into: the same steps as
// InsertBlock takes, on copies, so that the limits can be checked before anything changes.
std::vector<std::string> pasteResult(std::string current, int pos,
                                     const std::vector<PastePiece> &pieces)
{
    // result takes the finished paragraphs, while current is the one still being pasted into.
    // Pasting "x\ny" into "abcd" at 3 first makes "abxcd", splits off "abx", then puts y before
    // "cd": the result is "abx" and "ycd".
    std::vector<std::string> result;
    for (const PastePiece &piece : pieces) {
        // A full line pasted at a paragraph start becomes a paragraph of its own, untrimmed;
        // current is left as it is.
        if (piece.endsLine && pos == 1) {
            result.emplace_back(piece.content);
        } else {
            // Only the first piece can find pos past the end, since pos is 1 after each line feed.
            if (pos - 1 > static_cast<int>(current.size()))
                current.resize(pos - 1, ' ');
            current.insert(pos - 1, piece.content);
            pos += static_cast<int>(piece.content.size());
            if (piece.endsLine) {
                std::string head = current.substr(0, pos - 1);
                head.resize(head.size() - trailingBlanks(head));
                result.push_back(std::move(head));
                current.erase(0, pos - 1);
            }
        }
        if (piece.endsLine)
            pos = 1;
    }
    // What is left of current is pushed even when empty, so the result has one paragraph more than
    // there are line feeds.
    result.push_back(std::move(current));
    return result;
}

} // namespace

// Memory ran out inside an operation: the text is whole (every step is all or nothing), but
// the history may hold a record of a step that did not happen, so it goes.
EditError TParaList::outOfMemory()
{
    // The handlers of the function try blocks run after the scope and group objects of the
    // operation are destroyed, so no open group is left when the history is cleared.
    m_undo.Clear();
    return EditError::OutOfMemory;
}

// newParas and chars are the net growth of the whole operation. A para of 0 means that no single
// existing paragraph grows, and leaves paragraph lengths to the caller.
EditError TParaList::CheckLimits(int para, std::int64_t newParas, std::int64_t chars) const
{
    if (newParas > 0 || para > m_paraLimit) {
        // An empty last paragraph is not held against the limit: with a limit of 100 and 100
        // paragraphs, the last one empty, one more may be added. Growing text in paragraph 101 is
        // refused, because the extra place is not granted when para itself lies past the limit.
        std::int64_t allowed = m_paraLimit;
        if (para <= m_paraLimit && m_paras.back()->TextLen() == 0 && m_paraLimit != noLimit)
            ++allowed;
        if (allowed < newParas + ParaCount())
            return EditError::TooManyParagraphs;
    }
    if (chars + m_charCount > m_byteLimit)
        return EditError::TextTooLarge;
    if (para > 0 && newParas == 0 && chars + ParaLength(para) > m_paraLengthLimit)
        return EditError::ParagraphTooLong;
    return EditError::None;
}

// A new paragraph costs its text plus 2 for the line end, the same count that AppendLine adds to
// m_charCount. Its length is tested here because CheckLimits gets para 0.
EditError TParaList::checkNewParagraph(std::string_view chars) const
{
    const EditError error = CheckLimits(0, 1, static_cast<std::int64_t>(chars.size()) + 2);
    if (error != EditError::None)
        return error;
    if (static_cast<std::int64_t>(chars.size()) > m_paraLengthLimit)
        return EditError::ParagraphTooLong;
    return EditError::None;
}

EditError TParaList::InsertText(ParaListObserver *view, int para, std::string_view chars, int pos)
try {
    EditScope scope(*this);
    // A paragraph number outside the list is no error here: the call does nothing and reports
    // None.
    if (!validPara(para))
        return EditError::None;
    pos = std::max(pos, 1);
    // Blanks needed to reach a pos past the end: length 5 and pos 9 need 3. They count against the
    // limits like typed text, and are a change even when chars is empty.
    const int padding = std::max(0, pos - 1 - ParaLength(para));
    if (chars.empty() && padding == 0)
        return EditError::None;
    const EditError error = CheckLimits(para, 0, static_cast<std::int64_t>(chars.size()) + padding);
    if (error != EditError::None)
        return error;
    doInsertText(view, para, chars, pos);
    return EditError::None;
} catch (const std::bad_alloc &) {
    return outOfMemory();
}

// Pads until the paragraph has pos characters, so that pos itself holds one: length 5 and pos 8
// add 3 blanks. InsertText, by contrast, pads only up to pos - 1.
EditError TParaList::PadToColumn(ParaListObserver *view, int para, int pos)
try {
    EditScope scope(*this);
    if (!validPara(para))
        return EditError::None;
    const int length = ParaLength(para);
    const int missing = pos - length;
    if (missing <= 0)
        return EditError::None;
    const EditError error = CheckLimits(para, 0, missing);
    if (error != EditError::None)
        return error;
    // Read before changeText and written back after it, so m_padded ends as the old count plus the
    // new blanks whatever that step does to the field.
    const int padded = node(para).m_padded;
    changeText(para, length, 0, std::string(missing, ' '));
    node(para).m_padded = padded + missing;
    // Marks move before the views are told, as the observers are promised.
    moveMarks(para, length + 1, missing, 0);
    notifyViews(view, [&](ParaListObserver *v, bool origin) {
        v->AdjustForInsert(para, length + 1, missing, origin);
    });
    return EditError::None;
} catch (const std::bad_alloc &) {
    return outOfMemory();
}

EditError TParaList::DeleteText(ParaListObserver *view, int para, bool recordIt, int count, int pos)
try {
    EditScope scope(*this);
    // Deleting cannot exceed a limit, so none is checked. A pos below 1 makes the call do nothing,
    // where InsertText would raise it to 1.
    if (validPara(para) && pos >= 1)
        doDeleteText(view, para, recordIt, count, pos);
    return EditError::None;
} catch (const std::bad_alloc &) {
    return outOfMemory();
}

EditError TParaList::ReplaceText(ParaListObserver *view, int para, std::string_view chars,
                                 int oldLen, int pos)
try {
    EditScope scope(*this);
    if (!validPara(para))
        return EditError::None;
    pos = std::max(pos, 1);
    const int length = ParaLength(para);
    // The nested call opens an inner EditScope, which leaves the marks and the changed-line range
    // noted by the outer one alone.
    if (pos > length + 1)
        return InsertText(view, para, chars, pos); // nothing to overwrite out there
    // Cut to what stands from pos on: length 10, pos 8 and oldLen 5 replace 3 characters. The
    // upper bound cannot be negative, as pos is at most length + 1 here.
    oldLen = std::clamp(oldLen, 0, length - (pos - 1));
    const std::int64_t growth = static_cast<std::int64_t>(chars.size()) - oldLen;
    // Only growth is checked, so a replacement of equal or smaller size still works in a text that
    // is already over a limit.
    if (growth > 0) {
        const EditError error = CheckLimits(para, 0, growth);
        if (error != EditError::None)
            return error;
    }
    doReplaceText(view, para, chars, oldLen, pos);
    return EditError::None;
} catch (const std::bad_alloc &) {
    return outOfMemory();
}

// On entry indent is a display width; after a split inside or at the end of the text it is the
// number of characters inserted. A split at position 1 leaves it unchanged.
EditError TParaList::SplitPara(ParaListObserver *view, int para, bool trim, int &indent,
                               int tabSize, int pos)
try {
    EditScope scope(*this);
    if (!validPara(para))
        return EditError::None;
    const std::string_view text = node(para).Text();
    const int q = std::clamp(pos, 1, static_cast<int>(text.size()) + 1);
    // Splitting at the start needs no text moved: an empty paragraph goes in front, without
    // indent.
    if (q == 1)
        return InsertParaBefore(view, para, {});
    const int indentChars = static_cast<int>(makeIndent(indent, tabSize).size());
    const int trimmed = trim ? blanksBefore(text, q) : 0;
    // The tail only changes its paragraph, so the net growth is the line end plus the indent less
    // the trimmed blanks. Two tabs of indent and three trimmed blanks make 2 + 2 - 3 = 1.
    EditError error = CheckLimits(0, 1, 2 + indentChars - trimmed);
    // Only the second half can get longer, through its indent; the first half never grows.
    if (error == EditError::None &&
        static_cast<std::int64_t>(text.size()) - (q - 1) + indentChars > m_paraLengthLimit)
        error = EditError::ParagraphTooLong;
    if (error != EditError::None)
        return error;
    doSplit(view, para, trim, indent, tabSize, q);
    return EditError::None;
} catch (const std::bad_alloc &) {
    return outOfMemory();
}

// Checks no limits itself; SplitPara and InsertBlock do that before they call it.
void TParaList::doSplit(ParaListObserver *view, int para, bool trim, int &indent, int tabSize,
                        int pos)
{
    const int length = ParaLength(para);
    const int q = std::clamp(pos, 1, length + 1);
    if (q == 1) {
        record(UndoKind::ukInsertParaBefore, para, 1, {});
        doLinkPara(view, para, {});
        return;
    }
    const std::string indentText = makeIndent(indent, tabSize);
    const int trimmed = trim ? blanksBefore(node(para).Text(), q) : 0;
    UndoGroup group(*this);
    // Undo replays backwards and reports the place of the record it handles last, so this first
    // record puts the caret back at the split position. The caret record at the end does the same
    // for Redo.
    record(UndoKind::ukCaret, para, q, {});
    {
        MarksOff off(*this);
        // Copied before the text is cut below, since the new paragraph is linked before the old
        // one loses its tail.
        std::string tail(node(para).Text().substr(q - 1));
        record(UndoKind::ukInsertParaAfter, para, 1, tail);
        doLinkPara(view, para + 1, std::move(tail));
        // One deletion takes the trimmed blanks and the tail together: "ab  cd" split at 5 has
        // deleteFrom 3 and count 4, which leaves "ab".
        const int deleteFrom = q - trimmed;
        doDeleteText(view, para, true, length - deleteFrom + 1, deleteFrom);
        doInsertText(view, para + 1, indentText, 1);
        indent = static_cast<int>(indentText.size());
        record(UndoKind::ukCaret, para + 1, indent + 1, {});
    }
    // Called after MarksOff has ended, so marks and views see one split instead of an insertion
    // and a deletion.
    marksForSplit(para, q, indent);
    notifyViews(view, [&](ParaListObserver *v, bool origin) {
        v->AdjustForSplit(para, q, indent, origin);
    });
}

EditError TParaList::JoinParas(ParaListObserver *view, int para, int pos)
try {
    EditScope scope(*this);
    if (!validPara(para) || para == ParaCount())
        return EditError::None;
    const int length = ParaLength(para);
    // pos is where the next paragraph's text will start; a pos inside the text is moved to just
    // behind it.
    pos = std::max(pos, length + 1);
    if (!(length == 0 && pos == 1)) {
        // The join frees the 2 characters of a line end, so up to 2 padding blanks cost nothing.
        // With length 5 and pos 10 the padding is 4 and the text grows by 2.
        const int padding = pos - 1 - length;
        if ((padding > 2 && m_charCount + padding - 2 > m_byteLimit) ||
            static_cast<std::int64_t>(pos - 1) + ParaLength(para + 1) > m_paraLengthLimit)
            return EditError::JoinTooLong;
    }
    doJoin(view, para, pos);
    return EditError::None;
} catch (const std::bad_alloc &) {
    return outOfMemory();
}

void TParaList::doJoin(ParaListObserver *view, int para, int pos)
{
    const int length = ParaLength(para);
    pos = std::max(pos, length + 1);
    UndoGroup group(*this);
    {
        MarksOff off(*this);
        // An empty paragraph joined without padding is simply deleted, and the next one moves up
        // whole.
        if (length == 0 && pos == 1) {
            doDeletePara(view, para);
        } else {
            // An own copy, so that the inserted text does not depend on the node while paragraphs
            // are changed.
            const std::string next(node(para + 1).Text());
            doInsertText(view, para, next, pos);
            doDeletePara(view, para + 1);
            // Written last, so that Redo leaves the caret at the join.
            record(UndoKind::ukCaret, para, pos, {});
        }
    }
    marksForJoin(para, pos);
    notifyViews(view,
                [&](ParaListObserver *v, bool origin) { v->AdjustForJoin(para, pos, origin); });
}

EditError TParaList::DeleteRange(ParaListObserver *view, int para1, int pos1, int para2, int pos2)
try {
    EditScope scope(*this);
    para1 = std::clamp(para1, 1, ParaCount());
    para2 = std::clamp(para2, 1, ParaCount());
    pos1 = std::clamp(pos1, 1, ParaLength(para1) + 1);
    pos2 = std::clamp(pos2, 1, ParaLength(para2) + 1);
    // The ends may come in either order. They are swapped only after clamping, because each
    // position is limited by its own paragraph. pos2 is the first character kept.
    if (para1 > para2 || (para1 == para2 && pos1 > pos2)) {
        std::swap(para1, para2);
        std::swap(pos1, pos2);
    }
    if (para1 == para2) {
        doDeleteText(view, para1, true, pos2 - pos1, pos1);
        return EditError::None;
    }
    if (pos1 == 1 && pos2 == 1) {
        UndoGroup group(*this);
        // The index stays at para1 because the next paragraph moves up after each deletion.
        // Paragraph para2 survives whole, so the list cannot become empty.
        for (int i = para1; i < para2; ++i)
            doDeletePara(view, para1);
        return EditError::None;
    }
    // What stays of both ends: pos1 of 4 keeps 3 characters, and a second paragraph of 10 with
    // pos2 of 6 keeps 5, so 8 in all. This must be tested before the first deletion.
    const std::int64_t joined =
        static_cast<std::int64_t>(pos1 - 1) + ParaLength(para2) - (pos2 - 1);
    if (joined > m_paraLengthLimit)
        return EditError::JoinTooLong;
    UndoGroup group(*this);
    doDeleteText(view, para1, true, ParaLength(para1) - pos1 + 1, pos1);
    // Done while para2 is still the right number; the loop below moves that paragraph up to para1
    // + 1, where doJoin expects it.
    doDeleteText(view, para2, true, pos2 - 1, 1);
    for (int i = para1 + 1; i < para2; ++i)
        doDeletePara(view, para1 + 1);
    doJoin(view, para1, ParaLength(para1) + 1);
    return EditError::None;
} catch (const std::bad_alloc &) {
    return outOfMemory();
}

EditError TParaList::DeletePara(ParaListObserver *view, int para)
try {
    EditScope scope(*this);
    if (!validPara(para))
        return EditError::None;
    if (ParaCount() == 1)
        doDeleteText(view, para, true, ParaLength(para), 1); // the list is never empty
    else
        doDeletePara(view, para);
    return EditError::None;
} catch (const std::bad_alloc &) {
    return outOfMemory();
}

EditError TParaList::InsertParaBefore(ParaListObserver *view, int para, std::string_view chars)
try {
    EditScope scope(*this);
    if (!validPara(para))
        return EditError::None;
    const EditError error = checkNewParagraph(chars);
    if (error != EditError::None)
        return error;
    // One copy goes to the history and one to the new paragraph.
    record(UndoKind::ukInsertParaBefore, para, 1, std::string(chars));
    doLinkPara(view, para, std::string(chars));
    return EditError::None;
} catch (const std::bad_alloc &) {
    return outOfMemory();
}

EditError TParaList::InsertParaAfter(ParaListObserver *view, int para, std::string_view chars)
try {
    EditScope scope(*this);
    if (!validPara(para))
        return EditError::None;
    const EditError error = checkNewParagraph(chars);
    if (error != EditError::None)
        return error;
    // The record names the paragraph in front, not the new one; undo and redo add the 1
    // themselves.
    record(UndoKind::ukInsertParaAfter, para, 1, std::string(chars));
    doLinkPara(view, para + 1, std::string(chars));
    return EditError::None;
} catch (const std::bad_alloc &) {
    return outOfMemory();
}

// para and pos move along with the paste and end just behind the pasted text. A refused paste
// leaves para alone, though a pos below 1 has become 1.
EditError TParaList::InsertBlock(ParaListObserver *view, int &para, std::string_view chars,
                                 int &pos)
try {
    EditScope scope(*this);
    if (!validPara(para))
        return EditError::None;
    pos = std::max(pos, 1);
    if (chars.find('\n') == std::string_view::npos) {
        const EditError error = InsertText(view, para, chars, pos);
        if (error == EditError::None)
            pos += static_cast<int>(chars.size());
        return error;
    }
    const std::vector<PastePiece> pieces = pastePieces(chars);
    const std::vector<std::string> result =
        pasteResult(std::string(node(para).Text()), pos, pieces);
    // Growth is the new total less the old one, both with line ends. Turning "abcd" into "abx" and
    // "ycd" gives -4 + 5 + 5 - 2 = 4: x, y and one line end.
    std::int64_t added = -ParaLength(para);
    std::size_t longest = 0;
    for (const std::string &text : result) {
        added += static_cast<std::int64_t>(text.size()) + 2;
        longest = std::max(longest, text.size());
    }
    added -= 2;
    const std::int64_t newParas = static_cast<std::int64_t>(result.size()) - 1;
    EditError error = CheckLimits(0, newParas, added);
    if (error == EditError::None && static_cast<std::int64_t>(longest) > m_paraLengthLimit)
        error = EditError::ParagraphTooLong;
    if (error != EditError::None)
        return error;

    // The display line must be taken now, since para and pos change in the loop.
    const int startLine = ParaPosToLine(para, pos).line;
    UndoGroup group(*this);
    for (const PastePiece &piece : pieces) {
        // These branches mirror pasteResult, so a change to one needs the same change in the
        // other, or the limits are checked against a different text.
        if (piece.endsLine && pos == 1) {
            record(UndoKind::ukInsertParaBefore, para, 1, std::string(piece.content));
            doLinkPara(view, para, std::string(piece.content));
        } else {
            doInsertText(view, para, piece.content, pos);
            pos += static_cast<int>(piece.content.size());
            if (piece.endsLine) {
                int indent = 0;
                // Trims the blanks before the break and adds no indent, as pasteResult does.
                doSplit(view, para, true, indent, 0, pos);
            }
        }
        if (piece.endsLine) {
            ++para;
            pos = 1;
        }
    }
    m_firstChanged = startLine > 1 ? startLine - 1 : 1;
    m_lastChanged = toTextEnd;
    return EditError::None;
} catch (const std::bad_alloc &) {
    return outOfMemory();
}

// Opens no EditScope and writes no undo record; marks and views are not touched either.
EditError TParaList::AppendLine(std::string_view chars, bool trim)
try {
    std::string text(chars);
    if (trim)
        text.resize(text.size() - trailingBlanks(text));
    auto paragraph = std::make_unique<TParaNode>(std::move(text));
    // Wrapped before it joins the list, because its line count is needed for the totals and the
    // cache.
    wrapNode(*paragraph);
    const int lines = paragraph->LineCount();
    m_charCount += paragraph->TextLen() + 2;
    m_lineCount += lines;
    // With three paragraphs the index is 2: the new one becomes the third and the old last one the
    // fourth. This needs at least one paragraph in the list.
    const int index = ParaCount() - 1; // before the last paragraph
    m_paras.insert(m_paras.begin() + index, std::move(paragraph));
    // A cached paragraph at or behind the insertion has moved down by one paragraph and by the new
    // one's display lines.
    if (index <= m_cache.index) {
        ++m_cache.index;
        m_cache.firstLine += lines;
    }
    return EditError::None;
} catch (const std::bad_alloc &) {
    return outOfMemory();
}

EditError TParaList::ReplaceAll(ParaListObserver *view, const std::vector<std::string> &texts,
                                int para, int pos)
try {
    // The scope keeps the marks from before and after for the undo step. Undo and Redo call
    // doReplaceAll directly and restore the marks themselves.
    EditScope scope(*this);
    doReplaceAll(view, texts, para, pos);
    return EditError::None;
} catch (const std::bad_alloc &) {
    return outOfMemory();
}

} // namespace editor
