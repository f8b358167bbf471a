// The assembler's entries in the project report, and the simulator project files.
#include "assembler/asm_driver.h"

#include "assembler/asm_version.h"
#include "components/ini/ini_editor.h"
#include "platform/file_names.h"
#include "platform/ini_file.h"

#include <array>
#include <string_view>
#include <utility>

namespace dravik {

namespace {

// An INI file beside the source, written through the assembler's form of the INI editor. Each
// file is written in one batch (kit::IniFileBatch): one rewrite for all its entries.
kit::TIniEditor iniBesideSource(const std::string &name)
{
    // The location mode says that the directory is part of the name, so callers pass a name built
    // from an expanded source path.
    kit::TIniEditor ini;
    ini.SetAssemblerForm(true);
    ini.SetFileLocation(kit::TFileLocation::PathInFileName);
    ini.SetFileName(name);
    return ini;
}

// The match ignores letter case, so an existing "PROG.PRJ" counts for "prog.prj" and is not
// treated as missing and filled with defaults.
bool exists(const std::string &name) { return !kit::findFileCaseInsensitive(name).empty(); }

// AsmShortPathName: the full path; short 8.3 forms do not exist here.
std::string asmShortPathName(const std::string &name)
{
    const std::string full = kit::expandFileName(name);
    // An empty answer means there is no short form; the full path then stands in, so the entry is
    // not left blank.
    const std::string shortName = kit::shortPathName(full);
    return shortName.empty() ? full : shortName;
}

using Entry = std::pair<std::string_view, std::string_view>;

// Erasing the section first drops keys that are not in the table. The entries parameter is generic
// because the tables are arrays of different lengths.
void writeSection(kit::TIniEditor &ini, std::string_view section, const auto &entries)
{
    ini.EraseSection(section);
    for (const Entry &entry : entries)
        ini.WriteStr(section, entry.first, entry.second);
}

// These tables are the starting contents of a new .prj and are used only when none exists.
constexpr std::array<Entry, 2> prjProject = {{{"Version", "200"}, {"Format", "2"}}};
constexpr std::array<Entry, 1> prjCpu = {{{"Watchdog", "1"}}};
// clang-format off
constexpr std::array<Entry, 8> prjWindows = {{
    {"WinNmb", "5"},
    {"ToolBar", "1"},
    {"StatusBar", "1"},
    {"WinPos:1", "Source 0,1,-1,-1,-4,-23,0,0,498,315"},
    {"WinPos:2", "Stack 0,1,-1,-1,-1,-1,498,211,688,315"},
    {"WinPos:3", "Watch 0,1,-1,-1,-1,-1,498,0,800,212"},
    {"WinPos:4", "Data 0,1,-1,-1,-1,-1,319,317,799,486"},
    {"WinPos:5", "Registers 0,1,-1,-1,-1,-1,-1,317,318,515"},
}};
// clang-format on
constexpr std::array<Entry, 1> prjWatchs = {{{"WatchNmb", "0"}}};

} // namespace

// Sets single keys without erasing their sections, so other entries in the report stay. The file
// takes the source's name with the extension .Rept.
void writeReportEntries(const AssemblyRun &run, bool errorFree)
{
    kit::TIniEditor report =
        iniBesideSource(kit::expandFileName(kit::changeFileExt(run.options.sourceName, ".Rept")));
    kit::IniFileBatch batch(report.IniFilePath());
    report.WriteInt("Status", "Errors", run.errorCount);
    // hexNextAddress is set at the very end of pass 3. A run with errors does not get that far and
    // would report 0, so the location counter reached so far is given instead.
    report.WriteInt("ROM", "CodeEnd", errorFree ? run.hexNextAddress : run.locationCounter);
    report.WriteStr("Status", "Assembler", "Rev " + std::string(asmProductVersion));
}

// The .prj is created if missing and updated on each call, while the .pjt and .cfg are written
// only when they don't exist, so later changes to those two survive.
void WriteProjectFiles(AssemblyRun &run)
{
    // The expanded path is stored back into the run before any name is derived from it. The
    // reference below sees the new value, and so does later code using the options.
    run.options.sourceName = kit::expandFileName(run.options.sourceName);
    const std::string &source = run.options.sourceName;
    const std::string sourceEntry = asmShortPathName(kit::changeFileExt(source, ".cod"));

    const std::string prjName = kit::changeFileExt(source, ".prj");
    kit::TIniEditor prj = iniBesideSource(prjName);
    kit::IniFileBatch prjBatch(prj.IniFilePath());
    if (!exists(prjName)) {
        writeSection(prj, "Project", prjProject);
        writeSection(prj, "CPU", prjCpu);
        writeSection(prj, "Windows", prjWindows);
        writeSection(prj, "Watchs", prjWatchs);
    }
    // These three entries follow the current run even in an existing .prj; its other entries, such
    // as window positions, are left alone. A DeviceName of "16C84" gives "PIC16C84".
    prj.WriteStr("Project", "Source", sourceEntry);
    prj.WriteStr("CPU", "Device", "PIC" + run.device.DeviceName);
    prj.WriteStr("CPU", "Frequency", run.clockFrequency);

    // Directory and extension are both removed: "/work/prog.asm" gives "prog", and the source
    // entry below becomes "prog.pas".
    const std::string target = kit::changeFileExt(kit::extractFileName(source), "");
    const std::string pjtName = kit::changeFileExt(source, ".pjt");
    if (!exists(pjtName)) {
        kit::TIniEditor pjt = iniBesideSource(pjtName);
        kit::IniFileBatch pjtBatch(pjt.IniFilePath());
        pjt.EraseSection("Project");
        pjt.WriteStr("Project", "Path", kit::extractFilePath(asmShortPathName(pjtName)));
        pjt.WriteStr("Project", "Target", target);
        pjt.EraseSection("Source");
        pjt.WriteStr("Source", "0", target + ".pas");
    }

    const std::string cfgName = kit::changeFileExt(source, ".cfg");
    if (!exists(cfgName)) {
        kit::TIniEditor cfg = iniBesideSource(cfgName);
        kit::IniFileBatch cfgBatch(cfg.IniFilePath());
        cfg.EraseSection("Windows");
        cfg.WriteStr("Windows", "2", "0010 0 230 475 455 9 4");
        cfg.WriteStr("Windows", "1", "0040 0 271 475 487 9 4");
        cfg.WriteStr("Windows", "0", "0020 475 0 800 333 9 0");
        // The only window entry that depends on the source: it holds the full path of the .pas
        // file.
        cfg.WriteStr("Windows", "3",
                     "0000 " + kit::expandFileName(kit::changeFileExt(source, ".pas")) +
                         " 0 0 475 231 9 0");
    }
}

} // namespace dravik
