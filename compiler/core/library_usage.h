// Which run-time library routines the generated code calls. The emitters set a flag whenever
// they write a call of the routine (or of a routine that needs it); the library emission writes
// only the flagged routines, and the end banner lists them under "Imported Library Routines".
// Every flag is false at the start of a compile. The members are named after the routine's
// entry label without its leading underscore ("_ROR8" -> ROR8).
#pragma once

namespace lumex {

struct LibraryUsage {
    // Byte operators (left operand popped, right operand in W, result in W).
    bool ROR8 = false; // _ROR8: ROR on bytes
    bool ROL8 = false; // _ROL8: ROL on bytes
    bool SHL8 = false; // _SHL8: SHL on bytes
    bool SHR8 = false; // _SHR8: SHR on bytes
    bool MUL8 = false; // _MUL8: "*" on bytes
    bool DIV8 = false; // _DIV8: DIV, MOD on bytes and the byte conversions

    // Word operators (16-bit values: high byte on the stack, low byte in W).
    bool AND16 = false;  // _AND16
    bool OR16 = false;   // _OR16
    bool XOR16 = false;  // _XOR16
    bool ADD16 = false;  // _ADD16: "+", "-" and the signed comparison
    bool NEG16 = false;  // _NEG16: negation, "-", ABS and the signed comparison
    bool COMP16 = false; // _COMP16: the signed comparison
    bool MUL16 = false;  // _MUL16: "*" on words and integers
    bool DIV16 = false;  // _DIV16: DIV, MOD on words and integers, the word conversions
    bool SHR16 = false;  // _SHR16
    bool SHL16 = false;  // _SHL16
    bool ROL16 = false;  // _ROL16
    bool ROR16 = false;  // _ROR16

    // Blocks and conversions.
    bool BLOCKFILL8 = false; // _BLOCKFILL8: FILLBLOCK
    bool BLOCKCOPY8 = false; // _BLOCKCOPY8: COPYBLOCK
    bool HexToStr8 = false;  // _HexToStr8: byte and word to hexadecimal text

    // Devices driven by calls (the others are selected by the system constants).
    bool SOUND = false;     // SOUND
    bool I2CRead = false;   // I2CINP (set together with I2CStatus)
    bool I2CWrite = false;  // I2COUT (set together with I2CStatus)
    bool I2CStatus = false; // I2CSTAT

    // The shared I2C bit routines are written when any I2C routine is used.
    bool anyI2C() const { return I2CRead || I2CWrite || I2CStatus; }
};

} // namespace lumex
