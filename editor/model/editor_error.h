// Error codes of the editor model and their messages.
// Every text operation of the paragraph list returns one of these codes (None when it worked);
// the editor control shows the message or raises it as EEditorError. The numbers are the ones
// users and the IDE know from the original editor.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace editor {

enum class EditError : std::uint16_t {
    None = 0,
    OutOfMemory = 263,       // no memory for a paragraph, its text or the undo data
    CopyTooLarge = 264,      // copying to the clipboard: region above 64K
    TooManyParagraphs = 265, // would exceed ParaLimit
    JoinTooLong = 266,       // joining two paragraphs would exceed a limit
    TextTooLarge = 267,      // CharCount would exceed ByteLimit
    ParagraphTooLong = 268,  // a paragraph would exceed ParaLengthLimit
};

// The message of a code; "Unknown Error condition" for a number outside the table,
// an empty text for None.
std::string_view editorErrorMessage(EditError code);

// The exception the editor control raises for a code from the model.
class EEditorError : public std::runtime_error {
public:
    explicit EEditorError(EditError code);
    EditError code() const { return m_code; }

private:
    EditError m_code;
};

// Throws EEditorError for every code but None.
void raiseEditorError(EditError code);

} // namespace editor
