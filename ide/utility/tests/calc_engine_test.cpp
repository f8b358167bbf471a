// The calculator's arithmetic: sizes, signedness, cutting to the size, shifts and rotations,
// errors reported as messages, the input rules and the single-precision view.
#include "ide/utility/calc_engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace kovar {
namespace {

// Gives each test a fresh engine, which starts in 16-bit hex, and counts beeps instead of sounding
// them. Refused keys show up in m_beeps, while conversion and arithmetic errors arrive as
// ECalcError.
class CalcEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldBeep = kit::setBeepHandler([this] { ++m_beeps; });
    }
    // The handler captures this fixture, so it must be taken out before the fixture is destroyed.
    void TearDown() override { kit::setBeepHandler(m_oldBeep); }

    // The message of the calculator error an action raises; "no error" when it raises none.
    template <typename F>
    static std::string errorOf(F &&action)
    {
        // Catches ECalcError alone; another kind of exception passes through and fails the test.
        try {
            action();
        } catch (const ECalcError &e) {
            return e.what();
        }
        return "no error";
    }

    // Types a hexadecimal or decimal number through the digit keys.
    void type(const std::string &digits)
    {
        // Sends one digit at a time, as the keys do, so the input rules apply after each. Letters
        // must be capitals: 'F' gives 70 - 65 + 10 = 15.
        for (char c : digits)
            m_calc.Digit(c <= '9' ? c - '0' : c - 'A' + 10);
    }

    TCalcEngine m_calc;
    int m_beeps = 0;
    kit::BeepHandler m_oldBeep;
};

// One calculation: a, then the operation, then b and Enter. Both operands are typed in the given
// mode, so a shift count of "1F" in hex is 31.
struct OpCase {
    CalcSize size;
    CalcMode mode;
    std::string a;
    CalcOp op;
    std::string b;
    std::string hex; // the result's hex text
    std::string dec; // and its decimal text
};

// The table fixes where results wrap and which sizes have a sign. In 8 bits 200 + 100 = 300 leaves
// 300 - 256 = 44. In 16 bits 300 * 300 = 90000 leaves 90000 - 65536 = 24464, and $FFF9 is -7,
// whose half is cut towards zero to -3. A negative 16-bit result is shown with eight hex digits.
// Dividing the smallest value by -1 has no positive counterpart in the size, so the smallest value
// itself is expected, with remainder 0.
TEST_F(CalcEngineTest, OperationsBySizeAndMode)
{
    using S = CalcSize;
    using M = CalcMode;
    // clang-format off
    const std::vector<OpCase> cases = {
        {S::Bits8, M::Hex, "F0", CalcOp::Rol, "4", "$0F", "15"},
        {S::Bits8, M::Hex, "F0", CalcOp::Rol, "0", "$F0", "240"},
        {S::Bits8, M::Hex, "81", CalcOp::Rol, "9", "$03", "3"},  // low 3 bits: rotate by 1
        {S::Bits8, M::Dec, "200", CalcOp::Add, "100", "$2C", "44"},
        {S::Bits8, M::Dec, "200", CalcOp::Div, "3", "$42", "66"},  // unsigned
        {S::Bits8, M::Dec, "200", CalcOp::Mod, "3", "$02", "2"},
        {S::Bits8, M::Dec, "5", CalcOp::Sub, "7", "$FE", "254"},
        {S::Bits8, M::Hex, "81", CalcOp::Shl, "1", "$02", "2"},
        {S::Bits8, M::Hex, "81", CalcOp::Shr, "1", "$40", "64"},
        {S::Bits16, M::Hex, "8000", CalcOp::Shr, "1", "$4000", "16384"},  // without sign
        {S::Bits16, M::Hex, "FFF9", CalcOp::Div, "2", "$FFFFFFFD", "-3"},  // signed: -7 / 2
        {S::Bits16, M::Hex, "FFF9", CalcOp::Mod, "2", "$FFFFFFFF", "-1"},
        {S::Bits16, M::Hex, "8000", CalcOp::Div, "FFFF", "$FFFF8000", "-32768"},
        {S::Bits16, M::Dec, "300", CalcOp::Mul, "300", "$5F90", "24464"},
        {S::Bits16, M::Hex, "8001", CalcOp::Rol, "1", "$0003", "3"},
        {S::Bits16, M::Hex, "00FF", CalcOp::And, "0F0F", "$000F", "15"},
        {S::Bits16, M::Hex, "00F0", CalcOp::Or, "0F00", "$0FF0", "4080"},
        {S::Bits16, M::Hex, "00FF", CalcOp::Xor, "0FF0", "$0F0F", "3855"},
        {S::Bits32, M::Hex, "7FFFFFFF", CalcOp::Add, "1", "$80000000", "-2147483648"},
        {S::Bits32, M::Hex, "80000000", CalcOp::Div, "FFFFFFFF", "$80000000", "-2147483648"},
        {S::Bits32, M::Hex, "80000000", CalcOp::Mod, "FFFFFFFF", "$00000000", "0"},
        {S::Bits32, M::Hex, "1", CalcOp::Shl, "1F", "$80000000", "-2147483648"},
        {S::Bits32, M::Hex, "1", CalcOp::Shl, "20", "$00000001", "1"},  // low five bits: 0
        {S::Bits32, M::Hex, "80000000", CalcOp::Shr, "1F", "$00000001", "1"},
        {S::Bits32, M::Hex, "80000001", CalcOp::Rol, "4", "$00000018", "24"},
        {S::Bits32, M::Dec, "65536", CalcOp::Mul, "65536", "$00000000", "0"},
    };
    // clang-format on
    for (const OpCase &c : cases) {
        SCOPED_TRACE(c.a + " " + CalcOpName(c.op) + " " + c.b);
        TCalcEngine calc;
        // Starts each case from a new engine, so no result or pending operation carries over from
        // the case before.
        m_calc = calc;
        m_calc.SetSize(c.size);
        m_calc.SetMode(c.mode);
        type(c.a);
        m_calc.Operation(c.op);
        // The operation only waits here; it is carried out by Enter, after which none is pending.
        EXPECT_EQ(m_calc.PendingOp(), c.op);
        type(c.b);
        m_calc.Enter();
        EXPECT_EQ(m_calc.HexResult(), c.hex);
        EXPECT_EQ(m_calc.DecResult(), c.dec);
        EXPECT_EQ(m_calc.PendingOp(), CalcOp::None);
    }
}

// One 16-bit result read through each accessor: $FF80 is -128 as a signed word, its low byte $80
// is read without a sign, and the long and float views keep the -128. The binary text has 16
// digits, one for each bit of the size.
TEST_F(CalcEngineTest, ResultSizesFollowTheCurrentSize)
{
    m_calc.SetSize(CalcSize::Bits16);
    type("FF80");
    m_calc.Enter();
    EXPECT_EQ(m_calc.ResWord(), -128);
    EXPECT_EQ(m_calc.ResByte(), 0x80);
    EXPECT_EQ(m_calc.ResLong(), -128); // sign-extended
    EXPECT_EQ(m_calc.ResFloat(), -128.0);
    EXPECT_EQ(m_calc.BinResult(), "%1111111110000000");
    EXPECT_EQ(m_calc.FloatResult(), "-128");
}

// A failed division must leave result, operation and input as they were, so the user can correct
// the divisor and press Enter again. This is checked for both operations in each size.
TEST_F(CalcEngineTest, DivisionErrorsAreMessagesAndChangeNothing)
{
    for (CalcSize size : {CalcSize::Bits8, CalcSize::Bits16, CalcSize::Bits32}) {
        for (CalcOp op : {CalcOp::Div, CalcOp::Mod}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(size)) + CalcOpName(op));
            m_calc = TCalcEngine();
            m_calc.SetSize(size);
            type("7");
            m_calc.Operation(op);
            type("0");
            EXPECT_EQ(errorOf([&] { m_calc.Enter(); }), "Division by zero");
            EXPECT_EQ(m_calc.DecResult(), "7");
            EXPECT_EQ(m_calc.PendingOp(), op); // still pending, the input still there
            EXPECT_EQ(m_calc.InputText(), "$0");
            // Removes only the 0 and leaves the "$"; with 2 as the new divisor, 7 / 2 gives 3 and
            // 7 mod 2 gives 1.
            m_calc.ClearChar();
            type("2");
            m_calc.Enter();
            EXPECT_EQ(m_calc.DecResult(), op == CalcOp::Div ? "3" : "1");
        }
    }
    m_calc = TCalcEngine();
    m_calc.SetMode(CalcMode::Float);
    type("1");
    m_calc.Operation(CalcOp::Div);
    // No divisor is typed: the empty input counts as 0, so float division reports an error too and
    // does not yield infinity.
    EXPECT_THROW(m_calc.Enter(), ECalcError);
    EXPECT_EQ(m_calc.FloatResult(), "1");
}

TEST_F(CalcEngineTest, ConversionErrors)
{
    m_calc.SetSize(CalcSize::Bits32);
    m_calc.SetMode(CalcMode::Dec);
    EXPECT_EQ(m_calc.InputText(), "0"); // the input in the new form
    m_calc.ClearChar();
    type("999999999");
    EXPECT_EQ(m_calc.InputText(), "999999999");
    // The tenth 9 makes 9999999999, more than 32 bits can hold (4294967295 at most). The key is
    // rejected with a message and the text before it stays.
    EXPECT_EQ(errorOf([&] { m_calc.Digit(9); }), "'9999999999' is not a valid integer value");
    EXPECT_EQ(m_calc.InputText(), "999999999");
    m_calc.SetMode(CalcMode::Float);
    m_calc.ClearAll();
    type("1");
    m_calc.Point();
    type("5");
    EXPECT_THROW(m_calc.Point(), ECalcError); // "1.5."
    EXPECT_EQ(m_calc.InputText(), "1.5");
    // The fields of the single view take hex digits only, and an empty text is an error rather
    // than 0.
    EXPECT_THROW(m_calc.SetSingleLong("XYZ"), ECalcError);
    EXPECT_THROW(m_calc.SetSingleExp(""), ECalcError);
}

// Full input is treated differently in each form: hex pushes out its oldest digit, while binary
// and float refuse the new one with a beep. m_beeps runs on through the whole test, so each
// expected count includes the earlier ones.
TEST_F(CalcEngineTest, InputRules)
{
    type("12345"); // 16-bit hex keeps the last four digits
    EXPECT_EQ(m_calc.InputText(), "$2345");
    EXPECT_EQ(m_calc.InWord(), 0x2345);

    // The smaller size keeps the low byte of $2345, which is the $45 seen in binary below.
    m_calc.SetSize(CalcSize::Bits8);
    m_calc.SetMode(CalcMode::Bin);
    EXPECT_EQ(m_calc.InputText(), "%01000101"); // the typed $45 in the new form
    m_calc.ClearAll();
    for (int i = 0; i < 8; ++i)
        m_calc.Digit(1);
    EXPECT_EQ(m_beeps, 0);
    m_calc.Digit(0); // the ninth digit in 8 bits
    EXPECT_EQ(m_beeps, 1);
    EXPECT_EQ(m_calc.InputText(), "%11111111");
    EXPECT_EQ(m_calc.InByte(), 255);
    // Ignored without a beep: the count below goes from 1 to 2 through ClearChar alone.
    m_calc.Digit(2); // not a binary key
    EXPECT_EQ(m_calc.InputText(), "%11111111");

    m_calc.ClearAll();
    m_calc.ClearChar(); // "%" is never removed
    EXPECT_EQ(m_beeps, 2);
    EXPECT_EQ(m_calc.InputText(), "%");

    m_calc.SetMode(CalcMode::Dec);
    m_calc.ClearChar(); // the "0" of the input
    m_calc.ClearChar(); // empty decimal text
    EXPECT_EQ(m_beeps, 3);

    m_calc.SetMode(CalcMode::Float);
    m_calc.ClearChar(); // the "0" of the input
    // Float input holds 30 characters; the 31st digit is refused and gives the one new beep.
    for (int i = 0; i < 31; ++i)
        m_calc.Digit(1);
    EXPECT_EQ(m_calc.InputText().size(), 30u);
    EXPECT_EQ(m_beeps, 4);
    EXPECT_EQ(m_calc.InByte(), 0); // does not fit: 0
}

TEST_F(CalcEngineTest, KeysOfEachMode)
{
    // lastDigit is the highest digit key enabled, 15 being F. The point key and the bitwise keys
    // exclude each other: float has the first, the integer forms have the second.
    struct KeyCase {
        CalcMode mode;
        int lastDigit;
        bool point, bitwise;
        const char *name;
    };
    // clang-format off
    const KeyCase cases[] = {
        {CalcMode::Hex, 15, false, true, "hex"},
        {CalcMode::Dec, 9, false, true, "dec"},
        {CalcMode::Bin, 1, false, true, "bin"},
        {CalcMode::Float, 9, true, false, "float"},
    };
    // clang-format on
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        m_calc.SetMode(c.mode);
        EXPECT_EQ(m_calc.EnabledKeys().LastDigit, c.lastDigit);
        EXPECT_EQ(m_calc.EnabledKeys().Point, c.point);
        EXPECT_EQ(m_calc.EnabledKeys().Bitwise, c.bitwise);
        EXPECT_EQ(m_calc.InputFormName(), c.name);
    }
}

// These keys change the input at once and need no Enter. Swap exchanges the two halves of the
// current size: bytes in 16 bits, hex digits in 8 bits and words in 32 bits.
TEST_F(CalcEngineTest, ImmediateOperations)
{
    m_calc.SetSize(CalcSize::Bits16);
    type("1234");
    m_calc.Swap();
    EXPECT_EQ(m_calc.InputText(), "$3412");
    m_calc.Not();
    // InWord() is signed, so the expected bit pattern is cast to compare equal.
    EXPECT_EQ(m_calc.InWord(), static_cast<std::int16_t>(0xCBED));
    EXPECT_EQ(m_calc.InputText(), "$CBED"); // "$FFFFCBED" cut back to four digits

    m_calc.SetSize(CalcSize::Bits8);
    m_calc.ClearAll();
    type("A5");
    m_calc.Swap();
    EXPECT_EQ(m_calc.InputText(), "$5A");
    // The two's complement within 8 bits: $100 - $5A = $A6.
    m_calc.Neg();
    EXPECT_EQ(m_calc.InputText(), "$A6");

    m_calc.SetSize(CalcSize::Bits32);
    m_calc.ClearAll();
    type("80000000");
    m_calc.Neg(); // stays the smallest value
    EXPECT_EQ(m_calc.InLong(), std::numeric_limits<std::int32_t>::min());
    // Sqr takes the square root, so a negative input has no result.
    m_calc.Sqr(); // the sign bit is set: beep, unchanged
    EXPECT_EQ(m_beeps, 1);
    EXPECT_EQ(m_calc.InputText(), "$80000000");
    m_calc.ClearAll();
    type("12345678");
    m_calc.Swap();
    EXPECT_EQ(m_calc.InputText(), "$56781234");

    m_calc.SetMode(CalcMode::Dec);
    m_calc.ClearAll();
    type("50");
    m_calc.Sqr(); // 7.07 rounds to 7
    EXPECT_EQ(m_calc.InputText(), "7");

    m_calc.SetMode(CalcMode::Float);
    m_calc.ClearAll();
    type("2");
    m_calc.Neg();
    EXPECT_EQ(m_calc.InputText(), "-2");
    // A negative float is refused by a beep as well, not by an exception.
    m_calc.Sqr();
    EXPECT_EQ(m_beeps, 2);
}

// Enter leaves no operation pending and an empty input. The next operation first runs an Enter of
// its own, which with nothing pending copies the input into the result. To go on from a result,
// the operation must be chosen before Enter, not after it.
TEST_F(CalcEngineTest, AnOperationRightAfterEnterStartsFromTheInput)
{
    m_calc.SetSize(CalcSize::Bits8);
    m_calc.SetMode(CalcMode::Dec);
    type("200");
    m_calc.Operation(CalcOp::Add);
    type("100");
    m_calc.Enter();
    EXPECT_EQ(m_calc.DecResult(), "44");
    // The operation's Enter takes the empty input as the new result: 0 - 4.
    m_calc.Operation(CalcOp::Sub);
    EXPECT_EQ(m_calc.DecResult(), "0");
    type("4");
    m_calc.Enter();
    // 0 - 4 is -4, which 8 bits show without sign as 256 - 4 = 252.
    EXPECT_EQ(m_calc.DecResult(), "252");
    // Chained without Enter, each operation goes on with the result.
    type("10");
    m_calc.Operation(CalcOp::Add);
    type("5");
    // Carries out the waiting 10 + 5 before it becomes pending itself, so operations run strictly
    // in the order typed: (10 + 5) * 3 = 45.
    m_calc.Operation(CalcOp::Mul);
    EXPECT_EQ(m_calc.DecResult(), "15");
    type("3");
    m_calc.Enter();
    EXPECT_EQ(m_calc.DecResult(), "45");

    m_calc.SetMode(CalcMode::Float); // arms ADD; the input 3 shows again
    // Removes the 3 that came back, so the sum is 45 + 2 = 47.
    m_calc.ClearChar();
    type("2");
    m_calc.Enter();
    EXPECT_EQ(m_calc.FloatResult(), "47");
    m_calc.Operation(CalcOp::Mul); // the result starts again from the empty input
    EXPECT_EQ(m_calc.FloatResult(), "0");
}

// Enter empties the visible input, but its value, here $11 = 17, is kept and comes back when the
// form changes. Each form in the loop must show that 17 and not the result $0110.
TEST_F(CalcEngineTest, ChangingTheFormatAfterEnterShowsTheInput)
{
    type("FF");
    m_calc.Operation(CalcOp::Add);
    type("11");
    m_calc.Enter();
    EXPECT_EQ(m_calc.InputText(), "$");
    EXPECT_EQ(m_calc.HexResult(), "$0110");
    const std::pair<CalcMode, const char *> forms[] = {{CalcMode::Dec, "17"},
                                                       {CalcMode::Bin, "%0000000000010001"},
                                                       {CalcMode::Float, "17"},
                                                       {CalcMode::Hex, "$0011"}};
    for (const auto &[mode, text] : forms) {
        m_calc.SetMode(mode);
        EXPECT_EQ(m_calc.InputText(), text);
    }
    // Passing through float armed ADD, yet the result is unchanged: a change of form carries
    // nothing out.
    EXPECT_EQ(m_calc.HexResult(), "$0110");
}

TEST_F(CalcEngineTest, ChoosingFloatArmsAdd)
{
    type("F");
    m_calc.Operation(CalcOp::Xor);
    m_calc.SetMode(CalcMode::Float); // ADD takes the place of the pending XOR
    EXPECT_EQ(m_calc.PendingOp(), CalcOp::Add);
    EXPECT_EQ(m_calc.InputText(), "15");
    // Two calls remove the two characters of "15", so that 2 is the whole input.
    m_calc.ClearChar();
    m_calc.ClearChar();
    type("2");
    m_calc.Enter();
    // 15 + 2 = 17 proves the ADD; the replaced XOR would have given 13.
    EXPECT_EQ(m_calc.FloatResult(), "17");
    EXPECT_EQ(m_calc.PendingOp(), CalcOp::None);
    m_calc.SetMode(CalcMode::Dec);
    EXPECT_EQ(m_calc.PendingOp(), CalcOp::None); // only float arms it
}

TEST_F(CalcEngineTest, APointAloneIsAConversionError)
{
    m_calc.SetMode(CalcMode::Float);
    m_calc.ClearAll();
    // The text is converted after each key, so a point needs a digit before it; the refused point
    // is not kept.
    EXPECT_EQ(errorOf([&] { m_calc.Point(); }), "'.' is not a valid floating point value");
    EXPECT_EQ(m_calc.InputText(), "");
    type("0");
    m_calc.Point();
    type("5");
    EXPECT_EQ(m_calc.InFloat(), 0.5);
}

TEST_F(CalcEngineTest, FloatMode)
{
    m_calc.SetMode(CalcMode::Float);
    type("1");
    m_calc.Point();
    type("5");
    m_calc.Operation(CalcOp::Mul);
    type("3");
    m_calc.Enter();
    // Float mode armed ADD, so the first operand enters as 0 + 1.5 before the multiplication by 3.
    EXPECT_EQ(m_calc.FloatResult(), "4.5");
    EXPECT_EQ(m_calc.ResWord(), 4); // 4.5 rounds to even
    // The single view follows the result: 4.5 is 1.125 * 4, with the exponent stored as 127 + 2 =
    // $81.
    EXPECT_EQ(m_calc.Single().Long, "40900000");
    m_calc.Not(); // no bitwise keys in float mode
    EXPECT_EQ(m_calc.InputText(), "");
}

TEST_F(CalcEngineTest, DecimalInputIsCutToTheSize)
{
    m_calc.SetSize(CalcSize::Bits8);
    m_calc.SetMode(CalcMode::Dec);
    type("300");
    // 300 - 256 = 44; the byte is read without sign, while the word below is signed: 40000 - 65536
    // = -25536.
    EXPECT_EQ(m_calc.InByte(), 44);
    m_calc.SetSize(CalcSize::Bits16);
    m_calc.ClearAll();
    type("40000");
    EXPECT_EQ(m_calc.InWord(), -25536);
}

// The setters work on one stored 32-bit value, and those for sign, exponent and fraction change
// their own bits alone. Each step therefore builds on the one before until a whole value is set.
TEST_F(CalcEngineTest, SingleView)
{
    m_calc.SetSingleFromText("1");
    EXPECT_EQ(m_calc.Single().Long, "3F800000");
    EXPECT_EQ(m_calc.Single().Sign, " +");
    // The exponent is stored with 127 added, so 1 = 1.0 * 2^0 shows 7F and an empty fraction.
    EXPECT_EQ(m_calc.Single().Exp, "7F");
    EXPECT_EQ(m_calc.Single().Mant, "000000");

    m_calc.SetSingleMant("FFFFFF"); // the fraction keeps 23 bits
    EXPECT_EQ(m_calc.Single().Long, "3FFFFFFF");
    EXPECT_EQ(m_calc.Single().Float, "1.999999881");

    m_calc.ToggleSingleSign();
    EXPECT_EQ(m_calc.Single().Long, "BFFFFFFF");
    // All exponent bits set with a fraction other than 0 make a NaN; with fraction 0, as for 1e300
    // below, it is infinity.
    m_calc.SetSingleExp("1FF"); // masked to 8 bits, the sign stays
    EXPECT_EQ(m_calc.Single().Long, "FFFFFFFF");
    EXPECT_EQ(m_calc.Single().Float, "NAN");

    m_calc.SetSingleLong("40490FDB");
    EXPECT_EQ(m_calc.Single().Float, "3.141592741");
    // The sign of a negative zero survives the conversion from text.
    m_calc.SetSingleFromText("-0");
    EXPECT_EQ(m_calc.Single().Sign, " -");
    m_calc.SetSingleFromText("1e300"); // beyond single range: infinity
    EXPECT_EQ(m_calc.Single().Long, "7F800000");
    m_calc.SetSingleLong("501502F9");
    EXPECT_EQ(m_calc.Single().Float, "1E10");
}

// One result read in each form: the text follows the input form while the value stays 255. Hex and
// binary are padded to the 16-bit size, decimal and float are not.
TEST_F(CalcEngineTest, ResultTextOfTheInputForm)
{
    type("FF");
    m_calc.Enter();
    EXPECT_EQ(m_calc.ResultOfInputForm(), "$00FF");
    m_calc.SetMode(CalcMode::Bin);
    EXPECT_EQ(m_calc.ResultOfInputForm(), "%0000000011111111");
    m_calc.SetMode(CalcMode::Dec);
    EXPECT_EQ(m_calc.ResultOfInputForm(), "255");
    m_calc.SetMode(CalcMode::Float);
    EXPECT_EQ(m_calc.ResultOfInputForm(), "255");
}

} // namespace
} // namespace kovar
