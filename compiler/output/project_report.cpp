// The compiler's keys of the project report, written in the order the readers expect them.
#include "compiler/output/project_report.h"

#include "components/ini/ini_editor.h"
#include "platform/file_names.h"
#include "platform/ini_file.h"

namespace lumex {

std::string ReportFileName(const std::string &sourceName)
{
    return kit::expandFileName(kit::changeFileExt(sourceName, ".Rept"));
}

bool WriteReport(const std::string &reportName, const ReportValues &v)
{
    kit::TIniEditor ini;
    ini.SetFileLocation(kit::TFileLocation::PathInFileName);
    ini.SetFileName(reportName);
    // One rewrite of the report for all its keys, not one per key.
    kit::IniFileBatch batch(ini.IniFilePath());
    bool ok = true;
    auto put = [&ini, &ok](const char *section, const char *key, int32_t value) {
        ok = ini.WriteInt(section, key, value) && ok;
    };

    for (const char *section : {"CPU", "RAM", "ROM", "STACK", "Status"})
        ini.InitSection(section);

    ok = ini.WriteStr("CPU", "CPUname", v.CpuName) && ok;
    put("CPU", "Clock", v.ProcClock);
    put("ROM", "RomStart", v.RomStart);
    put("ROM", "RomEnd", v.RomEnd);
    put("ROM", "ProgStart", v.RomStart);
    put("ROM", "ProgEnd", 0);
    put("RAM", "DataStart", v.DataStart);
    put("RAM", "DataEnd", v.DataEnd);
    // StackStart + StackSize + 1 once the memory map is written; before it, the cells above
    // StackTop are the system cells declared so far (none before the first one).
    put("RAM", "SysStart", v.StackTop + 1);
    put("RAM", "SysEnd", v.DataEnd);
    put("RAM", "UsrStart", v.UserAreaStart);
    put("RAM", "UsrEnd", v.DataNextFree - 1);
    put("STACK", "StackStart", v.StackStart);
    put("STACK", "StackEnd", v.StackStart + v.StackSize);
    put("STACK", "FrameEnd", 0);

    if (v.HasIData) {
        put("RAM", "iDataStart", v.IDataStart);
        put("RAM", "iDataEnd", v.IDataEnd);
        put("RAM", "iUsrStart", v.IDataStart);
        put("RAM", "iUsrEnd", v.IDataNextFree - 1);
    }
    if (v.HasEeprom) {
        ini.InitSection("EEPROM");
        put("EEPROM", "EEpromStart", v.EepromStart);
        put("EEPROM", "EEpromEnd", v.EepromEnd);
        put("EEPROM", "UsrEEpromStart", v.EepromStart);
        put("EEPROM", "UsrEEpromEnd", v.EepromNextFree - 1);
    }

    put("Status", "Lines", v.Lines);
    put("Status", "Errors", v.Errors);
    ok = ini.WriteStr("Status", "Compiler", "Rev " + v.ProductVersion) && ok;
    return batch.commit() && ok;
}

} // namespace lumex
