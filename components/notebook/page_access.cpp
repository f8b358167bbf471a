// The page list. Every change that is refused shows its warning and leaves the list as it was;
// after the first layout each accepted change refreshes the notebook's rows and selection.
#include "components/notebook/page_access.h"

#include "components/notebook/notebook_model.h"
#include "platform/ascii_text.h"
#include "platform/message_box.h"

#include <algorithm>

namespace kit {

namespace {

void warn(const std::string &text)
{
    messageBox(text, "Warning", MsgButtons::Ok, MsgIcon::Warning);
}

} // namespace

std::string TPageAccess::duplicateMessage(std::string_view caption)
{
    return "Tab with Caption '" + std::string(caption) +
           "' already exists. Tab Captions must be "
           "unique.";
}

int TPageAccess::Count() const { return m_notebook.pageCount(); }

std::string TPageAccess::Get(int index) const { return m_notebook.GetPageCaption(index); }

// Hidden pages are searched too, and because captions are unique without regard to case, the first
// match is the sole one.
int TPageAccess::IndexOf(std::string_view caption) const
{
    for (int i = 0; i < Count(); ++i)
        if (equalsNoCase(m_notebook.m_pages[i].caption, caption))
            return i;
    return -1;
}

std::vector<std::string> TPageAccess::captions() const
{
    std::vector<std::string> list;
    for (const NotebookPage &p : m_notebook.m_pages)
        list.push_back(p.caption);
    return list;
}

// exceptIndex leaves one page out of the comparison, so Put can rename "Setup" at index 2 to
// "SETUP" without the page clashing with itself. Insert passes -1, which matches no index and
// leaves nobody out.
bool TPageAccess::isDuplicate(std::string_view caption, int exceptIndex) const
{
    for (int i = 0; i < Count(); ++i)
        if (i != exceptIndex && equalsNoCase(m_notebook.m_pages[i].caption, caption))
            return true;
    return false;
}

int TPageAccess::Add(std::string_view caption) { return Insert(Count(), caption); }

int TPageAccess::Insert(int index, std::string_view caption)
{
    if (isDuplicate(caption, -1)) {
        warn(duplicateMessage(caption));
        return -1;
    }
    NotebookModel &nb = m_notebook;
    // Clamping has to come before createPage, which lengthens the list by one: with 3 pages an
    // index of 99 becomes 3 (append) and -5 becomes 0.
    index = std::clamp(index, 0, Count());
    // createPage leaves its entry at the end of the list. The copy taken here survives the
    // pop_back and goes in at the wanted index with the same id.
    NotebookPage page = nb.createPage(caption);
    nb.m_pages.pop_back();
    nb.m_pages.insert(nb.m_pages.begin() + index, page);
    // The index keeps naming the page it named, so the change of selection is a real one.
    if (nb.m_laidOut && index <= nb.m_pageIndex)
        ++nb.m_pageIndex;
    // The listener hears of the page before refresh selects it, so the widget already has a window
    // under this id when the page has to be shown.
    if (nb.m_listener)
        nb.m_listener->pageCreated(page.id);
    nb.refresh(index);
    return index;
}

bool TPageAccess::Put(int index, std::string_view caption)
{
    if (index < 0 || index >= Count())
        return false;
    if (isDuplicate(caption, index)) {
        warn(duplicateMessage(caption));
        return false;
    }
    m_notebook.m_pages[index].caption = std::string(caption);
    if (m_notebook.m_listener)
        m_notebook.m_listener->tabsChanged();
    return true;
}

bool TPageAccess::Delete(int index)
{
    if (index < 0 || index >= Count())
        return false;
    if (Count() == 1) {
        warn(lastTabMessage);
        return false;
    }
    NotebookModel &nb = m_notebook;
    // The caption is read before the erase because later indexes shift down. With A, B, C and C
    // active at 2, deleting A makes IndexOf return 1; deleting C itself gives -1, which max turns
    // into 0.
    const std::string active = nb.ActivePage();
    const int id = nb.m_pages[index].id;
    nb.m_pages.erase(nb.m_pages.begin() + index);
    // The active page stays active; page 0 follows a deleted active page.
    nb.m_pageIndex = std::max(0, IndexOf(active));
    if (nb.m_listener)
        nb.m_listener->pageDestroyed(id);
    nb.refresh(-1);
    return true;
}

bool TPageAccess::Clear()
{
    NotebookModel &nb = m_notebook;
    if (nb.m_laidOut) {
        warn(clearMessage);
        return false;
    }
    std::vector<NotebookPage> gone;
    // The list is emptied before the listener is told, so pageDestroyed finds no leftover entries
    // in the model.
    gone.swap(nb.m_pages);
    nb.m_pageIndex = 0;
    for (const NotebookPage &p : gone)
        if (nb.m_listener)
            nb.m_listener->pageDestroyed(p.id);
    nb.layout();
    return true;
}

void TPageAccess::Exchange(int i, int j)
{
    if (i == j || i < 0 || j < 0 || i >= Count() || j >= Count())
        return;
    NotebookModel &nb = m_notebook;
    std::swap(nb.m_pages[i], nb.m_pages[j]);
    const int active = nb.m_pageIndex;
    if (active != i && active != j) {
        nb.refresh(-1);
        return;
    }
    // The index stays; the page that moved into it is shown.
    nb.refresh(active == i ? j : i);
    // setPageIndex ignores the current index. After the first layout, the step above through the
    // other slot is what makes this count as a change of page.
    nb.setPageIndex(active);
}

// The target is the index in the finished list, since the page is taken out first: with A, B, C,
// D, Move(0, 2) gives B, C, A, D. The active page is found again by id because either step can
// shift its index.
void TPageAccess::Move(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= Count() || to >= Count())
        return;
    NotebookModel &nb = m_notebook;
    const int activeId = nb.activeId();
    NotebookPage page = nb.m_pages[from];
    nb.m_pages.erase(nb.m_pages.begin() + from);
    nb.m_pages.insert(nb.m_pages.begin() + to, page);
    nb.m_pageIndex = nb.indexOfId(activeId); // the active page stays active
    nb.refresh(nb.m_pageIndex);
}

void TPageAccess::Assign(const std::vector<std::string> &list)
{
    // Three pages and five captions give three renames and two additions. Five pages and three
    // captions give three renames and two deletions.
    const int shared = std::min<int>(Count(), static_cast<int>(list.size()));
    for (int i = 0; i < shared; ++i)
        Put(i, list[i]);
    for (std::size_t i = static_cast<std::size_t>(shared); i < list.size(); ++i)
        Add(list[i]);
    // Deleting from the end keeps the remaining indexes valid. The lower bound of 1 stops the loop
    // before Delete would refuse the last page, so an empty list leaves page 0 with its old
    // caption.
    while (Count() > std::max<int>(1, static_cast<int>(list.size())))
        Delete(Count() - 1);
}

} // namespace kit
