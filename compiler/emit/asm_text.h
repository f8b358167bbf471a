// Text forms of the ".ASM" file: tab-stop padding, assembler hexadecimal numbers and the
// conversion of a source "$" literal. Pure functions; the writer uses them for every line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lumex {

// Pads with blanks to the smallest tab stop (12, 24, 36, 48, 60) strictly greater than the
// text's length; a text of 60 characters or more is returned unchanged.
std::string PadToTab(std::string_view text);

// "$1F" -> "1Fh", "$FF" -> "0FFh", "$0A" -> "0Ah"; any text without a leading "$" unchanged.
std::string HexToAsm(std::string_view text);

// Upper-case hexadecimal of at least `digits` digits (negative values as 32-bit two's
// complement), with a leading "0" when the first digit is a letter, and the suffix "h":
// AsmHex(10, 3) = "00Ah", AsmHex(255, 3) = "0FFh", AsmHex(65535, 5) = "0FFFFh".
std::string AsmHex(int64_t value, int digits);

// The text of a byte value or data address, AsmHex(value, 3) = "0FFh".
std::string Hex3(int64_t value);

// Upper-case hexadecimal of at least `digits` digits without prefix or suffix (the source
// notation behind a "$"): HexDigits(10, 3) = "00A".
std::string HexDigits(int64_t value, int digits);

// One instruction text: the mnemonic padded to 10 characters, then the operands ("MOVLW     01h").
// Without operands the bare mnemonic.
std::string InstrText(std::string_view mnemonic, std::string_view operands = {});

} // namespace lumex
