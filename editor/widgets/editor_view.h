// The source editor control: a custom-painted scroll area that shows one editor model
// (TTextFileEditor: paragraphs, caret, selection, commands, file) in a fixed-pitch font, with
// a left margin for ten bookmarks and ten error marks, scroll bars, syntax colours, the
// caret, keyboard input through the command tables of its controller, the mouse and the
// clipboard. Two controls can show one text (AttachToEditor, the split window).
//
// Colours are 0x00BBGGRR values. Lines, columns, paragraphs and positions are 1-based as in
// the model. Operations called by the program (loading, search, marks) let the model's
// exceptions through (EEditorError, ETextFileError, EInvalidLineOrCol, EInvalidLineOrPara);
// keys and mouse never do: an error there shows the message box and the control goes on.
// After changing Model() directly, call Changed(): it repaints every control on the text
// and reports the caret.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "editor/model/line_access.h"
#include "editor/model/text_file_editor.h"

class QMenu;
class QPainter;
class QTimer;

namespace editor {

// The colours of an editor control, 0x00BBGGRR values (only the low 24 bits are kept).
struct EditorColours {
    std::uint32_t ErrLineColor = 0; // background of a line with an error mark
    std::uint32_t TextColor = 0;
    std::uint32_t HighLightCol = 0;   // selected text
    std::uint32_t HighLightBack = 0;  // background of the selection
    std::uint32_t ErrorColor = 0;     // text of a line with an error mark
    std::uint32_t CmtColor = 0;       // comment spans
    std::uint32_t StringColor = 0;    // string spans
    std::uint32_t Color = 0x00FFFFFF; // background

    friend bool operator==(const EditorColours &, const EditorColours &) = default;
};

class TEditorController;

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum class TBorderStyle { bsNone, bsSingle };

// A caret shape: the insert caret is usually a thin bar, the overwrite caret a block.
struct TCaret {
    enum class Shape { VerticalLine, Block, HalfBlock, Underline };
    Shape shape = Shape::VerticalLine;
    std::uint32_t color = 0; // drawn inverted over the text when the colour is 0
};

// What an owner-drawn line gets (OnDrawLine): the row, the displayed characters (after tab
// expansion and horizontal scrolling, empty beyond the text's end), the line, the horizontal
// scroll, the visible columns and the selection's start and end as line and column.
struct TDrawLineArgs {
    QPainter *painter = nullptr;
    QRect rect;
    std::string_view text;
    int line = 0;
    int pos = 0;
    int count = 0;
    int hbLine = 0, hbCol = 0, heLine = 0, heCol = 0;
};

class TTextFileEditorView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TTextFileEditorView(QWidget *parent = nullptr);
    ~TTextFileEditorView() override;

    // The model: text, caret, commands, file. Text edits made on it directly repaint by
    // themselves; after moving its caret or setting marks on it, call Changed().
    TTextFileEditor &Model();
    const TTextFileEditor &Model() const;
    void Changed();
    // The control that shows a model, null for a model no control owns.
    static TTextFileEditorView *ViewOf(TTextFileEditor &model);

    // The key tables and the shared insert mode (null: a private controller).
    void SetController(TEditorController *controller);
    TEditorController &Controller() const;

    // --- Properties --------------------------------------------------------------------------
    bool AutoIndent() const;
    void SetAutoIndent(bool on);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle style);
    int ByteLimit() const;
    void SetByteLimit(int limit); // below 0 ignored
    TCaret CaretIns() const { return m_caretIns; }
    void SetCaretIns(const TCaret &caret);
    TCaret CaretOvr() const { return m_caretOvr; }
    void SetCaretOvr(const TCaret &caret);
    QFont FixedFont() const { return m_font; }
    void SetFixedFont(const QFont &font); // made fixed-pitch; re-measures the control
    bool HideSelection() const { return m_hideSelection; }
    void SetHideSelection(bool on);
    // The colours (the comment and string colours are the model's, shared by the controls on
    // one text). Setting them repaints; a changed comment or string colour rescans the spans.
    EditorColours Colours() const;
    void SetColours(const EditorColours &colours);
    // One colour: view.SetColour(&EditorColours::TextColor, 0x000000FF).
    void SetColour(std::uint32_t EditorColours::*colour, std::uint32_t value);
    bool InsertMode() const;
    void SetInsertMode(bool on);
    int LeftMargin() const;
    void SetLeftMargin(int pixels); // below 0 ignored
    int RightMargin() const { return m_rightMargin; }
    void SetRightMargin(int pixels); // below 0 ignored
    int ParaLengthLimit() const;
    void SetParaLengthLimit(int limit); // below 1 ignored
    int ParaLimit() const;
    void SetParaLimit(int limit); // below 1 ignored
    bool ReadOnly() const;
    void SetReadOnly(bool on);
    TScrollStyle ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(TScrollStyle style); // ssNone also clears ScrollBarsAlways
    bool ScrollBarsAlways() const { return m_scrollBarsAlways; }
    void SetScrollBarsAlways(bool on); // no effect with ssNone
    bool ScrollPastEnd() const;
    void SetScrollPastEnd(bool on); // switches WordWrap off
    bool ShowBookmarks() const { return m_showBookmarks; }
    void SetShowBookmarks(bool on);
    bool ShowErrormarks() const { return m_showErrormarks; }
    void SetShowErrormarks(bool on);
    int TabSize() const;
    void SetTabSize(int size); // 0 (and anything outside 1..255) ignored
    TTabType TabType() const;
    void SetTabType(TTabType type);
    bool TrimWhiteSpace() const;
    void SetTrimWhiteSpace(bool on);
    int UndoBufferSize() const;
    void SetUndoBufferSize(int size); // a new empty history
    bool WantEnter() const;
    void SetWantEnter(bool on);
    bool WantTab() const;
    void SetWantTab(bool on);
    bool WordWrap() const;
    void SetWordWrap(bool on); // sets WrapAtLeft, clears ScrollPastEnd
    bool WrapAtLeft() const;
    void SetWrapAtLeft(bool on); // stays on while WordWrap is on
    int WrapColumn() const;
    void SetWrapColumn(int column); // below 1 ignored
    bool WrapToWindow() const { return m_wrapToWindow; }
    void SetWrapToWindow(bool on); // with WordWrap: WrapColumn = visible columns - 2
    bool ScrollCaret = false;      // the caret follows scrolling

    // --- Text file ---------------------------------------------------------------------------
    std::string BackupExt() const;
    void SetBackupExt(std::string_view ext);
    std::string FileName() const;
    void SetFileName(std::string_view name);
    bool IsOpen() const;
    void SetIsOpen(bool open);
    bool MakeBackup() const;
    void SetMakeBackup(bool on);
    std::int64_t FileDate() const;
    void SetFileDate(std::int64_t date);
    void LoadFromFile(std::string_view name);
    void ReloadFromFile(std::string_view name); // one undo step, in every pane on the text
    void SaveToFile(std::string_view name);

    // --- Events --------------------------------------------------------------------------
    // Owner-drawn lines: return true when the row was drawn.
    std::function<bool(const TDrawLineArgs &)> OnDrawLine;
    std::function<void(int mark)> OnError; // a margin click beside error mark 0..9
    // The caret moved (or a command ran); fires once, from the event loop, after the command.
    std::function<void(int line, int column)> OnShowStatus;
    std::function<void(int line)> OnTopLineChanged;
    std::function<void(int command)> OnUserCommand; // numbers of 256 and above
    std::function<void()> OnEnter;                  // the control got the focus
    std::function<void()> OnExit;                   // the control lost it
    std::function<void()> OnKeywordHelp;            // middle double click, caret moved there

    // --- Operations ------------------------------------------------------------------------
    LineColumn CaretLineCol() const;
    void MoveCaretTo(int line, int column);
    void ScrollToLine(int line);
    int FirstVisibleLine() const;
    int VisibleLineCount() const;
    int VisibleColumnCount() const;
    int LineTotal() const;
    int ParaCount() const;
    std::string LineText(int line) const;         // EInvalidLineOrPara outside the text
    int LineLength(int line) const;               // EInvalidLineOrPara outside the text
    std::string ExpandedLineText(int line) const; // tabs expanded; for printing
    std::string ParaText(int para) const;         // EInvalidLineOrPara outside the text
    std::int64_t TextSize() const;
    bool IsModified() const;
    void SetModified(bool modified); // false also marks the undo history saved
    // False when nothing is selected.
    bool SelectionBounds(int &line1, int &column1, int &line2, int &column2) const;
    bool LiveUpdate() const;
    void SetLiveUpdate(bool on); // off: no painting (block edits); on repaints
    void SetCommentPair1(std::uint8_t open, std::uint8_t close);
    void SetCommentPair2(std::uint8_t open, std::uint8_t close);
    std::string FileExtension() const;
    // Shares the other control's text (and takes its file name); a fresh control's own
    // text is let go.
    void AttachToEditor(TTextFileEditorView &other);
    int CharWidth() const { return m_charWidth; }
    int LineHeight() const { return m_lineHeight; }

    bool ProcessCommand(std::uint16_t command, std::uint16_t character = 0);
    EditError InsertText(std::string_view text); // the code is returned, not raised
    void DropSelection();
    void SelectWholeText(bool caretAtEnd);
    void SetSelection(int line1, int column1, bool caretAtEnd, int line2, int column2);
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    bool Undo();
    bool Redo();
    bool UndoPossible() const;
    bool RedoPossible() const;
    bool FindText(std::string_view text, std::uint8_t flags);
    int ReplaceText(std::string_view text, std::string_view replacement, std::uint8_t flags);
    void SetBookmarkAtCaret(int n);
    void SetErrorMarkAtCaret(int n);
    void SetBookmarkAt(int n, int line, int column);
    void SetErrorMarkAt(int n, int line, int column);
    void GotoBookmark(int n);
    void JumpToErrorMark(int n);
    LineColumn GetBookmark(int n) const;
    LineColumn GetErrorMark(int n) const;
    void ClearBookmark(int n);
    void ClearBookmarks();
    void ClearErrorMarks();
    int ErrorMarkCount() const;
    std::string WordAtCaret() const;
    // The word before the caret and where a hint for it goes (client pixels; (-1, -1) when
    // there is none).
    std::string WordAtCaretPos(QPoint &point) const;
    // The word under the mouse pointer, empty outside the client area.
    std::string WordAtMouse(QPoint &point) const;

    // Right-button menu (not owned); null shows none.
    void SetPopupMenu(QMenu *menu) { m_popupMenu = menu; }
    QMenu *PopupMenu() const { return m_popupMenu; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent *event) override;

private:
    class ViewModel;
    friend class ViewModel;

    // Runs a key or mouse command: exceptions become a message box, then the view follows.
    void guarded(const std::function<void()> &action);
    void readWithWaitCursor(const std::function<void()> &read); // a file into the text
    void textChanged(); // the model heard of an edit (from this view or another)
    void measure();     // font metrics, visible rows and columns
    // After any command: scroll bars, top-line event, caret, repaint; status when asked.
    void sync(bool status);
    void updateScrollBars();
    std::array<int, 10> scrollBarInputs() const; // what the bars' ranges and values follow
    void scrollBy(int columns, int lines);
    void followScrollWithCaret();
    void repaintPanes(); // every control showing this text: what changed on it

    // Partial repainting (editor_view_update.cpp). The shown state is what the window holds,
    // or will hold once the paints already asked for have run; flushView measures the model
    // against it and asks only for what differs: scrolled contents move with the window
    // system, and only changed lines, selection ends, marks and caret cells are painted.
    void invalidateAll(); // a whole repaint (RepaintPending); a flush must follow
    void repaintAll();    // the same, flushed
    void invalidateLines(int first, int last); // display lines, painted at the next flush
    void flushView();
    void queueSync(); // a sync from the event loop, once (another pane's edit)
    void scrollShown(int columns, int lines);
    void updateArea(const QRect &rect);
    QRect caretBox() const; // empty when no caret is drawn
    void postStatus();
    void emitStatus();
    void restartCaretBlink();
    int textAreaRight() const;

    // Painting (editor_view_paint.cpp).
    // Whether the selection is drawn and its display bounds: what a flush last showed, and
    // what a paint looks up once for all its rows.
    struct ShownSelection {
        bool shown = false;
        int line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    };
    ShownSelection selectionToShow() const; // bounds even where it is not drawn
    void paintRow(QPainter &painter, int row, const ShownSelection &selection);
    void paintMargin(QPainter &painter, int firstRow, int lastRow);
    void paintCaret(QPainter &painter);
    void drawCells(QPainter &painter, int row, int column, std::string_view text,
                   std::uint32_t color, std::uint32_t back, TextStyle style, bool toEnd);

    std::unique_ptr<ViewModel> m_model;
    std::unique_ptr<TEditorController> m_ownController;
    TEditorController *m_controller = nullptr;
    QMenu *m_popupMenu = nullptr;
    QTimer *m_blinkTimer = nullptr;
    QTimer *m_dragTimer = nullptr;
    QPoint m_dragPoint;

    QFont m_font;
    int m_charWidth = 8;
    int m_lineHeight = 16;
    int m_ascent = 12;
    bool m_wholeCells = false; // every character advances exactly m_charWidth
    int m_rightMargin = 5;
    TBorderStyle m_borderStyle = TBorderStyle::bsSingle;
    TScrollStyle m_scrollBars = TScrollStyle::ssBoth;
    bool m_scrollBarsAlways = false;
    bool m_hideSelection = true;
    bool m_showBookmarks = true;
    bool m_showErrormarks = true;
    bool m_wrapToWindow = false;
    TCaret m_caretIns{TCaret::Shape::VerticalLine, 0};
    TCaret m_caretOvr{TCaret::Shape::Block, 0};
    EditorColours m_colours; // CmtColor and StringColor: see the model's scanner

    bool m_caretVisible = true; // the blink phase
    bool m_statusPending = false;
    bool m_syncQueued = false;
    bool m_syncingBars = false;
    int m_lastTopLine = 1;
    std::array<int, 10> m_barInputs{}; // as last sent to the bars
    bool m_mouseCaptured = false;

    int m_shownTop = 1;
    int m_shownHScroll = 0;
    bool m_repaintPending = true;
    int m_dirtyFirst = 0; // display lines waiting for the next flush (0: none)
    int m_dirtyLast = 0;
    bool m_textEdited = false; // the text heard of an edit since the last flush
    QRegion m_pendingRegion;   // asked for and not painted yet
    QRect m_shownCaret;
    std::uint32_t m_shownCaretColor = 0;
    ShownSelection m_shownSelection;
    std::array<int, 20> m_shownMarks{}; // lines of the bookmarks, then of the error marks
    // What a whole repaint follows from when it changes: the text itself (a new or shared
    // list), the cells' geometry and the keywords' language.
    const TParaList *m_shownList = nullptr;
    const TDictionary *m_shownDictionary = nullptr;
    std::string m_shownExtension;
    std::array<int, 5> m_shownGeometry{};
};

} // namespace editor
