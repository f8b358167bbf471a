// The display-free notebook: its pages (caption, enabled, visible) in tab order, the active
// page, the tab settings, the rows and the tab places, and the rules for choosing a page by
// index, caption, mouse point, arrow key or accelerator. A page's caption is its identity:
// captions are unique without regard to case, and the notebook always keeps at least one page.
// The widget (qt/notebook.h) listens through NotebookListener and paints from the model.
//
// Before the first layout (finishSetup(), the widget's first show) the page list can be cleared
// and filled freely and nothing is refreshed; afterwards every list change rebuilds the rows and
// tab places.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "components/notebook/page_access.h"
#include "components/notebook/tab_layout.h"

namespace kit {

// A page's entry. The id stays with the page for its life (the widget keys its page windows by
// it); tab places follow the page, so a renamed page keeps its place.
struct NotebookPage {
    int id = 0;
    std::string caption;
    bool enabled = true; // PageEnabled: the page can be selected
    bool visible = true; // PageVisible: the page has a tab
};

class NotebookListener {
public:
    virtual ~NotebookListener() = default;
    virtual void pageCreated(int /*id*/) {}
    virtual void pageDestroyed(int /*id*/) {}
    // The page about to be hidden by a page change; the widget moves the focus off it.
    virtual void pageChanging(int /*oldId*/) {}
    // The shown page is now newId (-1: none).
    virtual void activePageChanged(int /*oldId*/, int /*newId*/) {}
    // Rows, places or captions changed: repaint the tabs.
    virtual void tabsChanged() {}
    // Whether any page is both enabled and visible changed.
    virtual void enabledChanged(bool /*enabled*/) {}
};

class NotebookModel {
public:
    static constexpr const char *defaultCaption = "Vorgabe";
    using TPageChangingEvent = std::function<void(int NewIndex, bool &AllowChange)>;
    using TNotifyEvent = std::function<void()>;

    NotebookModel(); // one page "Vorgabe", PageIndex 0, 250 x 150, not laid out
    NotebookModel(const NotebookModel &) = delete;
    NotebookModel &operator=(const NotebookModel &) = delete;

    void setListener(NotebookListener *listener) { m_listener = listener; }
    void setOnPageChanging(TPageChangingEvent e) { m_onPageChanging = std::move(e); }
    void setOnPageChanged(TNotifyEvent e) { m_onPageChanged = std::move(e); }

    TPageAccess &Pages() { return m_access; }
    const TPageAccess &Pages() const { return m_access; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    const NotebookPage &page(int index) const { return m_pages.at(index); }
    int indexOfId(int id) const; // -1 when no page has the id
    int activeId() const;        // -1 when PageIndex is out of range

    // --- selection ---
    int PageIndex() const { return m_pageIndex; }
    // Selects a page; true when the selection took place. Out of range, the current page, a
    // hidden page, a disabled page or a refusal by OnPageChanging change nothing.
    bool setPageIndex(int index);
    std::string ActivePage() const { return GetPageCaption(m_pageIndex); }
    bool setActivePage(std::string_view caption) { return setPageIndex(IndexOfPage(caption)); }
    // The page the first layout selects. Only a default that was set counts, so a page chosen
    // in code before the first layout stays chosen.
    int PageIndexDefault() const { return m_pageIndexDefault; }
    void setPageIndexDefault(int index)
    {
        m_pageIndexDefault = index;
        m_pageIndexDefaultSet = true;
    }

    int IndexOfPage(std::string_view caption) const; // case ignored; -1 when none
    std::string GetPageCaption(int index) const;     // empty for an index out of range
    void SetPageCaption(int index, std::string_view caption) { m_access.Put(index, caption); }
    // When the active page is hidden, the next selectable page (forward, wrapping) is chosen
    // first. An index out of range is ignored.
    void SetPageVisible(int index, bool visible);
    void SetPageEnabled(int index, bool enabled);
    bool selectable(int index) const; // enabled and visible
    // Whether any page is enabled and visible (the notebook's Enabled).
    bool Enabled() const { return m_enabled; }

    // --- input ---
    // The first visible page whose tab holds the point; -1 when none.
    int pageAt(int x, int y) const;
    // The previous (step -1) or next (step 1) selectable page from the active one, wrapping;
    // -1 when no other page is selectable.
    int neighbourPage(int step) const;
    // The first selectable page whose caption marks the character with "&" (case ignored).
    int acceleratorPage(char c) const;

    // --- settings (the setter rules of tab_layout.h) ---
    TTabOrientation TabOrientation() const { return m_settings.orientation; }
    void setTabOrientation(TTabOrientation orientation);
    int TabsPerRow() const { return m_settings.tabsPerRow; }
    void setTabsPerRow(int count);
    int TabHeight() const { return m_settings.tabHeight; }
    void setTabHeight(int height);
    int RowIndent() const { return m_settings.rowIndent; }
    void setRowIndent(int indent); // negative values are ignored
    int CornerSize() const { return m_settings.cornerSize; }
    void setCornerSize(int size);
    int MaxTabWidth() const { return m_settings.maxTabWidth; }
    void setMaxTabWidth(int width);
    bool AnchoredTabs() const { return m_anchored; }
    void setAnchoredTabs(bool anchored);
    // Only vertical strips can turn their captions; a horizontal one keeps False.
    bool SidewaysText() const { return m_sideways; }
    void setSidewaysText(bool sideways);
    const TabSettings &settings() const { return m_settings; }

    // --- layout ---
    int RowExtent() const;
    void setSize(int width, int height);
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The first layout (what loading a form ends with): lays out, selects a valid
    // PageIndexDefault, moves off an unselectable page and sets Enabled. Later calls only lay out.
    void finishSetup();
    bool laidOut() const { return m_laidOut; }
    const std::vector<std::vector<int>> &rows() const { return m_rows; } // page ids per row
    const TabGeometry &geometry() const { return m_geometry; }
    // The tab rectangle of a page (client coordinates); empty for a hidden page.
    FrameRect tabRect(int index) const;
    // The row (0 = next to the page) of a page's tab, -1 for a hidden page.
    int rowOf(int index) const;

private:
    friend class TPageAccess;

    void layout();
    void rebuildRows();
    void refresh(int selectIndex); // after the first layout only
    void keepSelectable();
    void updateEnabled();
    void syncActive();
    int nextSelectable(int from) const;
    NotebookPage &createPage(std::string_view caption);

    std::vector<NotebookPage> m_pages;
    TPageAccess m_access{*this};
    NotebookListener *m_listener = nullptr;
    TPageChangingEvent m_onPageChanging;
    TNotifyEvent m_onPageChanged;
    int m_nextId = 1;
    int m_pageIndex = 0;
    int m_pageIndexDefault = 0;
    bool m_pageIndexDefaultSet = false;
    int m_shownId = -1;
    TabSettings m_settings;
    bool m_anchored = false;
    bool m_sideways = false;
    bool m_enabled = true;
    bool m_laidOut = false;
    int m_width = 250;
    int m_height = 150;
    std::vector<std::vector<int>> m_rows;
    TabGeometry m_geometry;
};

} // namespace kit
