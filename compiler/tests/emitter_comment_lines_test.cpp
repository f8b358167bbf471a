// Every emitter piece starts with the comment line that names it, exactly as the generated
// code has always carried it (blanks included); the pieces without one start with their first
// instruction. One row per emitter.
#include "compiler/emit/bit_set_emitters.h"
#include "compiler/emit/case_emitters.h"
#include "compiler/emit/counter_emitters.h"
#include "compiler/emit/device_emitters.h"
#include "compiler/emit/eeprom_emitters.h"
#include "compiler/emit/indexed_emitters.h"
#include "compiler/emit/load_store_emitters.h"
#include "compiler/emit/number_text_emitters.h"
#include "compiler/emit/stack_emitters.h"
#include "compiler/emit/string_block_emitters.h"
#include "compiler/tests/emit_test_bench.h"

#include <gtest/gtest.h>

#include <functional>

namespace lumex {
namespace {

// One row of the table: the line expected first and the call that has to produce it. Emitters that
// need nothing but the context are entered directly. The others are wrapped in a lambda that
// supplies sample arguments, and these matter only where they choose the form of the code or show
// up in its first line.
struct FirstLine {
    // Written without the 12-blank indent, which take() removes. The blanks inside the line and at
    // its end count, because the whole string is compared: the row of EmitConvAppend differs from
    // the two rows before it just by a trailing blank.
    const char *first;
    // Holds plain functions, lambdas and the function objects built by countLocal, countPointed
    // and popOperator alike, so that the loop can call each row in the same way.
    std::function<void(EmitContext &)> emit;
};

// The counters through a local's address and through a pointer, as emitters of their own.
std::function<void(EmitContext &)> countLocal(bool up, bool wide)
{
    // The two flags are captured by value because the returned function is called later, when the
    // parameters of countLocal are gone. The first flag chooses between inc and dec, the second
    // between 8 and 16 bits: (true, false) must begin with "inc local indirect 8".
    return [=](EmitContext &c) { EmitCountLocalIndirect(c, up, wide); };
}

std::function<void(EmitContext &)> countPointed(bool up, bool wide)
{
    // Captured by value for the same reason as in countLocal. The flags have the same meaning and
    // order, so (false, true) must begin with "dec pointered 16".
    return [=](EmitContext &c) { EmitCountThroughPointer(c, up, wide); };
}

// Only the first line of each piece is compared, so a row says nothing about the instructions that
// follow. Pieces without a comment line are listed with the instruction or label they begin with,
// such as "CLRWDT" or "T:". An argument can be part of that line: EmitLocalAddress with 5 gives
// "MOVLW     004h", one less than the argument. To cover a new emitter, add a row with its exact
// first line. An emitter with several forms, such as EmitStoreLocalIndirect, needs a row for each
// form, since its flags change the comment.
TEST(EmitterCommentLines, EachPieceIsIntroducedByItsComment)
{
    // clang-format off
    const FirstLine rows[] = {
        {"; == push none ==", EmitPushNone},
        {"MOVF      _STACK, w", EmitPopW},
        {"; == pop none ==", EmitPopNone},
        {"; >>> CLEAR 8 <<<", EmitClear8},
        {"; >>> Save 8 <<<", [](EmitContext& c) { EmitSave8(c, true); }},
        {"; >>> Restore <<<", [](EmitContext& c) { EmitRestore8(c, true); }},
        {"; == ABSbyte ==", EmitAbs8},
        {"; == ABS 16 ==", EmitAbs16},
        {"; == make bool ==", EmitMakeBool},
        {"; == negate ==", EmitNegate8},
        {"; == not it ==", EmitNot8},
        {"; == not it 16 ==", EmitNot16},
        {"; == pop add ==", test::popOperator(StackOperator::Add, false)},
        {"; == pop sub ==", test::popOperator(StackOperator::Sub, false)},
        {"; == pop and ==", test::popOperator(StackOperator::And, false)},
        {"; == pop or ==", test::popOperator(StackOperator::Or, false)},
        {"; == pop xor ==", test::popOperator(StackOperator::Xor, false)},
        {"; == pop add 16 ==", test::popOperator(StackOperator::Add, true)},
        {"; == pop mul 16 ==", test::popOperator(StackOperator::Mul, true)},
        {"; == pop div 8 ==", test::popOperator(StackOperator::Div, false)},
        {"; == pop div 16 ==", test::popOperator(StackOperator::Div, true)},
        {"; == pop mod 8 ==", test::popOperator(StackOperator::Mod, false)},
        {"; == pop and 16 ==", test::popOperator(StackOperator::And, true)},
        {"; == pop or 16 ==", test::popOperator(StackOperator::Or, true)},
        {"; == pop xor 16 ==", test::popOperator(StackOperator::Xor, true)},
        {"; == pop shl 16 ==", test::popOperator(StackOperator::Shl, true)},
        {"; == pop shr ==", test::popOperator(StackOperator::Shr, false)},
        {"; == pop shr 16 ==", test::popOperator(StackOperator::Shr, true)},
        {"; == pop ror ==", test::popOperator(StackOperator::Ror, false)},
        {"; == pop ror 16 ==", test::popOperator(StackOperator::Ror, true)},
        {"; == pop rol ==", test::popOperator(StackOperator::Rol, false)},
        {"; == comp 8 ==", EmitComp8},
        {"; == pop comp 8 ==", EmitPopComp8},
        {"; == set equ ==", EmitSetEq},
        {"; == set ne ==", EmitSetNe},
        {"; == set gt ==", EmitSetGt},
        {"; == set lt ==", EmitSetLt},
        {"; == set le ==", EmitSetLe},
        {"; == set ge ==", EmitSetGe},
        {"; == load var16 ==", [](EmitContext& c) { EmitLoadVar16(c, "X", 0x20); }},
        {"; == loadvar ind 8 ==", [](EmitContext& c) { EmitLoadVarInd8(c, "", 0x20); }},
        {"; == loadvar string/array[x] ==", EmitLoadIndexed},
        {"; == var^ ind ==", EmitLoadPtr8},
        {"; == var^var^ ind ==", EmitLoadPtrPtr8},
        {"; == var^ ind16 ==", EmitLoadPtr16},
        {"; == var^var^ ind16 ==", EmitLoadPtrPtr16},
        {"; == store ind ==", [](EmitContext& c) { EmitStoreInd8(c, "P"); }},
        {"; == store ind 16 ==", [](EmitContext& c) { EmitStoreInd16(c, "P"); }},
        {"; == store local ==", EmitStoreLocal},
        {"; == load local var ==", EmitLoadLocal},
        {"; == load ind local var8 ==", EmitLoadLocalInd8},
        {"; == load ind local var16 ==", EmitLoadLocalInd16},
        {"; == store local ind8 ==",
         [](EmitContext& c) { EmitStoreLocalIndirect(c, false, false); }},
        {"; == store local ptr^ ind8 ==",
         [](EmitContext& c) { EmitStoreLocalIndirect(c, false, true); }},
        {"; == store local ind16 ==",
         [](EmitContext& c) { EmitStoreLocalIndirect(c, true, false); }},
        {"; == store local ptr^ ind16 ==",
         [](EmitContext& c) { EmitStoreLocalIndirect(c, true, true); }},
        {"; == read EEprom 8 ==", EmitReadEeprom8},
        {"; == read EEprom 16 ==", EmitReadEeprom16},
        {"; == write EEprom 8 ==", EmitWriteEeprom8},
        {"; == write EEprom 16 ==", EmitWriteEeprom16},
        {"; == store indexed Array ==",
         [](EmitContext& c) { EmitStoreIndexed(c, TypeCode::Array, 0, 0); }},
        {"; == load string/array const member ==",
         [](EmitContext& c) { EmitLoadConstMember(c, "AB", TypeCode::String, 0); }},
        {"; == excl16 ==", [](EmitContext& c) { EmitExcl16(c, 0x200003); }},
        {"; == toggle8 ==", [](EmitContext& c) { EmitToggle8(c, 0x200003); }},
        {"; == toggle16 ==", [](EmitContext& c) { EmitToggle16(c, 0x200003); }},
        {"; == bit test8 ==", [](EmitContext& c) { EmitBitTest8(c, 0x200003); }},
        {"; == bit test16 ==", [](EmitContext& c) { EmitBitTest16(c, 0x200003); }},
        {"; == inclx8 ==", [](EmitContext& c) { EmitInclX8(c, "X", 0x20); }},
        {"; == inclx16 ==", [](EmitContext& c) { EmitInclX16(c, "X", 0x20); }},
        {"; == exclx8 ==", [](EmitContext& c) { EmitExclX8(c, "X", 0x20); }},
        {"; == exclx16 ==", [](EmitContext& c) { EmitExclX16(c, "X", 0x20); }},
        {"; == togglex8 ==", [](EmitContext& c) { EmitToggleX8(c, "X", 0x20); }},
        {"; == togglex16 ==", [](EmitContext& c) { EmitToggleX16(c, "X", 0x20); }},
        {"; == bit testx8 ==", [](EmitContext& c) { EmitBitTestX8(c, "X", 0x20); }},
        {"; == bit testx16 ==", [](EmitContext& c) { EmitBitTestX16(c, "X", 0x20); }},
        {"; == bit set/reset 8 ==", [](EmitContext& c) { EmitBitSetReset8(c, 0x200003); }},
        {"; == bit set/reset 16 ==", [](EmitContext& c) { EmitBitSetReset16(c, 0x200003); }},
        {"; == bit set/reset x8 ==", [](EmitContext& c) { EmitBitSetResetX8(c, "X", 0x20); }},
        {"; == bit set/reset x16 ==", [](EmitContext& c) { EmitBitSetResetX16(c, "X", 0x20); }},
        {"; == testOdd 16 ==", EmitOdd16},
        {"MOVWF     _ACCBHI", EmitSwap8},
        {"CLRWDT", EmitClrWdt},
        {"; == inc 8 ==", [](EmitContext& c) { EmitInc8(c, "X", 0x20); }},
        {"; == dec 8 ==", [](EmitContext& c) { EmitDec8(c, "X", 0x20); }},
        {"; == inc local 8 ==", EmitIncLocal8},
        {"; == dec local 8 ==", EmitDecLocal8},
        {"; == inc local indirect 8 ==", countLocal(true, false)},
        {"; == dec local indirect 8 ==", countLocal(false, false)},
        {"; == inc local indirect 16 ==", countLocal(true, true)},
        {"; == dec local indirect 16 ==", countLocal(false, true)},
        {"; == inc pointered 8 ==", countPointed(true, false)},
        {"; == dec pointered 8 ==", countPointed(false, false)},
        {"; == inc pointered 16 ==", countPointed(true, true)},
        {"; == dec pointered 16 ==", countPointed(false, true)},
        {"; == enum compare ==", [](EmitContext& c) { EmitEnumCompare(c, "1", "T"); }},
        {"; == enum compare range ==",
         [](EmitContext& c) { EmitEnumCompareRange(c, "1", "2", "T"); }},
        {"T:", [](EmitContext& c) { EmitEnumFinish(c, "T"); }},
        {"; == case compare ==", [](EmitContext& c) { EmitCaseCompare(c, "1", "T"); }},
        {"; == case compare range ==",
         [](EmitContext& c) { EmitCaseCompareRange(c, "1", "2", "T"); }},
        {"T:", [](EmitContext& c) { EmitCaseTrue(c, "T"); }},
        {"MOVLW     004h", [](EmitContext& c) { EmitLocalAddress(c, 5); }},
        {"; == store String[x] ==", EmitStrAppend},
        {"; == store String[x] ==", [](EmitContext& c) { EmitStrAppendConstMax(c, "015h"); }},
        {"; == store String[x] == ", [](EmitContext& c) { EmitConvAppend(c, "015h"); }},
        {"; == copy a char ==",
         [](EmitContext& c) { EmitStringAssign(c, "", StringPiece::Char); }},
        {"; == copy a string ==",
         [](EmitContext& c) { EmitStringAssign(c, "S", StringPiece::Variable); }},
        {"; == convert byte to string ==",
         [](EmitContext& c) { EmitByteToStr(c, 3, ' ', 0, "015h"); }},
        {"; == write to string ==",
         [](EmitContext& c) { EmitIntToStr(c, 3, ' ', 0, true, "015h"); }},
        {"; == convert byte to hex-string ==", EmitByteToHexStr},
        {"; == write dev ==",
         [](EmitContext& c) { EmitWriteDev(c, "D", "", DeviceKind::Routine, 0, TypeCode::Byte); }},
        {"; == write st dev ==",
         [](EmitContext& c) { EmitWriteDevByte(c, "D", DeviceKind::Routine, 0, 3, ' ', 0); }},
        {"; == read dev into string ==",
         [](EmitContext& c) { EmitReadDevToString(c, "D", 0, DeviceKind::Routine, 6, 0x20); }},
        {"; == Fill Block 8 ==", EmitFillBlock},
        {"; == Copy Block 8 ==", EmitCopyBlock},
        {"MOVWF     _ACCALO", [](EmitContext& c) { EmitCopyConstArray(c, "A", 0, 3); }},
        {"; == read an I2C device ==", EmitI2CRead},
        {"; == Sound output ==", EmitSound},
    };
    // clang-format on
    for (const FirstLine &row : rows) {
        // The trace is the expected line, which is not unique in the table: "T:" stands for both
        // EmitEnumFinish and EmitCaseTrue, and "; == store String[x] ==" for two append emitters.
        // The actual line in the failure message helps to tell such rows apart.
        SCOPED_TRACE(row.first);
        // A new bench for each row keeps the rows independent. Text, collected constants and
        // messages of one emitter cannot reach the next, and the first line of the bench is then
        // the first line of the piece.
        test::EmitBench b;
        row.emit(b.cx);
        // take() returns complete lines only, that is, text up to a CR LF. An emitter that wrote
        // an unfinished line and nothing else would give an empty list here.
        const std::vector<std::string> lines = b.take();
        // front() must not be called on an empty vector, so this has to be an ASSERT. It leaves
        // the whole test, and the rows behind a silent emitter are then not checked in that run.
        ASSERT_FALSE(lines.empty());
        // A mismatch does not stop the loop, so one run reports each row that differs.
        EXPECT_EQ(lines.front(), row.first);
    }
}

// The device string forms name their item after the common comment.
TEST(EmitterCommentLines, WriteItemsNameTheirKind)
{
    // Here the second line is of interest. The first is the common comment of EmitWriteDev, which
    // the table of the other test covers.
    struct Row {
        // The meaning depends on the type: a variable's name for String, literal text for None,
        // and empty for Byte, where the value to write is already in W.
        const char *text;
        TypeCode type;
        const char *second;
    };
    // The four rows are the ways EmitWriteDev can go. With TypeCode::None the length of the text
    // decides: "AB" is written as a string, while "A" takes the shorter form for one character.
    // With String the text is not written itself but names the variable to write, so "S" is
    // announced as a string although it is one character long.
    const Row rows[] = {{"S", TypeCode::String, "; == write a string to dev =="},
                        {"AB", TypeCode::None, "; == write a string =="},
                        {"A", TypeCode::None, "; == write 1 char =="},
                        {"", TypeCode::Byte, "; == write 1 byte =="}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.second);
        test::EmitBench b;
        // A register device is used here, while the table above uses a routine, so the naming of
        // the items is seen with the other kind of device.
        EmitWriteDev(b.cx, "D", row.text, DeviceKind::Register, 6, row.type);
        // Index 1 is the line behind the common comment. at() throws if the emitter wrote fewer
        // than two lines, which GoogleTest reports as a failure, where the plain index operator
        // would read past the end.
        EXPECT_EQ(b.take().at(1), row.second);
    }
}

} // namespace
} // namespace lumex
