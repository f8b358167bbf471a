// The function-hint list: lines "name=hint text" loaded with a project; the bubble shows the
// hint of the word at the caret (or under the mouse) in files of the loaded language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kovar {

// The hint text of name (compared without regard to ASCII case; the first matching line wins),
// empty when the list has none.
std::string FuncHintFor(const std::vector<std::string> &hints, std::string_view name);

// The language name's extension ("Lumex.PAS" -> ".PAS"), upper case.
std::string LanguageExtension(std::string_view languageName);

// True when a file's extension is the language's (both compared in upper case); a language
// without an extension matches no file.
bool HintAppliesToFile(std::string_view fileName, std::string_view languageName);

// The function-hint bubble's font size for the editors' font size: within 9..11.
int BubbleFontSize(int editorFontSize);

} // namespace kovar
