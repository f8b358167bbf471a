/*
 * Builds one message from the changes recorded while a file was loaded. LoadNotice adds an item
 * for each kind of change that occurred, with helpers for the list of line numbers and the line
 * end's name.
 */
#include "ide/app/load_notice.h"

#include "platform/file_names.h"

namespace kovar {
namespace {

constexpr std::size_t listedLines = 5; // line numbers named before "..."

std::string lineEndName(const std::string &lineEnd)
{
    if (lineEnd == "\n")
        return "LF";
    if (lineEnd == "\r")
        return "CR";
    // Any other value, an empty one included, is named CR LF.
    return "CR LF";
}

std::string lineList(const std::vector<int> &lines)
{
    std::string text;
    // Five numbers are listed in full; with six, the text is "3, 9, 12, 15, 20, ...".
    for (std::size_t i = 0; i < lines.size() && i < listedLines; ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
    if (lines.size() > listedLines)
        text += ", ...";
    return text;
}

} // namespace

std::string LoadNotice(const std::string &fileName, const editor::LoadChanges &changes,
                       const std::string &lineEnd, int paraLengthLimit)
{
    // This test comes first because the heading and the closing sentence are added whatever the
    // items below find.
    if (!changes.Any())
        return {};
    std::string text = "File " + kit::extractFileName(fileName) + " was changed on loading:";
    if (!changes.SplitLines.empty())
        text += "\r- " + std::string(changes.SplitLines.size() == 1 ? "line " : "lines ") +
                lineList(changes.SplitLines) + " split: longer than " +
                std::to_string(paraLengthLimit) + " characters";
    if (changes.TrimmedLines > 0)
        text += "\r- trailing blanks removed from " + std::to_string(changes.TrimmedLines) +
                (changes.TrimmedLines == 1 ? " line" : " lines");
    if (changes.MixedLineEnds)
        text += "\r- mixed line ends: every line ends with " + lineEndName(lineEnd);
    return text + "\rSaving writes it this way.";
}

} // namespace kovar
