// What the line painter draws for one display line, as data: runs of displayed columns with
// their colour and style. Columns inside comment and string spans take the span's colour;
// the rest is split into words at the word delimiters, and each keyword of the dictionary
// takes its colour and style. A widget draws the runs cell by cell; nothing here paints.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/model/para_node.h"

namespace editor {

class TDictionary;

// The 33 characters that separate words (letters, digits, '_', '$' and '%' belong to words).
bool IsWordDelimiter(char c);

struct PaintRun {
    int column = 0; // first displayed column, 0-based
    std::string text;
    std::uint32_t color = 0;
    TextStyle style = TextStyle::Plain;
    friend bool operator==(const PaintRun &, const PaintRun &) = default;
};

struct SyntaxPaintInput {
    const TParaNode *para = nullptr;
    int lineIndex = 0;   // display line within the paragraph
    int hScroll = 0;     // display columns scrolled out at the left
    int visibleCols = 0; // displayed columns
    int tabSize = 8;
    bool errorLine = false;                  // spans are not applied, keyword colours neither
    std::uint32_t textColor = 0;             // TextColor, or the grey of a disabled editor
    std::uint32_t errorColor = 0;            // text colour of an error line
    const TDictionary *dictionary = nullptr; // null: no keywords
    std::string_view fileExtension;
};

// The displayed characters of the line: tab-expanded, after the horizontal scroll, at most
// visibleCols of them.
std::string DisplayedText(const SyntaxPaintInput &input);

// Runs for the displayed columns from..to-1 (clipped to the displayed characters), in order,
// adjacent runs of the same colour and style merged. A word cut by the left or right window
// edge is drawn plain: its visible part could be another keyword.
std::vector<PaintRun> PaintSyntax(const SyntaxPaintInput &input, int from, int to);

} // namespace editor
