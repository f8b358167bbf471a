// Scopes the paragraph list's own operations run in (internal to the list's .cpp files).
#pragma once

#include "editor/model/para_list.h"

namespace editor {

// One public operation. The outermost one notes the marks before it (a new undo step keeps
// them), starts a fresh changed-line range, and at its end gives the undo step it wrote to
// the marks after it.
class TParaList::EditScope {
public:
    explicit EditScope(TParaList &list) : m_list(list), m_outer(list.m_scopeDepth++ == 0)
    {
        if (!m_outer)
            return;
        list.m_scopeMarks = list.m_marks;
        list.m_firstChanged = 0;
        list.m_lastChanged = 0;
        m_revision = list.m_undo.Revision();
    }
    ~EditScope()
    {
        if (--m_list.m_scopeDepth == 0 && m_outer && m_list.m_undo.Revision() != m_revision)
            m_list.m_undo.SetMarksAfter(m_list.m_marks);
    }
    EditScope(const EditScope &) = delete;
    EditScope &operator=(const EditScope &) = delete;

private:
    TParaList &m_list;
    bool m_outer;
    std::uint64_t m_revision = 0;
};

// Inside a compound operation: marks and views are adjusted once, at its end.
class TParaList::MarksOff {
public:
    explicit MarksOff(TParaList &list) : m_list(list), m_was(list.m_adjustMarks)
    {
        list.m_adjustMarks = false;
    }
    ~MarksOff() { m_list.m_adjustMarks = m_was; }
    MarksOff(const MarksOff &) = delete;
    MarksOff &operator=(const MarksOff &) = delete;

private:
    TParaList &m_list;
    bool m_was;
};

} // namespace editor
