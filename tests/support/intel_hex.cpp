// Intel HEX decoding for tests; see intel_hex.h.
#include "tests/support/intel_hex.h"

#include "platform/text_file.h"

#include <cstdio>
#include <set>
#include <sstream>

namespace kit::test {

namespace {

// Returns -1 for a character that is no hex digit, which the caller must test before combining two
// digits.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

// Checks each record's shape, digits, count and checksum in that order before using its fields, so
// the indexing below stays within the record. Bad records are noted and decoding goes on. Empty
// text gives no errors, yet ok() is false because no end record was seen.
HexDecode decodeIntelHex(const std::string &text)
{
    HexDecode result;
    std::set<std::uint32_t> overlaps;
    std::uint32_t base = 0;
    int lineNumber = 0;
    for (const std::string &line : kit::splitTextLines(text)) {
        ++lineNumber;
        if (line.empty())
            continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (result.endRecordSeen) {
            result.errors.push_back(where + "record after the end record");
            continue;
        }
        // The shortest record is ":" plus five bytes in hex (count, two address bytes, type,
        // checksum), hence 11 characters. After the colon the digits must pair up.
        if (line[0] != ':' || line.size() < 11 || (line.size() - 1) % 2 != 0) {
            result.errors.push_back(where + "not a record: " + line);
            continue;
        }
        std::vector<std::uint8_t> bytes;
        bool digitsOk = true;
        for (std::size_t i = 1; i + 1 < line.size(); i += 2) {
            const int high = hexDigit(line[i]);
            const int low = hexDigit(line[i + 1]);
            if (high < 0 || low < 0)
                digitsOk = false;
            // With a bad digit this byte is meaningless, but the record is dropped before its
            // bytes are used.
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
        }
        if (!digitsOk) {
            result.errors.push_back(where + "bad hex digit: " + line);
            continue;
        }
        const std::size_t count = bytes[0];
        // The count covers data bytes only. ":02000000050BEE" has count 2 and 7 bytes in all.
        if (bytes.size() != count + 5) {
            result.errors.push_back(where + "length does not match the count: " + line);
            continue;
        }
        // The checksum byte is part of the sum, so a sound record totals 0 modulo 256: in the same
        // example 02 + 05 + 0B + EE = 0x100.
        unsigned sum = 0;
        for (std::uint8_t b : bytes)
            sum += b;
        if ((sum & 0xFF) != 0) {
            result.errors.push_back(where + "bad checksum: " + line);
            continue;
        }
        const std::uint32_t offset = (std::uint32_t(bytes[1]) << 8) | bytes[2];
        const std::uint8_t type = bytes[3];
        // The base set by a type 02 or 04 record holds for the data records that follow until
        // another one replaces it. A value of 0x1000 in type 02 and of 0x0001 in type 04 both give
        // 0x10000.
        switch (type) {
        case 0x00:
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint32_t address = base + offset + static_cast<std::uint32_t>(i);
                if (result.bytes.count(address) != 0)
                    overlaps.insert(address);
                result.bytes[address] = bytes[4 + i];
            }
            break;
        case 0x01: result.endRecordSeen = true; break;
        case 0x02:
            if (count != 2)
                result.errors.push_back(where + "bad segment record");
            else
                base = ((std::uint32_t(bytes[4]) << 8) | bytes[5]) << 4;
            break;
        case 0x04:
            if (count != 2)
                result.errors.push_back(where + "bad linear address record");
            else
                base = ((std::uint32_t(bytes[4]) << 8) | bytes[5]) << 16;
            break;
        default: result.errors.push_back(where + "unknown record type"); break;
        }
    }
    // The set lists an address once however often it was rewritten, and in ascending order.
    result.overlaps.assign(overlaps.begin(), overlaps.end());
    return result;
}

std::map<std::uint32_t, std::uint16_t>
wordsFromBytes(const std::map<std::uint32_t, std::uint8_t> &bytes)
{
    std::map<std::uint32_t, std::uint16_t> words;
    for (const auto &[address, value] : bytes) {
        // Indexing creates an absent word as 0, and each byte then replaces only its own half.
        // Bytes 0x8A at address 0 and 0x11 at address 1 give word 0 = 0x118A.
        std::uint16_t &word = words[address / 2];
        if (address % 2 == 0)
            word = static_cast<std::uint16_t>((word & 0xFF00) | value);
        else
            word = static_cast<std::uint16_t>((word & 0x00FF) | (value << 8));
    }
    return words;
}

std::map<std::uint32_t, std::uint16_t>
wordsBelow(const std::map<std::uint32_t, std::uint16_t> &words, std::uint32_t limit)
{
    std::map<std::uint32_t, std::uint16_t> result;
    // The limit itself is excluded.
    for (const auto &[address, word] : words)
        if (address < limit)
            result[address] = word;
    return result;
}

std::string describeWordDifferences(const std::map<std::uint32_t, std::uint16_t> &expected,
                                    const std::map<std::uint32_t, std::uint16_t> &actual,
                                    int maxLines)
{
    // The union of both address sets is walked, so a word held by only one image is found too, in
    // ascending order.
    std::set<std::uint32_t> addresses;
    for (const auto &entry : expected)
        addresses.insert(entry.first);
    for (const auto &entry : actual)
        addresses.insert(entry.first);
    std::ostringstream text;
    int lines = 0;
    int more = 0;
    for (std::uint32_t address : addresses) {
        const auto e = expected.find(address);
        const auto a = actual.find(address);
        // A word missing on one side differs even from a stored 0; it is printed as "none".
        const bool same = e != expected.end() && a != actual.end() && e->second == a->second;
        if (same)
            continue;
        // Past the limit differences are only counted, for the closing "... and N more" line. With
        // maxLines 0 that line is all there is.
        if (lines >= maxLines) {
            ++more;
            continue;
        }
        char buffer[96];
        char left[8] = "none";
        char right[8] = "none";
        if (e != expected.end())
            std::snprintf(left, sizeof left, "%04X", e->second);
        if (a != actual.end())
            std::snprintf(right, sizeof right, "%04X", a->second);
        std::snprintf(buffer, sizeof buffer, "word %04X: expected %s, got %s\n", address, left,
                      right);
        text << buffer;
        ++lines;
    }
    if (more > 0)
        text << "... and " << more << " more\n";
    return text.str();
}

} // namespace kit::test
