// The notebook widget: page windows keyed by the model's page ids, tab shapes with cut outer
// corners painted from the model's tab places, and the input that chooses pages.
#include "components/notebook/qt/notebook.h"

#include "components/framed/qt/frame_rect_qt.h"
#include "components/framed/qt/tcolor.h"
#include "platform/ascii_text.h"
#include "platform/qt/windows1252.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <set>

namespace kit {

// --- TPage ---

TPage::TPage(TNotebook &notebook, int id) : QWidget(&notebook), m_notebook(notebook), m_id(id)
{
    setEnabled(false); // only the active page's window is enabled
    hide();
}

// The index is looked up by id on each call, because inserting, moving or deleting pages shifts
// indexes while the id stays. It is -1 once the model has dropped the page.
int TPage::index() const { return m_notebook.m_model.indexOfId(m_id); }

std::string TPage::Caption() const { return m_notebook.m_model.GetPageCaption(index()); }

void TPage::setCaption(const std::string &caption) { m_notebook.SetPageCaption(index(), caption); }

bool TPage::PageEnabled() const
{
    // A page that is no longer in the model counts as not enabled; the check also keeps -1 away
    // from page().
    const int i = index();
    return i >= 0 && m_notebook.m_model.page(i).enabled;
}

void TPage::setPageEnabled(bool enabled) { m_notebook.SetPageEnabled(index(), enabled); }

bool TPage::PageVisible() const
{
    const int i = index();
    return i >= 0 && m_notebook.m_model.page(i).visible;
}

void TPage::setPageVisible(bool visible) { m_notebook.SetPageVisible(index(), visible); }

void TPage::setBitmap(const QPixmap &bitmap)
{
    // The picture is drawn on the tab, which belongs to the notebook, so the notebook is repainted
    // and not this window.
    m_bitmap = bitmap;
    m_notebook.update();
}

void TPage::setNumGlyphs(int count)
{
    // The count divides the bitmap width in paintTab and minimumSizeHint, so it must not be zero.
    // paintTab knows up to three pictures in one strip.
    m_numGlyphs = std::clamp(count, 1, 3);
    m_notebook.update();
}

void TPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_notebook.resolve(m_notebook.m_color));
}

// --- TNotebook ---

TNotebook::TNotebook(QWidget *parent) : QWidget(parent)
{
    resize(250, 150);
    setFocusPolicy(Qt::StrongFocus);
    m_tabFont = font();
    m_model.setListener(this);
    m_model.setSize(width(), height());
    // The model made its first page in its own constructor, before it had a listener. This loop
    // creates the windows for pages that were never announced.
    for (int i = 0; i < m_model.pageCount(); ++i)
        pageCreated(m_model.page(i).id);
    // The lambda looks at m_onPageChanged when the event happens, so a handler set or replaced
    // later is still the one called.
    m_model.setOnPageChanged([this] {
        if (m_onPageChanged)
            m_onPageChanged(*this);
    });
}

// Detaching first keeps the model from calling back into a notebook that is being taken down. The
// page windows need no delete here, because they are Qt children and go with their parent.
TNotebook::~TNotebook() { m_model.setListener(nullptr); }

TPage *TNotebook::page(int index) const
{
    if (index < 0 || index >= m_model.pageCount())
        return nullptr;
    return pageById(m_model.page(index).id);
}

TPage *TNotebook::pageById(int id) const
{
    const auto it = m_pageWidgets.find(id);
    return it == m_pageWidgets.end() ? nullptr : it->second;
}

bool TNotebook::setPageIndex(int index) { return m_model.setPageIndex(index); }

bool TNotebook::setActivePage(const std::string &caption) { return m_model.setActivePage(caption); }

void TNotebook::SetPageCaption(int index, const std::string &caption)
{
    m_model.SetPageCaption(index, caption);
}

void TNotebook::SetPageVisible(int index, bool visible) { m_model.SetPageVisible(index, visible); }

void TNotebook::SetPageEnabled(int index, bool enabled) { m_model.SetPageEnabled(index, enabled); }

void TNotebook::setTabOrientation(TTabOrientation orientation)
{
    // The model must take the new value before placePages reads the page area from its geometry.
    // The setters that only repaint the tabs leave the page window where it is.
    m_model.setTabOrientation(orientation);
    placePages();
    update();
}

void TNotebook::setTabsPerRow(int count)
{
    m_model.setTabsPerRow(count);
    placePages();
    update();
}

void TNotebook::setTabHeight(int height)
{
    m_model.setTabHeight(height);
    placePages();
    update();
}

void TNotebook::setRowIndent(int indent)
{
    m_model.setRowIndent(indent);
    update();
}

void TNotebook::setCornerSize(int size)
{
    m_model.setCornerSize(size);
    update();
}

void TNotebook::setMaxTabWidth(int width)
{
    m_model.setMaxTabWidth(width);
    update();
}

void TNotebook::setAnchoredTabs(bool anchored)
{
    m_model.setAnchoredTabs(anchored);
    update();
}

void TNotebook::setSidewaysText(bool sideways)
{
    m_model.setSidewaysText(sideways);
    update();
}

void TNotebook::setTextAlignment(TTextAlignment alignment)
{
    m_textAlignment = alignment;
    update();
}

void TNotebook::setBitmapAlignment(TBitmapAlignment alignment)
{
    m_bitmapAlignment = alignment;
    update();
}

void TNotebook::setTabFont(const QFont &font)
{
    m_tabFont = font;
    // An explicit font ends the following of the parent's font; otherwise painting would keep
    // using font() and the next font change would overwrite m_tabFont.
    m_parentTabFont = false;
    update();
}

void TNotebook::setParentTabFont(bool follow)
{
    m_parentTabFont = follow;
    // Without a parent the stored font stays. Turning the following off also keeps the font last
    // stored, which painting then uses in place of font().
    if (follow && parentWidget())
        m_tabFont = parentWidget()->font();
    update();
}

void TNotebook::setColor(TColor color)
{
    m_color = color;
    update();
    // Each page window fills itself with m_color, and updating the notebook does not by itself
    // repaint its children.
    for (auto &[id, page] : m_pageWidgets)
        page->update();
}

void TNotebook::setSelectedColor(TColor color)
{
    m_selectedColor = color;
    update();
}

void TNotebook::setUnselectedColor(TColor color)
{
    m_unselectedColor = color;
    update();
}

void TNotebook::setUseUnselectedTabColor(bool use)
{
    m_useUnselectedTabColor = use;
    update();
}

void TNotebook::setUnselectedTabColor(TColor color)
{
    m_unselectedTabColor = color;
    update();
}

void TNotebook::setOnPageChanging(TPageChangingEvent event)
{
    m_model.setOnPageChanging(std::move(event));
}

QPixmap TNotebook::Bitmap() const
{
    const TPage *active = pageById(m_model.activeId());
    return active ? active->Bitmap() : QPixmap();
}

void TNotebook::setBitmap(const QPixmap &bitmap)
{
    if (TPage *active = pageById(m_model.activeId()))
        active->setBitmap(bitmap);
}

int TNotebook::NumGlyphs() const
{
    const TPage *active = pageById(m_model.activeId());
    return active ? active->NumGlyphs() : 1;
}

void TNotebook::setNumGlyphs(int count)
{
    if (TPage *active = pageById(m_model.activeId()))
        active->setNumGlyphs(count);
}

// The size goes in first because the model lays out with it. placePages comes after the model's
// finishSetup, since it does nothing until laidOut() is true.
void TNotebook::finishSetup()
{
    m_model.setSize(width(), height());
    m_model.finishSetup();
    placePages();
    rebuildShortcuts();
    update();
}

QColor TNotebook::resolve(TColor color) const { return toQColor(color, palette()); }

// Only the active page's window is given the page area. The others keep an outdated geometry while
// hidden and are placed when activePageChanged shows them.
void TNotebook::placePages()
{
    const QRect area = toQRect(m_model.geometry().pageArea);
    if (TPage *active = pageById(m_model.activeId()); active && m_model.laidOut())
        active->setGeometry(area);
}

// --- listener ---

void TNotebook::pageCreated(int id) { m_pageWidgets[id] = new TPage(*this, id); }

void TNotebook::pageDestroyed(int id)
{
    const auto it = m_pageWidgets.find(id);
    if (it == m_pageWidgets.end())
        return;
    TPage *page = it->second;
    // The entry leaves the map before the focus moves and the window is deleted, so code run by
    // the focus change cannot find the dying page through pageById.
    m_pageWidgets.erase(it);
    // isAncestorOf does not count the widget itself, hence the extra hasFocus(). The notebook
    // takes the focus before the delete, as Qt would otherwise have to drop it or pass it
    // elsewhere.
    if (page->isAncestorOf(QApplication::focusWidget()) || page->hasFocus())
        setFocus();
    delete page;
}

// This runs while the old page is still shown. Once a window holding the focus is disabled or
// hidden, Qt moves the focus along the focus chain, possibly out of the notebook.
void TNotebook::pageChanging(int oldId)
{
    TPage *old = pageById(oldId);
    QWidget *focused = QApplication::focusWidget();
    if (old && focused && old->isAncestorOf(focused))
        setFocus();
}

// The new page is placed, raised and shown before the old one is hidden, so the page area is not
// bare in between. With newId -1 only the old page is hidden; when both ids are equal the page
// stays shown, and an old page already deleted is not found.
void TNotebook::activePageChanged(int oldId, int newId)
{
    if (TPage *page = pageById(newId)) {
        placePages();
        page->raise();
        page->setEnabled(true);
        page->show();
    }
    if (TPage *old = pageById(oldId); old && oldId != newId) {
        old->setEnabled(false);
        old->hide();
    }
    // A change made by code leaves the focus rectangle off. After a change made by the user,
    // TabClick turns it on again.
    m_focusRect = false;
    update();
}

void TNotebook::tabsChanged()
{
    // Captions carry the accelerator marks, so a new, deleted or renamed page can add or remove a
    // shortcut.
    rebuildShortcuts();
    updateGeometry(); // a caption or a row more may need more room
    update();
}

QSize TNotebook::minimumSizeHint() const
{
    // The tab length that gives every visible caption its whole text, in the bold of the active
    // tab: captions that differ are never cut to the same text.
    QFont f = m_parentTabFont ? font() : m_tabFont;
    f.setBold(true);
    const QFontMetrics metrics(f);
    const TTabOrientation o = m_model.TabOrientation();
    // True when the text runs in the direction in which the tabs are lined up; then its width
    // decides the tab length. On a vertical strip with upright text its height does.
    const bool alongText = !isVerticalStrip(o) || m_model.SidewaysText();
    int tabLength = 0;
    for (int i = 0; i < m_model.pageCount(); ++i) {
        if (!m_model.page(i).visible)
            continue;
        const QSize text =
            metrics.size(Qt::TextShowMnemonic, fromWindows1252(m_model.page(i).caption));
        int need = alongText ? text.width() : text.height();
        const TPage *pageWidget = page(i);
        // Remainders 0 and 3 stand for the left and right edge, where paintTab takes the picture's
        // room from the text. Remainders 1 and 2 are centred over the text and need no extra
        // length.
        const int a = static_cast<int>(m_bitmapAlignment);
        if (pageWidget && !pageWidget->Bitmap().isNull() &&
            m_bitmapAlignment != TBitmapAlignment::baInvisible &&
            m_bitmapAlignment != TBitmapAlignment::baFit && a % 4 != 1 && a % 4 != 2)
            need += pageWidget->Bitmap().width() / pageWidget->NumGlyphs();
        // This undoes the insets of captionArea: the corner margin at both ends and one more pixel
        // at each. A text of 40 with CornerSize 4 needs 40 + 2 * 4 + 2 = 50; a corner below 3
        // counts as 3.
        tabLength = std::max(tabLength, need + 2 * std::max(3, m_model.CornerSize()) + 2);
    }
    const int perRow = std::max(1, m_model.TabsPerRow());
    const int rows = m_model.RowExtent();
    if (m_model.MaxTabWidth() > 0)
        tabLength = m_model.MaxTabWidth(); // fixed tabs: their length is the user's choice
    // Each further row is shifted by RowIndent and lengthens the strip. Three tabs of 50 in two
    // rows with an indent of 5 need 150 + 5 + 1 = 156. The thickness below adds one tab height for
    // the page: with TabHeight 20 it is 3 * 20 = 60.
    const int length = perRow * tabLength + (rows - 1) * m_model.RowIndent() + 1;
    const int thickness = (rows + 1) * m_model.TabHeight();
    return isVerticalStrip(o) ? QSize(thickness, length) : QSize(length, thickness);
}

// When no page is both enabled and visible the whole widget is disabled, which also stops mouse
// clicks and accelerators through their isEnabled() checks.
void TNotebook::enabledChanged(bool enabled) { setEnabled(enabled); }

// --- accelerators ---

void TNotebook::rebuildShortcuts()
{
    for (QShortcut *shortcut : m_shortcuts)
        delete shortcut;
    m_shortcuts.clear();
    // A set gives one shortcut per letter even when several captions mark it. Two QShortcut
    // objects with the same key would be ambiguous, and Qt does not emit activated for those.
    std::set<char> marked;
    for (int i = 0; i < m_model.pageCount(); ++i) {
        const std::string &caption = m_model.page(i).caption;
        // Comparing k + 1 with the size keeps an empty caption out, where size() - 1 would wrap
        // round. It also means that a single "&" at the end marks nothing.
        for (std::size_t k = 0; k + 1 < caption.size(); ++k) {
            if (caption[k] != '&')
                continue;
            // A doubled "&" is a literal ampersand and both characters are skipped. In "R&&D
            // &Plan" the pair at 1 and 2 is passed over and the "&" at 5 marks P. Only the first
            // mark of a caption counts.
            if (caption[k + 1] != '&') {
                // Upper case makes "&p" and "&P" the same entry, in line with acceleratorPage,
                // which ignores case.
                marked.insert(upperAscii(caption[k + 1]));
                break;
            }
            ++k;
        }
    }
    for (char c : marked) {
        const QString key = fromWindows1252(std::string(1, c));
        // The notebook is the Qt parent, so shortcuts still present at its end are deleted with
        // it; m_shortcuts is needed to replace them earlier.
        auto *shortcut = new QShortcut(QKeySequence(QStringLiteral("Alt+") + key), this);
        connect(shortcut, &QShortcut::activated, this, [this, c] { acceleratorPressed(c); });
        m_shortcuts.push_back(shortcut);
    }
}

void TNotebook::acceleratorPressed(int c)
{
    if (!isEnabled() || !isVisible())
        return;
    const int index = m_model.acceleratorPage(static_cast<char>(c));
    if (index < 0)
        return;
    // The focus is taken even if the page turns out to be the current one or the change is
    // refused; TabClick follows only a change that took place.
    setFocus(Qt::ShortcutFocusReason);
    if (setPageIndex(index))
        TabClick();
}

// --- input ---

void TNotebook::TabClick()
{
    update();
    // activePageChanged has just cleared the flag during setPageIndex. Setting it again here shows
    // the focus rectangle on the newly chosen tab, provided the notebook has the focus.
    if (hasFocus() && !m_focusRect)
        m_focusRect = true;
    if (m_onTabClick)
        m_onTabClick(*this);
}

void TNotebook::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    const QPoint p = event->position().toPoint();
    const int index = m_model.pageAt(p.x(), p.y());
    // The tab of a disabled page swallows the click without taking the focus. A click on the
    // current tab does take it, but setPageIndex then returns false and TabClick is not called.
    if (index < 0 || !m_model.page(index).enabled)
        return;
    setFocus(Qt::MouseFocusReason);
    if (setPageIndex(index))
        TabClick();
}

void TNotebook::keyPressEvent(QKeyEvent *event)
{
    // Left and Up step back, Right and Down step forward, whatever side the tabs are on. Other
    // keys go to the base class.
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: step = -1; break;
    case Qt::Key_Right:
    case Qt::Key_Down: step = 1; break;
    default: QWidget::keyPressEvent(event); return;
    }
    const int index = m_model.neighbourPage(step);
    if (index >= 0 && setPageIndex(index))
        TabClick();
}

void TNotebook::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    m_focusRect = true;
    update();
}

void TNotebook::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_focusRect = false;
    update();
}

bool TNotebook::event(QEvent *event)
{
    // The arrow keys belong to the notebook, not to the focus chain.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
            key == Qt::Key_Down) {
            // Returning true ends the handling even when no other page can be selected, so an
            // arrow key does not go on to move the focus. keyPressEvent gets only the four arrow
            // keys from here.
            keyPressEvent(static_cast<QKeyEvent *>(event));
            return true;
        }
    }
    return QWidget::event(event);
}

void TNotebook::changeEvent(QEvent *event)
{
    // Qt passes a parent's font change down as a FontChange of this widget, so this is the moment
    // to copy the parent's font again. A new parent, handled below, may bring a different one.
    if (event->type() == QEvent::FontChange && m_parentTabFont && parentWidget())
        m_tabFont = parentWidget()->font();
    if (event->type() == QEvent::ParentChange && m_parentTabFont && parentWidget())
        m_tabFont = parentWidget()->font();
    QWidget::changeEvent(event);
}

void TNotebook::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_model.setSize(width(), height());
    placePages();
}

void TNotebook::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show lays out. If finishSetup() was called earlier by code, or the notebook
    // is hidden and shown again, the selection is left alone.
    if (!m_model.laidOut())
        finishSetup();
}

// --- painting ---

namespace {

// A tab with its two outer corners cut; open towards the page.
QPolygon tabShape(const FrameRect &r, TTabOrientation o, int c)
{
    // right and bottom lie just outside the rectangle, so the last pixels are one less. A top tab
    // of 50 x 20 at the origin with c = 4 gives (0,19), (0,4), (4,0), (45,0), (49,4), (49,19). In
    // each case the points start and end on the page side, so a polyline through them leaves that
    // side open.
    const int l = r.left, t = r.top, rt = r.right - 1, b = r.bottom - 1;
    switch (o) {
    case TTabOrientation::toTop:
        return QPolygon({QPoint(l, b), QPoint(l, t + c), QPoint(l + c, t), QPoint(rt - c, t),
                         QPoint(rt, t + c), QPoint(rt, b)});
    case TTabOrientation::toBottom:
        return QPolygon({QPoint(l, t), QPoint(l, b - c), QPoint(l + c, b), QPoint(rt - c, b),
                         QPoint(rt, b - c), QPoint(rt, t)});
    case TTabOrientation::toLeft:
        return QPolygon({QPoint(rt, t), QPoint(l + c, t), QPoint(l, t + c), QPoint(l, b - c),
                         QPoint(l + c, b), QPoint(rt, b)});
    case TTabOrientation::toRight:
        return QPolygon({QPoint(l, t), QPoint(rt - c, t), QPoint(rt, t + c), QPoint(rt, b - c),
                         QPoint(rt - c, b), QPoint(l, b)});
    }
    return {};
}

// The caption area: the tab less max(3, corner) on its outer sides and 1 on the page side,
// then 1 all round.
QRect captionArea(const FrameRect &r, TTabOrientation o, int corner)
{
    // The margin keeps the caption clear of the cut corners, and of the inner edge lines when the
    // corners are small. A top tab of 50 x 20 at the origin with corner 4 first gives 4, 4, 46, 19
    // and, after the last pixel all round, 5, 5, 45, 18.
    const int m = std::max(3, corner);
    FrameRect a = r;
    switch (o) {
    case TTabOrientation::toTop: a = {r.left + m, r.top + m, r.right - m, r.bottom - 1}; break;
    case TTabOrientation::toBottom: a = {r.left + m, r.top + 1, r.right - m, r.bottom - m}; break;
    case TTabOrientation::toLeft: a = {r.left + m, r.top + m, r.right - 1, r.bottom - m}; break;
    case TTabOrientation::toRight: a = {r.left + 1, r.top + m, r.right - m, r.bottom - m}; break;
    }
    return toQRect({a.left + 1, a.top + 1, a.right - 1, a.bottom - 1});
}

Qt::Alignment textFlags(TTextAlignment a)
{
    switch (a) {
    case TTextAlignment::taLeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case TTextAlignment::taCentreTop:
    case TTextAlignment::taCenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case TTextAlignment::taRightTop: return Qt::AlignRight | Qt::AlignTop;
    case TTextAlignment::taLeftMiddle: return Qt::AlignLeft | Qt::AlignVCenter;
    case TTextAlignment::taCentreMiddle:
    case TTextAlignment::taCenterMiddle: return Qt::AlignCenter;
    case TTextAlignment::taRightMiddle: return Qt::AlignRight | Qt::AlignVCenter;
    case TTextAlignment::taLeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case TTextAlignment::taCentreBottom:
    case TTextAlignment::taCenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case TTextAlignment::taRightBottom: return Qt::AlignRight | Qt::AlignBottom;
    case TTextAlignment::taInvisible: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

void TNotebook::paintTab(QPainter &painter, int index, bool active)
{
    const FrameRect r = m_model.tabRect(index);
    // A hidden page has an empty rectangle, and nothing is drawn for it.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const TTabOrientation o = m_model.TabOrientation();
    const int corner = m_model.CornerSize();
    // Inactive tabs get their own colour only in a single row or when tabs are not anchored. With
    // several anchored rows they share m_color with the active tab.
    const bool useOther = m_useUnselectedTabColor && !active &&
                          (m_model.rows().size() == 1 || !m_model.AnchoredTabs());
    const QPolygon shape = tabShape(r, o, corner);
    painter.setPen(Qt::NoPen);
    painter.setBrush(resolve(useOther ? m_unselectedTabColor : m_color));
    // The fill is drawn without a pen, because drawPolygon would close the outline on the page
    // side. The same points then go through drawPolyline for the open outline.
    painter.drawPolygon(shape);
    // The outline leaves the side towards the page open.
    painter.setPen(resolve(clWindowFrame));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(shape);
    // The inner edge: light on the sides facing up or left, dark on the others.
    const QRect in = toQRect(r).adjusted(1, 1, -2, -2);
    // The active tab gets a second line one pixel further in, which makes its edge look thicker.
    // The side towards the page gets no line, and the lines stop short by the corner size to meet
    // the cuts.
    for (int line = 0; line < (active ? 2 : 1); ++line) {
        const QRect e = in.adjusted(line, line, -line, -line);
        painter.setPen(resolve(clBtnHighlight));
        if (o != TTabOrientation::toBottom)
            painter.drawLine(e.left() + corner, e.top(), e.right() - corner, e.top());
        if (o != TTabOrientation::toRight)
            painter.drawLine(e.left(), e.top() + corner, e.left(), e.bottom() - corner);
        painter.setPen(resolve(clBtnShadow));
        if (o != TTabOrientation::toTop)
            painter.drawLine(e.left() + corner, e.bottom(), e.right() - corner, e.bottom());
        if (o != TTabOrientation::toLeft)
            painter.drawLine(e.right(), e.top() + corner, e.right(), e.bottom() - corner);
    }

    const QRect area = captionArea(r, o, corner);
    TPage *pageWidget = page(index);
    const bool pageEnabled = m_model.page(index).enabled;
    QRect textArea = area;
    if (pageWidget && !pageWidget->Bitmap().isNull() &&
        m_bitmapAlignment != TBitmapAlignment::baInvisible) {
        const QPixmap &bitmap = pageWidget->Bitmap();
        const int glyphs = pageWidget->NumGlyphs();
        const int w = bitmap.width() / glyphs;
        // The strip holds the normal picture first, then the disabled one, then the one for
        // unselected tabs. A strip 48 wide with 3 glyphs has w = 16, so an enabled inactive tab
        // copies from x = 32. With 2 glyphs an inactive tab uses the normal picture.
        int image = 0;
        if (!pageEnabled)
            image = glyphs >= 2 ? 1 : 0;
        else if (!active && glyphs == 3)
            image = 2;
        QPixmap glyph = bitmap.copy(image * w, 0, w, bitmap.height());
        // Without a picture of its own for the disabled state, the style derives one from the
        // normal picture.
        if (!pageEnabled && glyphs < 2)
            glyph = QApplication::style()->generatedIconPixmap(QIcon::Disabled, glyph, nullptr);
        QRect place(QPoint(0, 0), glyph.size());
        if (m_bitmapAlignment == TBitmapAlignment::baFit) {
            // drawPixmap stretches the picture to the whole caption area; textArea is not reduced,
            // so the text is drawn on top of it.
            place = area;
        } else {
            const int a = static_cast<int>(m_bitmapAlignment);
            // The alignment value is read as a grid of rows of four, in which remainders 1 and 2
            // both mean the middle column. A value of 7 gives 7 % 4 = 3 and 7 / 4 = 1: right edge,
            // middle row. The order of the enumerators must therefore fit this arithmetic and the
            // test in minimumSizeHint.
            const int col = a % 4 == 0 ? 0 : (a % 4 == 3 ? 2 : 1);
            const int row = a / 4;
            // QRect::right() is the last pixel inside, hence the + 1. In an area from 5 to 44 a
            // picture 16 wide starts at 44 - 16 + 1 = 29, and the text then ends at 28.
            place.moveLeft(col == 0   ? area.left()
                           : col == 2 ? area.right() - place.width() + 1
                                      : area.center().x() - place.width() / 2);
            place.moveTop(row == 0   ? area.top()
                          : row == 2 ? area.bottom() - place.height() + 1
                                     : area.center().y() - place.height() / 2);
            if (col == 2)
                textArea.setRight(place.left() - 1);
            else if (col == 0)
                textArea.setLeft(place.right() + 1);
        }
        painter.drawPixmap(place, glyph);
    }
    if (m_textAlignment != TTextAlignment::taInvisible) {
        QFont f = m_parentTabFont ? font() : m_tabFont;
        // Bold is set by the active state alone, overriding the weight of the chosen font.
        // minimumSizeHint measures in bold for this reason.
        f.setBold(active);
        painter.setFont(f);
        painter.setPen(pageEnabled ? resolve(active ? m_selectedColor : m_unselectedColor)
                                   : palette().color(QPalette::Disabled, QPalette::ButtonText));
        const QString caption = fromWindows1252(m_model.page(index).caption);
        const int flags = static_cast<int>(textFlags(m_textAlignment)) | Qt::TextShowMnemonic;
        if (m_model.SidewaysText() && isVerticalStrip(o)) {
            painter.save();
            // The painter is moved to the middle of the area and turned about it, so the rectangle
            // is centred on the origin with width and height exchanged: an area of 18 x 60 becomes
            // 60 x 18 at (-30, -9). Text on a left strip reads upwards, on a right strip
            // downwards. save and restore keep the turn away from later drawing.
            const QPoint c = textArea.center();
            painter.translate(c);
            painter.rotate(o == TTabOrientation::toLeft ? -90 : 90);
            const QRect turned(-textArea.height() / 2, -textArea.width() / 2, textArea.height(),
                               textArea.width());
            painter.drawText(turned, flags, caption);
            painter.restore();
        } else {
            painter.drawText(textArea, flags, caption);
        }
    }
    if (active && m_focusRect && hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = area.adjusted(-1, -1, 1, 1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void TNotebook::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    bool anyVisible = false;
    for (int i = 0; i < m_model.pageCount(); ++i)
        anyVisible = anyVisible || m_model.page(i).visible;
    // With no tab to show there is no page frame either, just the window colour.
    if (!anyVisible) {
        painter.fillRect(rect(), palette().color(QPalette::Window));
        return;
    }
    const TabGeometry &g = m_model.geometry();
    const FrameRect &p = g.pageArea;
    // drawRect with a one-pixel pen covers one pixel more than the width. For a page area starting
    // at 10 and 100 wide, the frame starts at 7 with width 105 and its outline ends at 112, which
    // leaves 3 pixels on each side of the page.
    const QRect frame(p.left - 3, p.top - 3, p.width() + 5, p.height() + 5);

    // The area around the body (page frame and tabs) goes to the owner first.
    QRegion body(frame);
    for (const auto &row : m_model.rows())
        for (int id : row)
            body += QRegion(tabShape(m_model.tabRect(m_model.indexOfId(id)),
                                     m_model.TabOrientation(), m_model.CornerSize()));
    // Clipping to this region keeps the owner's drawing off the frame and tabs. save and restore
    // drop the clip and whatever pen or brush the owner has set.
    const QRegion around = QRegion(rect()) - body;
    bool handled = false;
    if (m_onPaintBackground) {
        painter.save();
        painter.setClipRegion(around);
        m_onPaintBackground(*this, painter, rect(), handled);
        painter.restore();
    }
    // If handled is still false the window colour is filled in over the same region, covering
    // anything drawn there.
    if (!handled) {
        painter.save();
        painter.setClipRegion(around);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        painter.restore();
    }
    // The page frame: outline, then light lines up and left and dark ones down and right.
    painter.fillRect(frame, resolve(m_color));
    painter.setPen(resolve(clWindowFrame));
    painter.drawRect(frame);
    painter.setPen(resolve(clBtnHighlight));
    painter.drawLine(frame.left() + 1, frame.top() + 1, frame.right() - 1, frame.top() + 1);
    painter.drawLine(frame.left() + 1, frame.top() + 1, frame.left() + 1, frame.bottom() - 1);
    painter.setPen(resolve(clBtnShadow));
    painter.drawLine(frame.left() + 1, frame.bottom() - 1, frame.right() - 1, frame.bottom() - 1);
    painter.drawLine(frame.right() - 1, frame.top() + 1, frame.right() - 1, frame.bottom() - 1);

    const int active = m_model.PageIndex();
    // Back rows first, so the rows in front cover their side edges.
    for (int r = static_cast<int>(m_model.rows().size()) - 1; r >= 0; --r)
        for (int id : m_model.rows()[r]) {
            const int index = m_model.indexOfId(id);
            // The active tab is left for last, so it lies over its neighbours whichever row it is
            // in.
            if (index != active)
                paintTab(painter, index, false);
        }
    if (active >= 0 && active < m_model.pageCount() && m_model.page(active).visible) {
        paintTab(painter, active, true);
        // An anchored tab in a back row does not touch the page, so the frame stays closed beneath
        // it. Row 0 is the one next to the page.
        if (!m_model.AnchoredTabs() || m_model.rowOf(active) == 0) {
            // Open the frame (outline and inner line) where the active tab joins the page.
            const FrameRect t = m_model.tabRect(active);
            painter.setPen(resolve(m_color));
            // Two passes cover two neighbouring lines of the frame. The ends, t.left + 1 and
            // t.right - 2, spare the tab's own outline: for a tab from 0 to 50 that outline is at
            // 0 and 49, and the gap runs from 1 to 48.
            for (int in = 0; in < 2; ++in) {
                switch (m_model.TabOrientation()) {
                case TTabOrientation::toTop:
                    painter.drawLine(t.left + 1, frame.top() + in, t.right - 2, frame.top() + in);
                    break;
                case TTabOrientation::toBottom:
                    painter.drawLine(t.left + 1, frame.bottom() - in, t.right - 2,
                                     frame.bottom() - in);
                    break;
                case TTabOrientation::toLeft:
                    painter.drawLine(frame.left() + in, t.top + 1, frame.left() + in, t.bottom - 2);
                    break;
                case TTabOrientation::toRight:
                    painter.drawLine(frame.right() - in, t.top + 1, frame.right() - in,
                                     t.bottom - 2);
                    break;
                }
            }
        }
    }
}

} // namespace kit
