// Intel HEX records for the code file. The writer only formats records; the words come from
// pass 3 in item order, and a record is written as soon as the next word does not continue it.
//
//   record = ":" count(2) address(4) "00" { byte(2) } checksum(2)
//
// Byte address = word address * 2, low byte first; the checksum makes all bytes of the record
// add up to 0 modulo 256. A record holds at most 16 data bytes.
#pragma once

#include "assembler/device_config.h"

#include <cstdint>
#include <functional>
#include <string>

namespace dravik {

class HexWriter {
public:
    using LineWriter = std::function<void(const std::string &)>;
    explicit HexWriter(LineWriter writeLine);

    // HexPutWord: adds one code word at a word address (0..8192).
    void putWord(std::int32_t address, std::uint16_t code);

    // HexFinish: writes the record under construction (even an empty one), the configuration
    // record and the end record. With hexMode the configuration word of the device at 2007h
    // (byte address 4000h, after 14 zero bytes for 2000h..2006h); otherwise the ".OBJ" record of
    // 6 bytes at byte address 1FFAh: 4 zero bytes, the device code, the option byte.
    void finish(const DeviceConfig &device, bool hexMode);

    // HexNextAddress: the word address that the next word must have to continue the record;
    // after the last word, the address that follows it.
    std::int32_t nextAddress() const { return m_nextAddress; }

private:
    void writeRecord();
    void startRecord(std::int32_t byteAddress);
    void addByte(std::uint8_t byte);

    LineWriter m_writeLine;
    std::string m_text = "000000"; // address and type, then the data bytes
    int m_count = 0;               // data bytes in the record, 0..16
    unsigned m_sum = 0;            // address bytes plus data bytes
    std::int32_t m_nextAddress = 0;
};

// A whole record from its fields, with its checksum (for the fixed records).
std::string hexRecord(std::uint16_t byteAddress, const std::string &dataHex);

} // namespace dravik
