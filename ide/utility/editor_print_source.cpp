/*
 * Presents an editor's paragraphs as printable lines, reading the text at each call instead of
 * keeping a copy. Line text and selection columns both use the list's tab size; they must keep
 * using the same one for the selection to fit the printed line.
 */
#include "ide/utility/editor_print_source.h"

#include "editor/model/editor_state.h"
#include "editor/model/text_columns.h"

namespace kovar {

// Only a reference to the editor is stored, so the editor must outlive this object.
EditorPrintSource::EditorPrintSource(const editor::TEditorState &editor, std::string title)
    : m_editor(editor), m_title(std::move(title))
{}

int EditorPrintSource::LineCount() const { return m_editor.List().ParaCount(); }

std::string EditorPrintSource::LineText(int line) const
{
    const editor::TParaNode *para = m_editor.List().GetPara(line);
    if (!para)
        return {};
    return editor::expandTabs(para->Text(), m_editor.List().TabSize());
}

std::optional<PrintSelection> EditorPrintSource::Selection() const
{
    if (!m_editor.HasSelection())
        return std::nullopt;
    const auto &list = m_editor.List();
    // Columns of the expanded lines, so the blanks of the print keep the selection's columns.
    auto column = [&](editor::TextPlace place) {
        const editor::TParaNode *para = list.GetPara(place.para);
        // A missing paragraph is measured as empty text, matching the empty line LineText gives
        // for it.
        const std::string_view text = para ? para->Text() : std::string_view();
        return editor::displayColumn(text, place.pos, list.TabSize());
    };
    const editor::TextPlace start = m_editor.SelStart();
    const editor::TextPlace end = m_editor.SelEnd();
    return PrintSelection{start.para, column(start), end.para, column(end)};
}

} // namespace kovar
