// Passes 1 and 2: the code word of every mnemonic and operand form, forward references,
// directives, and the error lines with their line and column.
#include "assembler/tests/asm_test_run.h"

#include "assembler/mnemonic_table.h"

#include <gtest/gtest.h>

using namespace dravik;
using dravik::testing::assemble;
using dravik::testing::TestRun;

namespace {

// Constants every case may use.
const std::string header = "STATUS EQU 3\nCOUNT EQU 12\nFAR EQU 0900H\n";

// Feeds short source texts through the assembler's passes in memory and compares what is left in
// the run: code words, item table entries, directive settings and error lines. Most tests walk a
// table of cases and give each case its own TestRun, because the run keeps labels, errors and the
// location counter between calls. The words come from the item table after pass 2, so they can be
// checked even where an error kept pass 3 from running. Later tests cover the limits: the tenth
// error, numbers and addresses out of range, a full item table and random lines.
struct WordCase {
    const char *source; // lines after the header; the word checked is the one at address 0
    int word;
};

} // namespace

// Shows how operands are packed into a word. COUNT is 0CH, so MOVF gives 0800H + 0CH = 080CH with
// W, while F or no destination adds bit 7 for 088CH. A bit number sits in bits 7 to 9: BSF
// STATUS,5 is 1400H + 5*80H + 3 = 1683H, and bit 9 is cut to 1, which gives 1083H. GOTO FAR keeps
// 100H of 900H; the lost bit 11 is what turns XPAGE from 118AH into 158AH.
TEST(AsmPasses, EncodesOperandForms)
{
    // clang-format off
    const WordCase cases[] = {
        {" MOVF COUNT,W", 0x080C},
        {" MOVF COUNT", 0x088C},
        {" MOVF COUNT,F", 0x088C},
        {" MOVF COUNT, w", 0x080C},
        {" movf count,f ; comment", 0x088C},
        {" BSF STATUS,5", 0x1683},
        {" BTFSS 03h, 2", 0x1D03},
        {" BCF STATUS,9", 0x1083},              // bit numbers keep their low 3 bits
        {" XORLW 0FFH", 0x3AFF},
        {" MOVLW 10", 0x300A},
        {" MOVLW 10H", 0x3010},
        {" MOVLW 10B", 0x3002},
        {" MOVLW 'A'", 0x3041},
        {" MOVLW ' '", 0x3020},
        {" MOVLW -1", 0x30FF},
        {" MOVLW 300", 0x302C},                 // literals keep their low 8 bits
        {" MOVLW 1+2-1", 0x3002},
        {" MOVLW COUNT+1", 0x300D},
        {" MOVLW 0FFFFH SHR 8", 0x30FF},
        {" MOVLW 1 SHL 4", 0x3010},
        {" MOVLW -1 SHR 28", 0x300F},           // SHR shifts without sign
        {" MOVLW 1 SHL 33", 0x3002},            // the count keeps its low five bits
        {" MOVWF 85H", 0x0085},
        {" MOVWF 0FFH", 0x00FF},
        {" GOTO $", 0x2800},
        {" GOTO FAR", 0x2900},                  // 11 address bits
        {" CALL 7FFH", 0x27FF},
        {" CLRW", 0x0103},
        {" NOP", 0x0000},
        {" XPAGE 100H", 0x118A},
        {" XPAGE FAR", 0x158A},
        {" XPAGE $", 0x118A},
        {" XPAGE", 0x118A},
        {"LOOP: DECFSZ COUNT,F", 0x0B8C},
        {"  LOOP: GOTO LOOP", 0x2800},
        {" ORG 5\n GOTO $\n ORG 0\n GOTO $", 0x2800},
        {" MOVLW 2147483647", 0x30FF},
        {" MOVLW 0FFFFFFFFH", 0x30FF},
        {" MOVLW 111111111111111111111111111111111111111111111011B", 0x30FB},   // binary wraps
    };
    // clang-format on
    for (const WordCase &c : cases) {
        SCOPED_TRACE(c.source);
        TestRun t;
        // The header holds nothing but EQU lines, which take no address, so the first instruction
        // of the case still lands at address 0.
        assemble(t, header + c.source);
        // The message after the check is evaluated only when the check fails, so front() is not
        // called on an empty vector.
        EXPECT_TRUE(t.errors.empty()) << t.errors.front();
        EXPECT_EQ(t.wordAt(0), c.word);
    }
}

// Builds one line and its expected word from each table entry, so a new mnemonic is covered
// without a new case here. The expectation relies on the entry's own opcode and mask; fixed words
// that do not depend on the table are in EncodesOperandForms.
TEST(AsmPasses, EncodesEveryMnemonic)
{
    for (const TMnemonicEntry &entry : MnemonicTable) {
        SCOPED_TRACE(std::string(entry.Name));
        std::string line = " " + std::string(entry.Name);
        std::uint32_t expected = entry.Opcode;
        if (entry.Kind1 != ' ') {
            line += " 55H";
            // The mask cuts the operand to the field the instruction has, so the one value 55H
            // serves file registers, literals and jump addresses alike.
            expected |= 0x55 & entry.Mask;
        }
        if (entry.Kind2 == 'B') {
            line += ",6";
            // Bit 6 goes into bits 7 to 9 and adds 300H.
            expected |= 6 << 7;
        } else if (entry.Kind2 == 'd') {
            // W leaves the destination bit at 0, so the expected word needs no change. Without
            // ",W" the destination would be F and bit 7 would be set.
            line += ",W";
        }
        TestRun t;
        assemble(t, line);
        EXPECT_TRUE(t.errors.empty());
        EXPECT_EQ(t.wordAt(0), static_cast<int>(expected));
    }
}

// Every use of LATER stands before its definition, so pass 1 must keep the operands and pass 2
// must fill them in. The address 900H is chosen to tell the fields apart: GOTO keeps 100H, SHR 8
// leaves 9, the plain literal keeps 00H, and XPAGE sees bit 11 set. CALL LATER+2 keeps 102H of
// 902H, which shows that the sum is worked out before the cut.
TEST(AsmPasses, ResolvesForwardReferencesInPass2)
{
    TestRun t;
    assemble(t, " GOTO LATER\n MOVLW LATER SHR 8\n MOVLW LATER\n XPAGE LATER\n CALL LATER+2\n"
                " ORG 900H\nLATER: RETURN\n");
    ASSERT_TRUE(t.errors.empty()) << t.errors.front();
    EXPECT_EQ(t.wordAt(0), 0x2900);
    EXPECT_EQ(t.wordAt(1), 0x3009);
    EXPECT_EQ(t.wordAt(2), 0x3000);
    EXPECT_EQ(t.wordAt(3), 0x158A);
    EXPECT_EQ(t.wordAt(4), 0x2102);
    EXPECT_EQ(t.wordAt(0x900), 0x0008);
    // "$" in a kept operand is the instruction's own address.
    TestRun self;
    // The GOTO is at address 1 and LATER at 2, so the target is 1 + 2 = 3.
    assemble(self, " NOP\n GOTO $+LATER\nLATER: NOP\n");
    EXPECT_EQ(self.wordAt(1), 0x2803);
}

// A shift after a name that itself ends in "SHR" or "SHL": the operator is the one at the
// scan position, not the first "SHR " somewhere in the line.
TEST(AsmPasses, FindsTheShiftOperatorAfterANameEndingInShr)
{
    TestRun t;
    // PUSHR and FLASHL are known in pass 1 and give 12H and 0ABH. LATESHR is a forward reference
    // to address 3, so its shift is done on a kept operand: 3 SHR 8 is 0, whereas a lost shift
    // would show as 3003H.
    assemble(t, "PUSHR EQU 1234H\nFLASHL EQU 0ABCDH\n MOVLW PUSHR SHR 8\n MOVLW FLASHL SHR 8\n"
                " MOVLW LATESHR SHR 8\nLATESHR: NOP\n");
    ASSERT_TRUE(t.errors.empty()) << t.errors.front();
    EXPECT_EQ(t.wordAt(0), 0x3012);
    EXPECT_EQ(t.wordAt(1), 0x30AB);
    EXPECT_EQ(t.wordAt(2), 0x3000);
}

// Checks the settings that directives leave in the run. A clock counts from 10000 to 20000000
// inclusive; other values end as 4000000 without an error line.
TEST(AsmPasses, DirectivesSetTheRunState)
{
    struct ClockCase {
        const char *line;
        const char *clock;
    };
    // clang-format off
    const ClockCase clocks[] = {
        {" $$_PROCCLK 20000000", "20000000"}, {" $$_PROCCLK 10000", "10000"},
        {" $$_PROCCLK 9999", "4000000"},      {" $$_PROCCLK 20000001", "4000000"},
        {" $$_PROCCLK abc", "4000000"},       {" $$_PROCCLK 099999999999", "4000000"},
    };
    // clang-format on
    for (const ClockCase &c : clocks) {
        SCOPED_TRACE(c.line);
        // A shared run would let the 10000 accepted in one case hide what the 9999 of the next
        // case does.
        TestRun t;
        assemble(t, c.line);
        EXPECT_TRUE(t.errors.empty());
        EXPECT_EQ(t.run.clockFrequency, c.clock);
    }

    TestRun t;
    // The ORG expression ends at the blank before "+C", so the address is 10H + 2 = 12H and not
    // 112H. The text after END would be an error if it were read.
    assemble(t,
             "A EQU 10H\nB EQU 2\nC EQU 100H\n ORG A+B +C\n NOP\n END\n this is no instruction\n");
    EXPECT_TRUE(t.errors.empty());
    // NOP has the code word 0, which differs from the -1 that wordAt returns when no code is at
    // the address.
    EXPECT_EQ(t.wordAt(0x12), 0x0000);
    EXPECT_EQ(t.run.locationCounter, 0x13);
    // The highest address is one past the last word: the NOP is at 12H and the value is 13H.
    EXPECT_EQ(t.run.highestAddress, 0x13);
    EXPECT_TRUE(t.run.endSeen);

    TestRun device;
    // Options may be parted by commas, blanks or both. The first DEVICE line decides; the second
    // changes nothing and reports no error, even in column 1.
    assemble(device, " DEVICE 16C74, WDT_ON, PWRT_OFF,PROTECT_ON HS_OSC ; comment\nDEVICE OTHER\n");
    EXPECT_TRUE(device.errors.empty());
    EXPECT_EQ(device.run.device.DeviceName, "16C74");
    EXPECT_EQ(device.run.device.DeviceCode, 0x0800);
    EXPECT_TRUE(device.run.device.WatchdogOn);
    EXPECT_FALSE(device.run.device.PowerTimerOn);
    EXPECT_TRUE(device.run.device.ProtectOn);
    EXPECT_EQ(device.run.device.OscillatorKind, 'H');

    TestRun unknown;
    // A name without a known code is kept as written and gets the code 0400H, again with no error
    // line.
    assemble(unknown, " DEVICE MYCHIP, XT_OSC\n DEVICE OTHER\n");
    EXPECT_EQ(unknown.run.device.DeviceName, "MYCHIP");
    EXPECT_EQ(unknown.run.device.DeviceCode, 0x0400);
}

TEST(AsmPasses, LabelAndInstructionOnOneLineShareLineAndAddress)
{
    TestRun t;
    assemble(t, " NOP\nLOOP: DECFSZ 0CH,F\n");
    // Item 0 is not used for source lines, so the NOP is item 1, the label 2 and the instruction
    // 3. This must stop the test on failure, since the references below index the table.
    ASSERT_EQ(t.run.items.itemCount(), 4);
    const AsmItem &label = t.run.items.at(2);
    const AsmItem &code = t.run.items.at(3);
    EXPECT_EQ(label.kind, kindLabel);
    EXPECT_EQ(label.name, "LOOP");
    EXPECT_EQ(code.kind, kindInstruction);
    EXPECT_EQ(label.line, 2);
    EXPECT_EQ(code.line, 2);
    EXPECT_EQ(label.address, 1);
    EXPECT_EQ(code.address, 1);
}

// Compares the whole list, so a missing, extra or reordered line fails the case. Columns count
// from 1 and may lie one past the text: " NOP 5" has six characters and is reported at column 7.
// The lines stand in the order they were found, not sorted by column, as the three for "SHR ;x"
// show. Names are compared by their first 32 characters, which makes the two 33-character names
// duplicates.
TEST(AsmPasses, ReportsErrorsWithLineAndColumn)
{
    struct ErrorCase {
        const char *source;
        std::vector<std::string> errors;
    };
    // clang-format off
    const ErrorCase cases[] = {
        {" MOVF 0CH,1", {"prog.asm (1,12) : Error: too much parameters"}},
        {" NOP 5", {"prog.asm (1,7) : Error: too much parameters"}},
        {" CLRF 0CH,F", {"prog.asm (1,12) : Error: too much parameters"}},
        {" MOVLW", {"prog.asm (1,7) : Error: Parameter Expected"}},
        {" BSF 3", {"prog.asm (1,7) : Error: 2. Parameter Expected"}},
        {" BSF 3,LATER\nLATER: NOP", {"prog.asm (1,13) : Error: Bit num or expression Expected"}},
        {" MOVLW FFH", {"prog.asm (1,4) : Error: parameter error"}},
        {" OPTION", {"prog.asm (1,8) : Error: Undefined Identifier Opcode"}},
        {"\tNOP", {"prog.asm (1,1) : Error: LABEL: or EQU Expected"}},
        {"9X EQU 1", {"prog.asm (1,1) : Error: LABEL: or EQU Expected"}},
        {"ORG 5", {"prog.asm (1,6) : Error: \":\" or \"EQU\" Expected"}},
        {"LOOP:DECFSZ 0CH", {"prog.asm (1,16) : Error: \":\" or \"EQU\" Expected"}},
        {"X EQU Y+1\nY EQU 2", {"prog.asm (1,10) : Error: Parameter or expression Expected"}},
        {" ORG LATER\nLATER: NOP", {"prog.asm (1,11) : Error: Address or expression Expected"}},
        {" ORG 5,6", {"prog.asm (1,9) : Error: too much parameters"}},
        {" ORG 5+1 6", {"prog.asm (1,11) : Error: too much parameters"}},
        {" ORG 5 6", {"prog.asm (1,9) : Error: Address or expression Expected"}},
        {" XPAGE 5,6", {"prog.asm (1,11) : Error: too much parameters"}},
        {" XPAGE 5 6", {"prog.asm (1,4) : Error: parameter error"}},
        {" MOVLW 5 SHR ;x", {"prog.asm (1,14) : Error: Address or expression Expected",
                             "prog.asm (1,7) : Error: Address or expression Expected",
                             "prog.asm (1,7) : Error: parameter error"}},
        {"A: NOP\nA: NOP", {"prog.asm (2,3) : Error: Duplicate label"}},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456 EQU 1\nABCDEFGHIJKLMNOPQRSTUVWXYZ012345Z: NOP",
         {"prog.asm (2,35) : Error: Duplicate label"}},
        {"A EQU 1\nA EQU 2\nA: NOP", {"prog.asm (2,2) : Error: Duplicate label",
                                      "prog.asm (3,3) : Error: Duplicate label",
                                      "prog.asm (3,3) : Error: Duplicate label"}},
        {" GOTO NOWHERE", {"prog.asm (1,8) : Error: parameter error"}},
        // An ERROR line is refused with its own text, quoted or not.
        {" NOP\n            ERROR     \"compile of prog.pas failed\"\n END",
         {"prog.asm (2,23) : Error: compile of prog.pas failed"}},
        {" error 'stop here' ; why", {"prog.asm (1,8) : Error: stop here"}},
        {" ERROR no quotes ; comment", {"prog.asm (1,8) : Error: no quotes"}},
        {" ERROR", {"prog.asm (1,7) : Error: ERROR"}},
    };
    // clang-format on
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.source);
        TestRun t;
        assemble(t, c.source);
        EXPECT_EQ(t.errors, c.errors);
        // The harness skips pass 3 after any error, so no code lines may appear.
        EXPECT_TRUE(t.hex.empty());
    }
}

TEST(AsmPasses, TheFirstOfTwoEqualNamesIsUsed)
{
    TestRun t;
    const std::string stem = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"; // 32 characters
    // Both names are cut to the same 32 characters, so the MOVLW asks for the second but gets the
    // first, with value 1. Pass 2 still runs after the duplicate error, which is why there is a
    // word to check.
    assemble(t, stem + "1 EQU 1\n" + stem + "2 EQU 2\n MOVLW " + stem + "2\n");
    EXPECT_EQ(t.errors.size(), 1u);
    EXPECT_EQ(t.wordAt(0), 0x3001);
}

// The compiler keeps 18 characters of a name and writes a routine's exit label as the name
// with "_X": a routine named with 16 or more characters and its exit label stay two labels.
TEST(AsmPasses, LongRoutineNamesAndTheirExitLabelsDiffer)
{
    // The exit labels have 18 and 20 characters. Cutting names at 18 would make the second pair
    // equal, and its GOTO would go to address 0 instead of 1.
    const char *const sources[] = {
        "ABCDEFGHIJKLMNOP: NOP\nABCDEFGHIJKLMNOP_X: RETURN\n GOTO ABCDEFGHIJKLMNOP_X\n",
        "ABCDEFGHIJKLMNOPQR: NOP\nABCDEFGHIJKLMNOPQR_X: RETURN\n GOTO ABCDEFGHIJKLMNOPQR_X\n",
    };
    for (const char *source : sources) {
        SCOPED_TRACE(source);
        TestRun t;
        assemble(t, source);
        EXPECT_TRUE(t.errors.empty()) << t.errors.front();
        EXPECT_EQ(t.wordAt(2), 0x2801); // GOTO the exit label at address 1
    }
}

TEST(AsmPasses, TheTenthErrorEndsTheRun)
{
    std::string source;
    // Twelve bad lines leave two unread, so a run that failed to stop would show more than ten
    // errors.
    for (int i = 0; i < 12; ++i)
        source += " BADWORD\n";
    TestRun t;
    assemble(t, source);
    EXPECT_TRUE(t.aborted);
    ASSERT_EQ(t.errors.size(), 10u);
    EXPECT_EQ(t.errors.back(), "prog.asm (10,9) : Error: Undefined Identifier Opcode");
    EXPECT_EQ(t.run.lineNumber, 10); // line 11 was never read
}

// Unlike the source errors above, these end the run at once with a single line. A decimal number
// may reach 2147483647 and a hex number 0FFFFFFFFH; one more is refused. A bad ORG is reported at
// the next line, where code is to be placed, not at the ORG itself.
TEST(AsmPasses, InternalFailuresEndTheRunWithAnErrorLine)
{
    struct FailureCase {
        std::string source;
        std::string error;
    };
    std::string fullTable;
    // Each EQU takes one item, and the names differ so that no duplicate label error comes before
    // the full table.
    for (int i = 0; i < maxItems; ++i)
        fullTable += "C" + std::to_string(i) + " EQU 1\n";
    // clang-format off
    const FailureCase cases[] = {
        {" NOP\n MOVLW 2147483648\n NOP", "prog.asm (2,18) : Error: number out of range"},
        {" MOVLW 100000000H", "prog.asm (1,18) : Error: number out of range"},
        {" GOTO LATER+99999999999\nLATER: NOP", "prog.asm (1,18) : Error: number out of range"},
        {fullTable + " NOP", "prog.asm (10001,5) : Error: too many items"},
        {" ORG 8193\n NOP", "prog.asm (2,1) : Error: address out of range"},
        {" ORG -1\n NOP", "prog.asm (2,1) : Error: address out of range"},
    };
    // clang-format on
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.error);
        TestRun t;
        assemble(t, c.source);
        EXPECT_TRUE(t.aborted);
        EXPECT_EQ(t.errors, std::vector<std::string>{c.error});
    }
    // A table filled exactly is no failure.
    TestRun full;
    assemble(full, fullTable);
    EXPECT_FALSE(full.aborted);
    EXPECT_TRUE(full.errors.empty());
    // The count includes the unused item 0, hence one more than maxItems.
    EXPECT_EQ(full.run.items.itemCount(), maxItems + 1);
}

// Lines of random bytes drawn from the syntax's own characters: every run ends with error lines
// or code, never with a crash or an exception other than the run's own end.
TEST(AsmPasses, RandomLinesEndInErrorLinesOrCode)
{
    const std::string alphabet = " \t;:,+-.'$_0123456789ABFHXabfhx\x80\xff";
    const char *words[] = {"ORG ",   "XPAGE ",      "EQU ",      "SHR ", "SHL ",
                           "MOVLW ", "BSF ",        "DEVICE ",   "END",  "$$_PROCCLK ",
                           "GOTO ",  "99999999999", "0FFFFFFFFH"};
    // The fixed seed makes the same 300 sources on each run, so a failure can be repeated; the
    // trace below prints the source.
    unsigned state = 12345;
    auto next = [&state](unsigned n) {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after a few steps, so the upper half is used.
        return (state >> 16) % n;
    };
    for (int run = 0; run < 300; ++run) {
        std::string source;
        for (int line = 0; line < 8; ++line) {
            const unsigned length = next(40);
            for (unsigned i = 0; i < length; ++i) {
                // About one pick in six is a whole word, since single characters would seldom
                // spell a directive or mnemonic. The 13 below must match the number of entries in
                // words.
                if (next(6) == 0)
                    source += words[next(13)];
                else
                    source += alphabet[next(static_cast<unsigned>(alphabet.size()))];
            }
            source += "\n";
        }
        SCOPED_TRACE(source);
        TestRun t;
        // The harness catches AsmRunAborted itself, so anything that reaches this check is an
        // exception of another kind.
        EXPECT_NO_THROW(assemble(t, source));
        EXPECT_LE(t.errors.size(), 10u);
        // Without errors pass 3 must run and write at least one line, even when the source places
        // no code.
        EXPECT_TRUE(!t.errors.empty() || !t.hex.empty());
    }
}
