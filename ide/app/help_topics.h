// Help as plain HTML pages: a help "file" is the contents page of a directory of pages, one
// page per topic ("<topic>.html", found without regard to case). The environment's own help
// and the set-up's syntax help are two such directories.
#pragma once

#include <string>
#include <string_view>

namespace kovar {

inline constexpr std::string_view kContentsTopic = "contents";

// The topic the syntax help is asked for on a word: "contents" for no word, a leading "$"
// becomes "_" ("$PROC" -> "_PROC").
std::string HelpTopicForWord(std::string_view word);

// The page of a topic beside the help file: "<topic>.html" in its directory, the help file
// itself for "contents" or a topic without a page. Empty when the help file does not exist.
std::string HelpPageFor(std::string_view helpFile, std::string_view topic);

// The topic of a help context (the menus' 5..12, the dialogs' numbers); "contents" when the
// context has no page of its own.
std::string ContextTopic(int context);

// While an editor window is active only the menus' contexts 5..12 give help.
bool ContextHelpAllowed(bool editorWindowActive, int context);

} // namespace kovar
