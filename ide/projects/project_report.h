// What the project-information and RAM-map windows show of a project report (".Rept", the INI
// file the compiler writes beside the main file and the assembler completes). All values are
// read with the report's defaults (0 for a number, "none" for the CPU, "?" for a revision), so
// a missing report or key shows as empty memory; a missing report is also told as such.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kovar {

// The report of a main file: its name with the extension ".Rept", a full name (a relative
// main file counts from the project directory).
std::string ReportNameOf(const std::string &mainFile, const std::string &projectDir);

// 5 upper-case hexadecimal digits and "h": 2047 is "007FFh".
std::string AddressText(std::int64_t value);
// "00000h..007FFh".
std::string RangeText(std::int64_t first, std::int64_t last);
inline constexpr const char *noneText = "--------";
// The clock in MHz, kHz or Hz: 4000000 is "4MHz", 32768 "32.768kHz", 500 "500Hz".
std::string ClockText(double hertz);

// The labels of the project-information window.
struct ProjectInfo {
    bool ReportFound = false;
    std::string CpuName, CpuClock;
    std::string Rom, Prog, Code;
    bool ProgShown = false; // Prog and its caption "end adr"
    std::string Data, SysData, UsrData;
    std::string IData, ISysData, IUsrData;
    std::string XData, XSysData, XUsrData;
    std::string EEprom, UsrEEprom;
    std::string Stack;
    std::string FrameEnd, FrameLoc;
    bool FrameShown = false; // FrameEnd, FrameLoc and their captions
    std::string CompLbl, AssLbl, LinesLabel, ErrLabel, ReadyLabel;
};

// lastErrorTool: the tool slot whose errors were listed last (1 compiler, 6 assembler).
ProjectInfo ReadProjectInfo(const std::string &reportName, int lastErrorTool);

// The RAM map's lines (TAB characters as written), always ending with an empty line.
std::vector<std::string> BuildRamMap(const std::string &reportName);

} // namespace kovar
