// Where a window or control keeps its help: the dynamic property helpContextProperty holds
// its help context (an int; the IDE help's page or pop-up text of that number), and a window
// without a number names its page with helpTopicProperty (a string). F1 in a window asks for
// the window's help; a click on a control that carries a context of its own, or "What's This"
// (Shift+F1, then a click), asks for that control's pop-up text.
#pragma once

namespace kovar {

inline constexpr const char *helpContextProperty = "helpContext";
inline constexpr const char *helpTopicProperty = "helpTopic";

// The editor windows' help context.
inline constexpr int editorWindowHelpContext = 1;

} // namespace kovar
