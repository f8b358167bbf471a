// The search menu's commands on one editor pane, without any window: find, find next,
// replace (with or without asking at each place), the two TAB replacements and the input
// rules of "Go to line" and "Tab Size". Questions and the not-found notes go to the caller's
// MessageHost, so tests script the answers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ide/shared/message_host.h"

namespace editor {
class TEditorState;
}

namespace kovar {

// The search dialog's fields after OK.
struct SearchRequest {
    std::string text;
    std::string replacement;
    std::uint8_t flags = 0;
    bool promptReplace = false;
};

// "Search string '<text>' not found" as an information box.
void ShowSearchNotFound(MessageHost &messages, std::string_view text);

// Find with the dialog's text and flags (taken into searchFlags); false when not found (after
// the note).
bool FindCommand(MessageHost &messages, editor::TEditorState &pane, const SearchRequest &request,
                 std::uint8_t &searchFlags);

// Find again from the caret: replace, replace all and from-the-start are dropped first.
bool FindNextCommand(MessageHost &messages, editor::TEditorState &pane, std::string_view text,
                     std::uint8_t &searchFlags);

// Replace as the dialog asks: without prompt once (or everywhere with replace all); with
// prompt, "Replace ?" at each place found (Yes, No, Cancel). showPlace runs before each
// question, with the place found selected, so the window can show it.
void ReplaceCommand(MessageHost &messages, editor::TEditorState &pane, const SearchRequest &request,
                    std::uint8_t &searchFlags, const std::function<void()> &showPlace = {});

// Every TAB becomes one blank; "no TABs found" when there is none.
void ReplaceTabsBySpaces(MessageHost &messages, editor::TEditorState &pane);

// Every TAB becomes the blanks of the smart tab action. switchToSmartTabs is called once, at
// the first TAB found, and must leave the pane with smart tabs (the loop stops after as many
// rounds as the text has characters, so a pane left with real tabs cannot loop for ever).
void ReplaceTabsBySoftTabs(MessageHost &messages, editor::TEditorState &pane,
                           std::uint8_t &searchFlags,
                           const std::function<void()> &switchToSmartTabs);

// "Go to line" input: a whole number, clamped to 1..lineCount; none for any other text.
std::optional<int> ParseLineNumber(std::string_view text, int lineCount);

// "Tab Size" input: a whole number 1..64; none for any other text (a tab size of 0 or less
// has no tab stops).
std::optional<int> ParseTabSize(std::string_view text);

} // namespace kovar
