// String assignment and appends, run in gpsim with a sentinel byte after every string: the
// target is a STRING[5] with its length byte at 021h, its characters at 022h..026h and the
// sentinel 0A5h at 027h; a source string variable of 5 characters lies at 00Ch.
#include "compiler/emit/asm_writer.h"
#include "compiler/emit/bank_emitters.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/emit/string_block_emitters.h"
#include "compiler/rtl/run_time_library.h"
#include "compiler/tests/emit_test_bench.h"

#include <gtest/gtest.h>

namespace lumex {
namespace {

using test::EmitBench;
using Lines = std::vector<std::string>;

constexpr uint32_t target = 0x21;
constexpr int maxLength = 5;
// 021h + 5 + 1 = 027h, the first byte that an overlong write would hit.
constexpr uint32_t sentinel = target + maxLength + 1;
constexpr uint32_t source = 0x0C;

// One item of the assignment.
struct Item {
    enum Kind { Literal, Char, Variable } kind;
    // The characters of a Literal. Char uses only the first one, and Variable ignores the text, as
    // its source is the string at 00Ch.
    std::string text;
};

// The assignment as the parser writes it: the first character's address pushed, interrupts
// off, the bound, the items, the length byte from the final pointer, interrupts back.
std::string assignment(EmitBench &b, const std::vector<Item> &items)
{
    EmitContext &cx = b.cx;
    // This address is the write pointer. It stays on the stack through all the items, and each
    // item leaves it behind the last character it stored.
    EmitLoadConst8(cx, "", target + 1);
    EmitPush8(cx);
    EmitIntsOff(cx);
    // The bound is set once for all the items together, so an item gets only the room the earlier
    // ones left: "AB" followed by "VWXYZ" gives "ABVWX".
    EmitLocalAddress(cx, maxLength);
    for (const Item &item : items) {
        switch (item.kind) {
        case Item::Literal: EmitStringAssign(cx, item.text, StringPiece::Literal); break;
        case Item::Char:
            // The cast keeps a character above 7Fh from becoming a negative constant.
            EmitLoadConst8(cx, "", static_cast<unsigned char>(item.text[0]));
            EmitStringAssign(cx, "", StringPiece::Char);
            break;
        case Item::Variable: EmitStringAssign(cx, "00Ch", StringPiece::Variable); break;
        }
    }
    // The length is the final pointer less the first address: after "ABCD" the pointer is 026h,
    // and 026h - 022h = 4 goes to 021h. The subtraction takes the pointer from the stack, which
    // balances the push at the start.
    EmitLoadConst8(cx, "", target + 1);
    EmitPopOperator(cx, StackOperator::Sub, false);
    EmitStore8(cx, "021h", target);
    // Text and length agree only once the length byte is stored, so interrupts stay off until
    // here.
    EmitIntsRestore(cx);
    return b.text();
}

std::string stringAt(const test::SimResult &r, uint32_t address)
{
    std::string s;
    // The limit of 40 keeps a wrong length byte from reading far beyond the string.
    for (int i = 0; i < r.reg(address) && i < 40; ++i)
        s += static_cast<char>(r.reg(address + 1 + i));
    return s;
}

TEST(StringBlockEmitters, SingleCharacterLiteralsAreValidOperands)
{
    EmitBench b;
    // A quote can stand between quotes in the operand, but a CR would break the assembler line and
    // is written as the number 00Dh.
    EmitStringAssign(b.cx, "'", StringPiece::Literal);
    EmitStringAssign(b.cx, "\r", StringPiece::Literal);
    EmitStringAssign(b.cx, "", StringPiece::Literal);
    const Lines lines = b.take();
    EXPECT_EQ(lines[0], "; == copy a string literal ==");
    EXPECT_EQ(lines[1], "MOVLW     '''");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "MOVLW     00Dh"), lines.end());
    EXPECT_EQ(lines.back(), "; == copy a string literal =="); // the empty literal
}

TEST(StringBlockEmitters, LibraryCallsSetTheirFlags)
{
    EmitBench b;
    // The word lies on the stack with its low byte on top. That byte is put aside in _ACCDHI while
    // the high byte is converted, then pushed again for the second call, so the digits come out in
    // reading order.
    EmitWordToHexStr(b.cx);
    EXPECT_EQ(b.take(), (Lines{"; == convert word to hex-string ==", "MOVF      _STACK, w",
                               "INCF      _STKPTR", "MOVWF     _ACCDHI", "CALL      _HexToStr8",
                               "MOVF      _ACCDHI, w", "; == push 8 ==", "DECF      _STKPTR",
                               "MOVWF     _STACK", "CALL      _HexToStr8"}));
    // Only the flags are checked for these calls, so their lines are not taken. EmitI2CWrite has
    // to set two flags, I2CWrite and I2CStatus, but not the one for reading.
    EmitFillBlock(b.cx);
    EmitCopyBlock(b.cx);
    EmitI2CWrite(b.cx);
    EmitSound(b.cx);
    const LibraryUsage &used = b.core.Library;
    EXPECT_TRUE(used.HexToStr8 && used.BLOCKFILL8 && used.BLOCKCOPY8 && used.SOUND);
    EXPECT_TRUE(used.I2CWrite && used.I2CStatus);
    EXPECT_FALSE(used.I2CRead);
}

// Characters beyond the fifth are dropped, whichever item they come from. Once the target is full,
// a further item must change neither the text nor the sentinel. The length byte must give the
// stored length, not the length of the source.
TEST(StringBlockEmittersSim, AssignmentsStayInsideTheTarget)
{
    struct Case {
        const char *name;
        std::vector<Item> items;
        std::string expected;
    };
    // clang-format off
    const Case cases[] = {
        {"long literal", {{Item::Literal, "HELLO WORLD"}}, "HELLO"},
        {"two literals", {{Item::Literal, "AB"}, {Item::Literal, "CD"}}, "ABCD"},
        {"literal and char", {{Item::Literal, "ABC"}, {Item::Char, "x"}}, "ABCx"},
        {"one character", {{Item::Literal, "Z"}}, "Z"},
        {"empty literal", {{Item::Literal, ""}}, ""},
        {"variable", {{Item::Variable, ""}}, "VWXYZ"},
        {"literal and variable", {{Item::Literal, "AB"}, {Item::Variable, ""}}, "ABVWX"},
        {"full, then a variable", {{Item::Literal, "ABCDE"}, {Item::Variable, ""}}, "ABCDE"},
        {"full, then chars", {{Item::Literal, "ABCDEF"}, {Item::Char, "x"}}, "ABCDE"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EmitBench b;
        test::SimProgram p;
        p.setup = test::Poke(sentinel, 0xA5) + test::Poke(source, 5);
        // The source becomes "VWXYZ" at 00Dh to 011h, behind its length byte.
        for (int i = 0; i < 5; ++i)
            p.setup += test::Poke(source + 1 + i, 'V' + i);
        // A second sentinel at 012h, right behind the source, shows whether the copy writes there
        // by mistake.
        p.setup += test::Poke(source + 6, 0x5A);
        p.body = assignment(b, c.items);
        p.routines = test::ConstantTablesText(b);
        const test::SimResult r = test::Simulate(p);
        ASSERT_TRUE(r.ok) << r.report;
        EXPECT_EQ(stringAt(r, target), c.expected);
        EXPECT_EQ(r.reg(sentinel), 0xA5);
        EXPECT_EQ(r.reg(source + 6), 0x5A);
        EXPECT_EQ(r.reg(test::cell::fsr), 0x30);
    }
}

TEST(StringBlockEmittersSim, ConstantArrayIsCopiedIntoRam)
{
    EmitBench b;
    b.core.StructConsts.push_back({false, "TAB", 0, 4, {7, 8, 9, 10}});
    // W holds the address of the destination. The copy fills 020h to 023h, and 024h must keep its
    // sentinel.
    EmitLoadConst8(b.cx, "", 0x20);
    EmitCopyConstArray(b.cx, "TAB", 1, 4);
    test::SimProgram p;
    p.setup = test::Poke(0x24, 0xA5);
    p.body = b.text();
    // Taken after EmitCopyConstArray, which marks TAB as used; the copied bytes come from these
    // tables.
    p.routines = test::ConstantTablesText(b);
    const test::SimResult r = test::Simulate(p);
    ASSERT_TRUE(r.ok) << r.report;
    EXPECT_TRUE(b.core.StructConsts[0].used);
    EXPECT_EQ(r.reg(0x20), 7);
    EXPECT_EQ(r.reg(0x23), 10);
    EXPECT_EQ(r.reg(0x24), 0xA5);
    EXPECT_EQ(r.reg(test::cell::fsr), 0x30);
}

} // namespace
} // namespace lumex

namespace lumex {
namespace {

// The interrupt service of a program whose INTERRUPT procedure evaluates an expression: it
// pushes onto the parameter stack below FSR. Timer 0 runs from the instruction clock, so it
// interrupts every 256 cycles at ever other places of the code.
const char *const pushingIsr = "            movwf     010h\r\n"
                               "            swapf     03h, w\r\n"
                               "            movwf     011h\r\n"
                               "            bcf       0Bh, 2\r\n"
                               "            movlw     0EEh\r\n"
                               "            decf      _STKPTR\r\n"
                               "            movwf     _STACK\r\n"
                               "            incf      _STKPTR\r\n"
                               "            swapf     011h, w\r\n"
                               "            movwf     03h\r\n"
                               "            swapf     010h\r\n"
                               "            swapf     010h, w\r\n"
                               "            retfie\r\n";

// 40 times: "HELLO" assigned with interrupts enabled; 012h counts the times the target did
// not read HELLO afterwards.
TEST(StringBlockEmittersSim, InterruptsStayOffWhileTheTargetIsWritten)
{
    EmitBench b;
    EmitContext &cx = b.cx;
    AsmWriter &out = b.out;
    const std::string again = out.NewLocalLabel();
    const std::string good = out.NewLocalLabel();
    // The label stands before the push of the address, so each turn repeats the whole assignment
    // and starts with the same stack depth.
    out.EmitLabel(again, false);
    EmitLoadConst8(cx, "", target + 1);
    EmitPush8(cx);
    // The string code points FSR into the target. The service writes 0EEh one byte below FSR, so
    // an interrupt taken during the copy would put that byte into the text.
    EmitIntsOff(cx);
    EmitLocalAddress(cx, maxLength);
    EmitStringAssign(cx, "HELLO", StringPiece::Literal);
    EmitLoadConst8(cx, "", target + 1);
    EmitPopOperator(cx, StackOperator::Sub, false);
    EmitStore8(cx, "021h", target);
    EmitIntsRestore(cx);
    std::string check;
    const char *hello = "HELLO";
    for (int i = 0; i < 5; ++i) {
        // For the H this gives movf 022h and xorlw 72. A match sets the zero flag, bit 2 of 03h,
        // and btfss then skips the incf. Each wrong character therefore adds one to 012h.
        char line[160];
        std::snprintf(line, sizeof line,
                      "            movf      0%Xh, w\r\n            xorlw     %d\r\n"
                      "            btfss     03h, 2\r\n            incf      012h\r\n",
                      target + 1 + i, hello[i]);
        check += line;
    }
    test::SimProgram p;
    p.isr = pushingIsr;
    // Timer 0 on the instruction clock, its interrupt and GIE on, IntFlag set (ENABLEINTS).
    p.setup = test::Poke(sentinel, 0xA5) +
              "            clrf      012h\r\n            movlw     40\r\n"
              "            movwf     013h\r\n            bsf       03h, 5\r\n"
              "            movlw     08h\r\n            movwf     01h\r\n"
              "            bcf       03h, 5\r\n            bsf       0Bh, 5\r\n"
              "            bsf       0Bh, 7\r\n            bsf       Flags, IntFlag\r\n";
    // decfsz skips the goto when 013h reaches 0, which ends the loop after 40 turns.
    p.body = b.text() + check +
             "            clrf      021h\r\n            decfsz    013h\r\n"
             "            goto      " +
             again + "\r\n";
    p.routines = test::ConstantTablesText(b);
    p.cycles = 200000;
    const test::SimResult r = test::Simulate(p);
    ASSERT_TRUE(r.ok) << r.report;
    // Without this check, a run that stopped after a few turns could still pass with 012h at 0.
    EXPECT_EQ(r.reg(0x13), 0) << "the loop did not end";
    EXPECT_EQ(r.reg(0x12), 0) << "times the target was overwritten by the interrupt service";
    EXPECT_EQ(r.reg(sentinel), 0xA5);
}

} // namespace
} // namespace lumex

namespace lumex {
namespace {

// Writes the routines whose flags are set in b, so it has to be called after the last emitter. The
// labels continue from the counter of the body, because both texts become one program.
std::string withLibrary(EmitBench &b)
{
    std::ostringstream text;
    AsmWriter writer;
    writer.attach(text);
    writer.RomEnd = 1023;
    writer.LabelCounter = b.out.LabelCounter;
    EmitLibrary(writer, b.core.Library, LibraryConfig{});
    return text.str();
}

// BYTETOHEX and INTTOHEX into 00Ch.. (bound in _ACCDLO): the word's high byte comes first.
TEST(StringBlockEmittersSim, HexadecimalText)
{
    for (const bool word : {false, true}) {
        SCOPED_TRACE(word);
        EmitBench b;
        EmitLoadConst8(b.cx, "", 0x0C);
        EmitPush8(b.cx);
        // The bound is kept apart from the pointer: 00Ch is on the stack, 012h goes to _ACCDLO.
        EmitLoadConst8(b.cx, "", 0x12);
        EmitStoreAccDLo(b.cx);
        if (word) {
            // The load leaves 0BEh on the stack and 0Fh in W. The 8-bit push puts the low byte on
            // top, the order in which EmitWordToHexStr takes them.
            EmitLoadConst16(b.cx, "", 0xBE0F);
            EmitPush8(b.cx);
            EmitWordToHexStr(b.cx);
        } else {
            EmitLoadConst8(b.cx, "", 0x9C);
            EmitPush8(b.cx);
            EmitByteToHexStr(b.cx);
        }
        // The pointer is what remains on the stack. It stands behind the last digit: 010h after
        // "BE0F", 00Eh after "9C".
        EmitPopW(b.cx);
        EmitStore8(b.cx, "021h", 0x21); // the advanced pointer
        test::SimProgram p;
        p.body = b.text();
        p.routines = withLibrary(b);
        const test::SimResult r = test::Simulate(p);
        ASSERT_TRUE(r.ok) << r.report;
        std::string text;
        // The text is read up to the stored pointer, so a wrong pointer shows as missing or extra
        // characters; 013h ends the loop in any case.
        for (uint32_t a = 0x0C; a < r.reg(0x21) && a < 0x13; ++a)
            text += static_cast<char>(r.reg(a));
        EXPECT_EQ(text, word ? "BE0F" : "9C");
        EXPECT_EQ(r.reg(test::cell::fsr), 0x30);
    }
}

// FILLBLOCK and COPYBLOCK over 00Ch.., with a sentinel behind the block.
TEST(StringBlockEmittersSim, FillAndCopyBlocks)
{
    // With a count of 0 each sentinel lies on the first byte of its block, so a routine that wrote
    // before testing the count would fail. With 5 the sentinels are at 011h and 026h.
    for (const int count : {0, 1, 5}) {
        SCOPED_TRACE(count);
        EmitBench b;
        // EmitFillBlock finds its operands in three accumulator bytes: the address in BHi, the
        // count in BLo and the fill value in CHi.
        EmitLoadConst8(b.cx, "", 0x0C);
        EmitStoreAccBHi(b.cx);
        EmitLoadConst8(b.cx, "", count);
        EmitStoreAccBLo(b.cx);
        EmitLoadConst8(b.cx, "", 0x77);
        EmitStoreAccCHi(b.cx);
        EmitFillBlock(b.cx);
        EmitLoadConst8(b.cx, "", 0x0C); // then a copy of the block to 021h
        // The roles change for the copy: BLo now holds the source and BHi the destination, so both
        // must be loaded again.
        EmitStoreAccBLo(b.cx);
        EmitLoadConst8(b.cx, "", 0x21);
        EmitStoreAccBHi(b.cx);
        // The copy takes its count from W, so this load has to be the last step before it.
        EmitLoadConst8(b.cx, "", count);
        EmitCopyBlock(b.cx);
        test::SimProgram p;
        p.setup = test::Poke(0x0C + count, 0xA5) + test::Poke(0x21 + count, 0xA5);
        p.body = b.text();
        p.routines = withLibrary(b);
        const test::SimResult r = test::Simulate(p);
        ASSERT_TRUE(r.ok) << r.report;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(r.reg(0x0C + i), 0x77);
            EXPECT_EQ(r.reg(0x21 + i), 0x77);
        }
        EXPECT_EQ(r.reg(0x0C + count), 0xA5);
        EXPECT_EQ(r.reg(0x21 + count), 0xA5);
        EXPECT_EQ(r.reg(test::cell::fsr), 0x30);
    }
}

} // namespace
} // namespace lumex
