// The intermediate debug file ".coa": the COD symbolic-debug layout of 512-byte blocks,
// without code and with assembly-text line counts where the final ".cod" has code addresses
// (the assembler puts those in and appends the code). Block by block:
//   0            directory
//   1 .. S       short symbol table (16-byte entries, 32 a block)
//   S+1 .. S+1+n long symbol table (packed entries, ended by a zero length byte)
//   F = S+n+2    file-name block (8 slots of 64 bytes)
//   F+1 ..       line table (6-byte entries, 85 a block), then one all-zero block
//   last         the first code block, 512 bytes of 11h; the assembler writes code from here
// on, so the code always lies behind every table and may grow past the end of the file.
// Directory words and line entries are little-endian, long symbol values big-endian.
#pragma once

#include "compiler/output/debug_records.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

namespace lumex {

constexpr int CodBlockSize = 512;
constexpr int CodFileSlots = 8;

// Directory offsets shared with the assembler, which completes the file.
namespace CodDir {
constexpr int CodeIndex = 0;    // 128 words: block of code words 256*i .. 256*i+255
constexpr int SourceName = 256; // short string, 64 bytes
constexpr int Date = 320;       // short string "15Dec98", 8 bytes
constexpr int Time = 328;       // hours * 100 + minutes
constexpr int Version = 330;    // short string, 20 bytes
constexpr int Compiler = 350;   // short string, 12 bytes
constexpr int Notice = 362;     // short string, 64 bytes
constexpr int ShortSymFirst = 426;
constexpr int ShortSymLast = 428;
constexpr int FileNameFirst = 430;
constexpr int FileNameLast = 432;
constexpr int LineTableFirst = 434;
constexpr int LineTableLast = 436; // the all-zero block
constexpr int AddressSize = 438;
constexpr int HighAddress = 439;
constexpr int NextDirectory = 441;
constexpr int MemMapFirst = 443;
constexpr int MemMapLast = 445;
constexpr int LocalVarsFirst = 447;
constexpr int LocalVarsLast = 449;
constexpr int CodType = 451;
constexpr int Processor = 453; // short string, 9 bytes, lower case ("16c84")
constexpr int LongSymFirst = 462;
constexpr int LongSymLast = 464;
} // namespace CodDir

constexpr int LineEntrySize = 6;
constexpr int LineEntriesPerBlock = 85;
constexpr int ShortSymbolSize = 16;
constexpr int ShortSymbolsPerBlock = 32;

// The COD type code of a symbol record (0 when no code applies).
uint8_t CodTypeCode(DebugKind kind, int type);

// What the file says besides the records.
struct CoaInfo {
    std::string sourceName; // the main source, as the file-name rules store it
    std::array<std::string, CodFileSlots> fileNames{}; // slot 0 the main source
    std::string processor;                             // "16C84" (stored in lower case)
    std::tm compileTime{};                             // local time of the compile
};

// A name as the debug file stores it: the full path when it fits in maxLength characters,
// else its file-name part (cut to maxLength), because a cut path names no file. An existing
// file is named by its full path on disk (case-insensitive match included).
std::string CoaFileName(const std::string &name, size_t maxLength = 63);

// The whole file as bytes.
std::string BuildCoaFile(const DebugRecordList &records, const CoaInfo &info);

// Writes the file through a temporary file and a rename: on failure (false) no half-written
// file is left and an older one stays as it was.
bool WriteCoaFile(const std::string &fileName, const DebugRecordList &records, const CoaInfo &info);

} // namespace lumex
