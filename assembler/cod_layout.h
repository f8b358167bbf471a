// The COD debug-file layout as the assembler reads the compiler's .coa and completes it into
// the .cod: 512-byte blocks, the directory in block 0, line entries of 6 bytes (85 a block),
// long symbol records of a length byte, the name, the type code, 0 and a 4-byte value.
// Directory words, line entries and code words are little-endian; symbol values big-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace dravik::cod {

constexpr int blockSize = 512;
constexpr int codeIndexWords = 128; // directory words 0..127: block of code words 256*i..
constexpr int wordsPerCodeBlock = 256;

// Directory offsets (each a 16-bit word unless said otherwise).
constexpr int dirShortSymFirst = 426;
constexpr int dirShortSymLast = 428;
constexpr int dirFileNameFirst = 430;
constexpr int dirFileNameLast = 432;
constexpr int dirLineFirst = 434;
constexpr int dirLineLast = 436;    // the all-zero block that ends the line table
constexpr int dirMemMapFirst = 443; // the ROM memory map: pairs of byte addresses
constexpr int dirMemMapLast = 445;
constexpr int dirLongSymFirst = 462;
constexpr int dirLongSymLast = 464;

constexpr int lineEntrySize = 6;
constexpr int lineEntriesPerBlock = 85;
constexpr int lineAddressOffset = 4; // the .coa's assembly-line count, the .cod's address

// Long symbol records kept, the end mark included: at most 1999 symbols.
constexpr int maxLongRecords = 2000;
// A record (length byte, name, 6 bytes) fills at most a 255-byte buffer.
constexpr int maxLongNameLength = 255 - 7;

inline std::uint16_t getWord(const std::string &bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                      static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

inline void putWord(std::string &bytes, std::size_t offset, std::uint32_t value)
{
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

} // namespace dravik::cod
