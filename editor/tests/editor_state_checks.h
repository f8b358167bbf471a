// Helpers for editor-state tests: texts written with the caret as '|' and the other end of
// a selection as '^', paragraphs separated by '\n'.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/editor_state.h"
#include "editor/tests/para_list_checks.h"

namespace editor::test {

inline void setMarked(TEditorState &state, const std::string &marked)
{
    std::vector<std::string> paras{""};
    TextPlace caret, anchor;
    bool hasAnchor = false;
    for (char c : marked) {
        const TextPlace here{static_cast<int>(paras.size()),
                             static_cast<int>(paras.back().size()) + 1};
        if (c == '\n')
            paras.emplace_back();
        else if (c == '|')
            caret = here;
        else if (c == '^') {
            anchor = here;
            hasAnchor = true;
        } else
            paras.back() += c;
    }
    auto list = std::make_shared<TParaList>(state.List().Settings());
    load(*list, paras);
    state.ReplaceList(list);
    if (hasAnchor) {
        state.SetCaret(anchor.para, anchor.pos);
        state.SetCaret(caret.para, caret.pos, true);
    } else {
        state.SetCaret(caret.para, caret.pos);
    }
}

inline std::string marked(const TEditorState &state)
{
    std::string text;
    const TParaList &list = state.List();
    const TextPlace caret = state.Caret();
    const bool selection = state.HasSelection();
    const TextPlace anchor = state.SelStart() == caret ? state.SelEnd() : state.SelStart();
    for (int p = 1; p <= list.ParaCount(); ++p) {
        const std::string chars(list.GetPara(p)->Text());
        for (int pos = 1; pos <= static_cast<int>(chars.size()) + 1; ++pos) {
            if (selection && anchor == TextPlace{p, pos})
                text += '^';
            if (caret == TextPlace{p, pos})
                text += '|';
            if (pos <= static_cast<int>(chars.size()))
                text += chars[pos - 1];
        }
        if (caret.para == p && caret.pos > static_cast<int>(chars.size()) + 1)
            text += "|>"; // beyond the end
        if (p < list.ParaCount())
            text += '\n';
    }
    return text;
}

// The client area of the mouse tests: 10 rows of 16 pixels, 80 columns of 8 pixels from
// x = 15; mouseX and mouseY are points inside a column's and a line's cell.
inline void setMouseArea(TEditorState &state)
{
    state.SetVisibleSize(10, 80);
    state.ClientHeight = 165;
}
inline int mouseX(int column) { return 15 + (column - 1) * 8; }
inline int mouseY(int line) { return (line - 1) * 16 + 3; }

} // namespace editor::test
