// The string-constant table and the three constant sections.
#include "compiler/core/symbol_table.h"
#include "compiler/emit/constant_tables.h"
#include "compiler/tests/core_fixture.h"

#include <gtest/gtest.h>

namespace lumex::test {
namespace {

// A label is built from "$S", the entry's number counted from 1, "_" and the start of the text,
// with characters that don't fit a label turned into "_".
TEST(ConstantTables, StringLabels)
{
    CoreFixture f;
    StringTable &t = f.core.Strings;
    EXPECT_EQ(t.AddStringConst("Hello world", false, f.messages), "$S1_Hello_world");
    // The same text again gets its existing entry and label, and passing true now marks that entry
    // as used, although it was first added with false.
    EXPECT_EQ(t.AddStringConst("Hello world", true, f.messages), "$S1_Hello_world");
    EXPECT_TRUE(t.entry(1).used);
    // The label stops after the eleven characters a_b_c_d_e_f, so the ":g;" at the end is lost;
    // the number keeps labels distinct when shortened texts agree.
    EXPECT_EQ(t.AddStringConst("a*b+c,d-e.f:g;", false, f.messages), "$S2_a_b_c_d_e_f");
    // Characters a label cannot hold become "_" as well, so the table always assembles.
    EXPECT_EQ(t.AddStringConst("Hi! 'x'", false, f.messages), "$S3_Hi___x_");
    EXPECT_EQ(t.AddStringConst(std::string("AB\r"), false, f.messages), "$S4_AB_");
    EXPECT_TRUE(f.messages.lines.empty());
}

TEST(ConstantTables, StringLimits)
{
    CoreFixture f;
    StringTable &t = f.core.Strings;
    const std::string longText(51, 'x');
    // A text of 51 characters is reported but still entered, cut to its first 50, so the caller
    // gets a usable label.
    EXPECT_FALSE(t.AddStringConst(longText, false, f.messages).empty());
    EXPECT_EQ(t.entry(1).text.size(), 50u);
    EXPECT_EQ(f.messages.lines,
              (std::vector<std::string>{"Error: only strings upto 50 char possible"}));
    // Entry 1 is the long text, so these 99 strings fill entries 2 to 100 and "s7" lands in entry
    // 7.
    for (int i = 2; i <= 100; ++i)
        t.AddStringConst("s" + std::to_string(i), false, f.messages);
    EXPECT_EQ(t.AddStringConst("one more", false, f.messages), "");
    EXPECT_EQ(f.messages.lines.back(), "Error: only 100 strings possible");
    // A full table still finds a text it already holds; only a new one gets the empty label and
    // the error.
    EXPECT_EQ(t.AddStringConst("s7", false, f.messages), "$S7_s7");
}

TEST(ConstantTables, Sections)
{
    CoreFixture f;
    f.core.Strings.AddStringConst(std::string("AB\r"), true, f.messages);
    // This entry is not written out but keeps number 2, which is why the next string's label is
    // $S3_it_s.
    f.core.Strings.AddStringConst("unused", false, f.messages);
    f.core.Strings.AddStringConst("it's", true, f.messages);
    std::vector<StructConst> structs(2);
    structs[0] = {true, "TAB", 0, 2, {1, 0xFF}};
    structs[1] = {false, "NOTUSED", 0, 1, {7}};
    SymbolTable &symbols = f.core.Symbols;
    // N is never used: not stored
    symbols.enter("N", SymbolKind::Variable, TypeCode::Word, 0x23, TypeCode::None, ' ', 1);
    symbols.enter("B", SymbolKind::Variable, TypeCode::Byte, 0x20, TypeCode::None, ' ', 1);
    // SymbolCount is the index of the name just entered, so High, the initial value here, must be
    // set before the next enter.
    symbols.entry(symbols.SymbolCount).High = 7;
    symbols.entry(symbols.SymbolCount).Referenced = true;
    // P, a pointer, takes one byte
    symbols.enter("P", SymbolKind::Variable, TypeCode::PointerToByte, 0x24, TypeCode::None, ' ', 1);
    symbols.entry(symbols.SymbolCount).High = 0x30;
    symbols.entry(symbols.SymbolCount).Referenced = true;
    symbols.enter("W", SymbolKind::Variable, TypeCode::Word, 0x21, TypeCode::None, ' ', 1);
    symbols.entry(symbols.SymbolCount).High = 0x1234;
    symbols.entry(symbols.SymbolCount).Referenced = true;
    // W is the last name entered: it is initialised too.
    WriteConstantSections(f.out, f.core.Strings, structs, symbols);
    // A string table returns its length first, then its characters, with the carriage return as
    // 00Dh. Variables follow in order of entry, not of address: 20h, 24h, 21h. The word 1234h is
    // stored high byte first, 12h at 21h, then INCF moves on to 22h for 34h.
    const std::vector<std::string> expected = {
        "; ============ String tables ============",
        "$S1_AB_:",
        "MOVWF     02h",
        "RETLW     3",
        "RETLW     'A'",
        "RETLW     'B'",
        "RETLW     00Dh",
        "",
        "$S3_it_s:",
        "MOVWF     02h",
        "RETLW     4",
        "RETLW     'i'",
        "RETLW     't'",
        "RETLW     '''",
        "RETLW     's'",
        "",
        "; ============ array tables ============",
        "TAB:",
        "MOVWF     02h",
        "RETLW     001h",
        "RETLW     0FFh",
        "",
        "; ============ struct const ============",
        "_StructInit:",
        "MOVLW     020h",
        "MOVWF     _STKPTR",
        "MOVLW     00007h",
        "MOVWF     _STACK",
        "",
        "MOVLW     024h",
        "MOVWF     _STKPTR",
        "MOVLW     00030h",
        "MOVWF     _STACK",
        "",
        "MOVLW     021h",
        "MOVWF     _STKPTR",
        "MOVLW     01234h SHR 8",
        "MOVWF     _STACK",
        "INCF      _STKPTR",
        "MOVLW     01234h",
        "MOVWF     _STACK",
        "",
        "return",
        "",
    };
    EXPECT_EQ(f.trimmed(), expected);
}

} // namespace
} // namespace lumex::test
