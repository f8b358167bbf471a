// Selection, the keeping of a selectable page, the settings and the layout of the notebook.
// The shown page is tracked by id (m_shownId): whatever changed the list or the index, the
// listener hears once which page is now shown.
#include "components/notebook/notebook_model.h"

#include "platform/ascii_text.h"

#include <algorithm>

namespace kit {

// Keeps the notebook's pages, decides which one is shown and where the tabs lie. Rows hold page
// ids, and the geometry has a place for each entry of the rows, so the two must be rebuilt in that
// order. Until finishSetup() runs, changes are merely recorded; afterwards most settings go
// through refresh(), which lays out, repairs the selection and informs the listener. Code that
// sets the index directly relies on a later syncActive() to report the page.
NotebookModel::NotebookModel()
{
    NotebookPage page;
    page.id = m_nextId++;
    page.caption = defaultCaption;
    m_pages.push_back(page);
    layout();
}

// Ids stay with a page while its index may shift, so stored references use ids; -1 means no such
// page.
int NotebookModel::indexOfId(int id) const
{
    for (int i = 0; i < pageCount(); ++i)
        if (m_pages[i].id == id)
            return i;
    return -1;
}

int NotebookModel::activeId() const
{
    return m_pageIndex >= 0 && m_pageIndex < pageCount() ? m_pages[m_pageIndex].id : -1;
}

int NotebookModel::IndexOfPage(std::string_view caption) const { return m_access.IndexOf(caption); }

std::string NotebookModel::GetPageCaption(int index) const
{
    return index >= 0 && index < pageCount() ? m_pages[index].caption : std::string();
}

bool NotebookModel::selectable(int index) const
{
    return index >= 0 && index < pageCount() && m_pages[index].enabled && m_pages[index].visible;
}

bool NotebookModel::setPageIndex(int index)
{
    // During setup the index is stored without asking anyone, even for a hidden or disabled page;
    // finishSetup() sorts that out.
    if (!m_laidOut) {
        if (index < 0 || index >= pageCount())
            return false;
        m_pageIndex = index;
        return true;
    }
    if (index == m_pageIndex || index < 0 || index >= pageCount())
        return false;
    if (!m_pages[index].visible || !m_pages[index].enabled)
        return false;
    if (m_listener)
        m_listener->pageChanging(activeId());
    bool allow = true;
    // The callback gets the new index while the old page is still current, and can refuse by
    // clearing allow. Nothing has changed up to here, so a refusal needs no undoing.
    if (m_onPageChanging)
        m_onPageChanging(index, allow);
    if (!allow)
        return false;
    // Unless tabs are anchored, the chosen page's row moves to the front; the places must then be
    // computed again to match the rows.
    const bool moved = !m_anchored && bringRowToFront(m_rows, m_pages[index].id);
    if (moved)
        m_geometry = layoutTabs(m_width, m_height, m_settings, m_rows);
    // Must precede syncActive(), which derives the shown id from this index.
    m_pageIndex = index;
    syncActive();
    if (m_listener)
        m_listener->tabsChanged();
    if (m_onPageChanged)
        m_onPageChanged();
    return true;
}

int NotebookModel::nextSelectable(int from) const
{
    const int count = pageCount();
    for (int k = 1; k <= count; ++k) {
        // Adding count keeps the remainder from going negative. With 4 pages and from 2 the order
        // is 3, 0, 1, 2, so the starting page is tried last; from -1 starts at page 0.
        const int i = ((from + k) % count + count) % count;
        if (selectable(i))
            return i;
    }
    return -1;
}

int NotebookModel::neighbourPage(int step) const
{
    const int count = pageCount();
    for (int k = 1; k < count; ++k) {
        // With 4 pages, page 0 and step -1, the first try is (-1 + 4) % 4 = 3. Stopping before
        // count keeps a step of 1 or -1 from coming back to the current page.
        const int i = ((m_pageIndex + step * k) % count + count) % count;
        if (selectable(i))
            return i;
    }
    return -1;
}

void NotebookModel::keepSelectable()
{
    if (!m_laidOut || selectable(m_pageIndex))
        return;
    const int next = nextSelectable(m_pageIndex < 0 ? -1 : m_pageIndex);
    // With nothing selectable the current index stays as it is.
    if (next < 0)
        return;
    // The normal route is tried first, so the program is asked. If it refuses, the page is taken
    // below anyway, since the current one cannot stay.
    if (m_pageIndex < 0 || m_pageIndex >= pageCount() || !setPageIndex(next)) {
        // No page is shown (or the shown one is gone): take the next without asking.
        if (!selectable(m_pageIndex)) {
            m_pageIndex = next;
            if (!m_anchored)
                bringRowToFront(m_rows, m_pages[next].id);
            m_geometry = layoutTabs(m_width, m_height, m_settings, m_rows);
        }
    }
}

void NotebookModel::updateEnabled()
{
    bool any = false;
    for (int i = 0; i < pageCount(); ++i)
        any = any || selectable(i);
    // The listener hears of a change between no selectable page and at least one, not of each
    // page.
    if (any == m_enabled)
        return;
    m_enabled = any;
    if (m_listener)
        m_listener->enabledChanged(any);
}

void NotebookModel::syncActive()
{
    if (!m_laidOut)
        return;
    const int id = activeId();
    if (id == m_shownId)
        return;
    const int old = m_shownId;
    // Stored before the call, so a nested syncActive() from the listener does not report the same
    // change twice.
    m_shownId = id;
    if (m_listener)
        m_listener->activePageChanged(old, id);
}

void NotebookModel::SetPageVisible(int index, bool visible)
{
    if (index < 0 || index >= pageCount() || m_pages[index].visible == visible)
        return;
    // Moves away while the page is still visible, so the change takes the usual route with its
    // callbacks. A refusal does not stop the hiding: keepSelectable() asks once more and then
    // switches regardless.
    if (!visible && index == m_pageIndex && m_laidOut) {
        const int next = nextSelectable(index);
        if (next >= 0 && next != index)
            setPageIndex(next);
    }
    m_pages[index].visible = visible;
    if (m_laidOut) {
        layout();
        keepSelectable();
        syncActive();
        if (m_listener)
            m_listener->tabsChanged();
    }
    updateEnabled();
}

void NotebookModel::SetPageEnabled(int index, bool enabled)
{
    if (index < 0 || index >= pageCount() || m_pages[index].enabled == enabled)
        return;
    // No new layout is needed, since a disabled page keeps its tab.
    m_pages[index].enabled = enabled;
    if (m_listener)
        m_listener->tabsChanged();
    const bool wasEnabled = m_enabled;
    updateEnabled();
    // The second case is a notebook that had no selectable page and just gained one: the selection
    // moves there although another index was touched.
    if (index == m_pageIndex || (!wasEnabled && m_enabled)) {
        keepSelectable();
        syncActive();
    }
}

int NotebookModel::pageAt(int x, int y) const
{
    for (int i = 0; i < pageCount(); ++i) {
        if (!m_pages[i].visible)
            continue;
        const FrameRect r = tabRect(i);
        // Right and bottom edges are excluded, so tabs that share an edge do not both claim the
        // point. A disabled page's tab is still found.
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return i;
    }
    return -1;
}

namespace {

// The character a caption marks with a single "&"; 0 when none ("&&" is a plain "&").
char acceleratorOf(const std::string &caption)
{
    // A "&" at the very end marks nothing. "R&&D" gives none, "&&Save &As" gives "A".
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return caption[i + 1];
    }
    return '\0';
}

} // namespace

int NotebookModel::acceleratorPage(char c) const
{
    const char wanted = upperAscii(c);
    for (int i = 0; i < pageCount(); ++i) {
        const char marked = acceleratorOf(m_pages[i].caption);
        // When pages share a letter, the first selectable one wins.
        if (selectable(i) && marked != '\0' && upperAscii(marked) == wanted)
            return i;
    }
    return -1;
}

void NotebookModel::setTabOrientation(TTabOrientation orientation)
{
    if (orientation == m_settings.orientation)
        return;
    // The text direction is reset only when changing between horizontal and vertical strips;
    // between two vertical ones the caller's choice is kept.
    if (isVerticalStrip(orientation) != isVerticalStrip(m_settings.orientation))
        m_sideways = isVerticalStrip(orientation);
    m_settings.orientation = orientation;
    refresh(-1);
}

void NotebookModel::setTabsPerRow(int count)
{
    m_settings.tabsPerRow = ruleTabsPerRow(count);
    refresh(-1);
}

void NotebookModel::setTabHeight(int height)
{
    m_settings.tabHeight = height;
    // The corner size is put through its rule again because the allowed size depends on the tab
    // height.
    ruleCornerSize(m_settings.cornerSize, height, m_settings.cornerSize, m_settings.maxTabWidth);
    refresh(-1);
}

void NotebookModel::setRowIndent(int indent)
{
    if (indent < 0)
        return;
    m_settings.rowIndent = indent;
    refresh(-1);
}

void NotebookModel::setCornerSize(int size)
{
    ruleCornerSize(size, m_settings.tabHeight, m_settings.cornerSize, m_settings.maxTabWidth);
    refresh(-1);
}

void NotebookModel::setMaxTabWidth(int width)
{
    ruleMaxTabWidth(width, m_settings.maxTabWidth, m_settings.cornerSize);
    refresh(-1);
}

void NotebookModel::setAnchoredTabs(bool anchored)
{
    m_anchored = anchored;
    refresh(-1);
}

void NotebookModel::setSidewaysText(bool sideways)
{
    // Sideways text can be switched on for vertical strips only; switching it off is accepted
    // everywhere.
    if (sideways && !isVerticalStrip(m_settings.orientation))
        return;
    m_sideways = sideways;
    if (m_listener)
        m_listener->tabsChanged();
}

int NotebookModel::RowExtent() const
{
    const int visible = static_cast<int>(
        std::count_if(m_pages.begin(), m_pages.end(), [](const auto &p) { return p.visible; }));
    return rowExtent(visible, m_settings.tabsPerRow);
}

void NotebookModel::setSize(int width, int height)
{
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    // Rows depend on the visible pages and tabs per row, not on the size, so only the places are
    // recomputed.
    m_geometry = layoutTabs(m_width, m_height, m_settings, m_rows);
}

void NotebookModel::rebuildRows()
{
    std::vector<int> visible;
    for (const NotebookPage &p : m_pages)
        if (p.visible)
            visible.push_back(p.id);
    // Built afresh in page order, which undoes any earlier move of a row to the front.
    m_rows = buildRows(visible, m_settings.tabsPerRow);
}

void NotebookModel::layout()
{
    rebuildRows();
    if (m_pageIndexDefault < 0 || m_pageIndexDefault >= pageCount())
        m_pageIndexDefault = 0;
    if (!m_anchored)
        bringRowToFront(m_rows, activeId());
    m_geometry = layoutTabs(m_width, m_height, m_settings, m_rows);
}

void NotebookModel::refresh(int selectIndex)
{
    layout();
    if (!m_laidOut)
        return;
    // Follows layout() because the selection may reorder the fresh rows; -1 selects nothing new.
    if (selectIndex >= 0)
        setPageIndex(selectIndex);
    keepSelectable();
    updateEnabled();
    syncActive();
    if (m_listener)
        m_listener->tabsChanged();
}

void NotebookModel::finishSetup()
{
    if (m_laidOut) {
        refresh(-1);
        return;
    }
    if (!isVerticalStrip(m_settings.orientation))
        m_sideways = false;
    if (m_pageIndex < 0 || m_pageIndex >= pageCount())
        m_pageIndex = -1;
    // Set before the steps below, as setPageIndex(), keepSelectable() and syncActive() act
    // differently or not at all without it.
    m_laidOut = true;
    // Also brings the default index into range before it is tested.
    layout();
    if (m_pageIndexDefaultSet && m_pageIndexDefault != m_pageIndex &&
        selectable(m_pageIndexDefault)) {
        // With no page chosen there is nothing to leave, so the default is taken without asking;
        // otherwise the program may refuse the move.
        if (m_pageIndex < 0)
            m_pageIndex = m_pageIndexDefault;
        else
            setPageIndex(m_pageIndexDefault);
    }
    // Repeated because the direct assignment above did not bring the page's row to the front.
    layout();
    keepSelectable();
    updateEnabled();
    syncActive();
    if (m_listener)
        m_listener->tabsChanged();
}

FrameRect NotebookModel::tabRect(int index) const
{
    if (index < 0 || index >= pageCount())
        return {};
    const int id = m_pages[index].id;
    // A hidden page is in no row, so it gets the empty rectangle.
    for (std::size_t r = 0; r < m_rows.size() && r < m_geometry.places.size(); ++r)
        for (std::size_t k = 0; k < m_rows[r].size(); ++k)
            if (m_rows[r][k] == id)
                return m_geometry.places[r][k];
    return {};
}

int NotebookModel::rowOf(int index) const
{
    if (index < 0 || index >= pageCount())
        return -1;
    const int id = m_pages[index].id;
    // The row number is the current one and changes when another row comes to the front.
    for (std::size_t r = 0; r < m_rows.size(); ++r)
        if (std::find(m_rows[r].begin(), m_rows[r].end(), id) != m_rows[r].end())
            return static_cast<int>(r);
    return -1;
}

NotebookPage &NotebookModel::createPage(std::string_view caption)
{
    NotebookPage page;
    // Ids count upwards and are not taken from the page's position.
    page.id = m_nextId++;
    page.caption = std::string(caption);
    m_pages.push_back(page);
    // Use the reference before the page list changes again. The page has no tab until layout()
    // runs.
    return m_pages.back();
}

} // namespace kit
