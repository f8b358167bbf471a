// TSysAdminModel: the set-up and syntax-language administration without widgets.
// A set-up ("control") is a tool chain: ten tool commands, the language, the error file,
// help file, template and wizard (the 15 rows of the "Controls" page), the wait flags, the
// file masks and the error and comment delimiters, stored in "<name>.Ctrl" beside the
// program. A syntax language is a keyword dictionary "<name>.lng" whose lines give each
// keyword a colour and a style; the main settings file lists at most nine as Lang1..Lang9.
// The dialog (qt/sys_admin.h) mirrors these fields and calls the handlers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kovar {

struct ProjectsState;
class MessageHost;

inline constexpr int controlRows = 15;
inline constexpr int languageRow = 10, errorFileRow = 11, helpFileRow = 12, templateRow = 13,
                     appWizRow = 14;
inline constexpr int setupNameMin = 3, setupNameMax = 16;
inline constexpr int languageSlots = 9;

// The button captions of the 15 rows.
inline constexpr const char *controlRowCaptions[controlRows] = {
    "1 Make",     "2 Compiler",  "3 Linker",   "4 PostProc",  "5 Simulator",
    "6 Debug",    "7 Asm",       "8 DisAsm",   "9 Librarian", "10 Prom",
    "  Language", "  ErrorFile", "  HelpFile", "  Template",  "  AppWiz"};

// The five wait boxes, in the order PostPwait, SimWait, DebugWait, DisAsmWait, RomSimWait,
// and the key each one is stored under.
inline constexpr int waitBoxes = 5;
inline constexpr const char *waitKeys[waitBoxes] = {"PostProcW", "SimulatorW", "DebugW", "DisAsmW",
                                                    "RomSimW"};

// The error file and its delimiters ("Error Definitions").
struct ErrorDefinition {
    std::string ErrFName, NLeftDelim, NRightDelim, TLeftDelim, TRightDelim;
};

// The language row's values ("Define Syntax and File Masks").
struct SyntaxDefinition {
    std::string Language, FileMasks;
    std::string TComDel1L, TComDel1R, TComDel2L, TComDel2R; // one character each
};

// One keyword of the loaded language.
struct SyntaxEntry {
    std::string Keyword;
    std::int32_t Value = 0; // colour in bits 0-23, bit 24 italic, 25 bold, 28 case-sensitive
};

class TSysAdminModel {
public:
    TSysAdminModel(const ProjectsState &projects, MessageHost &messages);

    // --- page "Controls" ---
    std::vector<std::string> CtrlSelectItems; // sorted set-up names
    std::string CtrlSelectText;
    std::string LoadedSetup; // the set-up the rows belong to
    std::array<std::string, controlRows> Rows;
    bool ControlBoxEnabled = false;
    bool ControlEditEnabled = false;
    std::string ControlEditText;
    int EditRow = -1;
    std::array<bool, waitBoxes> Waits{true, true, true, true, true};
    std::string FileMasks, TLeftDelim, TRightDelim, NLeftDelim, NRightDelim;
    std::string TComDel1R, TComDel2R, TComDel1L, TComDel2L;
    bool ControlChanged = false;

    // --- page "Syntax" ---
    std::vector<std::string> LangSelectItems; // sorted language names
    std::string LangSelectText;
    std::string LangFile;
    std::vector<SyntaxEntry> Syntax; // sorted by keyword, without regard to case
    bool LanguageChanged = false;

    // Start-up: the set-up names ([Controls] keys) and languages ([Languages] values).
    void FillLists();
    void FormShow();
    // Offers to save a changed language and set-up; false when one could not be written
    // (the dialog then stays open, so the edits are not lost).
    bool FormClose();

    // Set-ups.
    // Shows the set-up named in the selector; edits of the one shown are saved or dropped
    // first, as the user answers (a save that fails keeps them and loads nothing).
    void CtrlLoadBtnClick();
    // Writes the loaded set-up when it changed (asking first when ask). A file that cannot
    // be written gives "Cannot write <file>", keeps the edits as changed and returns false.
    bool SaveControl(bool ask);
    // A set-up chosen in the selector: shown at once, as by "Load".
    void CtrlSelectChange(const std::string &text);
    bool CtrlSaveBtnClick() { return SaveControl(false); }
    // The exit of the new name's edit: refused when too short or used; cut to 16 characters.
    // Returns the name as kept (also shown in the edit), empty when refused.
    std::string CtrlNameEditExit(const std::string &name);
    void CtrlDelBtnClick();
    void ControlBoxClear();
    void UnloadSetup(); // no set-up shown: rows, waits and delimiters empty, nothing changed
    // A row chosen: rows 0..9 and 14 go to the edit; the others open a dialog (the caller).
    void ControlBoxClick(int row);
    void CtrlStoreBtnClick(const std::string &text);
    SyntaxDefinition SyntaxRow() const;
    void SetSyntaxRow(const SyntaxDefinition &definition); // after the mask dialog's OK
    ErrorDefinition ErrorRow() const;
    void SetErrorRow(const ErrorDefinition &definition); // after "Error Definitions" OK
    void SetRowFile(int row, const std::string &file);   // a picker's file: the row's text
    void PostPwaitClick(int box, bool checked);
    // The directory a row's picker starts in: that of the row's program (text up to a blank).
    std::string RowDirectory(int row) const;

    // Languages.
    // The exit of the new language's edits: name of 3 or more characters, extension of 2 or
    // more; takes the first free Lang key. Returns the language added, empty when refused.
    std::string LngNameEditExit(const std::string &name, const std::string &extension);
    void LngLoadBtnClick();
    void LngDelBtnClick();
    int FindKeyword(const std::string &keyword) const; // -1 when not listed
    // Stores (or replaces) a keyword; returns its index, -1 when the keyword is empty.
    int SyntStoreBtnClick(const std::string &keyword, std::uint32_t color, bool italic, bool bold,
                          bool caseSensitive);
    void SyntDelBtnClick(int index);
    bool SyntSaveBtnClick(); // false when the dictionary could not be written
    bool SaveLanguage();     // asks first; false when the answer Yes could not be written

private:
    void message(const std::string &text); // an information box
    bool ask(const std::string &text);     // Yes or No
    const ProjectsState &m_projects;
    MessageHost &m_messages;
};

} // namespace kovar
