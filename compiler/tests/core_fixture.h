// A CoreState with a device set by hand, a writer on a string stream, and messages kept as
// "Error: x" / "Warning: x" / "Fatal: x" lines (a fatal message throws, as in a real run).
#pragma once

#include "compiler/core/core_messages.h"
#include "compiler/core/core_state.h"
#include "compiler/core/memory_map.h"
#include "compiler/emit/asm_writer.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumex::test {

class CoreMessageLog : public CoreMessages {
public:
    struct Fatal : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    void Error(const std::string &m) override { lines.push_back("Error: " + m); }
    void Warning(const std::string &m) override { lines.push_back("Warning: " + m); }
    void FatalError(const std::string &m) override
    {
        lines.push_back("Fatal: " + m);
        throw Fatal(m);
    }
    std::vector<std::string> lines;
};

struct CoreFixture {
    // A 1K device with DATA 0Ch..2Fh (16C84-like) unless changed before start().
    CoreFixture()
    {
        core.Device.DeviceText = "DEVICE 16C84";
        core.Device.CpuName = "16C84";
        core.Device.RamTotEnd = 0xAF;
        core.Device.RomEnd = 0x3FF;
        core.Device.Bank1Start = 0x80;
        core.Device.DataStart = 0x0C;
        core.Device.DataEnd = 0x2F;
        out.attach(text);
    }
    // Takes the device values into the allocation counters and the writer.
    void start()
    {
        StartAllocation(core.Map, core.Device);
        out.RomEnd = core.Device.RomEnd;
    }
    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        const std::string all = text.str();
        std::size_t from = 0;
        for (std::size_t end; (end = all.find("\r\n", from)) != std::string::npos; from = end + 2)
            out.push_back(all.substr(from, end - from));
        return out;
    }
    // The lines with the 12-blank indent removed.
    std::vector<std::string> trimmed() const
    {
        std::vector<std::string> out = lines();
        for (std::string &l : out)
            if (l.rfind("            ", 0) == 0)
                l.erase(0, 12);
        return out;
    }
    bool has(const std::string &line) const
    {
        for (const std::string &l : trimmed())
            if (l == line)
                return true;
        return false;
    }
    void clear() { text.str(""); }

    std::ostringstream text;
    CoreState core;
    AsmWriter out;
    CoreMessageLog messages;
};

} // namespace lumex::test
