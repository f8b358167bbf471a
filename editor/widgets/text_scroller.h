// TTextScroller: a read-mostly control that shows text lines in a fixed-pitch font, scrolls
// them and lets the user select a range with the mouse (and, with its caret on, with keys).
// The RAM-map window fills it line by line, reads the selection and prints its lines.
//
// Lines, places and the selection are counted from 0; columns are display columns (tabs
// expanded). The logic lives in TextScrollerModel; this class paints it and turns keys and
// the mouse into model calls. Text is bytes in Windows-1252, decoded for painting only.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QCursor>
#include <QPixmap>
#include <QString>
#include <string>
#include <string_view>

#include "editor/model/text_scroller_model.h"
#include "editor/widgets/text_scroller_caret.h"

class QPainter;
class QTimer;

namespace editor {

enum TtsBorderStyle { bsNone, bsSingle };
enum TtsScrollBars { ssNone, ssHorizontal, ssVertical, ssBoth };

class TTextScroller : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit TTextScroller(QWidget *parent = nullptr);
    ~TTextScroller() override;

    // --- What the RAM-map window and the print routine use ----------------------------------
    // Appends a line (cut to 1023 characters); the view keeps its top line, the selection is
    // dropped.
    void AddLine(std::string_view text);
    void ClearLines();
    int LineCount() const { return m_model.LineCount(); }
    // The line with tabs expanded, cut to capacity; returns the length (0 for a bad line).
    int ExpandedLine(int line, std::string &buffer, int capacity) const;
    // The selection counted from 0; true when it is not empty.
    bool SelectedRange(int &startLine, int &startColumn, int &endLine, int &endColumn) const;

    // --- Less used operations ---------------------------------------------------------------
    void GotoBookmark(int n);
    void SetBookmark(int n, ScrollPlace place);
    void ClearBookmark(int n);
    // Puts the selection on the clipboard as text, lines joined by CR LF.
    void CopyToClipboard() const;
    bool Search(std::string_view text, bool matchCase);
    void ScrollToLine(int line);     // that line at the top, as far as the lines allow
    void ScrollToColumn(int column); // that column at the left

    // --- Properties -------------------------------------------------------------------------
    TtsBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TtsBorderStyle style);
    TtsCaret &Caret() { return m_caret; }
    bool ExpandTabs() const { return m_model.ExpandTabs(); }
    void SetExpandTabs(bool on);
    int TabSize() const { return m_model.TabSize(); }
    void SetTabSize(int size);
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int points);
    QColor ColorText() const { return m_colorText; }
    void SetColorText(const QColor &color);
    QColor ColorBack() const { return m_colorBack; }
    void SetColorBack(const QColor &color);
    QColor ColorBack2() const { return m_colorBack2; }
    void SetColorBack2(const QColor &color);
    QColor ColorHText() const { return m_colorHText; }
    void SetColorHText(const QColor &color);
    QColor ColorHBack() const { return m_colorHBack; }
    void SetColorHBack(const QColor &color);
    int MarginLeft() const { return m_marginLeft; } // characters
    void SetMarginLeft(int characters);
    int MarginTop() const { return m_marginTop; } // lines
    void SetMarginTop(int lines);
    QString MarginCapt() const { return m_marginCapt; }
    void SetMarginCapt(const QString &caption);
    QColor MargLeftColor() const { return m_margLeftColor; }
    void SetMargLeftColor(const QColor &color);
    QColor MargTopColor() const { return m_margTopColor; }
    void SetMargTopColor(const QColor &color);
    QColor MargTxtCol() const { return m_margTxtCol; }
    void SetMargTxtCol(const QColor &color);
    QCursor MargCursor() const { return m_margCursor; }
    void SetMargCursor(const QCursor &cursor) { m_margCursor = cursor; }
    TtsScrollBars ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(TtsScrollBars bars);
    bool ShowBookmarks() const { return m_showBookmarks; }
    void SetShowBookmarks(bool on);
    bool ShowCaret() const { return m_model.ShowCaret(); }
    void SetShowCaret(bool on);
    // Ten bookmark symbols, 12 pixels wide each, side by side (the editor's by default), and
    // the mark symbol (stretched to the row); without them a numbered box and a bar are drawn.
    QPixmap MarkGlyphs() const { return m_markGlyphs; }
    void SetMarkGlyphs(const QPixmap &glyphs);
    QPixmap MarkDbGlyph() const { return m_markDbGlyph; }
    void SetMarkDbGlyph(const QPixmap &glyph);
    bool Passive() const { return m_model.Passive(); }
    void SetPassive(bool on) { m_model.SetPassive(on); }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }
    bool OverWrite() const { return m_overWrite; }
    void SetOverWrite(bool on) { m_overWrite = on; }
    // The height is cut to whole lines.
    bool IntegHeight() const { return m_integHeight; }
    void SetIntegHeight(bool on);

    // The hex view of a byte buffer (the lines are then built from the buffer).
    bool HexMode() const { return m_model.HexMode(); }
    void SetHexMode(bool on);
    TextScrollerModel::HexGroup HexSize() const { return m_model.HexSize(); }
    void SetHexSize(TextScrollerModel::HexGroup size);
    int HexBufLen() const { return m_model.HexBufLen(); }
    void SetHexBufLen(int length);
    int HexOffset() const { return m_model.HexOffset(); }
    void SetHexOffset(int offset);
    char NonHexChar() const { return m_model.NonHexChar(); }
    void SetNonHexChar(char c);
    // A file shown in the control: setting IsOpen reads FileName (text lines, or bytes in the
    // hex view); a file that cannot be read is told in an error box and IsOpen stays false.
    // Clearing IsOpen drops the lines.
    const std::string &FileName() const { return m_fileName; }
    void SetFileName(const std::string &name) { m_fileName = name; }
    bool IsOpen() const { return m_isOpen; }
    void SetIsOpen(bool on);

    // --- View state and metrics -------------------------------------------------------------
    int TopLine() const { return m_model.TopLine(); }
    int LeftColumn() const { return m_model.LeftColumn(); }
    int LineHeight() const { return m_lineHeight; }
    int CharWidth() const { return m_charWidth; }
    int VisibleRows() const { return m_model.VisibleRows(); }
    int VisibleCols() const { return m_model.VisibleCols(); }
    int LeftMarginPixels() const; // CharWidth x MarginLeft rounded up to even
    int TopMarginPixels() const;  // LineHeight x MarginTop + 2, or 0
    // The place under a point of the viewport (clamped to the text).
    ScrollPlace PlaceAt(const QPoint &point) const;
    const TextScrollerModel &Model() const { return m_model; }
    TextScrollerModel &Model() { return m_model; }

signals:
    // The caret or the selection changed (line, column counted from 0).
    void OnShowStatus(int line, int column);
    void OnTopLineChanged(int topLine);
    void OnFontChange();
    // Overwrite mode replaced a character (line, the character, its column).
    void OnTextChange(int line, char character, int column);
    // Overwrite mode in the hex view changed a byte.
    void OnHexChange(int address, int value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void takeMetrics();
    void updateScrollBars();
    void viewChanged(int oldTop);
    void stepScrollBar(int action);
    void typed(QKeyEvent *event);
    void followMouse();
    bool overLeftMargin(const QPoint &point) const;
    void paintRow(QPainter &painter, int row, int y);
    void paintMargins(QPainter &painter);
    void paintCaret(QPainter &painter);

    TextScrollerModel m_model;
    TtsCaret m_caret;
    TtsBorderStyle m_borderStyle = bsSingle;
    TtsScrollBars m_scrollBars = ssBoth;
    int m_fontSize = 10;
    QColor m_colorText = Qt::black;
    QColor m_colorBack = Qt::white;
    QColor m_colorBack2 = Qt::cyan;
    QColor m_colorHText;
    QColor m_colorHBack;
    int m_marginLeft = 0;
    int m_marginTop = 0;
    QString m_marginCapt = QStringLiteral("Top Margin\tCaption");
    QColor m_margLeftColor = QColor(192, 192, 192);
    QColor m_margTopColor = QColor(192, 192, 192);
    QColor m_margTxtCol = Qt::black;
    QCursor m_margCursor = QCursor(Qt::ArrowCursor);
    bool m_showBookmarks = true;
    QPixmap m_markGlyphs;
    QPixmap m_markDbGlyph;
    bool m_readOnly = false;
    bool m_overWrite = false;
    bool m_integHeight = false;
    std::string m_fileName;
    bool m_isOpen = false;
    int m_lineHeight = 1;
    int m_charWidth = 1;
    bool m_caretOn = false; // blink phase
    bool m_updatingBars = false;
    QPoint m_mousePoint;
    QTimer *m_blinkTimer = nullptr;
    QTimer *m_dragTimer = nullptr;
};

} // namespace editor
