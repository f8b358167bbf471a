// Help as plain HTML pages: a help "file" is the contents page of a directory of pages, one
// page per topic ("<topic>.html", found without regard to case). The environment's own help
// and the set-up's syntax help are two such directories.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kovar {

inline constexpr std::string_view contentsTopic = "contents";

// The topic the syntax help is asked for on a word: "contents" for no word, a leading "$"
// becomes "_" ("$PROC" -> "_PROC").
std::string HelpTopicForWord(std::string_view word);

// The page of a topic beside the help file: "<topic>.html" in its directory, the help file
// itself for "contents" or a topic without a page. Empty when the help file does not exist.
std::string HelpPageFor(std::string_view helpFile, std::string_view topic);

// One help context of the environment's help: the page (topic) that tells about it and, for
// a control's context, the anchor on that page where its pop-up text stands.
struct HelpContextRow {
    int Context;
    std::string_view Topic;
    std::string_view Anchor; // empty: the whole page (a window's or a menu's context)
};

// Every help context, in increasing order of number.
std::span<const HelpContextRow> HelpContextRows();

// The row of a context; null when the context has none.
const HelpContextRow *FindHelpContext(int context);

// The topic of a help context (the menus' 5..12, the windows' and controls' numbers);
// "contents" when the context has no row.
std::string ContextTopic(int context);

// While an editor window is active only the menus' contexts 5..12 give help.
bool ContextHelpAllowed(bool editorWindowActive, int context);

// The pop-up text at an anchor of a page: the plain text from the anchor (<a name="...">) to
// the end of the paragraph or list item it opens, tags dropped, entities decoded, white space
// collapsed. Empty when the page has no such anchor.
std::string HelpPopupText(std::string_view html, std::string_view anchor);

} // namespace kovar
