// Reading the project report for the information window and the RAM map.
#include "ide/projects/project_report.h"

#include <cstdio>

#include "components/ini/ini_editor.h"
#include "platform/file_names.h"
#include "platform/number_text.h"

namespace kovar {

namespace {

// Turns one INI report into display text by two independent routes. One fills a ProjectInfo label
// by label; the other passes the values through RamMapWriter, which gathers text lines in call
// order until they are taken out. Each route opens its own Report, so neither needs the other to
// have run. Both rest on the same formatting functions and on the rule that a part of a memory
// area counts as used only when both of its keys exist and its start does not lie above its end.
class Report {
public:
    explicit Report(const std::string &name)
    {
        m_ini.SetFileLocation(kit::TFileLocation::PathInFileName);
        m_ini.SetFileName(name);
        // The result is settled once here, and the readers below test it before they ask the INI
        // object. An empty name counts as not found without a look at the disk.
        m_found = !name.empty() && kit::fileExists(name);
    }
    bool Found() const { return m_found; }
    std::int32_t Int(const char *section, const char *key) const
    {
        return m_found ? m_ini.ReadInt(section, key, 0) : 0;
    }
    std::string Str(const std::string &section, const char *key, const char *def) const
    {
        return m_found ? m_ini.ReadStr(section, key, def) : std::string(def);
    }
    // Int cannot tell a missing key from a stored 0. This test can: it passes a control character
    // as the default and takes the key as missing when exactly that text comes back.
    bool Has(const char *section, const char *key) const
    {
        return m_found && m_ini.ReadStr(section, key, "\x01") != "\x01";
    }
    // A part of a memory area: both its first and its last address are in the report.
    bool HasPart(const char *section, const char *start, const char *end) const
    {
        return Has(section, start) && Has(section, end);
    }

private:
    kit::TIniEditor m_ini;
    bool m_found = false;
};

// The cells a part of an area uses: its ends are both used addresses, and a tool writes an end
// one below the start for a part that holds nothing (the next free address minus 1).
std::string usedRangeOrNone(const Report &r, const char *section, const char *start,
                            const char *end)
{
    // Equal ends are one used cell, so only a start above the end is empty: 100h to 100h gives
    // "00100h..00100h", while 100h to FFh gives the dashes. The presence test is needed as well,
    // because two missing keys would read as 0 and 0 and look like one used cell at address 0.
    if (!r.HasPart(section, start, end) || r.Int(section, start) > r.Int(section, end))
        return noneText;
    return RangeText(r.Int(section, start), r.Int(section, end));
}

} // namespace

std::string ReportNameOf(const std::string &mainFile, const std::string &projectDir)
{
    // The empty result is passed on as a report name, which Report treats as a report that was not
    // found.
    if (mainFile.empty())
        return {};
    return kit::expandFileName(kit::changeFileExt(mainFile, ".Rept"), projectDir);
}

std::string AddressText(std::int64_t value)
{
    char text[32];
    // Five digits are a minimum width, not a limit: 100000h keeps its six digits. The mask keeps
    // the low 32 bits, so a negative value shows as eight digits, -1 as "FFFFFFFFh", and the text
    // always fits the buffer.
    std::snprintf(text, sizeof text, "%05llXh",
                  static_cast<unsigned long long>(value) & 0xFFFFFFFFull);
    return text;
}

std::string RangeText(std::int64_t first, std::int64_t last)
{
    return AddressText(first) + ".." + AddressText(last);
}

std::string ClockText(double hertz)
{
    // The kHz case comes last and takes what the two tests leave, from 1000 up to just below
    // 1000000. So 999 is still shown in Hz and 1000 is the first value in kHz.
    if (hertz >= 1000000)
        return kit::floatToText(hertz / 1000000) + "MHz";
    if (hertz < 1000)
        return kit::floatToText(hertz) + "Hz";
    return kit::floatToText(hertz / 1000) + "kHz";
}

ProjectInfo ReadProjectInfo(const std::string &reportName, int lastErrorTool)
{
    const Report r(reportName);
    ProjectInfo info;
    info.ReportFound = r.Found();
    info.CpuName = r.Str("CPU", "CPUname", "none");
    info.CpuClock = ClockText(r.Int("CPU", "Clock"));
    info.Rom = RangeText(r.Int("ROM", "RomStart"), r.Int("ROM", "RomEnd"));
    const std::int32_t progStart = r.Int("ROM", "ProgStart");
    const std::int32_t progEnd = r.Int("ROM", "ProgEnd");
    // Prog stays an empty string when this is false, so a caller must test the flag before showing
    // it.
    info.ProgShown = progStart < progEnd;
    if (info.ProgShown)
        info.Prog = RangeText(progStart, progEnd);
    // CodeEnd is the address after the last code word.
    const std::int64_t codeEnd = r.Int("ROM", "CodeEnd");
    // With ProgStart 0 and CodeEnd 200h the text is "00000h..001FFh". A CodeEnd equal to ProgStart
    // means no code words and gives the dashes.
    info.Code = progStart < codeEnd ? RangeText(progStart, codeEnd - 1) : noneText;

    std::string frameLoc = noneText;
    const std::int32_t frameEnd = r.Int("STACK", "FrameEnd");
    // Each row pairs the report keys of one RAM area with the fields of info they fill, so one
    // loop serves all three areas. The pointers refer to the local info and are valid only while
    // it is in scope.
    struct Area {
        const char *start, *end, *sysStart, *sysEnd, *usrStart, *usrEnd, *frameText;
        std::string *data, *sys, *usr;
    };
    // clang-format off
    const Area areas[] = {
        {"DataStart", "DataEnd", "SysStart", "SysEnd", "UsrStart", "UsrEnd", "Register file",
         &info.Data, &info.SysData, &info.UsrData},
        {"iDataStart", "iDataEnd", "iSysStart", "iSysEnd", "iUsrStart", "iUsrEnd",
         "internal Ram", &info.IData, &info.ISysData, &info.IUsrData},
        {"xDataStart", "xDataEnd", "xSysStart", "xSysEnd", "xUsrStart", "xUsrEnd",
         "external Ram", &info.XData, &info.XSysData, &info.XUsrData},
    };
    // clang-format on
    for (const Area &a : areas) {
        const std::int32_t start = r.Int("RAM", a.start), end = r.Int("RAM", a.end);
        // An area whose keys are missing reads as 0 and 0, fails this test and gets dashes in all
        // three of its fields.
        if (start < end) {
            if (start <= frameEnd && frameEnd <= end)
                frameLoc = a.frameText; // the last area holding the frame wins
            *a.data = RangeText(start, end);
            *a.sys = usedRangeOrNone(r, "RAM", a.sysStart, a.sysEnd);
            *a.usr = usedRangeOrNone(r, "RAM", a.usrStart, a.usrEnd);
        } else {
            *a.data = *a.sys = *a.usr = noneText;
        }
    }
    const std::int32_t eeStart = r.Int("EEPROM", "EEPROMStart");
    const std::int32_t eeEnd = r.Int("EEPROM", "EEPROMEnd");
    if (eeStart < eeEnd) {
        info.EEprom = RangeText(eeStart, eeEnd);
        info.UsrEEprom = usedRangeOrNone(r, "EEPROM", "UsrEEPROMStart", "UsrEEPROMEnd");
    } else {
        info.EEprom = info.UsrEEprom = noneText;
    }
    const std::int32_t stackStart = r.Int("STACK", "StackStart");
    // A start of 0 stands for a stack that was not reported. The two ends are not compared, so the
    // range appears in the order the report gives.
    info.Stack = stackStart != 0 ? RangeText(stackStart, r.Int("STACK", "StackEnd")) : noneText;
    // A frame end of 0 counts as not reported. The loop above may still have set frameLoc for an
    // area that starts at 0, so the text is handed over only under this condition.
    info.FrameShown = frameEnd != 0;
    if (info.FrameShown) {
        info.FrameEnd = AddressText(frameEnd);
        info.FrameLoc = frameLoc;
    }
    info.CompLbl = r.Str("Status", "Compiler", "?");
    info.AssLbl = r.Str("Status", "Assembler", "?");
    info.LinesLabel = kit::intToText(r.Int("Status", "Lines"));
    const std::int32_t errors = r.Int("Status", "Errors");
    info.ErrLabel = kit::intToText(errors);
    // The missing report must be tested first: its error count reads as the default 0, and the
    // last branch would otherwise call the project compiled.
    if (!info.ReportFound)
        info.ReadyLabel = "not compiled"; // no report: nothing was built
    else if (errors != 0)
        info.ReadyLabel = lastErrorTool == 1   ? "Compiler errors"
                          : lastErrorTool == 6 ? "Assembler errors"
                                               : "errors";
    else
        info.ReadyLabel = "compiled";
    return info;
}

namespace {

// Collects the lines of the RAM map. It keeps only a reference to the report, so the Report must
// outlive the writer.
class RamMapWriter {
public:
    explicit RamMapWriter(const Report &r) : m_r(r) {}

    void line(std::string text = {}) { m_lines.push_back(std::move(text)); }
    void startEnd(const char *prefix, const char *start, const char *end, std::int64_t a,
                  std::int64_t b)
    {
        line(prefix + std::string(start) + AddressText(a));
        line(prefix + std::string(end) + AddressText(b));
    }
    void outer(std::int64_t a, std::int64_t b)
    {
        startEnd("\t", "Start    : ", "End      : ", a, b);
    }
    void inner(std::int64_t a, std::int64_t b)
    {
        startEnd("\t\t", "Start    : ", "End      : ", a, b);
    }
    void small(std::int64_t a, std::int64_t b)
    {
        startEnd("\t\t", "start    : ", "end      : ", a, b);
    }
    // A part that uses the cells a to b; nothing when it is not reported or b lies below a.
    void innerOrNone(bool reported, std::int64_t a, std::int64_t b)
    {
        if (reported && a <= b)
            inner(a, b);
        else
            line("\t\t---------");
    }
    // Both numbers are read even when a key is missing; the presence flag passed along with them
    // then keeps the default zeros from being printed as a range.
    void innerOrNone(const char *section, const char *start, const char *end)
    {
        innerOrNone(m_r.HasPart(section, start, end), m_r.Int(section, start),
                    m_r.Int(section, end));
    }

    struct AreaKeys {
        const char *heading, *start, *end, *sysStart, *sysEnd, *usrStart, *usrEnd;
        bool programPart; // the register file also has "used by program"
    };
    // Writes one RAM area with its system and variable parts, then whichever of the scheduler
    // queue, stack and frame end lie in it. Those addresses are the same for each area, and the
    // area picks them by range.
    void area(const AreaKeys &k, std::int64_t scheduler, std::int64_t schedulerEnd,
              std::int64_t stackStart, std::int64_t stackLast, std::int64_t frameEnd)
    {
        const std::int64_t start = m_r.Int("RAM", k.start), end = m_r.Int("RAM", k.end);
        // Two missing keys read as 0 and 0, so an area the report does not mention leaves no
        // heading behind.
        if (start == end)
            return;
        auto inArea = [&](std::int64_t v) { return v >= start && v <= end; };
        line();
        line(k.heading);
        outer(start, end);
        line("\tused by system");
        innerOrNone("RAM", k.sysStart, k.sysEnd);
        line("\tused by prog vars");
        // dDeclEnd splits the user part in two. With a user start of 20h, dDeclEnd 5Fh and a user
        // end of 9Fh, the variables take 20h to 5Fh and the program 60h to 9Fh. If dDeclEnd equals
        // the user end, the program part starts one above its end and shows as dashes.
        if (k.programPart && m_r.Has("RAM", "dDeclEnd")) {
            const std::int64_t declEnd = m_r.Int("RAM", "dDeclEnd");
            innerOrNone(m_r.Has("RAM", k.usrStart), m_r.Int("RAM", k.usrStart), declEnd);
            line("\tused by program");
            innerOrNone(m_r.Has("RAM", k.usrEnd), declEnd + 1, m_r.Int("RAM", k.usrEnd));
        } else if (k.programPart) {
            // Without the end of the declared variables the user area is all variables.
            innerOrNone("RAM", k.usrStart, k.usrEnd);
            line("\tused by program");
            line("\t\t---------");
        } else {
            innerOrNone("RAM", k.usrStart, k.usrEnd);
        }
        // The test for at least 1 keeps out a missing key, whose 0 would otherwise fall inside an
        // area that starts at address 0. The start alone decides; the end is printed without a
        // check. The stack below follows the same rule.
        if (scheduler >= 1 && inArea(scheduler)) {
            line("\tScheduler queue");
            small(scheduler, schedulerEnd);
        }
        if (stackStart >= 1 && inArea(stackStart)) {
            line("\tSystem stack");
            small(stackStart, stackLast);
        }
        if (frameEnd >= 1 && inArea(frameEnd))
            line("\tFrame   end      : " + AddressText(frameEnd));
    }

    // Moves the lines out instead of copying them, so this has to be the last call on the writer.
    std::vector<std::string> take() { return std::move(m_lines); }

private:
    const Report &m_r;
    std::vector<std::string> m_lines;
};

} // namespace

// Reads the addresses that may belong to several areas once, then writes the sections in display
// order: CPU, ROM, program, vectors, internal RAM, EEPROM, external RAM and processes.
std::vector<std::string> BuildRamMap(const std::string &reportName)
{
    const Report r(reportName);
    RamMapWriter w(r);
    const std::int64_t scheduler = r.Int("PROCESSES", "Scheduler");
    const std::int64_t schedulerEnd = r.Int("PROCESSES", "Scheduler_e");
    const std::int64_t stackStart = r.Int("STACK", "StackStart");
    // StackEnd is the stack's top cell (_STKTOP), the first one a push writes.
    const std::int64_t stackLast = r.Int("STACK", "StackEnd");
    const std::int64_t frameEnd = r.Int("STACK", "FrameEnd");

    w.line("CPU");
    w.line("\tName     : " + r.Str("CPU", "CPUname", "none"));
    w.line("\tclock    : " + ClockText(r.Int("CPU", "Clock")));
    w.line();
    w.line("ROM");
    w.outer(r.Int("ROM", "RomStart"), r.Int("ROM", "RomEnd"));
    w.line();
    w.line("PROGRAM");
    w.outer(r.Int("ROM", "ProgStart"), r.Int("ROM", "ProgEnd"));
    w.line("\tCode end : " + AddressText(r.Int("ROM", "CodeEnd")));
    w.line();
    w.line("VECTOR TABLE");
    w.outer(r.Int("ROM", "VectTab"), r.Int("ROM", "VectTab_e"));

    w.area({"Internal RAM : Registerfile", "DataStart", "DataEnd", "SysStart", "SysEnd", "UsrStart",
            "UsrEnd", true},
           scheduler, schedulerEnd, stackStart, stackLast, frameEnd);
    w.area({"Internal RAM : iDATA", "iDataStart", "iDataEnd", "iSysStart", "iSysEnd", "iUsrStart",
            "iUsrEnd", false},
           scheduler, schedulerEnd, stackStart, stackLast, frameEnd);

    const std::int64_t eeStart = r.Int("EEPROM", "EEpromStart");
    const std::int64_t eeEnd = r.Int("EEPROM", "EEpromEnd");
    if (eeStart != eeEnd) {
        w.line();
        w.line("Internal EEprom");
        w.outer(eeStart, eeEnd);
        w.line("\tused by prog vars");
        w.innerOrNone("EEPROM", "UsrEEpromStart", "UsrEEpromEnd");
    }
    w.area({"External RAM : xDATA", "xDataStart", "xDataEnd", "xSysStart", "xSysEnd", "xUsrStart",
            "xUsrEnd", false},
           scheduler, schedulerEnd, stackStart, stackLast, frameEnd);

    std::vector<std::string> processes;
    // Names are numbered from 0 without gaps: the first missing or empty one ends the list, so
    // PROCESS_4 is not reached when PROCESS_3 is absent. At most 21 names are taken.
    for (int i = 0; i <= 20; ++i) {
        const std::string key = "PROCESS_" + std::to_string(i);
        std::string name = r.Str("PROCESSES", key.c_str(), "");
        if (name.empty())
            break;
        processes.push_back(std::move(name));
    }
    if (!processes.empty()) {
        w.line();
        w.line("List of Processes");
        for (const std::string &name : processes)
            w.line("\t" + name);
    }
    // The name of a process is also the name of the report section that holds its addresses.
    for (const std::string &name : processes) {
        w.line();
        w.line("\tProcess " + name);
        const std::int64_t var = r.Int(name.c_str(), "var");
        const std::int64_t varEnd = r.Int(name.c_str(), "var_e");
        // Leaves out the variables when both ends are 0, which is also how missing keys read.
        // Equal ends from 1 upwards are one cell and are shown, as is a range of 0 to 5.
        if (var != varEnd || var >= 1) {
            w.line("\tvars located in page " + r.Str(name, "var_P", "none"));
            w.inner(var, varEnd);
        }
        w.line("\tregs located in page " + r.Str(name, "reg_P", "none"));
        w.inner(r.Int(name.c_str(), "reg"), r.Int(name.c_str(), "reg_e"));
        w.line("\tstack located in page " + r.Str(name, "stk_P", "none"));
        w.inner(r.Int(name.c_str(), "stk"), r.Int(name.c_str(), "stk_e"));
    }
    w.line();
    return w.take();
}

} // namespace kovar
