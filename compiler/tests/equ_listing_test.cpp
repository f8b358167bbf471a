// EQU lines of variables and constants: tab-stop columns, type words, signs and hex forms.
#include "compiler/core/symbol_table.h"
#include "compiler/emit/equ_listing.h"
#include "compiler/tests/core_fixture.h"

#include <gtest/gtest.h>

namespace lumex::test {
namespace {

// Sends each table row through an EQU emitter into a fresh fixture and compares everything written
// with one exact line, so a changed blank or an extra line fails. The last test looks past the
// text at the string table, which the constant emitter also fills.
TEST(EquListing, VariableLines)
{
    // A name of 11 characters leaves one blank before EQU at offset 12, while 12 characters fill
    // that field and push EQU to offset 24. $FF becomes 0FFh because a hex number must start with
    // a digit; $0C already does and stays 0Ch.
    struct Case {
        const char *name;
        TypeCode type;
        const char *address;
        std::string line;
    };
    // clang-format off
    const Case cases[] = {
        {"COUNT", TypeCode::Byte, "$20",
         "COUNT       EQU         20h         ; var byte"},
        {"ABCDEFGHIJK", TypeCode::Word, "$0C",
         "ABCDEFGHIJK EQU         0Ch         ; var word"},
        {"ABCDEFGHIJKL", TypeCode::Integer, "$0D",
         "ABCDEFGHIJKL            EQU         0Dh         ; var integer"},
        {"S", TypeCode::String, "$FF", "S           EQU         0FFh        ; var"},
        {"P", TypeCode::PointerToChar, "$10", "P           EQU         10h         ; var pointer"},
        {"E", TypeCode::EepromWord, "$00", "E           EQU         00h         ; var EEprom word"},
        {"C", TypeCode::EnumVar, "$11", "C           EQU         11h         ; var enum"},
        {"B", TypeCode::Bit8, "$12", "B           EQU         12h         ; var"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CoreFixture f;
        EmitVarEqu(f.out, c.name, c.type, c.address);
        EXPECT_EQ(f.lines(), (std::vector<std::string>{c.line}));
    }
}

TEST(EquListing, ConstantLines)
{
    // A minus stays in front of the converted number, so -$10 gives -10h, while a plus is dropped.
    // Array and string constants become assembler comments, and the leading semicolon shifts their
    // columns by one.
    struct Case {
        const char *name;
        TypeCode type;
        const char *value;
        std::string line;
    };
    // clang-format off
    const Case cases[] = {
        {"NEG", TypeCode::WordConst, "-$10", "NEG         EQU         -10h        ; const"},
        {"POS", TypeCode::ByteConst, "+5", "POS         EQU         5           ; const"},
        {"BIG", TypeCode::WordConst, "$FFFF", "BIG         EQU         0FFFFh      ; const"},
        {"CH", TypeCode::Char, "'A'", "CH          EQU         'A'         ; const"},
        {"TABLE", TypeCode::Array, "", ";TABLE       EQU         ; const Array"},
        {"HELLO", TypeCode::String, "Hello", ";HELLO       EQU         'Hello'; const String"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CoreFixture f;
        EmitConstEqu(f.out, f.core.Strings, f.messages, c.name, c.type, c.value);
        EXPECT_EQ(f.lines(), (std::vector<std::string>{c.line}));
    }
}

TEST(EquListing, StringConstantIsEnteredUnused)
{
    // The first string gets entry 1, and its label carries that number plus the text with the
    // space turned into an underscore.
    CoreFixture f;
    EmitConstEqu(f.out, f.core.Strings, f.messages, "GREETING", TypeCode::String, "Hello world");
    EXPECT_EQ(f.core.Strings.entry(1).label, "$S1_Hello_world");
    EXPECT_FALSE(f.core.Strings.entry(1).used);
}

} // namespace
} // namespace lumex::test
