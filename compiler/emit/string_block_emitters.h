// Strings, blocks and the call-only built-ins. A string variable is a length byte followed by
// its characters; a ROM string table has the length as element 0. During a string assignment
// the write pointer (where the next character goes) is on the stack top and the last
// permitted address in _ACCDLO; every append stores only while the pointer does not exceed
// that last address, so a full string never writes past its last character cell. The caller
// sets the length byte from the final pointer and keeps interrupts off around the appends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lumex {

struct EmitContext;

// With the address of the string's first character on the stack top: _ACCDLO := the address
// of its last character cell, W := the first address. maxLength is the number of characters
// the string holds (its High - 1).
void EmitLocalAddress(EmitContext &cx, int32_t maxLength);
// The character in W at the write pointer (stack top), bound in _ACCDLO; the pointer advances.
void EmitStrAppend(EmitContext &cx);
// The same with a constant last address.
void EmitStrAppendConstMax(EmitContext &cx, std::string_view lastAddress);
// The character in W at _TICKVAR1 (the conversion's write pointer), bound constant.
void EmitConvAppend(EmitContext &cx, std::string_view lastAddress);

// What EmitStringAssign appends.
enum class StringPiece {
    Literal,  // a string literal (text)
    Char,     // the character in W
    Variable, // a string variable (text: its name, whose address is loaded; empty: in W)
};

// Appends a piece to the string being assigned.
void EmitStringAssign(EmitContext &cx, std::string_view text, StringPiece piece);

// The byte (pushed) or the word as hexadecimal text through _HexToStr8.
void EmitByteToHexStr(EmitContext &cx);
void EmitWordToHexStr(EmitContext &cx);

// FILLBLOCK and COPYBLOCK with the cells prepared by the statement code.
void EmitFillBlock(EmitContext &cx);
void EmitCopyBlock(EmitContext &cx);
// An array constant's table copied into RAM at the address in W; marks the constant used.
void EmitCopyConstArray(EmitContext &cx, std::string_view name, int constantNumber, int32_t count);

// A character as the operand of MOVLW ('A', ''' for the apostrophe, 00Dh for a control code).
std::string CharacterOperand(unsigned char c);

void EmitI2CRead(EmitContext &cx);
void EmitI2CWrite(EmitContext &cx);
void EmitSound(EmitContext &cx);

// The loop over the characters of a ROM string table (the literal's table label): the count in
// _ACCAHI, the offset of the next character in _ACCBLO (from 2), each character read into W and
// handed to perCharacter, which must keep _ACCAHI and _ACCBLO. Nothing runs for length 0.
void EmitStringTableLoop(EmitContext &cx, std::string_view label,
                         const std::function<void()> &perCharacter);

} // namespace lumex
