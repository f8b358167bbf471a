// The run-time routines, one writer function each (or one per routine group that shares
// internal labels). Each writes its routine(s) completely: page skip, entry label, body and
// the blank line behind it. run_time_library.cpp decides which are written and in what order.
#pragma once

namespace lumex {

class LibraryText;

// Delays (always written).
void WriteMDelay(LibraryText& t);
void WriteUDelay(LibraryText& t);

// Blocks and hexadecimal text.
void WriteBlockFill8(LibraryText& t);
void WriteBlockCopy8(LibraryText& t);
void WriteHexToStr8(LibraryText& t);

// Byte operators.
void WriteRor8(LibraryText& t);
void WriteRol8(LibraryText& t);
void WriteShl8(LibraryText& t);
void WriteShr8(LibraryText& t);
void WriteMul8(LibraryText& t);
void WriteDiv8(LibraryText& t);

// Word operators.
void WriteAnd16(LibraryText& t);
void WriteOr16(LibraryText& t);
void WriteXor16(LibraryText& t);
void WriteAdd16(LibraryText& t);
void WriteNeg16(LibraryText& t);
void WriteComp16(LibraryText& t);
void WriteMul16(LibraryText& t);
void WriteDiv16(LibraryText& t);
void WriteShr16(LibraryText& t);
void WriteShl16(LibraryText& t);
void WriteRol16(LibraryText& t);
void WriteRor16(LibraryText& t);

// LCD: LCDOUT, LCDCTRL, LCDINP, _LCDWAIT, LCDSTAT.
void WriteLcdRoutines(LibraryText& t);

// I2C: the shared bit routines, then the three entry routines.
void WriteI2cBase(LibraryText& t);
void WriteI2cStat(LibraryText& t);
void WriteI2cInp(LibraryText& t);
void WriteI2cOut(LibraryText& t);

// Sound, switch port, A/D converter, serial port.
void WriteSound(LibraryText& t);
void WriteSwitchRoutines(LibraryText& t);
void WriteGetAdc(LibraryText& t);
void WriteSerialRoutines(LibraryText& t);

} // namespace lumex
