// Intel HEX text to memory images, for comparing outputs by content instead of by text.
// Record layout, order and line ends may differ between writers; the decoded images may not.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kit::test {

struct HexDecode {
    std::map<std::uint32_t, std::uint8_t> bytes; // byte address -> byte
    std::vector<std::string> errors;             // one text per bad record; empty when sound
    bool endRecordSeen = false;
    // Byte addresses written by more than one record (the later record's byte is kept).
    std::vector<std::uint32_t> overlaps;

    bool ok() const { return errors.empty() && endRecordSeen; }
};

// Decodes Intel HEX text: record types 00 (data), 01 (end), 02 (extended segment address) and
// 04 (extended linear address). Lines may end with LF, CR LF or CR; blank lines are skipped.
// Every record's length and checksum are checked; a bad one is named in `errors` and skipped.
HexDecode decodeIntelHex(const std::string &text);

// Word image of a PIC 14-bit HEX: word address = byte address / 2, low byte first. A word
// whose high or low byte is missing takes 0 for it.
std::map<std::uint32_t, std::uint16_t>
wordsFromBytes(const std::map<std::uint32_t, std::uint8_t> &bytes);

// The words below a word address (program memory without configuration and ID words).
std::map<std::uint32_t, std::uint16_t>
wordsBelow(const std::map<std::uint32_t, std::uint16_t> &words, std::uint32_t limit);

// A readable list of the addresses where two word images differ (at most `maxLines` lines);
// empty when they are equal.
std::string describeWordDifferences(const std::map<std::uint32_t, std::uint16_t> &expected,
                                    const std::map<std::uint32_t, std::uint16_t> &actual,
                                    int maxLines = 20);

} // namespace kit::test
