// Display columns, tab expansion and the break rule of word wrap.
#include "editor/model/text_columns.h"

#include <algorithm>

namespace editor {

namespace {

// Keeps nextTabStop from dividing by zero; with size 1 a tab is one column wide.
int safeTabSize(int tabSize) { return tabSize < 1 ? 1 : tabSize; }

bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// How many characters from start fit into wrapColumn columns; at least one.
int lineCapacity(std::string_view text, int start, int wrapColumn, int tabSize)
{
    int column = 1;
    int count = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const int after = text[i] == '\t' ? nextTabStop(column, tabSize) : column + 1;
        // column is the next free column, so after - 1 is the last one this character fills. With
        // wrap column and tab size 8, "ab\tc" gives 3: the tab ends exactly at column 8, c would
        // need 9.
        if (after - 1 > wrapColumn)
            break;
        column = after;
        ++count;
    }
    // A tab wider than the whole line still counts as one character, so wrapParagraph moves
    // forward with each line.
    return std::max(count, 1);
}

} // namespace

int nextTabStop(int column, int tabSize)
{
    const int size = safeTabSize(tabSize);
    // The stop is strictly behind column: with size 8, columns 1 to 8 give 9, and 9 gives 17.
    return ((column - 1) / size + 1) * size + 1;
}

int displayColumn(std::string_view line, int pos, int tabSize)
{
    int column = 1;
    // pos counts from 1 and may lie behind the text, where each missing character takes one
    // column: in "a\tb" with tab size 8, pos 3 gives 9 and pos 6 gives 12.
    for (int i = 0; i < pos - 1; ++i) {
        if (static_cast<std::size_t>(i) < line.size() && line[i] == '\t')
            column = nextTabStop(column, tabSize);
        else
            ++column;
    }
    return column;
}

int positionOfColumn(std::string_view line, int column, int tabSize)
{
    int current = 1;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const int after = line[i] == '\t' ? nextTabStop(current, tabSize) : current + 1;
        if (column < after)
            return static_cast<int>(i) + 1;
        current = after;
    }
    return static_cast<int>(line.size()) + 1 + std::max(0, column - current);
}

std::string expandTabs(std::string_view line, int tabSize)
{
    std::string out;
    out.reserve(line.size());
    for (char c : line) {
        if (c == '\t') {
            const int column = static_cast<int>(out.size()) + 1;
            out.append(static_cast<std::size_t>(nextTabStop(column, tabSize) - column), ' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

int trailingBlanks(std::string_view text)
{
    int count = 0;
    while (static_cast<std::size_t>(count) < text.size() &&
           isBlankOrTab(text[text.size() - 1 - count]))
        ++count;
    return count;
}

int nextLineStart(std::string_view text, int start, int wrapColumn, int tabSize)
{
    if (wrapColumn < 1)
        return -1;
    const int length = static_cast<int>(text.size());
    const int fit = lineCapacity(text, start, wrapColumn, tabSize);
    if (fit >= length - start)
        return -1;
    // text[start + fit] exists: look at it and back to the line's first character.
    int next = start + fit;
    // The search begins at the first character that does not fit, so with wrap column 3 "abc def"
    // keeps "abc" whole and breaks at 4. Blanks stay on the line they follow, even beyond the wrap
    // column. Without a blank or hyphen, the line is cut at start + fit.
    for (int i = start + fit; i >= start; --i) {
        if (text[i] == '-') {
            next = i + 1;
            break;
        }
        if (isBlankOrTab(text[i])) {
            next = i;
            while (next < length && isBlankOrTab(text[next]))
                ++next;
            break;
        }
    }
    // Trailing blanks that reach the end of the text do not open an empty line.
    return next < length ? next : -1;
}

std::vector<int> wrapParagraph(std::string_view text, int wrapColumn, int tabSize)
{
    // Empty text still gives one line; "abc def ghi" at wrap column 4 gives 0, 4, 8.
    std::vector<int> starts{0};
    for (int start = nextLineStart(text, 0, wrapColumn, tabSize); start >= 0;
         start = nextLineStart(text, start, wrapColumn, tabSize))
        starts.push_back(start);
    return starts;
}

} // namespace editor
