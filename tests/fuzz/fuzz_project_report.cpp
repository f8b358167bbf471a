// Fuzz target: a project report (".Rept", the INI file the compiler and the assembler write)
// shown in the project-information window and the RAM map. The input is the report.
//
// Every label of the information window must have its form (addresses as five hexadecimal
// digits and "h", ranges, "--------"), the captions shown only with their values; the RAM map
// must start with the CPU, end with an empty line and print every address in its form.
#include "ide/projects/project_report.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kovar::noneText;
using kovar::ProjectInfo;

bool isAddress(std::string_view text)
{
    if (text.size() < 6 || text.back() != 'h')
        return false;
    for (char c : text.substr(0, text.size() - 1))
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    return text.size() <= 9; // 32 bits at most
}

bool isRange(std::string_view text)
{
    const std::size_t dots = text.find("..");
    return dots != std::string_view::npos && isAddress(text.substr(0, dots)) &&
           isAddress(text.substr(dots + 2));
}

void checkRangeOrNone(const std::string &text, const char *what)
{
    FUZZ_CHECK(text == noneText || isRange(text), std::string(what) + " = " + text);
}

void checkInfo(const ProjectInfo &info, const std::string &report)
{
    FUZZ_CHECK(info.ReportFound, "the report was not found");
    FUZZ_CHECK(!info.CpuClock.empty(), "the clock label"); // "CPUname=" leaves the name empty
    FUZZ_CHECK(isRange(info.Rom), "Rom = " + info.Rom);
    FUZZ_CHECK(info.ProgShown ? isRange(info.Prog) : info.Prog.empty(), "Prog = " + info.Prog);
    checkRangeOrNone(info.Code, "Code");
    for (const std::string *label :
         {&info.Data, &info.SysData, &info.UsrData, &info.IData, &info.ISysData, &info.IUsrData,
          &info.XData, &info.XSysData, &info.XUsrData, &info.EEprom, &info.UsrEEprom, &info.Stack})
        checkRangeOrNone(*label, "a memory label");
    if (info.FrameShown)
        FUZZ_CHECK(isAddress(info.FrameEnd) && !info.FrameLoc.empty(), "frame labels");
    else
        FUZZ_CHECK(info.FrameEnd.empty() && info.FrameLoc.empty(), "hidden frame labels");
    FUZZ_CHECK(info.ReadyLabel == "compiled" || info.ReadyLabel == "Compiler errors" ||
                   info.ReadyLabel == "Assembler errors" || info.ReadyLabel == "errors",
               "ReadyLabel = " + info.ReadyLabel);
    FUZZ_CHECK(!info.LinesLabel.empty() && !info.ErrLabel.empty(), "status labels");
    (void)report;
}

void checkRamMap(const std::vector<std::string> &map)
{
    FUZZ_CHECK(map.size() >= 2 && map.front() == "CPU" && map.back().empty(),
               "the RAM map's frame");
    static constexpr std::string_view prefixes[] = {
        "Start    : ", "End      : ", "start    : ",
        "end      : ", "Code end : ", "Frame   end      : "};
    bool processList = false; // the names under "List of Processes" are the report's text
    for (const std::string &line : map) {
        if (line == "List of Processes" || line.empty()) {
            processList = !line.empty();
            continue;
        }
        if (processList)
            continue;
        std::string_view rest(line);
        while (!rest.empty() && rest.front() == '\t')
            rest.remove_prefix(1);
        for (std::string_view prefix : prefixes)
            if (rest.substr(0, prefix.size()) == prefix)
                FUZZ_CHECK(isAddress(rest.substr(prefix.size())), "a RAM map address: " + line);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    kit::fuzz::startTarget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kit::fuzz::clearWorkDir();
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::string report = kit::fuzz::writeWorkFile("prog.Rept", bytes);
    FUZZ_CHECK(kovar::ReportNameOf("prog.pas", kit::fuzz::workDir()) == report, "ReportNameOf");
    for (int tool : {0, 1, 6})
        checkInfo(kovar::ReadProjectInfo(report, tool), report);
    checkRamMap(kovar::BuildRamMap(report));

    const ProjectInfo none = kovar::ReadProjectInfo(kit::fuzz::workDir() + "none.Rept", 1);
    FUZZ_CHECK(!none.ReportFound && none.ReadyLabel == "not compiled", "a missing report");
    return 0;
}
