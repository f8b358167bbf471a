// One view of an editor's text without any widget: caret, selection, the visible window as
// plain numbers the widget sets, the editing commands, clipboard, search, marks and the words
// the IDE asks for. Several views may share one paragraph list (a split window); each hears
// the other's edits and keeps its places on the same text.
//
// Places: the caret and the selection ends are paragraph and 1-based position; lines and
// columns (1-based) are display lines and character columns within them.
// Failure: codes from the paragraph list are raised as EEditorError and end the command;
// steps already done stay done.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "editor/model/clipboard.h"
#include "editor/model/para_list.h"
#include "editor/model/syntax_scanner.h"

namespace editor {

class TDictionary;

enum class TTabType { ttReal, ttFixed, ttSmart };

// A line or column given to a mark operation lies outside the text.
class EInvalidLineOrCol : public std::out_of_range {
public:
    EInvalidLineOrCol() : std::out_of_range("Invalid line or column") {}
};

struct TextPlace {
    int para = 1;
    int pos = 1;
    friend auto operator<=>(const TextPlace &, const TextPlace &) = default;
};

// A word for help and hints, with where it starts.
struct WordPlace {
    std::string word; // empty when none was found
    int line = 0;
    int offset = -1;       // of its first character in the paragraph
    int displayColumn = 0; // of its first character in its display line
};

class TEditorState : public ParaListObserver {
public:
    TEditorState(); // a new empty text
    ~TEditorState() override;
    TEditorState(const TEditorState &) = delete;
    TEditorState &operator=(const TEditorState &) = delete;

    TParaList &List() { return *m_list; }
    const TParaList &List() const { return *m_list; }
    // Shares the other view's text (this view's own text is let go).
    void AttachToEditor(TEditorState &other);
    // Replaces the text by a new empty one with the same settings (this view only).
    void NewText();
    // Puts a filled list in place of the text (loading); the caret goes to the start.
    void ReplaceList(std::shared_ptr<TParaList> list);

    // --- Properties ------------------------------------------------------------------------
    bool AutoIndent = false;
    bool InsertMode = true;
    bool ReadOnly = false;
    TTabType TabType = TTabType::ttReal;
    bool TrimWhiteSpace = true;
    bool WrapAtLeft = true;
    bool WantEnter = true;
    bool WantTab = false;
    bool LiveUpdate = true;
    bool ScrollPastEnd() const { return m_scrollPastEnd; }
    void SetScrollPastEnd(bool on);                 // switches word wrap off
    void SetWordWrap(bool on);                      // switches WrapAtLeft on and ScrollPastEnd off
    std::string FileExtension;                      // ".PAS": selects syntax colouring
    const TDictionary *KeywordDictionary = nullptr; // the environment's one by default
    TSyntaxScanner &Scanner() { return m_scanner; }
    void SetClipboard(TClipboard *clipboard) { m_clipboard = clipboard; }
    std::function<void(int)> OnUserCommand;
    std::function<void()> OnBeep;

    // --- The visible window (set by the widget) ------------------------------------------
    int VisibleRows() const { return m_visibleRows; }
    int VisibleCols() const { return m_visibleCols; }
    void SetVisibleSize(int rows, int cols);
    int TopLine() const { return lineOf(m_top).line; }
    void SetTopLine(int line);
    int HScroll() const { return m_hScroll; }
    void SetHScroll(int columns) { m_hScroll = std::max(0, columns); }

    // Pixel geometry of the widget, for the mouse and the caret's place.
    int LeftMargin = 15;
    int CharWidth = 8;
    int LineHeight = 16;
    int ClientHeight = 320;
    // The caret's top-left pixel, (32767, 32767) when it is outside the view.
    std::pair<int, int> CaretPixel() const;

    // --- Mouse -----------------------------------------------------------------------------
    // The paragraph place under a point of the client area (possibly beyond the end of its
    // line, where the caret may stand without changing the text).
    TextPlace PlaceAtPoint(int x, int y) const;
    // Left button: in the text, places the caret (extending with shift) and follows the
    // mouse until the release; in the margin, fires OnError beside an error mark or selects
    // whole lines.
    void MouseDown(int x, int y, bool shift);
    void MouseMove(int x, int y);
    void MouseUp() { m_mouse = MouseMode::None; }
    void DoubleClick(int x, int y, bool shift);                 // selects the word there
    void MiddleDoubleClick(int x, int y);                       // caret there, then OnKeywordHelp
    WordPlace WordAtMouse(int x, int y, int clientWidth) const; // empty outside the client area
    std::function<void(int)> OnError;                           // the error mark's number
    std::function<void()> OnKeywordHelp;

    // For painting a display line: the displayed columns (0-based, after the horizontal
    // scroll) that the selection covers, {0, 0} when none; a selection running on past the
    // line's end covers one column more. And the error mark on the line, -1 when none.
    std::pair<int, int> SelectedColumns(int line) const;
    int ErrorMarkOnLine(int line) const;

    // Every paragraph's spans again (after the colours or the comment pairs changed).
    void RescanSpans();

    // --- Caret and selection -------------------------------------------------------------
    TextPlace Caret() const { return m_caret; }
    int CaretLine() const;
    int CaretColumn() const;
    // Moves the caret to a display line and column by the caret rules (clamping, beyond the
    // end of a line into empty space, the view following); extend grows the selection.
    void SetCaret(int line, int column, bool extend = false);
    TextPlace SelStart() const { return std::min(m_anchor, clippedCaret()); }
    TextPlace SelEnd() const { return std::max(m_anchor, clippedCaret()); }
    bool HasSelection() const { return SelStart() != SelEnd(); }
    std::string SelectedText() const; // CR LF between paragraphs
    void DropSelection();
    void SelectWholeText(bool caretAtEnd);
    void SetSelection(int line1, int column1, bool caretAtEnd, int line2, int column2);
    // The same by paragraph places (each kept inside the text); the view does not move.
    void SelectPlaces(TextPlace anchor, TextPlace caret);

    // --- Commands --------------------------------------------------------------------------
    // Runs one numbered command; false when the number is not handled.
    bool ProcessCommand(std::uint16_t command, std::uint16_t character = 0);
    // A key the widget translated to a command (0 when unbound) with its key code, and a
    // character typed. A key the commands did not handle may still be Tab or Enter; the
    // character after the first key of a two-key sequence is not inserted.
    bool KeyDown(std::uint16_t command, std::uint16_t key);
    void KeyChar(unsigned char character);
    EditError InsertText(std::string_view text); // returns its code instead of raising it
    void NewLine(bool insert, bool move);
    void TabKeyAction();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    bool Undo(); // false (after a beep) when there is nothing to undo or it is read-only
    bool Redo();
    bool UndoPossible() const;
    bool RedoPossible() const;

    // --- Search ----------------------------------------------------------------------------
    bool FindText(std::string_view text, std::uint8_t flags);
    // 0 found; -1 not found; n > 0 replacements made.
    int ReplaceText(std::string_view text, std::string_view replacement, std::uint8_t flags);
    // The selection is exactly the text (without regard to case unless matchCase): the
    // selection that a replace replaces first.
    bool SelectionIsText(std::string_view text, bool matchCase) const;

    // --- Marks -----------------------------------------------------------------------------
    void SetBookmarkAtCaret(int n);
    void SetErrorMarkAtCaret(int n);
    void SetBookmarkAt(int n, int line, int column);
    void SetErrorMarkAt(int n, int line, int column);
    void GotoBookmark(int n);
    void JumpToErrorMark(int n);
    LineColumn GetBookmark(int n) const; // line -1 for n of 10 or more, 0 when not set
    LineColumn GetErrorMark(int n) const;
    void ClearBookmark(int n);
    void ClearBookmarks();
    void ClearErrorMarks();
    int ErrorMarkCount() const { return m_errorMarkCount; }

    // --- Words for help and hints -------------------------------------------------------
    std::string WordAtCaret() const;
    WordPlace WordAtCaretPos() const;
    // The word at or after a paragraph place (pos 1-based), for the mouse.
    WordPlace WordAt(TextPlace place) const;
    // Where a hint for the word goes, in client pixels: the left of its first character (tabs
    // and the horizontal scroll counted) and the bottom of its row; (-1, -1) for no word.
    std::pair<int, int> WordPoint(const WordPlace &word) const;

    // --- ParaListObserver ----------------------------------------------------------------
    void AdjustForInsert(int para, int pos, int count, bool isOrigin) override;
    void AdjustForDelete(int para, int pos, int count, bool isOrigin) override;
    void AdjustForSplit(int para, int pos, int indent, bool isOrigin) override;
    void AdjustForJoin(int para, int pos, bool isOrigin) override;
    void AdjustForParaDelete(int para, bool isOrigin) override;
    void TextReplaced(bool isOrigin) override;

    // Paragraphs whose colouring changed since the widget last asked (first 0: none).
    ScannedRange TakeRestyled();

private:
    friend class EditorSearch;
    void attach(std::shared_ptr<TParaList> list);
    TextPlace clippedCaret() const;
    TextPlace placeInText(TextPlace place) const; // the nearest place inside the text
    std::string_view paraText(int para) const;
    LineColumn lineOf(TextPlace place) const;
    void placeCaret(int line, int column, bool extend, bool pageMove = false);
    void placeAt(TextPlace place, bool extend);
    void collapse();
    void followCaret(int oldLine, bool pageMove);
    void centreLine(int line);
    // Caret to a set mark (line 0: none), centred when it lands on the first or last row.
    void goToMark(LineColumn at);
    void check(EditError error);
    void noteDirty(int first, int last);
    void restyle();
    // Undo or redo one step of the list and put the caret where it left off.
    bool replay(bool (TParaList::*step)(ParaListObserver *, int &, int &));
    bool readOnlyBlocks() const { return ReadOnly; }

    // Commands.
    void moveLeft(bool extend);
    void moveRight(bool extend);
    void moveVertical(int lines, bool extend, bool pageMove);
    void moveEnd(bool extend);
    void moveWordLeft(bool extend);
    void moveWordRight(bool extend);
    void topOrBottomOfPage(bool bottom, bool extend);
    void deleteSelection();
    void backspace();
    void deleteChar();
    void deleteToLineEnd();
    void deleteLine();
    void deleteWord();
    void typeChar(char c);
    void insertBlanks(int count);

    std::shared_ptr<TParaList> m_list;
    TSyntaxScanner m_scanner;
    TClipboard *m_clipboard = nullptr;
    bool m_scrollPastEnd = false;
    int m_visibleRows = 20;
    int m_visibleCols = 80;
    TextPlace m_top; // where the top display line starts
    int m_hScroll = 0;
    TextPlace m_caret;
    TextPlace m_anchor;
    int m_errorMarkCount = 0;
    bool m_ignoreNextChar = false;
    int m_dirtyFirst = 0; // paragraphs changed since the last restyle
    int m_dirtyLast = 0;
    ScannedRange m_restyled;
    enum class MouseMode { None, Text, Margin };
    MouseMode m_mouse = MouseMode::None;
    int m_marginLine = 0; // the line the margin selection started from
    int lineAtPoint(int y) const;
    void selectLines(int from, int to);
};

} // namespace editor
