// Selection and order of the run-time routines; the routines themselves are in the
// *_routines.cpp files of this directory.
#include "compiler/rtl/run_time_library.h"

#include "compiler/emit/asm_writer.h"
#include "compiler/rtl/library_context.h"
#include "compiler/rtl/library_routines.h"

#include <array>

namespace lumex {

namespace {

// Turns the usage flags and module settings into the library's assembly text and the banner's
// list. Two constant tables tie a pointer to a flag to a routine writer or a text. EmitLibrary
// walks the writers, then tests the remaining modules one by one; ImportedLibraryLines walks the
// texts. Both only read the usage record, so its flags must be final before either runs.
struct FlaggedRoutine {
    // Applied to the caller's record with .*; the array size is written out, so a table with fewer
    // entries than its count would leave null pointers that the loop still follows.
    bool LibraryUsage::*flag;
    void (*write)(LibraryContext &);
};

// The flag-selected routines in library order.
// clang-format off
constexpr std::array<FlaggedRoutine, 21> flaggedRoutines{{
    {&LibraryUsage::BLOCKFILL8, WriteBlockFill8},
    {&LibraryUsage::BLOCKCOPY8, WriteBlockCopy8},
    {&LibraryUsage::HexToStr8, WriteHexToStr8},
    {&LibraryUsage::ROR8, WriteRor8},
    {&LibraryUsage::ROL8, WriteRol8},
    {&LibraryUsage::SHL8, WriteShl8},
    {&LibraryUsage::SHR8, WriteShr8},
    {&LibraryUsage::MUL8, WriteMul8},
    {&LibraryUsage::DIV8, WriteDiv8},
    {&LibraryUsage::AND16, WriteAnd16},
    {&LibraryUsage::OR16, WriteOr16},
    {&LibraryUsage::XOR16, WriteXor16},
    {&LibraryUsage::ADD16, WriteAdd16},
    {&LibraryUsage::NEG16, WriteNeg16},
    {&LibraryUsage::COMP16, WriteComp16},
    {&LibraryUsage::MUL16, WriteMul16},
    {&LibraryUsage::DIV16, WriteDiv16},
    {&LibraryUsage::SHR16, WriteShr16},
    {&LibraryUsage::SHL16, WriteShl16},
    {&LibraryUsage::ROL16, WriteRol16},
    {&LibraryUsage::ROR16, WriteRor16},
}};
// clang-format on

struct BannerLine {
    // A new flagged routine needs an entry here too, or it is written without being named in the
    // banner.
    bool LibraryUsage::*flag;
    const char *text;
};

// The end banner's list, in its own order.
// clang-format off
constexpr std::array<BannerLine, 25> bannerLines{{
    {&LibraryUsage::HexToStr8, "; Convert to hex string HexStr"},
    {&LibraryUsage::BLOCKCOPY8, "; Copy block   BlockCopy8"},
    {&LibraryUsage::BLOCKFILL8, "; Fill block   BlockFill8"},
    {&LibraryUsage::ROR8, "; Rotate right byte ROR8"},
    {&LibraryUsage::ROL8, "; Rotate left  byte ROL8"},
    {&LibraryUsage::SHL8, "; Shift  left  byte SHL8"},
    {&LibraryUsage::SHR8, "; Shift  right byte SHR8"},
    {&LibraryUsage::MUL8, "; Multiply     byte MUL8"},
    {&LibraryUsage::DIV8, "; Divide       byte DIV8"},
    {&LibraryUsage::ADD16, "; Add          word ADD16"},
    {&LibraryUsage::MUL16, "; Multiply     word MUL16"},
    {&LibraryUsage::DIV16, "; Divide       word DIV16"},
    {&LibraryUsage::SHR16, "; Shift  right word SHR16"},
    {&LibraryUsage::SHL16, "; Shift  left  word SHL16"},
    {&LibraryUsage::ROL16, "; Rotate left  word ROL16"},
    {&LibraryUsage::ROR16, "; Rotate right word ROR16"},
    {&LibraryUsage::AND16, "; And          word AND16"},
    {&LibraryUsage::OR16, "; Or           word OR16"},
    {&LibraryUsage::XOR16, "; Xor          word XOR16"},
    {&LibraryUsage::NEG16, "; Negate       word NEG16"},
    {&LibraryUsage::COMP16, "; Compare      word COMP16"},
    {&LibraryUsage::SOUND, "; Sound output"},
    {&LibraryUsage::I2CRead, "; I2C Bus read"},
    {&LibraryUsage::I2CWrite, "; I2C Bus write"},
    {&LibraryUsage::I2CStatus, "; I2C Bus status"},
}};
// clang-format on

} // namespace

void EmitLibrary(AsmWriter &out, const LibraryUsage &used, const LibraryConfig &config)
{
    LibraryContext t(out, config);
    out.BlankLine();
    out.AsmLine("; ============ Library ============");
    out.BlankLine();
    WriteMDelay(t);
    WriteUDelay(t);
    // Flags are tested singly: COMP16 alone does not bring in _NEG16 and _ADD16, whose results
    // _COMP16 reads.
    for (const FlaggedRoutine &routine : flaggedRoutines) {
        if (used.*routine.flag)
            routine.write(t);
    }
    // Port 0 counts as configured; a negative number leaves the LCD routines out.
    if (config.LcdPort >= 0)
        WriteLcdRoutines(t);
    // Written once, ahead of the I2C operations, however many of their flags are set.
    if (used.anyI2C())
        WriteI2cBase(t);
    if (used.I2CStatus)
        WriteI2cStat(t);
    if (used.I2CRead)
        WriteI2cInp(t);
    if (used.I2CWrite)
        WriteI2cOut(t);
    if (used.SOUND)
        WriteSound(t);
    // Here 0 means not configured, unlike the LCD and serial ports.
    if (config.SwitchP > 0)
        WriteSwitchRoutines(t);
    if (config.AdcPort > 0)
        WriteGetAdc(t);
    if (config.SerPort >= 0)
        WriteSerialRoutines(t);
}

std::vector<std::string> ImportedLibraryLines(const LibraryUsage &used)
{
    std::vector<std::string> lines;
    // With HexToStr8 and BLOCKFILL8 set, the hex line comes first although block fill is written
    // first. Delays and the port-configured modules have no entry, so the list can be empty.
    for (const BannerLine &line : bannerLines) {
        if (used.*line.flag)
            lines.emplace_back(line.text);
    }
    return lines;
}

} // namespace lumex
