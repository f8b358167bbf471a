// The lists of the system-options and project-options dialogs without their widgets: the
// set-up's system paths, the project's conditional defines and unit paths, the Add and Delete
// rules of their combo boxes, the folder choice, and the main-file picker's mask.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ide/tools/settings_files.h"

namespace kovar {

// Index of the item equal to text without regard to case, -1 when there is none.
int FindListItem(const std::vector<std::string> &items, std::string_view text);

// A combo box's list and its edit text.
struct ComboList {
    std::vector<std::string> Items;
    std::string Text;

    // Add: a non-empty text that is not listed yet (in any case) is added at the end.
    void AddClick();
    // Delete: the item equal to the text goes (when there is one), and the text is emptied.
    void DeleteClick();
};

// System paths: the set-up file's [System Paths], written back into the set-up file and the
// project file.
class TSystemPathsModel {
public:
    ComboList Paths;

    // The non-empty values of Path0..Path9; the text is the first of them.
    void Load(const TSetupFile &setup);
    // Erases [System Paths] of both files and writes the items as Path0, Path1, ... A file
    // without a name is left alone (no project loaded: only the set-up is written).
    void Save(TSetupFile &setup, TProjectFile &project) const;
};

// Project options: conditional defines and unit paths of the project file.
class TProjectOptionsModel {
public:
    ComboList Defines;
    ComboList UnitPaths;

    // Every value of [Conditionals] and [Unit Paths] in key order; each text is its list's
    // first item, and an empty first item is dropped (leaving the text empty).
    void Load(const TProjectFile &project);
    // The define text goes to the top of its list (moved when listed, inserted even when
    // empty); then both sections are erased and written from the lists. A unit path only
    // typed, not added, is not written.
    void Save(TProjectFile &project);
};

// The folder a folder button chose, as the box takes it: "/" appended when missing; a folder
// that does not exist is created with its parents when askCreate ("Create new directory?")
// answers yes; the full path of the existing folder with its trailing "/", else empty.
std::string ChosenFolder(std::string path, const std::function<bool()> &askCreate);

// The main-file picker's mask: "*" and the extension of the name, "*.*" when it has none.
std::string MainFileMask(std::string_view mainFile);
// What the picker hands back: the new main file when one is typed, else the chosen one.
std::string MainFileChoice(std::string_view newMainFile, std::string_view mainFile);

} // namespace kovar
