// The settings files' sections, keys and defaults (see settings_files.h).
#include "ide/tools/settings_files.h"

#include "components/bars/bar_fields.h"
#include "ide/tools/tool_table.h"
#include "platform/ascii_text.h"
#include "platform/file_names.h"
#include "platform/kit_dirs.h"
#include "platform/number_text.h"
#include "platform/text_file.h"

namespace kovar {

namespace {

using kit::TIniEditor;

// The name is resolved to a full path first, so the answer concerns the file the view would really
// open. An unset name that resolves to an empty path counts as no file, not as an error.
bool fileOf(const TIniEditor &ini)
{
    const std::string path = ini.IniFilePath();
    return !path.empty() && kit::fileExists(path);
}

// Builds the keys of the numbered lists: "Path" and 0 give "Path0", "Lang" and 3 give "Lang3", and
// an empty prefix gives the bare number that [Conditionals] uses.
std::string numbered(std::string_view prefix, int n)
{
    return std::string(prefix) + kit::intToText(n);
}

// Lists of values under numbered keys: the non-empty values of prefix0..prefix(count-1) (or
// 1..count), in key order.
std::vector<std::string> readNumbered(const TIniEditor &ini, std::string_view section,
                                      std::string_view prefix, int first, int count)
{
    // Gaps are skipped but do not end the reading: with Path0=/a/ and Path2=/c/ the result is
    // {"/a/", "/c/"}. A value's position in the result is therefore not its key number, and
    // writing the list back closes the gaps.
    std::vector<std::string> values;
    for (int n = first; n < first + count; ++n) {
        std::string value = ini.ReadStr(section, numbered(prefix, n), "");
        if (!value.empty())
            values.push_back(std::move(value));
    }
    return values;
}

// Replaces a whole numbered section. Values beyond limit are dropped silently: twelve paths with
// limit 10 and first 0 are stored as Path0 to Path9. An empty value still uses up a number,
// although readNumbered later skips it.
void writeNumbered(TIniEditor &ini, std::string_view section, std::string_view prefix, int first,
                   const std::vector<std::string> &values, std::size_t limit)
{
    // The erase must come first. Writing two values over a section that held five would otherwise
    // leave the old third to fifth keys, and the next read would bring them back.
    ini.EraseSection(section);
    for (std::size_t i = 0; i < values.size() && i < limit; ++i)
        ini.WriteStr(section, numbered(prefix, first + static_cast<int>(i)), values[i]);
}

// --- [Diverse] of Kovar32.ini -----------------------------------------------------------

constexpr std::string_view diverse = "Diverse";

// One row ties a key on disk to a member of DiverseOptions and its default. ReadDiverse and
// WriteDiverse both loop over the table, so a new check box option takes one row here. Changing a
// Key string cuts the option off from the values in existing files.
struct BoolOption {
    std::string_view Key;
    bool DiverseOptions::*Field;
    bool Default;
};

// clang-format off
constexpr BoolOption boolOptions[] = {
    {"ShowHints", &DiverseOptions::ShowHints, true},
    {"ScrollCaret", &DiverseOptions::ScrollCaret, false},
    {"ShowCompile", &DiverseOptions::ShowCompile, true},
    {"ShowAssemble", &DiverseOptions::ShowAssemble, true},
    {"AutoSave", &DiverseOptions::AutoSave, true},
    {"saveWindow", &DiverseOptions::SaveWindow, false},
    {"AutoIndent", &DiverseOptions::AutoIndent, true},
    {"CreateBackup", &DiverseOptions::CreateBackup, true},
};
// clang-format on

struct IntOption {
    // Same scheme as BoolOption, but the member pointers lead into EditorLook. The two tables
    // share the section [Diverse], so a key must not occur in both.
    std::string_view Key;
    std::int32_t EditorLook::*Field;
    std::int32_t Default;
};

// clang-format off
constexpr IntOption intOptions[] = {
    {"Fontsize", &EditorLook::FontSize, 10},
    {"ErrLineColor", &EditorLook::ErrLineColor, 65535},
    {"TextColor", &EditorLook::TextColor, 0},
    {"TextBack", &EditorLook::TextBack, 16777215},
    {"HighLightCol", &EditorLook::HighLightCol, 16777215},
    {"HighLightBack", &EditorLook::HighLightBack, 8388608},
    {"ErrorColor", &EditorLook::ErrorColor, 255},
    {"CmtColor", &EditorLook::CmtColor, 8388608},
    {"StringColor", &EditorLook::StringColor, 16711680},
};
// clang-format on

constexpr std::string_view mainSections[] = {"Projects", "Controls", "Languages", "History",
                                             "Diverse"};

// The set-ups the kit ships for its own tools and their syntax languages: a new main settings
// file lists those that are present, so the first project can use them.
struct ShippedSetup {
    // Setup is the base name of a .Ctrl file, and Language the base name of a .lng file that keeps
    // its own extension: "Lumex.PAS" is looked up as "Lumex.PAS.lng".
    std::string_view Setup;
    std::string_view Language;
};
// clang-format off
constexpr ShippedSetup shippedSetups[] = {
    {"Lumex", "Lumex.PAS"},
    {"Dravik", "Dravik.ASM"},
};
// clang-format on

// --- set-up file ------------------------------------------------------------------------

constexpr std::string_view controlsSection = "Controls";
constexpr std::string_view waitsSection = "Waits";
constexpr std::string_view delimitersSection = "Delimiters";
constexpr std::string_view systemPaths = "System Paths";

// The comment delimiters have a table of their own because they are single characters, read and
// written with ReadChar and WriteChar, and default to noCommentDelim where the strings default to
// empty.
struct CommentKey {
    std::string_view Key;
    char SetupData::*Field;
};

// clang-format off
constexpr CommentKey commentKeys[] = {
    {"TComDel1L", &SetupData::TComDel1L},
    {"TComDel1R", &SetupData::TComDel1R},
    {"TComDel2L", &SetupData::TComDel2L},
    {"TComDel2R", &SetupData::TComDel2R},
};
// clang-format on

struct StringKey {
    // Unlike the option tables, each row names its section, since these strings are spread over
    // [Controls], [Diverse] and [Delimiters]. Read and Write both walk this table, which keeps the
    // two in step.
    std::string_view Section;
    std::string_view Key;
    std::string SetupData::*Field;
};

// clang-format off
constexpr StringKey setupStrings[] = {
    {controlsSection, "ErrorFile", &SetupData::ErrorFile},
    {controlsSection, "HelpFile", &SetupData::HelpFile},
    {controlsSection, "Template", &SetupData::Template},
    {controlsSection, "AppWiz", &SetupData::AppWiz},
    {diverse, "Language", &SetupData::Language},
    {diverse, "FileMasks", &SetupData::FileMasks},
    {delimitersSection, "TLeftDelim", &SetupData::TLeftDelim},
    {delimitersSection, "TRightDelim", &SetupData::TRightDelim},
    {delimitersSection, "NLeftDelim", &SetupData::NLeftDelim},
    {delimitersSection, "NRightDelim", &SetupData::NRightDelim},
};
// clang-format on

// --- project file -----------------------------------------------------------------------

constexpr std::string_view mainParams = "MainParams";
constexpr std::string_view filesSection = "Files";

} // namespace

// The bar is not escaped, so neither name may contain one: set-up "a|b" with project "c" gives
// "a|b|c", from which ProjectOfKey would return "b".
std::string ProjectKey(std::string_view setup, std::string_view project)
{
    return std::string(setup) + "|" + std::string(project);
}

// The inverse of ProjectKey for names without outer blanks. As the fields are trimmed, a key
// rebuilt from its two parts can differ from a hand-edited one with blanks around the bar, and it
// is the exact key that the lookups are given.
std::string SetupOfKey(std::string_view key) { return kit::FirstBarField(key); }

std::string ProjectOfKey(std::string_view key) { return kit::SecondBarField(key); }

// ---------------------------------------------------------------------------------------
// Kovar32.ini

void TMainSettings::SetFileName(std::string_view fullName)
{
    // The location mode goes with the name: the caller's name carries its own directory, whereas
    // SetSetupName below gives a bare name and leaves the directory to the kit.
    m_ini.SetFileName(fullName);
    m_ini.SetFileLocation(kit::TFileLocation::PathInFileName);
}

bool TMainSettings::Exists() const { return fileOf(m_ini); }

void TMainSettings::InitSections()
{
    // A view with no name has nowhere to write, and the new-file branch below writes directly, not
    // through the INI store that ignores such views.
    if (m_ini.FileName().empty())
        return;
    // This decides between two very different results: an existing file goes through InitSection
    // for the five main sections and gets no shipped set-ups, while only a missing file is
    // composed from the table.
    if (Exists()) {
        for (std::string_view section : mainSections)
            m_ini.InitSection(section);
        return;
    }
    // The INI store leaves no trace of an empty section, so the new file is written whole.
    std::vector<std::string> controls, languages;
    // Worked example: with Lumex.Ctrl, Dravik.Ctrl and Dravik.ASM.lng present but no
    // Lumex.PAS.lng, controls becomes "Lumex=", "Dravik=" and languages becomes
    // "Lang1=Dravik.ASM". Without its .Ctrl file a set-up is left out together with its language.
    for (const ShippedSetup &shipped : shippedSetups) {
        if (kit::findBesideProgram(std::string(shipped.Setup) + ".Ctrl").empty())
            continue;
        // The set-up name is the key and its value stays empty, which is the form SetupNames reads
        // back.
        controls.push_back(std::string(shipped.Setup) + "=");
        const std::string lng = std::string(shipped.Language) + ".lng";
        if (!kit::findBesideProgram(lng).empty())
            languages.push_back(numbered("Lang", static_cast<int>(languages.size()) + 1) + "=" +
                                std::string(shipped.Language));
    }
    // The lines follow the order of mainSections, each section closed by a blank line. Projects,
    // History and Diverse get only their headers, so the options read as their defaults until
    // WriteDiverse stores some.
    std::vector<std::string> lines;
    for (std::string_view section : mainSections) {
        lines.push_back("[" + std::string(section) + "]");
        if (section == "Controls")
            lines.insert(lines.end(), controls.begin(), controls.end());
        else if (section == "Languages")
            lines.insert(lines.end(), languages.begin(), languages.end());
        lines.emplace_back();
    }
    kit::writeTextFileAtomic(m_ini.IniFilePath(), lines);
}

void TMainSettings::ReadDiverse(DiverseOptions &options, EditorLook &look) const
{
    for (const BoolOption &option : boolOptions)
        options.*option.Field = m_ini.ReadBool(diverse, option.Key, option.Default);
    // One character: "C" hints at the caret, "M" at the mouse, anything else none.
    options.FuncHintsAtCaret = m_ini.ReadStr(diverse, "ShowFuncs", "C") == "C";
    // The same key is read twice with different defaults on purpose: if it is missing, the line
    // above sees "C" and turns the caret hint on, while this one sees "x" and leaves the mouse
    // hint off. At most one of the two flags can come out true.
    options.FuncHintsAtMouse = m_ini.ReadStr(diverse, "ShowFuncs", "x") == "M";
    options.PopupDelay = m_ini.ReadInt(diverse, "PopupDelay", 2000);
    for (const IntOption &option : intOptions)
        look.*option.Field = m_ini.ReadInt(diverse, option.Key, option.Default);
}

void TMainSettings::WriteDiverse(const DiverseOptions &options, const EditorLook &look)
{
    for (const BoolOption &option : boolOptions)
        m_ini.WriteBool(diverse, option.Key, options.*option.Field);
    // Two flags are folded into one letter, and the caret wins if both are set. Such a pair does
    // not survive a round trip: it is stored as "C" and read back with the mouse flag off.
    const char *funcs = options.FuncHintsAtCaret ? "C" : options.FuncHintsAtMouse ? "M" : "x";
    m_ini.WriteStr(diverse, "ShowFuncs", funcs);
    m_ini.WriteInt(diverse, "PopupDelay", options.PopupDelay);
    for (const IntOption &option : intOptions)
        m_ini.WriteInt(diverse, option.Key, look.*option.Field);
}

std::vector<std::string> TMainSettings::ProjectKeys() const
{
    std::vector<std::string> keys;
    m_ini.ReadSection("Projects", keys);
    return keys;
}

// An empty result means the project is not listed, or is listed without a file name; callers
// cannot tell the two apart.
std::string TMainSettings::ProjectFileName(std::string_view setup, std::string_view project) const
{
    return m_ini.ReadStr("Projects", ProjectKey(setup, project), "");
}

void TMainSettings::WriteProject(std::string_view setup, std::string_view project,
                                 std::string_view projectFileName)
{
    m_ini.WriteStr("Projects", ProjectKey(setup, project), projectFileName);
}

void TMainSettings::DeleteProject(std::string_view setup, std::string_view project)
{
    m_ini.EraseEntry("Projects", ProjectKey(setup, project));
}

std::vector<std::string> TMainSettings::SetupNames() const
{
    std::vector<std::string> names;
    m_ini.ReadSection("Controls", names);
    return names;
}

// The name is stored as a key, not as a value, so SetupNames finds it in the section's key list
// and DeleteSetup removes it by erasing that key.
void TMainSettings::AddSetup(std::string_view setup) { m_ini.InitEntry("Controls", setup); }

void TMainSettings::DeleteSetup(std::string_view setup) { m_ini.EraseEntry("Controls", setup); }

std::vector<std::string> TMainSettings::Languages() const
{
    std::vector<std::string> languages;
    m_ini.ReadValues("Languages", languages);
    return languages;
}

std::string TMainSettings::AddLanguage(std::string_view language)
{
    // A key with an empty value counts as free, and the lowest one is taken: with Lang1 and Lang3
    // in use the new language goes to Lang2. There is no check for duplicates, so adding the same
    // name twice fills two keys.
    for (int n = 1; n <= maxLanguages; ++n) {
        const std::string key = numbered("Lang", n);
        if (m_ini.ReadStr("Languages", key, "").empty()) {
            m_ini.WriteStr("Languages", key, language);
            return key;
        }
    }
    return {};
}

void TMainSettings::DeleteLanguage(std::string_view language)
{
    // The keys are collected before anything is erased, so the loop does not walk a section that
    // is changing under it. The comparison is exact, including case. The remaining languages keep
    // their numbers, and AddLanguage fills the gap later.
    std::vector<std::string> keys;
    m_ini.ReadSection("Languages", keys);
    for (const std::string &key : keys)
        if (m_ini.ReadStr("Languages", key, "") == language)
            m_ini.EraseEntry("Languages", key);
}

std::vector<std::string> TMainSettings::History() const
{
    std::vector<std::string> history;
    m_ini.ReadSection("History", history);
    return history;
}

void TMainSettings::WriteHistory(const std::vector<std::string> &history)
{
    // Entries are keys whose order in the section is the history's order. Erasing first lets an
    // entry that moved to the front be written there; entries past maxHistory, the oldest ones,
    // fall off.
    m_ini.EraseSection("History");
    for (std::size_t i = 0; i < history.size() && i < maxHistory; ++i)
        m_ini.InitEntry("History", history[i]);
}

// ---------------------------------------------------------------------------------------
// <set-up>.Ctrl

void TSetupFile::SetSetupName(std::string_view setupName)
{
    // An empty name has to stay empty. Turned into ".Ctrl" it would count as a real file name, and
    // the view would no longer be the one that reads defaults and writes nothing.
    m_ini.SetFileName(setupName.empty() ? std::string() : std::string(setupName) + ".Ctrl");
    m_ini.SetFileLocation(kit::TFileLocation::ApplicationPath);
}

void TSetupFile::SetFileName(std::string_view fullName)
{
    m_ini.SetFileName(fullName);
    m_ini.SetFileLocation(kit::TFileLocation::PathInFileName);
}

bool TSetupFile::Exists() const { return fileOf(m_ini); }

SetupData TSetupFile::Read() const
{
    SetupData data;
    for (int slot = 0; slot < toolSlots; ++slot) {
        const ToolSlotInfo &info = toolSlotTable[slot];
        data.Commands[slot] = m_ini.ReadStr(controlsSection, info.Key, "");
        // A slot without a WaitKey is always waited for, and the file is not even asked. For the
        // others a missing entry means wait, so only an explicit false lets a tool run on
        // unattended.
        data.Waits[slot] = info.WaitKey.empty() || m_ini.ReadBool(waitsSection, info.WaitKey, true);
    }
    for (const StringKey &key : setupStrings)
        data.*key.Field = m_ini.ReadStr(key.Section, key.Key, "");
    // A missing entry becomes noCommentDelim, not an empty value, because a char has no empty
    // state. ApplySetup passes that mark on unchanged.
    for (const CommentKey &key : commentKeys)
        data.*key.Field = m_ini.ReadChar(delimitersSection, key.Key, noCommentDelim);
    return data;
}

// The order is tools, strings, then comment delimiters, and ok guards each write. What was written
// before a failure is not taken back here, so false can mean a partly updated set-up.
bool TSetupFile::Write(const SetupData &data)
{
    // The first write that fails ends it: the others would fail the same way.
    bool ok = true;
    for (int slot = 0; ok && slot < toolSlots; ++slot) {
        const ToolSlotInfo &info = toolSlotTable[slot];
        ok = m_ini.WriteStr(controlsSection, info.Key, data.Commands[slot]);
        // Slots that are always waited for have no key to store, so a false in data.Waits for such
        // a slot is dropped here and reads back as true.
        if (ok && !info.WaitKey.empty())
            ok = m_ini.WriteBool(waitsSection, info.WaitKey, data.Waits[slot]);
    }
    for (const StringKey &key : setupStrings)
        ok = ok && m_ini.WriteStr(key.Section, key.Key, data.*key.Field);
    for (const CommentKey &key : commentKeys)
        ok = ok && m_ini.WriteChar(delimitersSection, key.Key, data.*key.Field);
    return ok;
}

std::vector<std::string> TSetupFile::ReadSystemPaths() const
{
    return readNumbered(m_ini, systemPaths, "Path", 0, maxSystemPaths);
}

void TSetupFile::WriteSystemPaths(const std::vector<std::string> &paths)
{
    writeNumbered(m_ini, systemPaths, "Path", 0, paths, maxSystemPaths);
}

// Copies only what SetupData holds. The set-up's [System Paths] are not part of it and have to be
// read separately through ReadSystemPaths.
void ApplySetup(const SetupData &data, ToolsState &state)
{
    for (int slot = 0; slot < toolSlots; ++slot) {
        state.Tools[slot].Command = data.Commands[slot];
        state.Tools[slot].Title = std::string(toolSlotTable[slot].Key);
        // The rule for slots without a WaitKey is repeated here because the data need not come
        // from TSetupFile::Read: a fresh SetupData has false in all its Waits.
        state.Tools[slot].Wait = data.Waits[slot] || toolSlotTable[slot].WaitKey.empty();
    }
    state.ErrorFileTemplate = data.ErrorFile;
    state.SyntaxHelpFile = data.HelpFile;
    state.TemplateCmd = data.Template;
    state.AppWizCmd = data.AppWiz;
    state.LanguageName = data.Language;
    state.FileMasks = data.FileMasks;
    state.TLeftDelim = data.TLeftDelim;
    state.TRightDelim = data.TRightDelim;
    state.NLeftDelim = data.NLeftDelim;
    state.NRightDelim = data.NRightDelim;
    // The state keeps these as strings, always of length one. "No delimiter" therefore arrives as
    // a string holding noCommentDelim and not as an empty string, so a test with empty() would not
    // detect it.
    state.TComDel1L = std::string(1, data.TComDel1L);
    state.TComDel1R = std::string(1, data.TComDel1R);
    state.TComDel2L = std::string(1, data.TComDel2L);
    state.TComDel2R = std::string(1, data.TComDel2R);
}

// ---------------------------------------------------------------------------------------
// <project>.kpro

void TProjectFile::SetFileName(std::string_view fullName)
{
    m_ini.SetFileName(fullName);
    m_ini.SetFileLocation(kit::TFileLocation::PathInFileName);
}

bool TProjectFile::Exists() const { return fileOf(m_ini); }

ProjectMainParams TProjectFile::ReadMainParams() const
{
    ProjectMainParams params;
    params.MainFile = m_ini.ReadStr(mainParams, "MainFile", "");
    params.Control = m_ini.ReadStr(mainParams, "Control", "");
    params.FirstAccess = m_ini.ReadReal(mainParams, "FirstAccess", 0);
    params.LastAccess = m_ini.ReadReal(mainParams, "LastAccess", 0);
    params.CurAccount = m_ini.ReadReal(mainParams, "CurAccount", 0);
    params.TotAccount = m_ini.ReadReal(mainParams, "TotAccount", 0);
    return params;
}

void TProjectFile::WriteMainParams(const ProjectMainParams &params)
{
    m_ini.WriteStr(mainParams, "MainFile", params.MainFile);
    m_ini.WriteStr(mainParams, "Control", params.Control);
    m_ini.WriteReal(mainParams, "FirstAccess", params.FirstAccess);
    // The three values that change with use are left to WriteLastAccess, so their keys are written
    // in one place and can also be updated alone, without touching the main file, the set-up or
    // the first access.
    WriteLastAccess(params.LastAccess, params.CurAccount, params.TotAccount);
}

void TProjectFile::WriteLastAccess(double lastAccess, double curAccount, double totAccount)
{
    m_ini.WriteReal(mainParams, "LastAccess", lastAccess);
    m_ini.WriteReal(mainParams, "CurAccount", curAccount);
    m_ini.WriteReal(mainParams, "TotAccount", totAccount);
}

WindowBounds TProjectFile::ReadAppBounds() const
{
    return {m_ini.ReadInt(filesSection, "AppLeft", 0), m_ini.ReadInt(filesSection, "AppTop", 0),
            m_ini.ReadInt(filesSection, "AppWidth", 800),
            m_ini.ReadInt(filesSection, "AppHeight", 600)};
}

void TProjectFile::WriteAppBounds(const WindowBounds &bounds)
{
    m_ini.WriteInt(filesSection, "AppLeft", bounds.Left);
    m_ini.WriteInt(filesSection, "AppTop", bounds.Top);
    m_ini.WriteInt(filesSection, "AppWidth", bounds.Width);
    m_ini.WriteInt(filesSection, "AppHeight", bounds.Height);
}

std::vector<ProjectWindow> TProjectFile::ReadWindows() const
{
    std::vector<ProjectWindow> windows;
    // The File key decides whether a window exists. Position keys left over from a closed window
    // are ignored, because WriteWindows removes only the File keys. Gaps stay visible in Number:
    // File1 and File4 give two windows numbered 1 and 4.
    for (int n = 1; n <= maxProjectWindows; ++n) {
        ProjectWindow window;
        window.Number = n;
        window.File = m_ini.ReadStr(filesSection, numbered("File", n), "");
        if (window.File.empty())
            continue;
        window.TopLine = m_ini.ReadInt(filesSection, numbered("TopLine", n), 1);
        window.Bounds.Left = m_ini.ReadInt(filesSection, numbered("Left", n), 0);
        window.Bounds.Top = m_ini.ReadInt(filesSection, numbered("Top", n), 0);
        window.Bounds.Width = m_ini.ReadInt(filesSection, numbered("Width", n), 400);
        // This key starts with a small letter, unlike its neighbours; WriteWindows uses the same
        // spelling, and the two must stay alike.
        window.Bounds.Height = m_ini.ReadInt(filesSection, numbered("height", n), 300);
        windows.push_back(std::move(window));
    }
    return windows;
}

void TProjectFile::WriteWindows(const std::vector<ProjectWindow> &windows)
{
    // A hand-edited file may hold a key twice; every copy goes, or the one behind would
    // reopen a window that was not open. Bounded, because an unwritable file erases nothing.
    constexpr std::string_view absent = "\x01";
    // All nine slots are cleared before any window is written, so a window closed since the last
    // save does not come back. The marker serves as the default for a missing key, so a File key
    // that is present but empty is still found and erased.
    for (int n = 1; n <= maxProjectWindows; ++n) {
        const std::string key = numbered("File", n);
        for (int copies = 0; copies < 64 && m_ini.ReadStr(filesSection, key, absent) != absent;
             ++copies)
            m_ini.EraseEntry(filesSection, key);
    }
    for (const ProjectWindow &window : windows) {
        // The slot comes from Number, not from the position in the vector. Windows outside 1..9
        // are left out because ReadWindows would never look at their keys, and of two windows with
        // the same number the later one wins.
        if (window.Number < 1 || window.Number > maxProjectWindows)
            continue;
        const int n = window.Number;
        m_ini.WriteStr(filesSection, numbered("File", n), window.File);
        m_ini.WriteInt(filesSection, numbered("TopLine", n), window.TopLine);
        m_ini.WriteInt(filesSection, numbered("Left", n), window.Bounds.Left);
        m_ini.WriteInt(filesSection, numbered("Top", n), window.Bounds.Top);
        m_ini.WriteInt(filesSection, numbered("Width", n), window.Bounds.Width);
        m_ini.WriteInt(filesSection, numbered("height", n), window.Bounds.Height);
    }
}

std::string TProjectFile::ReadActiveFile() const { return m_ini.ReadStr(filesSection, "File", ""); }

// The key "File" without a number is separate from File1..File9, so WriteWindows neither clears
// nor changes it, and the active file can be saved before or after the windows.
void TProjectFile::WriteActiveFile(std::string_view fileName)
{
    m_ini.WriteStr(filesSection, "File", fileName);
}

std::vector<std::string> TProjectFile::ReadSearchTexts() const
{
    return readNumbered(m_ini, "Search", "Search", 1, maxSearchTexts);
}

void TProjectFile::WriteSearchTexts(const std::vector<std::string> &texts)
{
    writeNumbered(m_ini, "Search", "Search", 1, texts, maxSearchTexts);
}

std::vector<std::string> TProjectFile::ReadSystemPaths() const
{
    return readNumbered(m_ini, systemPaths, "Path", 0, maxSystemPaths);
}

void TProjectFile::WriteSystemPaths(const std::vector<std::string> &paths)
{
    writeNumbered(m_ini, systemPaths, "Path", 0, paths, maxSystemPaths);
}

// Changes one entry and leaves the rest of the section alone. The number is not checked here, but
// ReadSystemPaths only looks at Path0 to Path9, so a path stored under 10 or higher would not be
// read back.
void TProjectFile::WriteSystemPath(int n, std::string_view path)
{
    m_ini.WriteStr(systemPaths, numbered("Path", n), path);
}

std::vector<std::string> TProjectFile::ReadConditionals() const
{
    std::vector<std::string> defines;
    m_ini.ReadValues("Conditionals", defines);
    return defines;
}

void TProjectFile::WriteConditionals(const std::vector<std::string> &defines)
{
    // The empty prefix makes the keys "0", "1" and so on. Passing the list's own size as the limit
    // means no cap, unlike the system paths and search texts; the reader takes the section's
    // values without a fixed range of keys, so a long list comes back whole.
    writeNumbered(m_ini, "Conditionals", "", 0, defines, defines.size());
}

std::vector<std::string> TProjectFile::ReadUnitPaths() const
{
    std::vector<std::string> paths;
    m_ini.ReadValues("Unit Paths", paths);
    return paths;
}

void TProjectFile::WriteUnitPaths(const std::vector<std::string> &paths)
{
    writeNumbered(m_ini, "Unit Paths", "Path", 0, paths, paths.size());
}

} // namespace kovar
