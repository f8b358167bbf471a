// The environment's three kinds of settings files, each a typed view over TIniEditor with its
// sections, keys and defaults in one place:
//   TMainSettings  Kovar32.ini in the kit directory: projects, set-ups, languages, history and
//                  the options of [Diverse];
//   TSetupFile     <set-up>.Ctrl in the kit directory: tool commands, waits, error file,
//                  delimiters, system paths;
//   TProjectFile   <project>.kpro in the project's directory: main file, account, editor
//                  windows, search texts, paths and conditional defines.
// A missing file, section or key reads as its default. A view whose file name is empty reads
// defaults and writes nothing (no stray file appears for a project that is not loaded).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "components/ini/ini_editor.h"
#include "ide/shared/editor_windows.h"
#include "ide/tools/tools_state.h"

namespace kovar {

inline constexpr int maxHistory = 10;
inline constexpr int maxLanguages = 9;
inline constexpr int maxSystemPaths = 10;      // Path0..Path9
inline constexpr int maxProjectWindows = 9;    // File1..File9
inline constexpr int maxSearchTexts = 9;       // Search1..Search9
inline constexpr char noCommentDelim = '\x14'; // "no delimiter" in the comment pairs

// "set-up|project", the key of a project in [Projects] and [History].
std::string ProjectKey(std::string_view setup, std::string_view project);
// The first and second bar field of such a key, both trimmed.
std::string SetupOfKey(std::string_view key);
std::string ProjectOfKey(std::string_view key);

// ---------------------------------------------------------------------------------------
// Kovar32.ini

class TMainSettings {
public:
    TMainSettings() = default;
    explicit TMainSettings(std::string_view fullName) { SetFileName(fullName); }
    void SetFileName(std::string_view fullName);
    const std::string &FileName() const { return m_ini.FileName(); }
    kit::TIniEditor &Ini() { return m_ini; }
    bool Exists() const;
    // The five sections Projects, Controls, Languages, History, Diverse. A new file lists
    // the set-ups the kit ships (and their languages) that are present; an existing file has
    // the five sections emptied.
    void InitSections();

    // [Diverse]: the check boxes' options and the editor windows' font size and colours.
    void ReadDiverse(DiverseOptions &options, EditorLook &look) const;
    void WriteDiverse(const DiverseOptions &options, const EditorLook &look);

    // [Projects]: "set-up|project" = full name of the project file.
    std::vector<std::string> ProjectKeys() const;
    std::string ProjectFileName(std::string_view setup, std::string_view project) const;
    void WriteProject(std::string_view setup, std::string_view project,
                      std::string_view projectFileName);
    void DeleteProject(std::string_view setup, std::string_view project);

    // [Controls]: the key names are the set-up names.
    std::vector<std::string> SetupNames() const;
    void AddSetup(std::string_view setup);
    void DeleteSetup(std::string_view setup);

    // [Languages]: Lang1..Lang9, each a language name with its extension.
    std::vector<std::string> Languages() const; // the values, in key order
    // Writes the name under the first free key and returns that key; empty when all nine
    // keys hold a language.
    std::string AddLanguage(std::string_view language);
    void DeleteLanguage(std::string_view language); // every key holding it

    // [History]: "set-up|project" keys, most recent first.
    std::vector<std::string> History() const;
    // Erases the section and writes the first ten entries.
    void WriteHistory(const std::vector<std::string> &history);

private:
    kit::TIniEditor m_ini;
};

// ---------------------------------------------------------------------------------------
// <set-up>.Ctrl

struct SetupData {
    std::array<std::string, toolSlots> Commands; // [Controls] Make .. RomSim
    std::array<bool, toolSlots> Waits{};         // true for the always-waited slots
    std::string ErrorFile, HelpFile, Template, AppWiz;
    std::string Language, FileMasks; // [Diverse]
    std::string TLeftDelim, TRightDelim, NLeftDelim, NRightDelim;
    char TComDel1L = noCommentDelim, TComDel1R = noCommentDelim;
    char TComDel2L = noCommentDelim, TComDel2R = noCommentDelim;
};

class TSetupFile {
public:
    TSetupFile() = default;
    // The set-up file of that name in the kit directory (read there, else from the shipped
    // data; written to the kit directory).
    explicit TSetupFile(std::string_view setupName) { SetSetupName(setupName); }
    void SetSetupName(std::string_view setupName);
    // A set-up file given by its full name (tests, other directories).
    void SetFileName(std::string_view fullName);
    const std::string &FileName() const { return m_ini.FileName(); }
    kit::TIniEditor &Ini() { return m_ini; }
    bool Exists() const;

    SetupData Read() const;
    // Writes every section but [System Paths]; false when the file could not be written.
    bool Write(const SetupData &data);

    // [System Paths]: the non-empty values of Path0..Path9 in key order.
    std::vector<std::string> ReadSystemPaths() const;
    // Erases the section and writes the paths as Path0, Path1, ... (at most ten).
    void WriteSystemPaths(const std::vector<std::string> &paths);

private:
    kit::TIniEditor m_ini;
};

// Puts a set-up into the tools' state: the tool table (commands, titles, waits), the
// error-file template, help file, template, application wizard, language, file masks,
// delimiters and comment delimiters.
void ApplySetup(const SetupData &data, ToolsState &state);

// ---------------------------------------------------------------------------------------
// <project>.kpro

struct ProjectMainParams {
    std::string MainFile;
    std::string Control; // the project's set-up
    double FirstAccess = 0, LastAccess = 0, CurAccount = 0, TotAccount = 0;
};

struct ProjectWindow {
    int Number = 0; // 1..9
    std::string File;
    int TopLine = 1;
    WindowBounds Bounds{0, 0, 400, 300};
};

class TProjectFile {
public:
    TProjectFile() = default;
    explicit TProjectFile(std::string_view fullName) { SetFileName(fullName); }
    void SetFileName(std::string_view fullName);
    const std::string &FileName() const { return m_ini.FileName(); }
    kit::TIniEditor &Ini() { return m_ini; }
    bool Exists() const;

    ProjectMainParams ReadMainParams() const;
    void WriteMainParams(const ProjectMainParams &params);
    void WriteLastAccess(double lastAccess, double curAccount, double totAccount);

    WindowBounds ReadAppBounds() const; // default 0, 0, 800, 600
    void WriteAppBounds(const WindowBounds &bounds);
    // The windows 1..9 whose File key is not empty, in number order.
    std::vector<ProjectWindow> ReadWindows() const;
    // Deletes File1..File9, then writes each window under its Number (TopLine and bounds
    // are overwritten, never deleted first).
    void WriteWindows(const std::vector<ProjectWindow> &windows);
    std::string ReadActiveFile() const; // [Files] File
    void WriteActiveFile(std::string_view fileName);

    std::vector<std::string> ReadSearchTexts() const;             // non-empty values of Search1..9
    void WriteSearchTexts(const std::vector<std::string> &texts); // section erased first

    std::vector<std::string> ReadSystemPaths() const; // non-empty values of Path0..Path9
    void WriteSystemPaths(const std::vector<std::string> &paths);
    void WriteSystemPath(int n, std::string_view path); // one key (the copy at loading)

    // [Conditionals] "0", "1", ...: every value in key order, whatever the keys.
    std::vector<std::string> ReadConditionals() const;
    void WriteConditionals(const std::vector<std::string> &defines); // section erased first
    // [Unit Paths] Path0, Path1, ...: every value in key order.
    std::vector<std::string> ReadUnitPaths() const;
    void WriteUnitPaths(const std::vector<std::string> &paths); // section erased first

private:
    kit::TIniEditor m_ini;
};

} // namespace kovar
