// Tool commands and their placeholders.
// A command is a program name, blanks and parameters. It is split into words at blanks; a
// double quote starts or ends a part in which blanks belong to the word (the quotes are
// dropped), so a name holding blanks can be given as one word. The placeholders are expanded
// inside each parameter word, so a file name with blanks, ";" or "$" stays one argument and is
// never seen by a shell. Nothing is lower-cased and nothing is cut.
//
// Placeholders (case as written):
//   %Proj  the project file: project directory, project name, ".kpro" (commands only)
//   %Wp    the active editor file's directory without its trailing "/" ("/" stays "/")
//   %Wb    the active editor file's name without directory and last extension
//   %We    the active editor file's extension without the "."
//   %Mp    the project directory with its trailing "/"; a "/" or "\" right after the
//          placeholder is dropped, so "%Mp/x" and "%Mp\x" give one separator
//   %Mb    the main file's name without directory and last extension
//   %Me    the main file's extension without the "."
// Every occurrence is replaced in one scan from the left; a replacement's own text is never
// scanned again. Without an active editor the three "W" values are empty.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kovar {

struct ToolsState;
class ToolsHost;

struct PlaceholderValues {
    std::string Proj, Wp, Wb, We, Mp, Mb, Me;
};

// The values for an active editor file (empty: none), the project directory (trailing "/"),
// the project file and the main file.
PlaceholderValues MakePlaceholderValues(std::string_view activeFile, std::string_view projectDir,
                                        std::string_view projectFile, std::string_view mainFile);
// The same from the tools' state and the active editor.
PlaceholderValues MakePlaceholderValues(const ToolsState &state, ToolsHost &host);

// Expands the placeholders in text; "%Proj" only when withProj.
std::string ExpandPlaceholders(std::string_view text, const PlaceholderValues &values,
                               bool withProj);

// The words of a command (see above). An unclosed quote runs to the end; "" is an empty word.
std::vector<std::string> SplitCommandWords(std::string_view command);

// A command ready to start: the program word and the parameter words, expanded.
struct ToolCommand {
    std::string Program;
    std::vector<std::string> Parameters;
};

// The program is the first word; the other words are the parameters with their placeholders
// expanded. A command that holds no blank has no parameters.
ToolCommand ExtendString(std::string_view command, const PlaceholderValues &values);

// The error-file template with every placeholder but "%Proj" expanded.
std::string ExtendFName(std::string_view templ, const PlaceholderValues &values);

} // namespace kovar
