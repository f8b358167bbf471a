// The .coa writer: builds the file in memory block by block (directory first as a
// placeholder, filled in last), then writes it in one piece.
#include "compiler/output/coa_writer.h"

#include "platform/file_names.h"
#include "platform/text_file.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace lumex {
namespace {

constexpr std::string_view versionText = "Vers 1.0";
constexpr std::string_view compilerText = "Zarvo Lumex";
constexpr std::string_view noticeText = "Lumex32 debug data for Dravik32";
constexpr size_t maxLongName = 248; // a long record (1 + name + 6 bytes) stays within 255
constexpr uint8_t codeFill = 0x11;  // the code block until the assembler writes code

// Month names are fixed, not the locale's, so the file does not depend on the machine.
constexpr std::array<std::string_view, 12> monthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

using Block = std::array<uint8_t, CodBlockSize>;

void putWord(uint8_t *at, int32_t value)
{
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// A short string: a length byte, at most maxLength characters; the field's rest stays zero.
void putShortString(uint8_t *at, std::string_view text, size_t maxLength)
{
    text = text.substr(0, maxLength);
    at[0] = static_cast<uint8_t>(text.size());
    std::copy(text.begin(), text.end(), at + 1);
}

struct LineEntry {
    int32_t fileIndex, line, asmLine;
    uint8_t flags;
};

uint8_t markerFlags(DebugKind kind)
{
    using enum DebugKind;
    if (kind == Instruction)
        return 0x00;
    if (kind == CompileStart || kind == CompileStartAlt)
        return 0xC0;
    if (kind == StatementEnd)
        return 0x80;
    if (kind == Directive)
        return 0x04;
    return 0x90; // a source line, the header and declaration marks
}

class CoaBuilder {
public:
    CoaBuilder(const DebugRecordList &records, const CoaInfo &info)
        : m_records(records), m_info(info)
    {}
    std::string build();

private:
    void writeBlock(const Block &block) { m_out.append(block.begin(), block.end()); }
    int nextBlock() const { return static_cast<int>(m_out.size() / CodBlockSize); }
    void fillDirectoryHeader();
    void writeSymbols();
    void writeFileNames();
    void writeLineTable();
    void putLineEntry(Block &block, int slot, const LineEntry &entry, bool keepFile);

    const DebugRecordList &m_records;
    const CoaInfo &m_info;
    Block m_directory{};
    std::string m_out;
};

void CoaBuilder::fillDirectoryHeader()
{
    uint8_t *d = m_directory.data();
    putShortString(d + CodDir::SourceName, CoaFileName(m_info.sourceName), 63);
    const std::tm &t = m_info.compileTime;
    char date[16];
    std::snprintf(date, sizeof date, "%02d%s%02d", t.tm_mday % 100,
                  std::string(monthNames[static_cast<size_t>(t.tm_mon) % 12]).c_str(),
                  (t.tm_year + 1900) % 100);
    putShortString(d + CodDir::Date, date, 7);
    putWord(d + CodDir::Time, t.tm_hour * 100 + t.tm_min);
    putShortString(d + CodDir::Version, versionText, 19);
    putShortString(d + CodDir::Compiler, compilerText, 11);
    putShortString(d + CodDir::Notice, noticeText, 63);
    putWord(d + CodDir::CodType, 1);
    // Lower case, as simulators look the processor up ("p16c84"); gpsim rejects "p16C84".
    std::string processor = m_info.processor;
    for (char &c : processor)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    putShortString(d + CodDir::Processor, processor, 8);
}

// Short entries go to the file in list order; the long entries are packed in a buffer and
// follow the short blocks.
void CoaBuilder::writeSymbols()
{
    const int symbolCount = m_records.CodSymbolCount();
    const int shortBlocks = (symbolCount + ShortSymbolsPerBlock - 1) / ShortSymbolsPerBlock;
    putWord(&m_directory[CodDir::ShortSymFirst], 1);
    putWord(&m_directory[CodDir::ShortSymLast], shortBlocks);

    Block block{};
    int slot = 0;
    std::string longEntries;
    for (const DebugRecord &r : m_records.records()) {
        if (!IsDebugSymbolKind(r.kind))
            continue;
        const uint8_t code = CodTypeCode(r.kind, r.type);
        const uint16_t value = static_cast<uint16_t>(r.value & 0xFFFF);
        uint8_t *e = block.data() + slot * ShortSymbolSize;
        putShortString(e, r.name, 12);
        e[13] = code;
        putWord(e + 14, value);
        if (++slot == ShortSymbolsPerBlock) {
            writeBlock(block);
            block = {};
            slot = 0;
        }
        const std::string name = r.name.substr(0, maxLongName);
        longEntries += static_cast<char>(name.size());
        longEntries += name;
        longEntries += static_cast<char>(code);
        longEntries += '\0';
        longEntries += '\0';
        longEntries += '\0';
        longEntries += static_cast<char>(value >> 8);
        longEntries += static_cast<char>(value & 0xFF);
    }
    if (slot > 0)
        writeBlock(block);

    const int longLast = static_cast<int>(longEntries.size() / CodBlockSize);
    putWord(&m_directory[CodDir::LongSymFirst], nextBlock());
    putWord(&m_directory[CodDir::LongSymLast], nextBlock() + longLast);
    // The end mark is the zero byte that follows the entries.
    longEntries.resize(static_cast<size_t>(longLast + 1) * CodBlockSize, '\0');
    m_out += longEntries;
}

void CoaBuilder::writeFileNames()
{
    putWord(&m_directory[CodDir::FileNameFirst], nextBlock());
    putWord(&m_directory[CodDir::FileNameLast], nextBlock());
    Block block{};
    for (size_t i = 0; i < m_info.fileNames.size(); ++i) {
        if (!m_info.fileNames[i].empty())
            putShortString(block.data() + i * 64, CoaFileName(m_info.fileNames[i]), 63);
    }
    writeBlock(block);
}

void CoaBuilder::putLineEntry(Block &block, int slot, const LineEntry &entry, bool keepFile)
{
    uint8_t *e = block.data() + slot * LineEntrySize;
    if (!keepFile)
        e[0] = static_cast<uint8_t>(entry.fileIndex);
    e[1] = entry.flags;
    putWord(e + 2, entry.line);
    putWord(e + 4, entry.asmLine);
}

// One entry per source line and event, merged while the line stays the same: a later marker
// of a higher kind takes over the current entry, an instruction opens an entry of its own
// (except right after a statement end), other markers on the same line are dropped.
void CoaBuilder::writeLineTable()
{
    putWord(&m_directory[CodDir::LineTableFirst], nextBlock());
    Block block{};
    putLineEntry(block, 0, {0, 0, 0, 0xFF}, false);
    int slot = 1;
    DebugKind prevKind = DebugKind::None;
    int32_t prevLine = 1;
    int32_t prevFile = 0;
    for (const DebugRecord &r : m_records.records()) {
        if (!IsDebugMarkerKind(r.kind))
            continue;
        const LineEntry entry{r.fileIndex, r.line, r.asmLine, markerFlags(r.kind)};
        bool newEntry = true;
        if (r.line == prevLine && r.fileIndex == prevFile) {
            newEntry = false;
            if (r.kind > prevKind) {
                putLineEntry(block, slot, entry, true);
                prevKind = r.kind;
            } else if (r.kind == DebugKind::Instruction) {
                if (prevKind == DebugKind::StatementEnd)
                    prevKind = DebugKind::Instruction;
                else
                    newEntry = true;
            }
        }
        if (!newEntry)
            continue;
        if (++slot >= LineEntriesPerBlock) {
            writeBlock(block);
            block = {};
            slot = 0;
        }
        putLineEntry(block, slot, entry, false);
        prevKind = r.kind;
        prevLine = r.line;
        prevFile = r.fileIndex;
    }
    writeBlock(block);
    putWord(&m_directory[CodDir::LineTableLast], nextBlock());
    writeBlock(Block{});
}

std::string CoaBuilder::build()
{
    fillDirectoryHeader();
    writeBlock(m_directory); // placeholder
    writeSymbols();
    writeFileNames();
    writeLineTable();
    putWord(&m_directory[CodDir::CodeIndex], nextBlock());
    Block code;
    code.fill(codeFill);
    writeBlock(code);
    std::copy(m_directory.begin(), m_directory.end(), m_out.begin());
    return m_out;
}

} // namespace

uint8_t CodTypeCode(DebugKind kind, int type)
{
    auto resultCode = [type](uint8_t none, uint8_t byte, uint8_t word, uint8_t text) {
        if (type == 5 || type == 6)
            return byte;
        if (type == 10 || type == 11)
            return word;
        if (type == 16 || type == 17)
            return text;
        return none;
    };
    switch (kind) {
    case DebugKind::Constant: return 47;
    case DebugKind::CodeLabel: return 46;
    case DebugKind::Procedure:
    case DebugKind::LibraryLabel: return resultCode(16, 17, 21, 20);
    case DebugKind::Function: return resultCode(31, 32, 34, 35);
    case DebugKind::Variable:
        switch (type) {
        case 4: return 10; // boolean
        case 5: return 9;  // byte
        case 6: return 4;  // char
        case 8:
        case 9: return 68;  // enumeration
        case 10: return 5;  // word
        case 11: return 3;  // integer
        case 13: return 7;  // procedure
        case 14: return 10; // bit in a byte
        case 16:
        case 17: return 13;                               // string, array
        default: return type >= 33 && type <= 43 ? 6 : 0; // pointers
        }
    default: return 0;
    }
}

std::string CoaFileName(const std::string &name, size_t maxLength)
{
    if (name.empty())
        return name;
    std::string full = kit::shortPathName(name);
    if (full.empty())
        full = kit::expandFileName(name);
    if (full.size() <= maxLength)
        return full;
    return kit::extractFileName(full).substr(0, maxLength);
}

std::string BuildCoaFile(const DebugRecordList &records, const CoaInfo &info)
{
    return CoaBuilder(records, info).build();
}

bool WriteCoaFile(const std::string &fileName, const DebugRecordList &records, const CoaInfo &info)
{
    return kit::writeFileAtomic(fileName, BuildCoaFile(records, info));
}

} // namespace lumex
