// Fuzz target: the programmer's calculator driven by a sequence of keys. The input is read as
// choices (ByteReader): up to 300 presses of the digit and point keys, CLR and "Clr all",
// Enter, the eleven operations, NEG, NOT, SWP, SQR, the size and form buttons, and edits of
// the single-precision view's fields with text taken from the input.
//
// Every press either completes or throws ECalcError (division by zero, overflow, a text that
// is no number) and then leaves every value and text as it was; no other exception, no trap.
// After every press the four result texts must have the form and width of the size, the input
// text must start with the form's prefix, and the size's values must agree with each other.
#include "ide/utility/calc_engine.h"
#include "tests/fuzz/fuzz_support.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <tuple>

namespace {

using kit::fuzz::ByteReader;
using kovar::CalcMode;
using kovar::CalcOp;
using kovar::CalcSize;
using kovar::ECalcError;
using kovar::TCalcEngine;

constexpr int maxPresses = 300;

// Everything the window shows, for telling whether a failed press changed anything.
auto shown(const TCalcEngine &c)
{
    const kovar::SingleView &s = c.Single();
    return std::make_tuple(c.Size(), c.Mode(), c.PendingOp(), c.InputText(), c.InByte(), c.InWord(),
                           c.InLong(), std::bit_cast<std::uint64_t>(c.InFloat()), c.ResByte(),
                           c.ResWord(), c.ResLong(), std::bit_cast<std::uint64_t>(c.ResFloat()),
                           s.Sign, s.Exp, s.Mant, s.Long, s.Float);
}

bool allOf(const std::string &text, std::size_t from, const char *chars)
{
    return text.find_first_not_of(chars, from) == std::string::npos;
}

// After Enter in an integer form the other sizes' results follow the size's one.
void checkAligned(const TCalcEngine &c, const std::string &what)
{
    if (c.Mode() == CalcMode::Float)
        return;
    switch (c.Size()) {
    case CalcSize::Bits8:
        FUZZ_CHECK(c.ResWord() == c.ResByte() && c.ResLong() == c.ResByte(),
                   what + ": byte result not aligned");
        break;
    case CalcSize::Bits16:
        FUZZ_CHECK(c.ResLong() == c.ResWord(), what + ": word result not aligned");
        break;
    case CalcSize::Bits32:
        FUZZ_CHECK(c.ResWord() == static_cast<std::int16_t>(c.ResLong()),
                   what + ": long result not aligned");
        break;
    }
    FUZZ_CHECK(c.ResFloat() == static_cast<double>(c.Size() == CalcSize::Bits8    ? c.ResByte()
                                                   : c.Size() == CalcSize::Bits16 ? c.ResWord()
                                                                                  : c.ResLong()),
               what + ": float result not aligned");
}

void checkShown(const TCalcEngine &c, const std::string &what)
{
    const int bits = c.Size() == CalcSize::Bits8 ? 8 : c.Size() == CalcSize::Bits16 ? 16 : 32;
    const std::string hex = c.HexResult();
    const std::size_t hexDigits = c.Size() == CalcSize::Bits8                       ? 2
                                  : c.Size() == CalcSize::Bits32 || c.ResWord() < 0 ? 8
                                                                                    : 4;
    FUZZ_CHECK(hex.size() == hexDigits + 1 && hex[0] == '$' && allOf(hex, 1, "0123456789ABCDEF"),
               what + ": hex result " + hex);
    const std::string bin = c.BinResult();
    FUZZ_CHECK(bin.size() == static_cast<std::size_t>(bits) + 1 && bin[0] == '%' &&
                   allOf(bin, 1, "01"),
               what + ": binary result " + bin);
    const std::string dec = c.DecResult();
    FUZZ_CHECK(!dec.empty() && allOf(dec, 0, "-0123456789"), what + ": decimal result " + dec);
    FUZZ_CHECK(!c.FloatResult().empty(), what + ": no float result");
    FUZZ_CHECK(std::isfinite(c.ResFloat()), what + ": the result is no finite number");

    const std::string &in = c.InputText();
    switch (c.Mode()) {
    case CalcMode::Hex: FUZZ_CHECK(!in.empty() && in[0] == '$', what + ": hex input " + in); break;
    case CalcMode::Bin:
        FUZZ_CHECK(!in.empty() && in[0] == '%' && in.size() <= static_cast<std::size_t>(bits) + 1,
                   what + ": binary input " + in);
        break;
    case CalcMode::Dec:
    case CalcMode::Float: break;
    }
    const kovar::SingleView &s = c.Single();
    FUZZ_CHECK((s.Sign == " +" || s.Sign == " -") && s.Exp.size() == 2 && s.Mant.size() == 6 &&
                   s.Long.size() == 8,
               what + ": single view fields");
}

// Runs one press; a calculator error must leave everything as it was.
template <typename F>
void press(TCalcEngine &c, const std::string &what, F &&f)
{
    const auto before = shown(c);
    try {
        f();
    } catch (const ECalcError &error) {
        FUZZ_CHECK(std::string(error.what()).size() > 0, what + ": an error without message");
        FUZZ_CHECK(shown(c) == before,
                   what + " failed with '" + error.what() + "' and changed the calculator");
    } catch (const std::exception &error) {
        kit::fuzz::fail(what + ": unexpected exception " + error.what());
    }
    checkShown(c, what);
}

std::string hexField(ByteReader &in)
{
    // Mostly hexadecimal digits, sometimes anything.
    if (in.byte() % 4 == 0)
        return in.text(10);
    std::string text;
    const int length = in.below(10);
    for (int i = 0; i < length; ++i)
        text += "0123456789ABCDEFabcdef "[in.below(23)];
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    kit::fuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ByteReader in(data, size);
    TCalcEngine c;
    checkShown(c, "start");
    for (int i = 0; i < maxPresses && !in.empty(); ++i) {
        const int key = in.byte();
        if (key < 100) { // digits, the most frequent key
            const int digit = key % 16;
            press(c, "digit " + std::to_string(digit), [&] { c.Digit(digit); });
            continue;
        }
        switch (key % 20) {
        case 0: press(c, "point", [&] { c.Point(); }); break;
        case 1: press(c, "CLR", [&] { c.ClearChar(); }); break;
        case 2: press(c, "Clr all", [&] { c.ClearAll(); }); break;
        case 3:
            press(c, "Enter", [&] {
                c.Enter();
                checkAligned(c, "Enter");
            });
            break;
        case 4:
        case 5:
        case 6: {
            const auto op = static_cast<CalcOp>(in.below(12));
            press(c, std::string("operation ") + kovar::CalcOpName(op), [&] { c.Operation(op); });
            break;
        }
        case 7: press(c, "NEG", [&] { c.Neg(); }); break;
        case 8: press(c, "NOT", [&] { c.Not(); }); break;
        case 9: press(c, "SWP", [&] { c.Swap(); }); break;
        case 10: press(c, "SQR", [&] { c.Sqr(); }); break;
        case 11: {
            const auto size = static_cast<CalcSize>(in.below(3));
            press(c, "size " + std::to_string(static_cast<int>(size)), [&] { c.SetSize(size); });
            break;
        }
        case 12:
        case 13: {
            const auto mode = static_cast<CalcMode>(in.below(4));
            press(c, "form " + std::to_string(static_cast<int>(mode)), [&] { c.SetMode(mode); });
            break;
        }
        case 14: {
            const std::string text = in.text(24);
            press(c, "single from '" + text + "'", [&] { c.SetSingleFromText(text); });
            break;
        }
        case 15: {
            const std::string text = hexField(in);
            press(c, "single exp '" + text + "'", [&] { c.SetSingleExp(text); });
            break;
        }
        case 16: {
            const std::string text = hexField(in);
            press(c, "single mant '" + text + "'", [&] { c.SetSingleMant(text); });
            break;
        }
        case 17: press(c, "single sign", [&] { c.ToggleSingleSign(); }); break;
        case 18: {
            const std::string text = hexField(in);
            press(c, "single long '" + text + "'", [&] { c.SetSingleLong(text); });
            break;
        }
        default: {
            const int digit = in.below(16);
            press(c, "digit " + std::to_string(digit), [&] { c.Digit(digit); });
            break;
        }
        }
    }
    c.ResultOfInputForm();
    c.EnabledKeys();
    c.InputFormName();
    return 0;
}
