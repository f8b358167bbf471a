// What the find, find-next and replace commands do with the search dialog's texts and flags
// in one view, asking before each replacement when the user wants to be asked. No widget here:
// the "Replace ?" question is a callback, so the commands are tested without a window; the
// IDE's search commands run these.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "editor/model/editor_state.h"

namespace editor {

enum class ReplaceAnswer { Yes, No, Cancel };

struct ReplaceOutcome {
    bool Found = false; // some occurrence was found (else the caller says "not found")
    int Replaced = 0;   // replacements made
};

// Searches with the flags (the replace bits ignored); the match is selected. False when the
// text is not found.
bool RunFind(TEditorState &pane, std::string_view text, std::uint8_t flags);

// The flags for find-next: the dialog's flags without replace, replace all and from-start.
std::uint8_t FindNextFlags(std::uint8_t flags);

// Replaces with the flags (bit 16 is set here). An empty replacement replaces and finds
// nothing.
//
// Without prompt: one replacement of the next occurrence (it is found and selected first), or
// every occurrence with bit 32.
//
// With prompt: each occurrence is selected and ask() decides: Yes replaces it (and, unless
// bit 32, stops with the next occurrence selected), No skips it (and, unless bit 32, stops),
// Cancel stops. An occurrence that is already selected is asked about, never replaced unasked;
// from the caret it is the first question. Limited to the selection (bit 128 with a
// selection), every occurrence inside it is asked about and none outside; the selection, grown
// or shrunk by the replacements, is selected again at the end.
ReplaceOutcome RunReplace(TEditorState &pane, std::string_view text, std::string_view replacement,
                          std::uint8_t flags, bool prompt,
                          const std::function<ReplaceAnswer()> &ask);

} // namespace editor
