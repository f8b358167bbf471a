// The run-time routines, one writer function each (or one per routine group that shares
// internal labels). Each writes its routine(s) completely: page skip, entry label, body and
// the blank line behind it. run_time_library.cpp decides which are written and in what order.
#pragma once

namespace lumex {

struct LibraryContext;

// Delays (always written).
void WriteMDelay(LibraryContext &t);
void WriteUDelay(LibraryContext &t);

// Blocks and hexadecimal text.
void WriteBlockFill8(LibraryContext &t);
void WriteBlockCopy8(LibraryContext &t);
void WriteHexToStr8(LibraryContext &t);

// Byte operators.
void WriteRor8(LibraryContext &t);
void WriteRol8(LibraryContext &t);
void WriteShl8(LibraryContext &t);
void WriteShr8(LibraryContext &t);
void WriteMul8(LibraryContext &t);
void WriteDiv8(LibraryContext &t);

// Word operators.
void WriteAnd16(LibraryContext &t);
void WriteOr16(LibraryContext &t);
void WriteXor16(LibraryContext &t);
void WriteAdd16(LibraryContext &t);
void WriteNeg16(LibraryContext &t);
void WriteComp16(LibraryContext &t);
void WriteMul16(LibraryContext &t);
void WriteDiv16(LibraryContext &t);
void WriteShr16(LibraryContext &t);
void WriteShl16(LibraryContext &t);
void WriteRol16(LibraryContext &t);
void WriteRor16(LibraryContext &t);

// LCD: LCDOUT, LCDCTRL, LCDINP, _LCDWAIT, LCDSTAT.
void WriteLcdRoutines(LibraryContext &t);

// I2C: the shared bit routines, then the three entry routines.
void WriteI2cBase(LibraryContext &t);
void WriteI2cStat(LibraryContext &t);
void WriteI2cInp(LibraryContext &t);
void WriteI2cOut(LibraryContext &t);

// Sound, switch port, A/D converter, serial port.
void WriteSound(LibraryContext &t);
void WriteSwitchRoutines(LibraryContext &t);
void WriteGetAdc(LibraryContext &t);
void WriteSerialRoutines(LibraryContext &t);

} // namespace lumex
