// Command words and placeholder expansion (see placeholders.h).
#include "ide/tools/placeholders.h"

#include <array>

#include "editor/model/text_file_editor.h"
#include "ide/tools/tools_host.h"
#include "ide/tools/tools_state.h"
#include "platform/ascii_text.h"
#include "platform/file_names.h"

namespace kovar {

namespace {

// Builds the program name and argument list of a tool command, and the error-file name, from
// templates. MakePlaceholderValues first gathers the values from the active file and the project;
// ExtendString then splits the command and expands its parameters, while ExtendFName expands a
// template as one text. Both go through ExpandPlaceholders, which keeps no state between calls. A
// value that is not known stays an empty string, so its placeholder vanishes from the text.
std::string withoutDot(std::string_view ext)
{
    return ext.empty() ? std::string() : std::string(ext.substr(1));
}

std::string baseName(std::string_view name)
{
    return kit::extractFileName(kit::changeFileExt(name, ""));
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

PlaceholderValues MakePlaceholderValues(std::string_view activeFile, std::string_view projectDir,
                                        std::string_view projectFile, std::string_view mainFile)
{
    PlaceholderValues values;
    if (!activeFile.empty()) {
        values.Wp = kit::extractFileDir(activeFile);
        values.Wb = baseName(activeFile);
        values.We = withoutDot(kit::extractFileExt(activeFile));
    }
    values.Mp = std::string(projectDir);
    // An empty directory stays empty; with a "/" added, "%Mp" would name the root.
    if (!values.Mp.empty() && !kit::isPathSeparator(values.Mp.back()))
        values.Mp += '/';
    if (!mainFile.empty()) {
        values.Mb = baseName(mainFile);
        values.Me = withoutDot(kit::extractFileExt(mainFile));
    }
    // The project file: its full name when one is known, else directory + name + ".kpro".
    if (!projectFile.empty()) {
        std::string name(projectFile);
        if (!kit::equalsNoCase(kit::extractFileExt(name), ".kpro"))
            name += ".kpro";
        // Needs Mp with its separator already in place. With the directory "/w", "demo" gives
        // "/w/demo.kpro" and "demo.v2" gives "/w/demo.v2.kpro"; "/x/demo.KPRO" has its own path
        // and stays as it is.
        values.Proj = kit::extractFilePath(name).empty() ? values.Mp + name : name;
    }
    return values;
}

PlaceholderValues MakePlaceholderValues(const ToolsState &state, ToolsHost &host)
{
    // Stays empty when there is no editor or the active one is no file editor, which leaves the
    // three "W" values empty.
    std::string active;
    if (host.HaveEditor())
        if (const editor::TTextFileEditor *editor = host.ActiveFileEditor())
            active = editor->FileName();
    return MakePlaceholderValues(active, state.ProjectDir, state.ProjectFile, state.MainFile);
}

std::string ExpandPlaceholders(std::string_view text, const PlaceholderValues &values,
                               bool withProj)
{
    struct Placeholder {
        std::string_view Name;
        const std::string *Value;
    };
    // "%Proj" before the two-letter names so that it is never read as something shorter.
    // clang-format off
    const std::array<Placeholder, 7> table{{
        {"%Proj", withProj ? &values.Proj : nullptr},
        {"%Wp", &values.Wp},
        {"%Wb", &values.Wb},
        {"%We", &values.We},
        {"%Mp", &values.Mp},
        {"%Mb", &values.Mb},
        {"%Me", &values.Me},
    }};
    // clang-format on
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        if (text[i] == '%') {
            for (const Placeholder &p : table) {
                // A null Value switches "%Proj" off, so it stays in the text as written. Near the
                // end of the text substr returns a shorter piece, which cannot equal the name.
                if (!p.Value || text.substr(i, p.Name.size()) != p.Name)
                    continue;
                out += *p.Value;
                i += p.Name.size();
                // The directory already ends with a separator: a separator typed after it
                // is not doubled (and without a project it does not lead to the root).
                if (p.Name == "%Mp" && i < text.size() && kit::isPathSeparator(text[i]))
                    ++i;
                replaced = true;
                break;
            }
        }
        // A "%" that starts no known name is copied like any other character, so "50%" comes out
        // unchanged. Every pass moves i forward, either here or past a name.
        if (!replaced)
            out += text[i++];
    }
    return out;
}

std::vector<std::string> SplitCommandWords(std::string_view command)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (true) {
        while (i < command.size() && isBlank(command[i]))
            ++i;
        if (i >= command.size())
            break;
        std::string word;
        bool quoted = false;
        // The first character is never a blank here, so each pass takes at least one. A quote only
        // switches the state and does not end the word: a"b c"d becomes the single word ab cd.
        while (i < command.size() && (quoted || !isBlank(command[i]))) {
            if (command[i] == '"')
                quoted = !quoted;
            else
                word += command[i];
            ++i;
        }
        words.push_back(std::move(word));
    }
    return words;
}

// The program word is taken as written, without expansion; only the words after it go through
// ExpandPlaceholders. With Wb "main", "cc -o %Wb" gives the program "cc" and the parameters "-o"
// and "main". A parameter whose placeholder has no value remains as an empty argument. A command
// that is empty or all blanks gives an empty Program, which the caller can test for.
ToolCommand ExtendString(std::string_view command, const PlaceholderValues &values)
{
    ToolCommand result;
    std::vector<std::string> words = SplitCommandWords(command);
    if (words.empty())
        return result;
    result.Program = std::move(words.front());
    for (std::size_t i = 1; i < words.size(); ++i)
        result.Parameters.push_back(ExpandPlaceholders(words[i], values, true));
    return result;
}

std::string ExtendFName(std::string_view templ, const PlaceholderValues &values)
{
    return ExpandPlaceholders(templ, values, false);
}

} // namespace kovar
