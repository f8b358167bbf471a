// Decimal text of bytes and words, checked in gpsim against a reference formatter written from
// the format rules: right-aligned in the field, zeros left of the point suppressed (the digit
// before the point stays), a minus sign before the first digit, "0." when the decimal places
// reach the digit count. The string forms write into 00Ch..012h (bound 012h, sentinel at
// 013h); the device forms into the same buffer through a routine device.
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/number_text_emitters.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/rtl/run_time_library.h"
#include "compiler/tests/emit_test_bench.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lumex {
namespace {

using test::EmitBench;

// Runs number formats through generated PIC code in the simulator and compares the characters left
// in the buffer with text built on the host. convert() emits the load and the conversion, adds the
// library routines and reads the buffer back; reference() gives the text to expect. Cell 20h shows
// whether the code reached its end, 21h holds the write pointer, and 13h holds a sentinel just
// behind the buffer.
std::string reference(int value, bool word, bool isSigned, int width, char fill, int decimals)
{
    // Enough digits for the largest value, 255 or 65535. A value with more digits would make the
    // insert count below negative.
    const int digitCount = word ? 5 : 3;
    const bool negative = isSigned && value < 0;
    std::string digits = std::to_string(std::abs(value));
    digits.insert(0, digitCount - digits.size(), '0');
    std::string text;
    // A byte 5 with 3 decimals has the digits "005" and gives "0.005".
    if (decimals >= digitCount) {
        text = "0." + std::string(decimals - digitCount, '0') + digits;
    } else {
        // The word 5 with 3 decimals has the digits "00005": the integer part "00" shrinks to "0",
        // and the text is again "0.005".
        std::string integer = digits.substr(0, digitCount - decimals);
        while (integer.size() > 1 && integer[0] == '0')
            integer.erase(0, 1);
        text = integer + (decimals > 0 ? "." + digits.substr(digitCount - decimals) : "");
    }
    // The sign goes in before the padding, so the fill stands left of it: -5 in width 4 gives two
    // blanks and "-5".
    if (negative)
        text.insert(0, "-");
    // The width is a minimum: 255 in width 2 stays "255".
    if (static_cast<int>(text.size()) < width)
        text.insert(0, width - text.size(), fill);
    return text;
}

// One conversion to run. isSigned reaches the word emitters; the byte emitters take no such flag,
// so byte rows hold 0..255.
struct Format {
    int value;
    bool word;
    bool isSigned;
    int width;
    char fill;
    int decimals;
};

// The library routines the conversions call, after the test's routines.
std::string library(EmitBench &b)
{
    // Call this after the conversion is emitted: it continues that writer's label numbers and
    // works from the library state in b.core.
    std::ostringstream text;
    AsmWriter writer;
    writer.attach(text);
    writer.RomEnd = 1023;
    writer.LabelCounter = b.out.LabelCounter; // labels stay unique
    EmitLibrary(writer, b.core.Library, LibraryConfig{});
    return text.str();
}

// The output device: takes the character off the stack and appends it at the address in 21h. The
// stack pointer is also the pointer for indirect access, so it is saved in 22h, set to the buffer
// address for the store and then restored. There is no check of the buffer's end.
const char *const outRoutine = "OUT:\r\n"
                               "            movf      _STACK, w\r\n"
                               "            incf      _STKPTR\r\n"
                               "            movwf     _ACCBLO\r\n"
                               "            movwf     _ACCCLO\r\n"
                               "            movf      _STKPTR, w\r\n"
                               "            movwf     022h\r\n"
                               "            movf      021h, w\r\n"
                               "            movwf     _STKPTR\r\n"
                               "            movf      _ACCBLO, w\r\n"
                               "            movwf     _STACK\r\n"
                               "            incf      021h\r\n"
                               "            movf      022h, w\r\n"
                               "            movwf     _STKPTR\r\n"
                               "            return\r\n";

test::SimResult convert(const Format &f, bool device, std::string &text)
{
    EmitBench b;
    // The string forms find the buffer address on the stack below the value. The device forms get
    // no address, since OUT keeps its own in 21h.
    if (!device) {
        EmitLoadConst8(b.cx, "", 0x0C);
        EmitPush8(b.cx);
    }
    // The mask gives the two's complement bits of a negative value: -5 becomes FFFBh.
    if (f.word)
        EmitLoadConst16(b.cx, "", f.value & 0xFFFF);
    else
        EmitLoadConst8(b.cx, "", f.value & 0xFF);
    const auto fill = static_cast<unsigned char>(f.fill);
    if (device && f.word)
        EmitWriteDevInt(b.cx, "OUT", DeviceKind::Routine, 0, f.width, fill, f.decimals, f.isSigned);
    else if (device)
        EmitWriteDevByte(b.cx, "OUT", DeviceKind::Routine, 0, f.width, fill, f.decimals);
    else if (f.word)
        EmitIntToStr(b.cx, f.width, fill, f.decimals, f.isSigned, "012h");
    else
        EmitByteToStr(b.cx, f.width, fill, f.decimals, "012h");
    // Storing the string form's end pointer in 21h lets the read-out below serve both forms.
    if (!device) {
        EmitPopW(b.cx); // the advanced pointer
        EmitStore8(b.cx, "021h", 0x21);
    }
    test::SimProgram p;
    p.setup = test::Poke(0x13, 0xA5) + test::Poke(0x21, 0x0C);
    p.body = b.text() + "            clrf      020h\r\n"; // reached the end
    p.routines = outRoutine + library(b);
    p.cycles = 60000;
    // Nonzero before the run; the last instruction of the body clears it, so a run cut off by the
    // cycle limit leaves 77h.
    p.setup += test::Poke(0x20, 0x77);
    test::SimResult r = test::Simulate(p);
    text.clear();
    // The second limit keeps the read-out inside the seven cells even when the pointer has gone
    // past them.
    for (uint32_t a = 0x0C; a < r.reg(0x21) && a < 0x13; ++a)
        text += static_cast<char>(r.reg(a));
    return r;
}

// clang-format off
const Format formats[] = {
    {7, false, false, 3, ' ', 0},     {0, false, false, 0, ' ', 0},
    {255, false, false, 2, ' ', 0},   {123, false, false, 6, '0', 2},
    {5, false, false, 5, ' ', 3},     {40, false, false, 0, ' ', 1},
    {9, false, false, 7, '*', 0},     {100, false, false, 4, ' ', 0},
    {-5, true, true, 4, ' ', 0},      {-32768, true, true, 0, ' ', 0},
    {65535, true, false, 5, ' ', 0},  {5, true, false, 5, ' ', 3},
    {-5, true, true, 6, ' ', 3},      {1234, true, true, 7, ' ', 0},
    {-1234, true, true, 5, ' ', 0},   {-7, true, true, 5, ' ', 0},
    {0, true, false, 3, ' ', 0},      {10203, true, false, 0, ' ', 2},
    {-9, true, true, 0, ' ', 4},      {300, true, false, 6, ' ', 1},
};
// clang-format on

TEST(NumberTextEmittersSim, StringFormsMatchTheReference)
{
    for (const Format &f : formats) {
        const std::string want =
            reference(f.value, f.word, f.isSigned, f.width, f.fill, f.decimals);
        SCOPED_TRACE(std::to_string(f.value) + " width " + std::to_string(f.width) + " dec " +
                     std::to_string(f.decimals) + " want '" + want + "'");
        std::string got;
        const test::SimResult r = convert(f, false, got);
        ASSERT_TRUE(r.ok) << r.report;
        EXPECT_EQ(r.reg(0x20), 0) << "the conversion did not end";
        EXPECT_EQ(got, want);
        EXPECT_EQ(r.reg(0x13), 0xA5);
        // The stack pointer has to be back at 30h, which shows that pushes and pops balance.
        EXPECT_EQ(r.reg(test::cell::fsr), 0x30);
    }
}

TEST(NumberTextEmittersSim, DeviceFormsMatchTheReference)
{
    for (const Format &f : formats) {
        const std::string want =
            reference(f.value, f.word, f.isSigned, f.width, f.fill, f.decimals);
        // OUT would write a longer text over the cells behind the buffer. The row -9 with 4
        // decimals, "-0.0009", just fits with seven characters.
        if (want.size() > 7)
            continue;
        SCOPED_TRACE(std::to_string(f.value) + " want '" + want + "'");
        std::string got;
        const test::SimResult r = convert(f, true, got);
        ASSERT_TRUE(r.ok) << r.report;
        EXPECT_EQ(r.reg(0x20), 0) << "the conversion did not end";
        EXPECT_EQ(got, want);
        EXPECT_EQ(r.reg(test::cell::fsr), 0x30);
    }
}

TEST(NumberTextEmittersSim, TextStopsAtTheBound)
{
    std::string got;
    // The full text "....12345" has nine characters; the seven cells take "....123", and the
    // sentinel must survive.
    const test::SimResult r = convert({12345, true, false, 9, '.', 0}, false, got);
    ASSERT_TRUE(r.ok) << r.report;
    EXPECT_EQ(got, "....123");
    EXPECT_EQ(r.reg(0x13), 0xA5);
}

} // namespace
} // namespace lumex
