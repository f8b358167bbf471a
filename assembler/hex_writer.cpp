// Intel HEX records; see hex_writer.h.
#include "assembler/hex_writer.h"

#include "platform/number_text.h"

namespace dravik {

namespace {

// ":", the byte count, the fields (address, type and data as hexadecimal text) and the
// checksum that makes all bytes of the record add up to 0 modulo 256; `sum` adds up the
// address and data bytes.
std::string recordLine(unsigned count, const std::string &fields, unsigned sum)
{
    // When count and sum already add up to a multiple of 256 the subtraction gives 100h, and the
    // outer mask turns that into 00. With count 2 and sum 3Fh the checksum is BFh.
    const unsigned checksum = (0x100 - ((count + sum) & 0xFF)) & 0xFF;
    return ":" + kit::hexToText(count, 2) + fields + kit::hexToText(checksum, 2);
}

} // namespace

std::string hexRecord(std::uint16_t byteAddress, const std::string &dataHex)
{
    const unsigned count = static_cast<unsigned>(dataHex.size() / 2);
    // The address enters the sum as two separate bytes; the record type 00 adds nothing to it.
    unsigned sum = (byteAddress >> 8) + (byteAddress & 0xFF);
    for (std::size_t i = 0; i + 1 < dataHex.size(); i += 2)
        sum += static_cast<unsigned>(std::stoul(dataHex.substr(i, 2), nullptr, 16));
    return recordLine(count, kit::hexToText(byteAddress, 4) + "00" + dataHex, sum);
}

HexWriter::HexWriter(LineWriter writeLine) : m_writeLine(std::move(writeLine)) {}

// Leaves text, count and sum as they are, so startRecord has to follow before more bytes are
// added.
void HexWriter::writeRecord()
{
    m_writeLine(recordLine(static_cast<unsigned>(m_count), m_text, m_sum));
}

void HexWriter::startRecord(std::int32_t byteAddress)
{
    const std::uint32_t address = static_cast<std::uint32_t>(byteAddress);
    m_text = kit::hexToText(address, 4) + "00";
    m_sum = (address & 0xFF) + ((address >> 8) & 0xFF);
    m_count = 0;
}

void HexWriter::addByte(std::uint8_t byte)
{
    m_text += kit::hexToText(byte, 2);
    m_sum += byte;
    m_count += 1;
}

void HexWriter::putWord(std::int32_t address, std::uint16_t code)
{
    // Each word adds two bytes, so a record closes at exactly 16 bytes, or 8 words. The initial
    // state is an open record at address 0: a first word at 0 continues it, while a first word at
    // 4 first writes the empty record ":0000000000".
    if (address != m_nextAddress || m_count >= 16) {
        writeRecord();
        startRecord(address * 2);
        m_nextAddress = address;
    }
    ++m_nextAddress;
    addByte(static_cast<std::uint8_t>(code & 0xFF));
    addByte(static_cast<std::uint8_t>(code >> 8));
}

void HexWriter::finish(const DeviceConfig &device, bool hexMode)
{
    writeRecord();
    if (hexMode) {
        const std::uint16_t word = deviceConfigWord(device);
        // The 14 zero bytes put the word at byte address 400Eh, which is 2 * 2007h, low byte
        // first.
        m_writeLine(hexRecord(0x4000, std::string(28, '0') + kit::hexToText(word & 0xFF, 2) +
                                          kit::hexToText(word >> 8, 2)));
    } else {
        const std::uint16_t word = objConfigWord(device);
        // Here the high byte goes first: the device code lands at 1FFEh and the option byte at
        // 1FFFh.
        m_writeLine(hexRecord(0x1FFA, "00000000" + kit::hexToText(word >> 8, 2) +
                                          kit::hexToText(word & 0xFF, 2)));
    }
    m_writeLine(":00000001FF");
}

} // namespace dravik
