// The memory-map block and the check of variables fixed at an address.
#include "compiler/core/memory_map.h"
#include "compiler/emit/equ_listing.h"
#include "compiler/emit/program_frame.h"
#include "compiler/tests/core_fixture.h"

#include <gtest/gtest.h>

namespace lumex::test {
namespace {

// Checks the memory-map text that WriteMemoryMap puts into the listing and the warnings
// CheckVarAddress gives for fixed addresses. Both tests start a CoreFixture and then set StackTop
// to 23h, which places the stack at 1Dh..23h and the system cells at 24h..2Fh.
TEST(MemoryMap, BlockAndStackValues)
{
    CoreFixture f;
    f.start();
    f.core.Map.StackTop = 0x23;
    WriteMemoryMap(f.out, f.core);
    // The printed size is the difference of the two stack lines, 23h - 1Dh = 6.
    const std::vector<std::string> expected = {
        "; System uses memory",
        "; from top        = 02Fh",
        "; downto StackTop = 023h",
        "; StackEnd        = 01Dh",
        "; StackSize       = 006h",
        "",
        "",
        "; ============ user definitions ============",
        "",
    };
    EXPECT_EQ(f.trimmed(), expected);
    // The block's writer also leaves its results in Map: StackStart is the value printed as
    // StackEnd.
    EXPECT_EQ(f.core.Map.UserAreaStart, 0x0C);
    EXPECT_EQ(f.core.Map.StackStart, 0x1D);
}

TEST(MemoryMap, FixedAddressWarnings)
{
    struct Case {
        bool eeprom;
        int32_t address;
        const char *text;
        // Empty when the address is accepted.
        std::string warning;
    };
    // clang-format off
    const Case cases[] = {
        {false, 0x10, "$010", ""},
        {false, 0x1C, "$01C", ""},
        {false, 0x1D, "$01D", "Adr: $01D is in conflict with Stack"},
        {false, 0x23, "$023", "Adr: $023 is in conflict with Stack"},   // StackTop counts as stack
        {false, 0x24, "$024", "Adr: $024 is in conflict with SYSTEM vars"},
        {false, 0x2F, "$02F", "Adr: $02F is in conflict with SYSTEM vars"},
        {false, 0xB0, "$0B0", "Adr: $0B0 exceeds processor ram"},
        {false, 0x100, "$100", "Adr: $100 exceeds processor ram"},
        {true, 0x3F, "$03F", ""},
        {true, 0x40, "$040", "Adr: $040 exceeds EEprom size"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // A new fixture for each case, so messages and listing lines of earlier cases do not add
        // up.
        CoreFixture f;
        f.core.Device.EepromEnd = 0x3F;
        f.core.Device.HasEeprom = true;
        f.start();
        f.core.Map.StackTop = 0x23;
        CheckVarAddress(f.out, f.core, f.messages, c.eeprom, c.text, c.address);
        if (c.warning.empty()) {
            EXPECT_TRUE(f.messages.lines.empty());
            EXPECT_TRUE(f.lines().empty());
        } else {
            // The same text goes to two places, prefixed in the messages and framed as comments in
            // the listing.
            EXPECT_EQ(f.messages.lines, (std::vector<std::string>{"Warning: " + c.warning}));
            EXPECT_EQ(f.trimmed(),
                      (std::vector<std::string>{"; !!!!!!!!! ", "; " + c.warning, "; !!!!!!!!! "}));
        }
    }
}

} // namespace
} // namespace lumex::test
