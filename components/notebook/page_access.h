// TPageAccess: the notebook's page list as a list of captions, through which pages are added,
// renamed, moved and deleted. Captions are unique without regard to case ("Setup" and "SETUP"
// are the same caption); a duplicate, deleting the last page or clearing a laid-out notebook
// is refused with a warning box and changes nothing. Nothing throws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit {

class NotebookModel;

class TPageAccess {
public:
    static constexpr const char *lastTabMessage =
        "Cannot delete last remaining Tab.  Notebooks must have at least one Tab.";
    static constexpr const char *clearMessage =
        "Cannot clear all Notebook pages.  Notebooks with no pages are not allowed.";
    // "Tab with Caption '<caption>' already exists. Tab Captions must be unique."
    static std::string duplicateMessage(std::string_view caption);

    explicit TPageAccess(NotebookModel &notebook) : m_notebook(notebook) {}

    int Count() const;                           // hidden pages included
    std::string Get(int index) const;            // empty for an index out of range
    int IndexOf(std::string_view caption) const; // case ignored; -1 when none
    std::vector<std::string> captions() const;

    // Appends a page and selects it; its index, or -1 for a duplicate caption.
    int Add(std::string_view caption);
    // Puts a new page at index (clamped to 0..Count) and selects it; the index or -1.
    int Insert(int index, std::string_view caption);
    // Renames the page at index (to its own caption is allowed); false when refused.
    bool Put(int index, std::string_view caption);
    // Deletes the page at index; the active page stays active (page 0 when it was deleted).
    bool Delete(int index);
    // Before the first layout deletes every page; afterwards refused with a warning.
    bool Clear();
    // Swaps two pages; the active index stays and shows the page that moved into it.
    void Exchange(int i, int j);
    // Moves a page; the active page stays active.
    void Move(int from, int to);
    // Makes the captions those of the list: pages are renamed in place, added or deleted at the
    // end (at least one stays). A duplicate in the list is refused as by Put and Add.
    void Assign(const std::vector<std::string> &captions);

private:
    bool isDuplicate(std::string_view caption, int exceptIndex) const;
    NotebookModel &m_notebook;
};

} // namespace kit
