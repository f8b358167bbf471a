// Device description reader: finds P<device>.dsc, dispatches each upper-cased line by the
// first keyword it holds and checks the values. Read top-down: the keyword table, the field
// readers (DscSkipKeyword, DscParseRange), one handler per keyword, then ReadDeviceFile.
#include "compiler/core/device_description.h"

#include "compiler/output/message_table.h"
#include "platform/file_names.h"
#include "platform/text_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace lumex {
namespace {

namespace fs = std::filesystem;

enum class DscLine { Device, RamTot, IData, XData, Data, Eeprom, RomTot, Bank, Adc, Async, Ccp };

// Tested in this order; the first keyword found anywhere in a line decides. IDATA and XDATA
// come before DATA, which they contain.
struct DscKeyword {
    std::string_view word;
    DscLine line;
};
// clang-format off
constexpr std::array<DscKeyword, 11> dscKeywords{{
    {"DEVICE", DscLine::Device},
    {"RAMTOT", DscLine::RamTot},
    {"IDATA", DscLine::IData},
    {"XDATA", DscLine::XData},
    {"DATA", DscLine::Data},
    {"EEPROM", DscLine::Eeprom},
    {"ROMTOT", DscLine::RomTot},
    {"BANK", DscLine::Bank},
    {"ADC", DscLine::Adc},
    {"ASYNC", DscLine::Async},
    {"CCP", DscLine::Ccp},
}};
// clang-format on

// Bits of the lines that may appear only once.
// clang-format off
enum MissingBit : unsigned {
    missDevice = 1, missRamTot = 2, missData = 4, missIData = 8, missXData = 16,
    missEeprom = 32, missRomTot = 64,
};
// clang-format on

constexpr int32_t highestBank = 2047;

struct StopReading {}; // thrown after a fatal error whose writer returned

std::string upperAscii(std::string_view text)
{
    std::string out(text);
    for (char &c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

bool isNumberEnd(char c) { return c == ' ' || c == ',' || c == '.' || c == ';'; }

// Decimal or "$" hexadecimal with an optional sign; false for anything else, an overflow of
// 32 bits included.
bool convertNumber(std::string_view text, int32_t &value)
{
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    int64_t magnitude = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (ec != std::errc() || end != text.data() + text.size() || magnitude < 0)
        return false;
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue < INT32_MIN || signedValue > INT32_MAX)
        return false;
    value = static_cast<int32_t>(signedValue);
    return true;
}

class DeviceFileReader {
public:
    DeviceFileReader(DeviceValues &values, DeviceFileHost &host) : m_values(values), m_host(host) {}

    bool read(const std::string &deviceText, const DeviceFileSearch &search);

private:
    [[noreturn]] void fatal(const std::string &message);
    void DscSkipKeyword(std::string_view word);
    void skipBlanksAndCommas();
    void DscParseRange(int32_t &first, int32_t &second);
    bool readNumber(int32_t &value);
    void takeOnce(MissingBit bit, std::string_view keyword, std::string_view quotedName);
    void expectSemicolon();

    void DscDevice();
    void DscRamTot();
    void DscRomTot();
    void DscBank();
    void DscData();
    void DscIData();
    void DscXData();
    void DscEeprom();
    void DscAsync();
    void DscAdc();
    void DscCcp();
    void dispatch();
    void checkRequiredLines();
    std::string locate(const DeviceFileSearch &search);

    DeviceValues &m_values;
    DeviceFileHost &m_host;
    std::string m_fileName; // as it appears in messages
    std::string m_line;     // rest of the current line, upper case
    unsigned m_missing = 0;
};

void DeviceFileReader::fatal(const std::string &message)
{
    m_host.FatalError(message);
    throw StopReading{};
}

// Removes the word's length from the start of the line (the keyword stands in column 1),
// then the blanks and commas behind it.
void DeviceFileReader::DscSkipKeyword(std::string_view word)
{
    m_line.erase(0, std::min(word.size(), m_line.size()));
    skipBlanksAndCommas();
}

void DeviceFileReader::skipBlanksAndCommas()
{
    const size_t n = m_line.find_first_not_of(" ,");
    m_line.erase(0, n == std::string::npos ? m_line.size() : n);
}

// Collects a number up to a blank, ",", "." or ";" and removes it; an empty text leaves the
// value alone and yields false.
bool DeviceFileReader::readNumber(int32_t &value)
{
    size_t n = 0;
    while (n < m_line.size() && !isNumberEnd(m_line[n]))
        ++n;
    const std::string text = m_line.substr(0, n);
    m_line.erase(0, n);
    if (text.empty())
        return false;
    if (!convertNumber(text, value))
        fatal(Message(Msg::DscInvalidNumber, m_fileName, text));
    return true;
}

// range = number [ "."+ number ] ; "0..$7F" gives 0 and 127, "5" and "5 7" give 5 and 0.
void DeviceFileReader::DscParseRange(int32_t &first, int32_t &second)
{
    first = 0;
    second = 0;
    readNumber(first);
    const size_t dots = m_line.find_first_not_of('.');
    m_line.erase(0, dots == std::string::npos ? m_line.size() : dots);
    readNumber(second);
    skipBlanksAndCommas();
}

void DeviceFileReader::takeOnce(MissingBit bit, std::string_view keyword,
                                std::string_view quotedName)
{
    DscSkipKeyword(keyword);
    if (!(m_missing & bit))
        fatal(Message(Msg::DscAlreadyDefined, m_fileName, quotedName));
}

void DeviceFileReader::expectSemicolon()
{
    if (m_line.empty() || m_line[0] != ';')
        m_host.Error(Message(Msg::DscSemicolonExpected, m_fileName));
}

void DeviceFileReader::DscDevice()
{
    takeOnce(missDevice, "DEVICE", "Device");
    const std::string &name = m_values.CpuName;
    if (m_line.compare(0, name.size(), name) != 0)
        fatal(Message(Msg::DscDeviceNotInFile, name, m_fileName));
    m_line.erase(0, name.size());
    skipBlanksAndCommas();
    expectSemicolon();
    m_missing &= ~missDevice;
}

void DeviceFileReader::DscRamTot()
{
    takeOnce(missRamTot, "RAMTOT", "RamTot");
    DscParseRange(m_values.RamTotStart, m_values.RamTotEnd);
    if (m_values.RamTotEnd == 0)
        fatal(Message(Msg::DscRamTotIncomplete, m_fileName));
    expectSemicolon();
    m_missing &= ~missRamTot;
}

void DeviceFileReader::DscRomTot()
{
    takeOnce(missRomTot, "ROMTOT", "RomTot");
    DscParseRange(m_values.RomStart, m_values.RomEnd);
    if (m_values.RomEnd == 0)
        fatal(Message(Msg::DscRomTotIncomplete, m_fileName));
    expectSemicolon();
    m_missing &= ~missRomTot;
    // Without a second code page there is no PCLATH to save in the interrupt service.
    if (m_values.RomEnd < 2047)
        m_host.HideSystemSymbol("_SAVPCL");
}

void DeviceFileReader::DscData()
{
    takeOnce(missData, "DATA", "DATA");
    DscParseRange(m_values.DataStart, m_values.DataEnd);
    if (m_values.DataEnd <= m_values.DataStart)
        fatal(Message(Msg::DscDataIncomplete, m_fileName));
    expectSemicolon();
    m_missing &= ~missData;
}

void DeviceFileReader::DscIData()
{
    takeOnce(missIData, "IDATA", "IDATA");
    DscParseRange(m_values.IDataStart, m_values.IDataEnd);
    m_values.HasIData = m_values.IDataStart < m_values.IDataEnd;
    expectSemicolon();
    m_missing &= ~missIData;
}

void DeviceFileReader::DscXData()
{
    takeOnce(missXData, "XDATA", "XDATA");
    DscParseRange(m_values.XDataStart, m_values.XDataEnd);
    m_values.HasXData = m_values.XDataStart < m_values.XDataEnd;
    expectSemicolon();
    m_missing &= ~missXData;
}

void DeviceFileReader::DscEeprom()
{
    takeOnce(missEeprom, "EEPROM", "EEPROM");
    DscParseRange(m_values.EepromStart, m_values.EepromEnd);
    m_values.HasEeprom = m_values.EepromStart < m_values.EepromEnd;
    expectSemicolon();
    m_missing &= ~missEeprom;
}

// BANK may repeat, and its fields too: the last first number counts.
void DeviceFileReader::DscBank()
{
    DscSkipKeyword("BANK");
    while (!m_line.empty() && m_line[0] != ';') {
        const size_t before = m_line.size();
        int32_t first = 0;
        int32_t second = 0;
        DscParseRange(first, second);
        if (first > highestBank)
            fatal(Message(Msg::DscIllegalBank, m_fileName));
        m_values.Bank1Start = first;
        if (m_line.size() == before)
            break; // a field that consumes nothing; the ";" test reports the rest
    }
    expectSemicolon();
}

// ADC control, ADC configuration, ADC result register, channel count; more fields are read
// and dropped.
void DeviceFileReader::DscAdc()
{
    DscSkipKeyword("ADC");
    m_values.HasAdc = true;
    size_t fields = 0;
    while (!m_line.empty() && m_line[0] != ';') {
        const size_t before = m_line.size();
        int32_t first = 0;
        int32_t second = 0;
        DscParseRange(first, second);
        if (fields < m_values.AdcParams.size())
            m_values.AdcParams[fields] = first;
        ++fields;
        if (m_line.size() == before)
            break;
    }
    if (fields < m_values.AdcParams.size())
        m_host.Error(Message(Msg::DscMissingAdcParams));
    expectSemicolon();
}

void DeviceFileReader::DscAsync()
{
    DscSkipKeyword("ASYNC");
    m_values.HasUart = true;
}

// The number of CCP modules, whose fixed registers the PWM outputs use; the last line counts.
void DeviceFileReader::DscCcp()
{
    DscSkipKeyword("CCP");
    int32_t second = 0;
    DscParseRange(m_values.CcpCount, second);
    expectSemicolon();
}

void DeviceFileReader::dispatch()
{
    for (const DscKeyword &k : dscKeywords) {
        if (m_line.find(k.word) == std::string::npos)
            continue;
        switch (k.line) {
        case DscLine::Device: DscDevice(); break;
        case DscLine::RamTot: DscRamTot(); break;
        case DscLine::IData: DscIData(); break;
        case DscLine::XData: DscXData(); break;
        case DscLine::Data: DscData(); break;
        case DscLine::Eeprom: DscEeprom(); break;
        case DscLine::RomTot: DscRomTot(); break;
        case DscLine::Bank: DscBank(); break;
        case DscLine::Adc: DscAdc(); break;
        case DscLine::Async: DscAsync(); break;
        case DscLine::Ccp: DscCcp(); break;
        }
        return;
    }
}

// Only the first missing required line is told.
void DeviceFileReader::checkRequiredLines()
{
    if (m_missing & missDevice)
        fatal(Message(Msg::DscProcessorUndefined, m_fileName));
    if (m_missing & missRamTot)
        fatal(Message(Msg::DscRamTotUndefined, m_fileName));
    if (m_missing & missData)
        fatal(Message(Msg::DscDataUndefined, m_fileName));
    if (m_missing & missRomTot)
        fatal(Message(Msg::DscRomTotUndefined, m_fileName));
}

// The devices that have a description file ("P" + name + ".dsc", in any case) in the current
// directory or a directory beside the program: the names upper-cased, sorted, each once.
std::vector<std::string> describedDevices(const DeviceFileSearch &search)
{
    std::vector<fs::path> dirs{fs::path(".")};
    dirs.insert(dirs.end(), search.programDirectories.begin(), search.programDirectories.end());
    std::vector<std::string> devices;
    for (const fs::path &dir : dirs) {
        std::error_code failed;
        for (fs::directory_iterator it(dir, failed), end; !failed && it != end;
             it.increment(failed)) {
            const std::string name = upperAscii(it->path().filename().string());
            if (name.size() > 5 && name.front() == 'P' && name.ends_with(".DSC"))
                devices.push_back(name.substr(1, name.size() - 5));
        }
    }
    std::sort(devices.begin(), devices.end());
    devices.erase(std::unique(devices.begin(), devices.end()), devices.end());
    return devices;
}

std::string joinedList(const std::vector<std::string> &names)
{
    std::string text;
    for (const std::string &name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "none" : text;
}

// The current directory first, then each directory beside the program; each name exactly,
// else without regard to case. A device without a file is told with the ones that have one.
std::string DeviceFileReader::locate(const DeviceFileSearch &search)
{
    const std::string name = "P" + m_values.CpuName + ".dsc";
    m_fileName = name;
    if (std::string found = kit::findFileCaseInsensitive(name); !found.empty())
        return found;
    for (const fs::path &dir : search.programDirectories) {
        m_fileName = (dir / name).string();
        if (std::string found = kit::findFileCaseInsensitive(m_fileName); !found.empty())
            return found;
    }
    m_host.Error(Message(Msg::FileNotFound, m_fileName));
    fatal(Message(Msg::DeviceNotSupported, m_values.CpuName, joinedList(describedDevices(search))));
}

bool DeviceFileReader::read(const std::string &deviceText, const DeviceFileSearch &search)
{
    const std::string text = upperAscii(deviceText);
    const size_t blank = text.find(' ');
    if (blank == std::string::npos)
        fatal(Message(Msg::CpuNameNotFound));
    const size_t nameEnd = text.find_first_of(" ,;", blank + 1);
    m_values.CpuName = text.substr(blank + 1, nameEnd == std::string::npos ? std::string::npos
                                                                           : nameEnd - blank - 1);

    const std::string file = locate(search);
    std::vector<std::string> lines;
    if (!kit::readTextLines(file, lines))
        fatal(Message(Msg::FileNotFound, m_fileName));
    m_missing =
        missDevice | missRamTot | missData | missIData | missXData | missEeprom | missRomTot;
    for (const std::string &line : lines) {
        m_line = upperAscii(line);
        dispatch();
    }
    checkRequiredLines();
    m_values.DeviceText = text;
    m_values.WatchdogOn = text.find("WDT_ON") != std::string::npos;
    return true;
}

} // namespace

bool ReadDeviceFile(const std::string &deviceText, DeviceValues &values, DeviceFileHost &host,
                    const DeviceFileSearch &search)
{
    DeviceFileReader reader(values, host);
    try {
        return reader.read(deviceText, search);
    } catch (const StopReading &) {
        return false;
    }
}

} // namespace lumex
