// Message table of the editor's error codes.
#include "editor/model/editor_error.h"

#include <array>
#include <string>

namespace editor {

namespace {

// The text is a view of a string literal, so returned messages stay valid for the whole run.
struct ErrorText {
    EditError code;
    std::string_view text;
};

constexpr std::array errorTexts = {
    ErrorText{EditError::OutOfMemory, "insufficient memory for requested operation"},
    ErrorText{EditError::CopyTooLarge, "Region is too large to copy to clipboard (> 64K)"},
    ErrorText{EditError::TooManyParagraphs,
              "Current operation will exceed the maximum number of allowed paragraphs"},
    ErrorText{EditError::JoinTooLong,
              "Cannot join paragraphs. New paragraph size exceeds maximum paragraph size"},
    ErrorText{EditError::TextTooLarge,
              "Current operation will exceed the maximum editor text size"},
    ErrorText{EditError::ParagraphTooLong,
              "Current operation will exceed the maximum paragraph size"},
};

} // namespace

std::string_view editorErrorMessage(EditError code)
{
    // None has no row in the table; without this test it would be reported as an unknown error.
    if (code == EditError::None)
        return {};
    for (const ErrorText &entry : errorTexts) {
        if (entry.code == code)
            return entry.text;
    }
    return "Unknown Error condition";
}

// The view is copied into a string because runtime_error takes no string_view. The code is kept
// beside it, so a handler can tell errors apart without comparing texts.
EEditorError::EEditorError(EditError code)
    : std::runtime_error(std::string(editorErrorMessage(code))), m_code(code)
{}

// Returns normally for None, so a caller can pass on an operation's result without testing it
// first.
void raiseEditorError(EditError code)
{
    if (code != EditError::None)
        throw EEditorError(code);
}

} // namespace editor
