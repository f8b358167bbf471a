/*
 * Finds the icon names for a tool-bar button by comparing the given name with the rows of a table
 * fixed at compile time.
 */
#include "ide/app/tool_bar_glyphs.h"

#include <array>

namespace kovar {
namespace {

// clang-format off
constexpr std::array<ToolBarGlyph, 30> glyphTable = {{
    {"OpenBtn", "document-open", "open"},
    {"SaveBtn", "document-save", "save"},
    {"ProjBtn", "", "project"},
    {"WizzBtn", "tools-wizard", "wizard"},
    {"PrintBtn", "document-print", "print"},
    {"CutBtn", "edit-cut", "cut"},
    {"CopyBtn", "edit-copy", "copy"},
    {"PasteBtn", "edit-paste", "paste"},
    {"FindBtn", "edit-find", "find"},
    {"ReplaceBtn", "edit-find-replace", "replace"},
    {"UndoBtn", "edit-undo", "undo"},
    {"TileHorBtn", "view-split-top-bottom", "tile-horizontal"},
    {"TileVertBtn", "view-split-left-right", "tile-vertical"},
    {"CascadeBtn", "", "cascade"},
    {"SplitBtn", "", "split"},
    {"CalcBtn", "accessories-calculator", "calculator"},
    {"InfoBtn", "document-properties", "information"},
    {"CharTabBtn", "accessories-character-map", "character-table"},
    {"MakeBtn", "", "make"},
    {"CompBtn", "", "compile"},
    {"LinkBtn", "", "link"},
    {"GoBtn", "", "go"},
    {"DebugBtn", "", "debug"},
    {"SimBtn", "", "simulate"},
    {"AsmBtn", "", "assemble"},
    {"RomSimBtn", "", "rom-simulator"},
    {"ToolBtn", "", "tool"},
    {"LibBtn", "", "librarian"},
    {"DisAsmBtn", "", "disassemble"},
    {"ExitBtn", "application-exit", "exit"},
}};
// clang-format on

} // namespace

// The result points into the constant table, so it stays valid for the whole run and the caller
// must not free it.
const ToolBarGlyph *GlyphOf(std::string_view button)
{
    // The match is exact and case-sensitive, and the first one wins, so a second row with the same
    // button name would never be reached.
    for (const ToolBarGlyph &glyph : glyphTable)
        if (glyph.Button == button)
            return &glyph;
    // An empty name ends here too, as no row has an empty Button.
    return nullptr;
}

} // namespace kovar
