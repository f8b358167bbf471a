// The PIC 14-bit instruction set as data: one row per mnemonic with its opcode, the mask that
// keeps the operand's bits and the kinds of its two operands. Encoding goes by operand kind:
//   'f' register and 'K' literal or address: (value AND Mask) is OR-ed into the opcode;
//   'd' destination: W leaves bit 7 clear, F (or nothing) sets it;
//   'B' bit number: (value AND 7) shifted left by 7;
//   ' ' no operand.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace dravik {

struct TMnemonicEntry {
    std::string_view Name;
    std::uint32_t Opcode;
    std::uint32_t Mask;
    char Kind1;
    char Kind2;
};

// Columns: Name, Opcode, Mask, Kind1, Kind2.
// CLRW is 00 0001 0xxx xxxx on the chip; it is written 0103h, the word Microchip's tools and
// gputils write, because simulators such as gpsim run only that form as CLRW.
// clang-format off
inline constexpr std::array<TMnemonicEntry, 35> MnemonicTable = {{
    {"ADDWF", 0x0700, 0x7F, 'f', 'd'},
    {"ANDWF", 0x0500, 0x7F, 'f', 'd'},
    {"CLRF", 0x0180, 0x7F, 'f', ' '},
    {"CLRW", 0x0103, 0x00, ' ', ' '},
    {"COMF", 0x0900, 0x7F, 'f', 'd'},
    {"DECF", 0x0300, 0x7F, 'f', 'd'},
    {"DECFSZ", 0x0B00, 0x7F, 'f', 'd'},
    {"INCF", 0x0A00, 0x7F, 'f', 'd'},
    {"INCFSZ", 0x0F00, 0x7F, 'f', 'd'},
    {"IORWF", 0x0400, 0x7F, 'f', 'd'},
    {"MOVF", 0x0800, 0x7F, 'f', 'd'},
    {"MOVWF", 0x0080, 0x7F, 'f', ' '},
    {"NOP", 0x0000, 0x0F, ' ', ' '},
    {"RLF", 0x0D00, 0x7F, 'f', 'd'},
    {"RRF", 0x0C00, 0x7F, 'f', 'd'},
    {"SUBWF", 0x0200, 0x7F, 'f', 'd'},
    {"SWAPF", 0x0E00, 0x7F, 'f', 'd'},
    {"XORWF", 0x0600, 0x7F, 'f', 'd'},
    {"BCF", 0x1000, 0x7F, 'f', 'B'},
    {"BSF", 0x1400, 0x7F, 'f', 'B'},
    {"BTFSC", 0x1800, 0x7F, 'f', 'B'},
    {"BTFSS", 0x1C00, 0x7F, 'f', 'B'},
    {"ADDLW", 0x3E00, 0xFF, 'K', ' '},
    {"ANDLW", 0x3900, 0xFF, 'K', ' '},
    {"CALL", 0x2000, 0x7FF, 'K', ' '},
    {"CLRWDT", 0x0064, 0x7F, ' ', ' '},
    {"GOTO", 0x2800, 0x7FF, 'K', ' '},
    {"IORLW", 0x3800, 0xFF, 'f', ' '},
    {"MOVLW", 0x3000, 0xFF, 'f', ' '},
    {"RETFIE", 0x0009, 0x7F, ' ', ' '},
    {"RETLW", 0x3400, 0xFF, 'K', ' '},
    {"RETURN", 0x0008, 0x7F, ' ', ' '},
    {"SLEEP", 0x0063, 0x7F, ' ', ' '},
    {"SUBLW", 0x3C00, 0xFF, 'K', ' '},
    {"XORLW", 0x3A00, 0xFF, 'K', ' '},
}};
// clang-format on

// The row whose Name equals the token exactly (the token is already upper case); nullptr when
// none does.
const TMnemonicEntry *FindMnemonic(std::string_view token);

} // namespace dravik
