// The text of one editor: a list of paragraphs (one per line of the file), their display
// lines, ten bookmarks and ten error marks, the limits that bound the text, and its undo
// history. Every change of the text goes through this class: it checks the limits first,
// changes the text, records the change for undo, moves the marks, re-wraps what changed,
// notes the changed display lines and tells the views (ParaListObserver).
//
// Units: paragraphs, display lines and character positions are 1-based; columns of a display
// line are 1-based; offsets inside a paragraph are 0-based. Text is bytes (Windows-1252).
//
// Failure: an operation that changes text returns EditError::None or the code of the limit it
// would break, and then has changed nothing, compound operations (split, join, paste, range
// delete) included: they check the whole result before the first step.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/model/editor_error.h"
#include "editor/model/marks.h"
#include "editor/model/para_list_observer.h"
#include "editor/model/para_node.h"
#include "editor/model/undo_buffer.h"

namespace editor {

constexpr std::int32_t noLimit = 2147483647;
constexpr std::int32_t toTextEnd = 2147483647; // LastChangedLine: to the end of the text

// What a new list takes over from the one it replaces (new file, loading).
struct ParaListSettings {
    std::int32_t ParaLimit = noLimit;
    std::int32_t ByteLimit = noLimit;
    std::int32_t ParaLengthLimit = 32767;
    bool WordWrap = false;
    std::int32_t WrapColumn = 80;
    std::uint8_t TabSize = 8;
    std::uint16_t UndoBufferSize = 8192;
};

// A display line: its paragraph, where it starts in it and its characters.
struct LineRef {
    int para = 0;
    int offset = 0;
    std::string_view text;
};

struct ParaOffset {
    int para = 1;
    int offset = 0; // of the display line's first character in the paragraph
};

struct LineColumn {
    int line = 1;
    int column = 1; // 1-based character column within the display line
};

class TParaList {
public:
    explicit TParaList(bool wordWrap = false, std::uint16_t undoBufferSize = 8192);
    explicit TParaList(const ParaListSettings &settings);
    TParaList(const TParaList &) = delete;
    TParaList &operator=(const TParaList &) = delete;

    ParaListSettings Settings() const;

    // --- Reading -------------------------------------------------------------------------
    int ParaCount() const { return static_cast<int>(m_paras.size()); }
    // Sum of the paragraph lengths plus 2 for each line end between paragraphs (the last
    // paragraph has none, so a new list holds 0).
    std::int64_t CharCount() const { return m_charCount; }
    int LineCount() const { return m_lineCount; }

    const TParaNode *GetPara(int para) const;       // null outside 1..ParaCount
    TParaNode *GetPara(int para);                   // for the span scanner: only Spans may change
    int ParaLength(int para) const;                 // 0 when it does not exist
    std::optional<LineRef> GetLine(int line) const; // none outside 1..LineCount
    int LineLength(int line) const;                 // 0 outside 1..LineCount
    // Line numbers are clamped to 1..LineCount.
    ParaOffset LineToPara(int line) const;
    // Paragraphs are clamped to 1..ParaCount, positions below 1 count as 1.
    LineColumn ParaPosToLine(int para, int pos) const;

    // Display lines touched by the last change (0, 0 when nothing changed); the last is
    // toTextEnd when the number of display lines changed.
    int FirstChangedLine() const { return m_firstChanged; }
    int LastChangedLine() const { return m_lastChanged; }

    // --- Limits ----------------------------------------------------------------------------
    // Would adding newParas paragraphs and chars characters (to paragraph para, 0 for none)
    // stay inside the limits? One more paragraph than ParaLimit is allowed while the last
    // paragraph is empty (a loaded file keeps its empty last line).
    EditError CheckLimits(int para, std::int64_t newParas, std::int64_t chars) const;

    // --- Editing (view: the view that makes the change, may be null) -----------------------
    // A paragraph number outside the text makes an edit do nothing (and return None).
    // Running out of memory returns OutOfMemory with the text whole and the history cleared.
    // Inserts at pos; a position beyond the end first pads with blanks (padding counts for
    // the limits and is undone with the text).
    EditError InsertText(ParaListObserver *view, int para, std::string_view chars, int pos);
    // Appends blanks until the paragraph holds pos characters; not recorded, and the text
    // does not count as modified (the caret moving beyond the end).
    EditError PadToColumn(ParaListObserver *view, int para, int pos);
    // Deletes up to count characters from pos; unrecorded deletes leave Modified alone.
    EditError DeleteText(ParaListObserver *view, int para, bool record, int count, int pos);
    // Overwrites oldLen characters at pos by chars (oldLen is cut to the characters there;
    // beyond the end this inserts as InsertText does).
    EditError ReplaceText(ParaListObserver *view, int para, std::string_view chars, int oldLen,
                          int pos);
    // Enter: breaks para at pos. trim removes the blanks and tabs before pos; indent (in and
    // out) is a display width turned into tabs and blanks (blanks only for tabSize 0) at the
    // start of the new paragraph, and comes back as the number of characters put there.
    // At position 1 an empty paragraph is inserted before para instead.
    EditError SplitPara(ParaListObserver *view, int para, bool trim, int &indent, int tabSize,
                        int pos);
    // Deletes the line end of para: the next paragraph is appended at pos (never inside the
    // text of para: a pos within it counts as its end; beyond the end the gap gets blanks).
    // An empty para is removed instead. Any limit it would break gives JoinTooLong.
    EditError JoinParas(ParaListObserver *view, int para, int pos);
    // Deletes from (para1, pos1) up to but not including (para2, pos2). Places are clamped
    // into the text and a range given backwards is taken forwards.
    EditError DeleteRange(ParaListObserver *view, int para1, int pos1, int para2, int pos2);
    // Removes a whole paragraph (the only one is emptied instead).
    EditError DeletePara(ParaListObserver *view, int para);
    // A new paragraph holding chars before or after para (nothing when para does not exist).
    EditError InsertParaBefore(ParaListObserver *view, int para, std::string_view chars);
    EditError InsertParaAfter(ParaListObserver *view, int para, std::string_view chars);
    // Paste: text with line ends (LF, CR LF; a lone CR stays in the text). para and pos come
    // back at the end of the inserted text.
    EditError InsertBlock(ParaListObserver *view, int &para, std::string_view chars, int &pos);
    // Loading: adds a paragraph before the last one; trim drops its trailing blanks and tabs.
    // Not recorded, no mark moves, no view is told, limits are the loader's to check.
    EditError AppendLine(std::string_view chars, bool trim);
    // Reading a file again: the paragraphs (at least one) take the place of the whole text,
    // as one undo step that brings the old text and its marks back; the marks are cleared.
    // para and pos are the caret place the step keeps. Limits are the loader's to check.
    EditError ReplaceAll(ParaListObserver *view, const std::vector<std::string> &texts, int para,
                         int pos);

    // Wraps every paragraph again and tells the views.
    void Rewrap();

    // --- Undo ------------------------------------------------------------------------------
    // One undo step back or forth; para and pos come back at the caret place of the step.
    // False when there is nothing to undo (redo). Throws EEditorError (263) when memory runs
    // out halfway; the history is then cleared.
    bool Undo(ParaListObserver *view, int &para, int &pos);
    bool Redo(ParaListObserver *view, int &para, int &pos);
    bool BeginGroup() { return m_undo.BeginGroup(); }
    void EndGroup(bool wasInGroup) { m_undo.EndGroup(wasInGroup); }
    TUndoBuffer &UndoBuffer() { return m_undo; }
    const TUndoBuffer &UndoBuffer() const { return m_undo; }

    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    // --- Marks -----------------------------------------------------------------------------
    // Mark numbers of 10 or more (and below 0) are ignored; (0, 0) clears a mark.
    void SetBookmark(int n, int para, int pos);
    void SetErrorMark(int n, int para, int pos);
    // At a display line and column (converted to paragraph and position).
    void SetBookmarkAtLine(int n, int line, int column);
    void SetErrorMarkAtLine(int n, int line, int column);
    MarkPlace Bookmark(int n) const; // unset for n outside 0..9
    MarkPlace ErrorMark(int n) const;
    const MarkSet &Marks() const { return m_marks; }

    // --- Settings --------------------------------------------------------------------------
    std::int32_t ParaLimit() const { return m_paraLimit; }
    std::int32_t ByteLimit() const { return m_byteLimit; }
    std::int32_t ParaLengthLimit() const { return m_paraLengthLimit; }
    bool WordWrap() const { return m_wordWrap; }
    std::int32_t WrapColumn() const { return m_wrapColumn; }
    std::uint8_t TabSize() const { return m_tabSize; }
    void SetParaLimit(std::int32_t limit) { m_paraLimit = limit; }
    void SetByteLimit(std::int32_t limit) { m_byteLimit = limit; }
    void SetParaLengthLimit(std::int32_t limit) { m_paraLengthLimit = limit; }
    void SetWordWrap(bool on);                  // re-wraps when it changes
    void SetWrapColumn(std::int32_t column);    // re-wraps when it changes while wrapping
    void SetTabSize(std::uint8_t size);         // the same
    void SetUndoBufferSize(std::uint16_t size); // a new empty history

    // --- Views -----------------------------------------------------------------------------
    // The ring of views sharing the list, the owner first; a new view joins at the end
    // (just before the owner in ring order). The list never owns a view; the views own the
    // list together (a split window's two editors share it) and the last one frees it.
    void AttachView(ParaListObserver *view);
    void DetachView(ParaListObserver *view);
    const std::vector<ParaListObserver *> &Views() const { return m_views; }
    ParaListObserver *Owner() const { return m_views.empty() ? nullptr : m_views.front(); }

private:
    class EditScope;
    class MarksOff;
    struct LineCache {
        int index = 0;     // paragraph (0-based)
        int firstLine = 1; // display line of its first line
    };

    int effectiveWrapColumn() const { return m_wordWrap ? m_wrapColumn : 0; }
    bool validPara(int para) const { return para >= 1 && para <= ParaCount(); }
    TParaNode &node(int para) { return *m_paras[para - 1]; }
    const TParaNode &node(int para) const { return *m_paras[para - 1]; }

    // Display-line bookkeeping.
    int firstLineOf(int para) const;
    int paraOfLine(int line, int &firstLine) const; // line in range
    void noteChanged(int first, int last);
    void wrapNode(TParaNode &paragraph) const;
    void changeText(int para, int offset, int removeCount, std::string_view insert);

    // Primitive steps: no limit checks; each records (unless replaying), moves the marks and
    // tells the views (unless a compound operation switched that off).
    void record(UndoKind kind, int para, int pos, std::string text, std::string newText = {});
    void doInsertText(ParaListObserver *view, int para, std::string_view chars, int pos);
    int doDeleteText(ParaListObserver *view, int para, bool record, int count, int pos);
    void doReplaceText(ParaListObserver *view, int para, std::string_view chars, int oldLen,
                       int pos);
    void doLinkPara(ParaListObserver *view, int index, std::string text);
    void doDeletePara(ParaListObserver *view, int para);
    void doSplit(ParaListObserver *view, int para, bool trim, int &indent, int tabSize, int pos);
    void doJoin(ParaListObserver *view, int para, int pos);
    void doReplaceAll(ParaListObserver *view, const std::vector<std::string> &texts, int para,
                      int pos);
    EditError checkNewParagraph(std::string_view chars) const;
    // Whole texts in an undo record: each paragraph as a 4-byte length and its characters.
    static std::string packTexts(const std::vector<std::string> &texts);
    static std::vector<std::string> unpackTexts(std::string_view packed);
    EditError outOfMemory();

    [[noreturn]] void abandonReplay();
    void undoRecord(ParaListObserver *view, UndoRecord &record);
    void redoRecord(ParaListObserver *view, UndoRecord &record);

    // Marks.
    void moveMarks(int para, int pos, int inserted, int deleted);
    void marksForSplit(int para, int pos, int indent);
    void marksForJoin(int para, int pos);
    void marksForParaInsert(int index);
    void marksForParaDelete(int para);
    void notifyViews(ParaListObserver *origin,
                     const std::function<void(ParaListObserver *, bool)> &call);

    std::vector<std::unique_ptr<TParaNode>> m_paras;
    std::int64_t m_charCount = 0;
    int m_lineCount = 1;
    std::int32_t m_paraLimit = noLimit;
    std::int32_t m_byteLimit = noLimit;
    std::int32_t m_paraLengthLimit = 32767;
    bool m_wordWrap = false;
    std::int32_t m_wrapColumn = 80;
    std::uint8_t m_tabSize = 8;
    bool m_modified = false;
    bool m_adjustMarks = true; // off inside compound operations, which adjust at their end
    bool m_noUndo = false;     // replaying undo or redo: nothing is recorded
    MarkSet m_marks;
    TUndoBuffer m_undo;
    int m_firstChanged = 0;
    int m_lastChanged = 0;
    mutable LineCache m_cache;
    int m_scopeDepth = 0;
    MarkSet m_scopeMarks; // the marks when the outermost running operation started
    std::vector<ParaListObserver *> m_views;
};

// Keeps an undo group open for its lifetime: everything done meanwhile is one undo step.
class UndoGroup {
public:
    explicit UndoGroup(TParaList &list) : m_list(list), m_wasInGroup(list.BeginGroup()) {}
    ~UndoGroup() { m_list.EndGroup(m_wasInGroup); }
    UndoGroup(const UndoGroup &) = delete;
    UndoGroup &operator=(const UndoGroup &) = delete;

private:
    TParaList &m_list;
    bool m_wasInGroup;
};

} // namespace editor
