// The .coa read, patched in pass 1 and completed into the .cod; see cod_file_completion.h.
#include "assembler/cod_file_completion.h"
#include "platform/ascii_text.h"

#include "assembler/assembly_run.h"
#include "assembler/cod_layout.h"
#include "platform/file_names.h"
#include "platform/text_file.h"

#include <algorithm>

namespace dravik {

namespace {

using cod::blockSize;
using cod::getWord;
using cod::putWord;

// Keeps a .coa file's contents in memory, corrects them during pass 1 and writes the result as a
// .cod. readCoaFile checks the file and indexes its symbols; patchCodLine and setCodSymbolValue
// then change the copy in m_coa; updateCodFile adds the code blocks and memory map and writes the
// file. The block offsets used when building rely on the checks made when reading. The line cursor
// only moves forward, so lines must be patched in ascending order.
struct TableRange {
    int firstOffset;
    int lastOffset;
};

// The tables of the directory. Each lies between the directory and the first code block, or
// is absent (first block 0); a table whose last block is one before its first is empty.
// clang-format off
constexpr TableRange tableRanges[] = {
    {cod::dirShortSymFirst, cod::dirShortSymLast},
    {cod::dirFileNameFirst, cod::dirFileNameLast},
    {cod::dirLineFirst, cod::dirLineLast},
    {cod::dirLongSymFirst, cod::dirLongSymLast},
};
// clang-format on

bool tablesBeforeCode(const std::string &directory, int codeFirst)
{
    // Since codeFirst lies inside the file, a table that passes lies inside it too, and later
    // offsets need no further test. With first block 5, a last block of 4 is an empty table, but 3
    // is rejected.
    for (const TableRange &table : tableRanges) {
        const int first = getWord(directory, table.firstOffset);
        const int last = getWord(directory, table.lastOffset);
        if (first != 0 && (last < first - 1 || last >= codeFirst))
            return false;
    }
    return true;
}

// The long records from the table's first block up to the end mark, which must lie inside
// the table's blocks; the end mark is kept as its length byte alone.
std::string readLongSymbols(const std::string &bytes, const std::string &directory,
                            CoaContents &coa)
{
    const int first = getWord(directory, cod::dirLongSymFirst);
    const int last = getWord(directory, cod::dirLongSymLast);
    if (first == 0)
        return {};
    // Block numbers become byte offsets; end is the first byte after the table's last block.
    std::size_t pos = static_cast<std::size_t>(first) * blockSize;
    const std::size_t end = static_cast<std::size_t>(last + 1) * blockSize;
    while (true) {
        if (pos >= end)
            return "symbol table without end";
        // Tested before each record is stored. The end mark is stored and counted as well, so it
        // also needs room under the limit.
        if (coa.LongCount == cod::maxLongRecords)
            return "more than 1999 symbols";
        // The cast keeps length bytes above 127 from turning negative.
        const std::size_t length = static_cast<unsigned char>(bytes[pos]);
        // A record is the length byte, the name and six more bytes, so a name of 4 takes 11 bytes.
        // The end mark takes one.
        const std::size_t recordSize = length == 0 ? 1 : length + 7;
        if (length > static_cast<std::size_t>(cod::maxLongNameLength))
            return "symbol name too long";
        if (pos + recordSize > end)
            return "symbol table without end";
        coa.LongSymbols.push_back(bytes.substr(pos, recordSize));
        ++coa.LongCount;
        pos += recordSize;
        if (length == 0)
            return {};
    }
}

std::string checkAndRead(const std::string &bytes, CoaContents &coa)
{
    // The smallest accepted file has the directory and one more block, and a partial block at the
    // end is refused.
    if (bytes.size() < 2 * blockSize || bytes.size() % blockSize != 0)
        return "truncated";
    const int blockCount = static_cast<int>(bytes.size() / blockSize);
    const std::string directory = bytes.substr(0, blockSize);
    const int codeFirst = getWord(directory, 0);
    if (codeFirst == 0 || codeFirst >= blockCount)
        return "no code block";
    if (!tablesBeforeCode(directory, codeFirst))
        return "tables overlap the code";
    // coa is filled before the symbols are checked, so a failure here can leave it half filled;
    // readCoaContents clears it then.
    coa.bytes = bytes;
    coa.CoaDirectory = directory;
    if (std::string problem = readLongSymbols(bytes, directory, coa); !problem.empty())
        return problem;
    const int lineFirst = getWord(directory, cod::dirLineFirst);
    if (lineFirst != 0) {
        // Both block numbers are inclusive: 4 to 6 gives 3 blocks, and an empty table gives 0 and
        // an empty LineTable.
        coa.LineBlocks = getWord(directory, cod::dirLineLast) - lineFirst + 1;
        coa.LineTable = bytes.substr(static_cast<std::size_t>(lineFirst) * blockSize,
                                     static_cast<std::size_t>(coa.LineBlocks) * blockSize);
    }
    return {};
}

bool isUnusedEntry(const std::string &table, std::size_t offset)
{
    for (int i = 0; i < cod::lineEntrySize; ++i)
        if (table[offset + static_cast<std::size_t>(i)] != 0)
            return false;
    return true;
}

} // namespace

// Returns an empty text on success, otherwise the problem. On failure coa is reset, so the caller
// never sees partial contents.
std::string readCoaContents(const std::string &bytes, CoaContents &coa)
{
    coa = CoaContents{};
    std::string problem = checkAndRead(bytes, coa);
    if (!problem.empty())
        coa = CoaContents{};
    return problem;
}

std::string buildCodFile(const CoaContents &coa, const std::vector<std::uint16_t> &codeImage,
                         std::int32_t highestAddress)
{
    std::string cod = coa.bytes;
    std::string directory = coa.CoaDirectory;
    const std::size_t codeFirst = getWord(directory, 0);
    // The highest address serves as a word count: 100 covers addresses 0 to 99. Clamping keeps
    // reads inside the code image.
    const std::size_t words = static_cast<std::size_t>(
        std::clamp<std::int64_t>(highestAddress, 0, static_cast<std::int64_t>(codeImage.size())));
    // Rounds up, so a single word beyond a full block takes another block. The memory map follows
    // directly after the code.
    const std::size_t codeBlocks = (words + cod::wordsPerCodeBlock - 1) / cod::wordsPerCodeBlock;
    const std::size_t memoryMap = codeFirst + codeBlocks;
    // The file only grows here. Without code no block is added for a memory map.
    cod.resize(std::max(cod.size(), (memoryMap + (words > 0 ? 1 : 0)) * blockSize), '\0');

    for (std::size_t block = 0; block < codeBlocks; ++block) {
        const std::size_t start = (codeFirst + block) * blockSize;
        for (std::size_t i = 0; i < cod::wordsPerCodeBlock; ++i) {
            const std::size_t address = block * cod::wordsPerCodeBlock + i;
            // Words after the last used address are written as 0, which also clears what the .coa
            // held in the rest of the block.
            putWord(cod, start + 2 * i, address < words ? codeImage[address] : 0);
        }
        putWord(directory, 2 * block, static_cast<std::uint32_t>(codeFirst + block));
    }
    // Word 0 keeps the first code block even without code; no other word names a block.
    for (std::size_t i = std::max<std::size_t>(codeBlocks, 1); i < cod::codeIndexWords; ++i)
        putWord(directory, 2 * i, 0);
    if (words > 0) {
        std::fill_n(cod.begin() + static_cast<std::ptrdiff_t>(memoryMap * blockSize), blockSize,
                    '\0');
        putWord(cod, memoryMap * blockSize, 0);
        // The map's range is in bytes and inclusive: 100 words give 0 to 199.
        putWord(cod, memoryMap * blockSize + 2, static_cast<std::uint32_t>(2 * words - 1));
        putWord(directory, cod::dirMemMapFirst, static_cast<std::uint32_t>(memoryMap));
        putWord(directory, cod::dirMemMapLast, static_cast<std::uint32_t>(memoryMap));
    }
    // The index and map words were changed in a separate copy, which goes into the file only now
    // that it is complete.
    cod.replace(0, blockSize, directory);

    // With no symbol table this is 0, the directory's own offset, but LongSymbols is then empty
    // and nothing is overwritten.
    std::size_t pos =
        static_cast<std::size_t>(getWord(directory, cod::dirLongSymFirst)) * blockSize;
    for (const std::string &record : coa.LongSymbols) {
        cod.replace(pos, record.size(), record);
        pos += record.size();
    }
    if (coa.LineBlocks > 0) {
        const std::size_t lineStart =
            static_cast<std::size_t>(getWord(directory, cod::dirLineFirst)) * blockSize;
        cod.replace(lineStart, coa.LineTable.size(), coa.LineTable);
    }
    return cod;
}

void CodFileCompletion::readCoaFile(AssemblyRun &run)
{
    close();
    CodName = kit::changeFileExt(run.options.sourceName, ".coa");
    const std::string found = kit::findFileCaseInsensitive(CodName);
    if (found.empty()) {
        // A missing .coa is not an error: m_coaRead stays false and updateCodFile later writes
        // nothing.
        run.host->ShowMessage("File not found: \r" + CodName);
        return;
    }
    std::string bytes;
    if (!kit::readFileBytes(found, bytes))
        run.failAt(run.lineNumber, 1, AsmMessage::CannotRead, CodName);
    const std::string problem = readCoaContents(bytes, m_coa);
    if (!problem.empty())
        run.failAt(run.lineNumber, 1, AsmMessage::BadDebugData, CodName + " - " + problem);
    // Leaves out the last record, the end mark, which has no name. emplace keeps the first index
    // for a repeated name, and upper case makes the lookup ignore case.
    for (int i = 0; i + 1 < m_coa.LongCount; ++i) {
        const std::string &record = m_coa.LongSymbols[static_cast<std::size_t>(i)];
        const std::size_t length = static_cast<unsigned char>(record[0]);
        m_firstRecord.emplace(kit::upperAscii(record.substr(1, length)), i);
    }
    m_coaRead = true;
}

void CodFileCompletion::patchCodLine(AssemblyRun &run, std::int32_t address)
{
    while (LineBlock <= m_coa.LineBlocks) {
        const std::size_t entry = static_cast<std::size_t>(LineBlock - 1) * blockSize +
                                  static_cast<std::size_t>(LineSlot) * cod::lineEntrySize;
        const std::size_t word = entry + cod::lineAddressOffset;
        if (!isUnusedEntry(m_coa.LineTable, entry)) {
            if (getWord(m_coa.LineTable, word) >= run.lineNumber)
                return;
            putWord(m_coa.LineTable, word, static_cast<std::uint32_t>(address));
        }
        if (++LineSlot == cod::lineEntriesPerBlock) {
            LineSlot = 0;
            ++LineBlock;
        }
    }
}

void CodFileCompletion::setCodSymbolValue(AssemblyRun &, const std::string &name,
                                          std::int32_t address)
{
    const auto found = m_firstRecord.find(kit::upperAscii(name));
    // Names without a record in the .coa are ignored.
    if (found == m_firstRecord.end())
        return;
    std::string &record = m_coa.LongSymbols[static_cast<std::size_t>(found->second)];
    // The address goes into the record's last two bytes, high byte first. For a name of 4 these
    // are bytes 9 and 10 of 11.
    const std::size_t value = static_cast<unsigned char>(record[0]) + 3;
    record[value + 2] = static_cast<char>((address >> 8) & 0xFF);
    record[value + 3] = static_cast<char>(address & 0xFF);
}

void CodFileCompletion::updateCodFile(AssemblyRun &run)
{
    if (!m_coaRead || run.errorCount != 0)
        return;
    CodName = kit::changeFileExt(CodName, ".cod");
    // The .cod must never replace the source (a source named "x.cod").
    if (kit::expandFileName(CodName) == kit::expandFileName(run.options.sourceName))
        run.failAt(run.lineNumber, 1, AsmMessage::CannotWrite, CodName);
    const std::string bytes = buildCodFile(m_coa, run.codeImage, run.highestAddress);
    // The contents are released before the write, so a further call does nothing, even if the
    // write fails and ends the run.
    m_coa = CoaContents{};
    m_coaRead = false;
    if (!kit::writeFileAtomic(CodName, bytes))
        run.failAt(run.lineNumber, 1, AsmMessage::CannotWrite, CodName);
}

// Puts the line cursor back to block 1, slot 0 and empties the symbol index. readCoaFile calls
// this first, so nothing carries over from an earlier file.
void CodFileCompletion::close()
{
    m_coa = CoaContents{};
    m_coaRead = false;
    LineBlock = 1;
    LineSlot = 0;
    m_firstRecord.clear();
}

} // namespace dravik
