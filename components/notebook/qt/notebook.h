// TNotebook: a notebook whose tabs are laid out in several rows along one side (top, left,
// bottom or right). Choosing a tab in a back row turns the rows so that its row lies next to the
// page, unless the tabs are anchored. Pages are TPage widgets kept in tab order and addressed by
// caption through Pages(); put a page's controls into page(i). The control paints its own tab
// shapes and captions (with "&" accelerators, sideways on vertical strips when asked) and
// handles the mouse, the arrow keys, Alt+accelerator and focus.
// Build it in code: set the properties, fill Pages() (Pages().Clear() first replaces the
// default page "Vorgabe"), then show it or call finishSetup().
#pragma once

#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <map>
#include <string>

#include "components/bars/color_table.h"
#include "components/notebook/notebook_model.h"

class QShortcut;

namespace kit {

class TNotebook;

// clang-format off
enum class TTextAlignment {
    taLeftTop, taCentreTop, taCenterTop, taRightTop, taLeftMiddle, taCentreMiddle,
    taCenterMiddle, taRightMiddle, taLeftBottom, taCentreBottom, taCenterBottom, taRightBottom,
    taInvisible
};
// clang-format on
// clang-format off
enum class TBitmapAlignment {
    baLeftTop, baCentreTop, baCenterTop, baRightTop, baLeftMiddle, baCentreMiddle,
    baCenterMiddle, baRightMiddle, baLeftBottom, baCentreBottom, baCenterBottom, baRightBottom,
    baFit, baInvisible
};
// clang-format on

// One page of a notebook: the parent of the page's controls, shown while its tab is active.
class TPage : public QWidget {
    Q_OBJECT
public:
    TPage(TNotebook &notebook, int id);

    int pageId() const { return m_id; }
    std::string Caption() const;
    void setCaption(const std::string &caption); // refused for a duplicate (warning box)
    bool PageEnabled() const;
    void setPageEnabled(bool enabled);
    bool PageVisible() const;
    void setPageVisible(bool visible);
    // The image of the tab: NumGlyphs (1..3) images side by side.
    QPixmap Bitmap() const { return m_bitmap; }
    void setBitmap(const QPixmap &bitmap);
    int NumGlyphs() const { return m_numGlyphs; }
    void setNumGlyphs(int count);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int index() const;
    TNotebook &m_notebook;
    int m_id;
    QPixmap m_bitmap;
    int m_numGlyphs = 1;
};

class TNotebook : public QWidget, private NotebookListener {
    Q_OBJECT
public:
    using TPageChangingEvent = NotebookModel::TPageChangingEvent;
    using TNotifyEvent = std::function<void(TNotebook &sender)>;
    // Paints the area around the tabs and the page (the painter is clipped to it); Handled
    // false leaves it to be filled with the window colour.
    using TPaintBackgroundEvent =
        std::function<void(TNotebook &sender, QPainter &painter, const QRect &rect, bool &Handled)>;

    explicit TNotebook(QWidget *parent = nullptr);
    ~TNotebook() override;

    NotebookModel &model() { return m_model; }
    const NotebookModel &model() const { return m_model; }
    TPageAccess &Pages() { return m_model.Pages(); }
    // The page widget at an index (tab order), null when out of range.
    TPage *page(int index) const;
    TPage *pageById(int id) const;

    int PageIndex() const { return m_model.PageIndex(); }
    bool setPageIndex(int index); // true when the selection took place
    std::string ActivePage() const { return m_model.ActivePage(); }
    bool setActivePage(const std::string &caption);
    int PageIndexDefault() const { return m_model.PageIndexDefault(); }
    void setPageIndexDefault(int index) { m_model.setPageIndexDefault(index); }
    int IndexOfPage(const std::string &caption) const { return m_model.IndexOfPage(caption); }
    std::string GetPageCaption(int index) const { return m_model.GetPageCaption(index); }
    void SetPageCaption(int index, const std::string &caption);
    void SetPageVisible(int index, bool visible);
    void SetPageEnabled(int index, bool enabled);

    TTabOrientation TabOrientation() const { return m_model.TabOrientation(); }
    void setTabOrientation(TTabOrientation orientation);
    int TabsPerRow() const { return m_model.TabsPerRow(); }
    void setTabsPerRow(int count);
    int TabHeight() const { return m_model.TabHeight(); }
    void setTabHeight(int height);
    int RowIndent() const { return m_model.RowIndent(); }
    void setRowIndent(int indent);
    int CornerSize() const { return m_model.CornerSize(); }
    void setCornerSize(int size);
    int MaxTabWidth() const { return m_model.MaxTabWidth(); }
    void setMaxTabWidth(int width);
    bool AnchoredTabs() const { return m_model.AnchoredTabs(); }
    void setAnchoredTabs(bool anchored);
    bool SidewaysText() const { return m_model.SidewaysText(); }
    void setSidewaysText(bool sideways);
    int RowExtent() const { return m_model.RowExtent(); }

    TTextAlignment TextAlignment() const { return m_textAlignment; }
    void setTextAlignment(TTextAlignment alignment);
    TBitmapAlignment BitmapAlignment() const { return m_bitmapAlignment; }
    void setBitmapAlignment(TBitmapAlignment alignment);
    QFont TabFont() const { return m_tabFont; }
    void setTabFont(const QFont &font); // clears ParentTabFont
    bool ParentTabFont() const { return m_parentTabFont; }
    void setParentTabFont(bool follow);      // True takes the parent's font at once
    TColor Color() const { return m_color; } // the page and active-tab colour
    void setColor(TColor color);
    TColor SelectedColor() const { return m_selectedColor; }
    void setSelectedColor(TColor color);
    TColor UnselectedColor() const { return m_unselectedColor; }
    void setUnselectedColor(TColor color);
    bool UseUnselectedTabColor() const { return m_useUnselectedTabColor; }
    void setUseUnselectedTabColor(bool use);
    TColor UnselectedTabColor() const { return m_unselectedTabColor; }
    void setUnselectedTabColor(TColor color);

    void setOnPageChanging(TPageChangingEvent event);
    void setOnPageChanged(TNotifyEvent event) { m_onPageChanged = std::move(event); }
    void setOnTabClick(TNotifyEvent event) { m_onTabClick = std::move(event); }
    void setOnPaintBackground(TPaintBackgroundEvent event)
    {
        m_onPaintBackground = std::move(event);
    }

    // The active page's tab image (empty and ignored while no page is active).
    QPixmap Bitmap() const;
    void setBitmap(const QPixmap &bitmap);
    int NumGlyphs() const;
    void setNumGlyphs(int count);

    // The first layout; the first show does it too.
    void finishSetup();
    // Room for every visible caption's whole text in its tab (tabs of a fixed width aside).
    QSize minimumSizeHint() const override;
    // Whether the dotted focus rectangle is drawn around the active tab's caption.
    bool focusRectShown() const { return m_focusRect; }

protected:
    virtual void TabClick();
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class TPage;
    // NotebookListener
    void pageCreated(int id) override;
    void pageDestroyed(int id) override;
    void pageChanging(int oldId) override;
    void activePageChanged(int oldId, int newId) override;
    void tabsChanged() override;
    void enabledChanged(bool enabled) override;

    void placePages();
    void rebuildShortcuts();
    void acceleratorPressed(int c);
    void paintTab(QPainter &painter, int index, bool active);
    QColor resolve(TColor color) const;

    NotebookModel m_model;
    std::map<int, TPage *> m_pageWidgets;
    std::vector<QShortcut *> m_shortcuts;
    TTextAlignment m_textAlignment = TTextAlignment::taLeftMiddle;
    TBitmapAlignment m_bitmapAlignment = TBitmapAlignment::baRightMiddle;
    QFont m_tabFont;
    bool m_parentTabFont = true;
    TColor m_color = clBtnFace;
    TColor m_selectedColor = clBtnText;
    TColor m_unselectedColor = clBtnText;
    bool m_useUnselectedTabColor = false;
    TColor m_unselectedTabColor = clBtnFace;
    TNotifyEvent m_onPageChanged;
    TNotifyEvent m_onTabClick;
    TPaintBackgroundEvent m_onPaintBackground;
    bool m_focusRect = false;
};

} // namespace kit
