// The print routine's line source over an editor's text: one printed line per paragraph (the
// print routine wraps by itself), tabs expanded at the text's tab size, and the selection
// turned from paragraph positions into columns of the expanded lines.
#pragma once

#include <string>

#include "ide/utility/print_layout.h"

namespace editor {
class TEditorState;
}

namespace kovar {

class EditorPrintSource : public PrintSource {
public:
    // The title is what the dialog and the header show (the caller shortens the file name).
    EditorPrintSource(const editor::TEditorState &editor, std::string title);
    std::string Title() const override { return m_title; }
    int LineCount() const override;
    std::string LineText(int line) const override;
    std::optional<PrintSelection> Selection() const override;

private:
    const editor::TEditorState &m_editor;
    std::string m_title;
};

} // namespace kovar
