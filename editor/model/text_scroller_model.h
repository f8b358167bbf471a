// What the text scroller shows and how keys and the mouse move it, without any widget: the
// lines, their display text (tabs expanded), the visible window (top line, left column), the
// caret, the selection, ten bookmarks and a hundred marks.
//
// Everything counts from 0. Columns are display columns of a line's display text (tabs
// already expanded when ExpandTabs is on), so a selection's columns index the text that
// ExpandedLine gives and that the print routine prints. Places outside the text are clamped:
// a line to 0..LineCount()-1 (0 when there are no lines), a column to 0..the line's length.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/model/text_scroller_lines.h"

namespace editor {

// A line and a display column, both counted from 0.
struct ScrollPlace {
    int Line = 0;
    int Column = 0;
    friend auto operator<=>(const ScrollPlace &, const ScrollPlace &) = default;
};

// The vertical scroll bar: the last top line R = max(0, line count - visible rows), the step
// f = R div 16384 + 1 (so the bar never has more than 16384 steps), and the bar's maximum
// R div f.
struct ScrollRange {
    int Rest = 0;
    int Factor = 1;
    int Maximum = 0;
};
ScrollRange VerticalScrollRange(int lineCount, int visibleRows);
// The top line shown for a thumb position: position x f, and R at the end of the range.
int TopLineOfThumb(const ScrollRange &range, int position);
// The thumb position of a top line: topLine div f.
int ThumbOfTopLine(const ScrollRange &range, int topLine);

enum class ScrollerKey : std::uint8_t { Up, Down, PageUp, PageDown, Home, End, Left, Right };

class TextScrollerModel {
public:
    static constexpr int bookmarkCount = 10;
    static constexpr int markCount = 100;
    static constexpr ScrollPlace unset{-1, -1};

    TextScrollerModel();

    // --- Lines ------------------------------------------------------------------------------
    // Appends a line (cut to 1023 characters). A change of the line count puts the caret and
    // the selection at (0, 0), the left column at 0 and clears bookmarks and marks; the top
    // line stays where it was (as far as the new count allows).
    void AddLine(std::string_view text);
    // Drops every line, with the same resets; the top line becomes 0.
    void ClearLines();
    int LineCount() const { return m_lines.Count(); }
    const TtsStringList &Lines() const { return m_lines; }
    // The line as stored; empty outside the lines.
    std::string_view LineText(int line) const { return m_lines.Text(line); }
    // The line as painted: tabs expanded when ExpandTabs (else a tab is a character like any
    // other), every character outside the font's range replaced by its default character.
    std::string DisplayText(int line) const;
    // The line with tabs expanded (whatever ExpandTabs says), cut to capacity characters,
    // characters outside the font's range replaced; buffer receives the text and the result
    // is its length. An invalid line gives an empty text and 0.
    int ExpandedLine(int line, std::string &buffer, int capacity) const;
    // Display length of the longest line (the horizontal scroll range).
    int LongestLine() const { return m_longest; }

    // --- Settings ---------------------------------------------------------------------------
    bool ExpandTabs() const { return m_expandTabs; }
    void SetExpandTabs(bool on);
    int TabSize() const { return m_tabSize; }
    void SetTabSize(int size); // below 1 counts as 1
    // The characters the font can show (bytes first..last) and the one shown for the others.
    void SetFontRange(unsigned char first, unsigned char last, char defaultChar);
    // The caret is shown and keys move it (else keys only scroll).
    bool ShowCaret() const { return m_showCaret; }
    void SetShowCaret(bool on) { m_showCaret = on; }
    // Keys and mouse only scroll, never select.
    bool Passive() const { return m_passive; }
    void SetPassive(bool on) { m_passive = on; }

    // --- The visible window (the widget sets its size in rows and columns) ------------------
    int VisibleRows() const { return m_visibleRows; }
    int VisibleCols() const { return m_visibleCols; }
    void SetVisibleRows(int rows); // at least 1
    void SetVisibleCols(int cols); // at least 1
    int TopLine() const { return m_topLine; }
    void SetTopLine(int line); // clamped to 0..LastTopLine()
    int LastTopLine() const;   // max(0, LineCount() - VisibleRows())
    int LeftColumn() const { return m_leftColumn; }
    void SetLeftColumn(int column); // clamped to 0..LastLeftColumn()
    int LastLeftColumn() const;     // max(0, LongestLine() - VisibleCols())
    void ScrollLines(int delta) { SetTopLine(m_topLine + delta); }
    void ScrollColumns(int delta) { SetLeftColumn(m_leftColumn + delta); }
    // Scrolls as little as needed to show the caret.
    void MakeCaretVisible();

    // --- Caret and selection ----------------------------------------------------------------
    ScrollPlace CaretPlace() const { return m_caret; }
    ScrollPlace AnchorPlace() const { return m_anchor; }
    bool HasSelection() const { return m_anchor != m_caret; }
    // The selection with its start before its end; true when it is not empty.
    bool SelectedRange(int &startLine, int &startColumn, int &endLine, int &endColumn) const;
    // Anchor and caret, clamped; an equal pair selects nothing.
    void SetSelection(ScrollPlace anchor, ScrollPlace caret);
    // Puts the caret (and the anchor, so nothing stays selected) at a place.
    void SetCaret(ScrollPlace place);
    // The selected display text, lines joined by CR LF.
    std::string SelectedText() const;
    // Clamps a place to the text.
    ScrollPlace Clamp(ScrollPlace place) const;

    // --- Bookmarks and marks ----------------------------------------------------------------
    // Bookmark n (0..9): its place, or unset. Outside 0..9 nothing happens.
    ScrollPlace Bookmark(int n) const;
    void SetBookmark(int n, ScrollPlace place);
    void ClearBookmark(int n);
    // Moves the caret to a set bookmark and shows it; false when it is not set.
    bool GotoBookmark(int n);
    // The bookmark shown on a line (the lowest number), or -1.
    int BookmarkOnLine(int line) const;
    // Mark n (0..99): a line, or -1 when unset.
    int Mark(int n) const;
    void SetMark(int n, int line);
    bool MarkOnLine(int line) const;

    // --- Keys -------------------------------------------------------------------------------
    // Without the caret (or when Passive) the keys scroll; with it they move the caret and
    // Shift extends the selection. False for a key left to the platform's default handling.
    bool KeyDown(ScrollerKey key, bool shift, bool ctrl);
    // Ctrl+digit goes to bookmark digit; with Shift it clears the bookmark when it stands at
    // the caret, else sets it at the last mouse place.
    void BookmarkKey(int digit, bool shift);

    // --- Mouse (places in lines and display columns of the text; the model clamps) ----------
    // A left press puts the anchor and the caret at the place; Shift extends the selection
    // from the anchor instead.
    void MouseDown(ScrollPlace place, bool shift);
    // While the button is down: the caret follows, the selection runs from the anchor.
    void MouseDrag(ScrollPlace place);
    void MouseUp();
    bool Dragging() const { return m_dragging; }
    // Selects the word at the place (letters, digits, "_" and "$").
    void DoubleClick(ScrollPlace place);
    // A press and a drag over the left margin select whole lines.
    void MarginMouseDown(int line, bool shift);
    ScrollPlace LastMousePlace() const { return m_lastMouse; }

    // --- Search -----------------------------------------------------------------------------
    // Searches the display text forward from the caret (behind a selection); a match is
    // selected with the caret at its end and shown. False when there is none.
    bool Search(std::string_view text, bool matchCase);

    // --- Overwriting (a control that is not read-only, in overwrite mode) -------------------
    // What the last successful OverwriteChar changed.
    struct Change {
        int Line = 0;
        int Column = 0;  // display column of the replaced character
        char Char = 0;   // the new character
        int Address = 0; // hex view: the byte's address (HexOffset counted in)
        int Value = 0;   // hex view: the byte's new value
    };
    // Replaces what is under the caret and moves the caret on. Text: the character there (not
    // at a line's end). Hex view: a hexadecimal digit on a digit column replaces that half of
    // the byte, a printable character (32..127) in the character part replaces the byte. False,
    // with nothing changed, for anything else.
    bool OverwriteChar(char c);
    const Change &LastChange() const { return m_change; }

    // --- Hex view: the bytes of a buffer as lines of 16 -------------------------------------
    // A line: the address (HexOffset + 16 x line) as 6 hexadecimal digits and a blank; the 16
    // bytes as two digits each with a blank after every group of HexSize bytes; the 16
    // characters, NonHexChar for bytes outside 32..127.
    enum class HexGroup : std::uint8_t { Byte = 1, Word = 2, Long = 4 };
    static constexpr int hexLineBytes = 16;
    static constexpr int defaultHexBufLen = 255;
    bool HexMode() const { return m_hexMode; }
    void SetHexMode(bool on); // rebuilds the lines (text lines are dropped)
    HexGroup HexSize() const { return m_hexSize; }
    void SetHexSize(HexGroup size);
    int HexBufLen() const { return static_cast<int>(m_hexBuffer.size()); }
    void SetHexBufLen(int length); // new bytes are 0
    int HexOffset() const { return m_hexOffset; }
    void SetHexOffset(int offset);
    char NonHexChar() const { return m_nonHexChar; }
    void SetNonHexChar(char c);
    const std::vector<std::uint8_t> &HexBuffer() const { return m_hexBuffer; }
    void SetHexBuffer(std::vector<std::uint8_t> bytes);
    // The byte shown at a column of a hex line (on its digits or its character), or -1.
    int HexByteAt(int line, int column) const;
    // Writes the byte shown there and rebuilds its line; false when there is none.
    bool SetHexByteAt(int line, int column, std::uint8_t value);
    // The column header of the hex view.
    std::string HexHeader() const;

    // --- File -------------------------------------------------------------------------------
    // Reads a file: as text lines (LF, CR LF or CR end a line; a line longer than 1023
    // characters goes on in the next line; the text after the last line end is a line too,
    // empty or not), or in the hex view as the buffer's bytes. False when it cannot be read;
    // the text (or buffer) is then empty.
    bool LoadFile(std::string_view name);

private:
    void linesChanged();
    void rebuildHexLines();
    std::string hexLine(int line) const;
    int hexDigitColumn(int byte) const; // first digit of byte 0..15 of a line
    int hexCharColumn() const;          // first column of the character part
    void recomputeLongest();
    int lineLength(int line) const;
    void moveCaret(ScrollPlace place, bool extend);
    void selectLines(int from, int to);
    bool scrollKey(ScrollerKey key, bool ctrl);
    bool caretKey(ScrollerKey key, bool shift, bool ctrl);
    ScrollPlace wordLeft(ScrollPlace place) const;
    ScrollPlace wordRight(ScrollPlace place) const;
    char fontChar(char c) const;
    int pageStep() const { return m_visibleRows - 1 > 1 ? m_visibleRows - 1 : 1; }

    TtsStringList m_lines;
    int m_longest = 0;
    bool m_expandTabs = true;
    int m_tabSize = 8;
    unsigned char m_firstChar = 32;
    unsigned char m_lastChar = 255;
    char m_defaultChar = '?';
    bool m_showCaret = true;
    bool m_passive = false;
    int m_visibleRows = 1;
    int m_visibleCols = 1;
    int m_topLine = 0;
    int m_leftColumn = 0;
    ScrollPlace m_caret;
    ScrollPlace m_anchor;
    ScrollPlace m_lastMouse;
    bool m_dragging = false;
    int m_marginLine = -1; // line where a margin drag started, else -1
    std::array<ScrollPlace, bookmarkCount> m_bookmarks;
    std::array<int, markCount> m_marks;
    Change m_change;
    bool m_hexMode = false;
    HexGroup m_hexSize = HexGroup::Byte;
    int m_hexOffset = 0;
    char m_nonHexChar = '\x85';
    std::vector<std::uint8_t> m_hexBuffer = std::vector<std::uint8_t>(defaultHexBufLen);
};

} // namespace editor
