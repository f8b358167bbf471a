// The .coa writer: block layout and directory, symbol entries, the line-table merge, and a
// read-back by gputils' gpvc of the file as the assembler completes it.
#include "compiler/output/coa_writer.h"

#include "tests/support/kit_locations.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace lumex {
namespace {

// Builds .coa files from debug records and checks their bytes, then hands a completed copy to
// gpvc. The file is a sequence of blocks of CodBlockSize bytes, and block 0 is the directory,
// whose fields give the block numbers of the symbol, file name, line and code tables. word reads a
// 16-bit value with the low byte first, dir applies it to the directory, and blockStart turns a
// block number into a byte offset, so the tests find the tables the way a reader of the file
// would. Because the bytes are fetched with at, a file that is too short throws instead of giving
// garbage.
int word(const std::string &file, size_t offset)
{
    return static_cast<uint8_t>(file.at(offset)) | (static_cast<uint8_t>(file.at(offset + 1)) << 8);
}

int dir(const std::string &file, int offset) { return word(file, static_cast<size_t>(offset)); }

size_t blockStart(int block) { return static_cast<size_t>(block) * CodBlockSize; }

// Strings are stored as a length byte followed by the characters. The cast keeps a length above
// 127 from turning negative where char is signed.
std::string shortString(const std::string &file, size_t offset)
{
    return file.substr(offset + 1, static_cast<uint8_t>(file.at(offset)));
}

CoaInfo sampleInfo()
{
    CoaInfo info;
    info.sourceName = "/work/prog.pas";
    info.fileNames[0] = "/work/prog.pas";
    info.fileNames[1] = "/work/defs.inc";
    info.processor = "16C84";
    info.compileTime.tm_mday = 5;
    // tm_mon counts from 0, so 11 is December, and tm_year counts from 1900, so 98 is 1998.
    info.compileTime.tm_mon = 11;
    info.compileTime.tm_year = 98;
    info.compileTime.tm_hour = 14;
    info.compileTime.tm_min = 7;
    return info;
}

// The block counts follow from the entry sizes. A short symbol takes 16 bytes, so a 512-byte block
// holds 32 of them and the 33rd opens a second block. A long symbol takes its name length plus 7
// bytes, and its table has one block even without symbols, for the end mark.
struct LayoutCase {
    int symbols;
    int nameLength;
    int lineEntries; // markers on distinct lines
    int shortBlocks;
    int longBlocks;
    int lineBlocks; // blocks with entries, before the all-zero block
};

// Every directory number points at the block that holds its table.
TEST(CoaWriter, BlockLayoutFollowsTheTables)
{
    // clang-format off
    const LayoutCase cases[] = {
        {0, 4, 0, 0, 1, 1},
        {32, 4, 10, 1, 1, 1},
        {33, 4, 10, 2, 1, 1},
        // 40 entries of 1 + 30 + 6 bytes = 1480 bytes: three long blocks.
        {40, 30, 84, 2, 3, 1},
        // entry 0 and 84 markers fill the first line block, the 85th opens the next.
        {1, 4, 85, 1, 1, 2},
    };
    // clang-format on
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.symbols << " symbols of " << c.nameLength
                                        << " characters, " << c.lineEntries << " lines");
        DebugPosition at;
        // The list asks this lambda for the position of each record, so a test assigns at before
        // it adds the record. The lambda refers to at, which must therefore outlive the list.
        DebugRecordList list([&at] { return at; });
        for (int i = 0; i < c.symbols; ++i) {
            std::string name = "S" + std::to_string(i);
            // Pads the name with X to the wanted length, so S0 becomes S0XX at length 4.
            name.resize(static_cast<size_t>(c.nameLength), 'X');
            list.AddDebugSymbol(name, DebugKind::Variable, 5, i);
        }
        for (int i = 0; i < c.lineEntries; ++i) {
            at = {i, 0, i + 1}; // line 1 takes over entry 1
            list.AddDebugRecord(DebugKind::SourceLine);
        }
        const std::string file = BuildCoaFile(list, sampleInfo());

        const int s = c.shortBlocks;
        EXPECT_EQ(dir(file, CodDir::ShortSymFirst), 1);
        // Without symbols the last block is 0 while the first stays 1, which marks an empty range.
        EXPECT_EQ(dir(file, CodDir::ShortSymLast), s);
        EXPECT_EQ(dir(file, CodDir::LongSymFirst), s + 1);
        EXPECT_EQ(dir(file, CodDir::LongSymLast), s + c.longBlocks);
        // The tables follow each other without gaps, so the file name block comes right after the
        // last long symbol block.
        const int f = s + c.longBlocks + 1;
        EXPECT_EQ(dir(file, CodDir::FileNameFirst), f);
        EXPECT_EQ(dir(file, CodDir::FileNameLast), f);
        EXPECT_EQ(dir(file, CodDir::LineTableFirst), f + 1);
        const int zeroBlock = f + 1 + c.lineBlocks;
        // The all-zero block belongs to the line table and is its last block.
        EXPECT_EQ(dir(file, CodDir::LineTableLast), zeroBlock);
        EXPECT_EQ(dir(file, CodDir::CodeIndex), zeroBlock + 1);
        // The index has 128 entries of two bytes, and the first one alone points to a block.
        for (int i = 1; i < 128; ++i)
            EXPECT_EQ(dir(file, CodDir::CodeIndex + 2 * i), 0);
        // The code block is the last in the file. Its number is zeroBlock + 1, so the file has
        // zeroBlock + 2 blocks.
        ASSERT_EQ(file.size(), blockStart(zeroBlock + 2));

        // The contents at those blocks.
        if (c.symbols > 0) {
            // The short table keeps at most 12 characters: the 30-character name is stored as S0
            // and ten X.
            EXPECT_EQ(shortString(file, blockStart(1)),
                      ("S0" + std::string(c.nameLength - 2, 'X')).substr(0, 12));
            EXPECT_EQ(static_cast<uint8_t>(file[blockStart(s + 1)]), c.nameLength);
            const size_t lastShort = blockStart(1) + static_cast<size_t>(c.symbols - 1) * 16;
            // The value takes the last two bytes of the 16-byte entry; symbol i was given the
            // value i.
            EXPECT_EQ(word(file, lastShort + 14), c.symbols - 1);
        }
        // Long entries run on across block edges. With 40 names of 30 characters the end mark lies
        // 40 * 37 = 1480 bytes into the table, inside its third block.
        const size_t longEnd =
            blockStart(s + 1) + static_cast<size_t>(c.symbols) * (c.nameLength + 7);
        EXPECT_EQ(file[longEnd], '\0'); // the end mark
        EXPECT_EQ(shortString(file, blockStart(f)), "/work/prog.pas");
        // Each file name has a slot of 64 bytes, and a zero length byte marks the first free slot.
        EXPECT_EQ(shortString(file, blockStart(f) + 64), "/work/defs.inc");
        EXPECT_EQ(file[blockStart(f) + 128], '\0');
        // Entry 0 of the line table is a fixed one with FFh as its flags; real lines start at
        // entry 1.
        EXPECT_EQ(file.substr(blockStart(f + 1), 6), std::string("\0\xFF\0\0\0\0", 6));
        EXPECT_EQ(file.substr(blockStart(zeroBlock), CodBlockSize),
                  std::string(CodBlockSize, '\0'));
        // The code block holds 11h throughout until code words are put in its place.
        EXPECT_EQ(file.substr(blockStart(zeroBlock + 1)), std::string(CodBlockSize, '\x11'));
    }
}

TEST(CoaWriter, DirectoryFields)
{
    CoaInfo info = sampleInfo();
    info.processor = "16C622XYZ"; // cut to 8 characters
    const std::string file = BuildCoaFile(DebugRecordList(), info);
    EXPECT_EQ(shortString(file, CodDir::SourceName), "/work/prog.pas");
    EXPECT_EQ(shortString(file, CodDir::Date), "05Dec98");
    // The time is hours * 100 + minutes: 14 * 100 + 7.
    EXPECT_EQ(dir(file, CodDir::Time), 1407);
    EXPECT_EQ(shortString(file, CodDir::Version), "Vers 1.0");
    EXPECT_EQ(shortString(file, CodDir::Compiler), "Zarvo Lumex");
    EXPECT_FALSE(shortString(file, CodDir::Notice).empty());
    EXPECT_EQ(dir(file, CodDir::CodType), 1);
    // The name is also changed to lower case.
    EXPECT_EQ(shortString(file, CodDir::Processor), "16c622xy");
    // These fields are unused and must be zero; joining the two bytes with an or checks them
    // together.
    for (int offset :
         {CodDir::AddressSize, CodDir::HighAddress, CodDir::NextDirectory, CodDir::MemMapFirst,
          CodDir::MemMapLast, CodDir::LocalVarsFirst, CodDir::LocalVarsLast})
        EXPECT_EQ(file[static_cast<size_t>(offset)] | file[static_cast<size_t>(offset) + 1], 0)
            << offset;
    // The rest of the directory block, from 466 up to 512, is zero.
    EXPECT_EQ(file.substr(466, 46), std::string(46, '\0'));
}

TEST(CoaWriter, SymbolEntries)
{
    DebugRecordList list;
    list.AddDebugLabel("$G12_LONGLABEL", DebugKind::CodeLabel);             // 14 characters
    list.AddDebugSymbol("COUNTERVALUE_X", DebugKind::Variable, 10, 0x1234); // 14 characters
    list.AddDebugSymbol("F", DebugKind::Function, 5, 0);
    const std::string file = BuildCoaFile(list, sampleInfo());

    const size_t s1 = blockStart(1);
    // The length is passed explicitly because the entry contains zero bytes, at which a plain
    // literal would end. The entry is the length, 12 name characters, the type code 2Eh (46) and
    // the value.
    EXPECT_EQ(file.substr(s1, 16), std::string("\x0C$G12_LONGLAB\x2E\0\0", 16));
    // The literal is split after the length byte, since the C of the name is a hex digit and would
    // be taken into the escape. The value 1234h is stored low byte first.
    EXPECT_EQ(file.substr(s1 + 16, 16), std::string("\x0C"
                                                    "COUNTERVALUE\x05\x34\x12",
                                                    16));
    // A name shorter than 12 characters is filled up with zeros, so the type code stays at byte
    // 13.
    EXPECT_EQ(file.substr(s1 + 32, 16), std::string("\x01"
                                                    "F\0\0\0\0\0\0\0\0\0\0\0\x20\0\0",
                                                    16));
    EXPECT_EQ(file.substr(s1 + 48, 16), std::string(16, '\0'));

    const size_t l = blockStart(2);
    // Here the name is stored whole, and the value has its high byte first, the opposite of the
    // short table. Each entry is the name plus 7 bytes: 14 + 7 = 21 and 1 + 7 = 8. The single zero
    // at the end is the end mark.
    const std::string expectedLong = std::string("\x0E$G12_LONGLABEL\x2E\0\0\0\0\0", 21) +
                                     std::string("\x0E"
                                                 "COUNTERVALUE_X\x05\0\0\0\x12\x34",
                                                 21) +
                                     std::string("\x01"
                                                 "F\x20\0\0\0\0\0",
                                                 8) +
                                     std::string(1, '\0');
    EXPECT_EQ(file.substr(l, expectedLong.size()), expectedLong);
}

TEST(CoaWriter, ForwardDeclarationLeavesNoEntry)
{
    // If the dropped record stayed, P would be listed twice and V would move to the third entry.
    DebugRecordList list;
    list.AddDebugSymbol("P", DebugKind::Procedure, 0, 0);
    list.DropLastDebugRecord(); // FORWARD
    list.AddDebugSymbol("P", DebugKind::Procedure, 0, 0);
    list.AddDebugSymbol("V", DebugKind::Variable, 5, 12);
    const std::string file = BuildCoaFile(list, sampleInfo());
    EXPECT_EQ(dir(file, CodDir::ShortSymLast), 1);
    EXPECT_EQ(shortString(file, blockStart(1)), "P");
    EXPECT_EQ(shortString(file, blockStart(1) + 16), "V");
    EXPECT_EQ(file[blockStart(1) + 32], '\0');
    // The type codes are 10h for the procedure and 09h for the byte variable, and the value 12
    // appears as 0Ch in the last byte.
    EXPECT_EQ(file.substr(blockStart(2), 16),
              std::string("\x01P\x10\0\0\0\0\0\x01V\x09\0\0\0\0\x0C", 16));
}

struct TypeCase {
    int kind, type, code;
};

// The code depends on the kind and the type together. Kind 2 gives 47 for both types tried, kind 3
// has a code for each type it knows and 0 for others such as 23, and kinds 13 and 125 agree on the
// types tried for both.
TEST(CoaWriter, CodTypeCodes)
{
    // clang-format off
    const TypeCase cases[] = {
        {2, 0, 47}, {2, 10, 47}, {124, 5, 46},
        {3, 4, 10}, {3, 5, 9}, {3, 6, 4}, {3, 8, 68}, {3, 9, 68}, {3, 10, 5}, {3, 11, 3},
        {3, 13, 7}, {3, 14, 10}, {3, 16, 13}, {3, 17, 13}, {3, 33, 6}, {3, 43, 6}, {3, 44, 0},
        {3, 0, 0}, {3, 23, 0},
        {13, 0, 16}, {13, 4, 16}, {13, 5, 17}, {13, 6, 17}, {13, 10, 21}, {13, 11, 21},
        {13, 16, 20}, {13, 17, 20}, {125, 0, 16}, {125, 11, 21},
        {25, 0, 31}, {25, 4, 31}, {25, 5, 32}, {25, 6, 32}, {25, 10, 34}, {25, 11, 34},
        {25, 16, 35}, {25, 17, 35},
        {126, 5, 0},
    };
    // clang-format on
    for (const TypeCase &c : cases)
        EXPECT_EQ(CodTypeCode(static_cast<DebugKind>(c.kind), c.type), c.code)
            << "kind " << c.kind << " type " << c.type;
}

struct Marker {
    int kind;
    int32_t line, file, asmLine;
};
// The generated comparison lets whole lists be compared at once, and lets lineEntries recognize an
// all-zero entry.
struct Entry {
    int file, flags, line, asmLine;
    bool operator==(const Entry &) const = default;
};
struct MergeCase {
    const char *what;
    std::vector<Marker> markers;
    std::vector<Entry> entries; // from slot 1 on
};

std::vector<Entry> lineEntries(const std::string &file)
{
    std::vector<Entry> out;
    const int first = dir(file, CodDir::LineTableFirst);
    const int last = dir(file, CodDir::LineTableLast);
    // The last block is left out because it is the all-zero block that closes the table.
    for (int b = first; b < last; ++b) {
        for (int slot = 0; slot < LineEntriesPerBlock; ++slot) {
            const size_t e = blockStart(b) + static_cast<size_t>(slot) * LineEntrySize;
            // Slot 0 of the first block is the fixed entry; in later blocks slot 0 holds a real
            // line.
            if (b == first && slot == 0)
                continue;
            out.push_back({static_cast<uint8_t>(file[e]), static_cast<uint8_t>(file[e + 1]),
                           word(file, e + 2), word(file, e + 4)});
        }
    }
    while (!out.empty() && out.back() == Entry{0, 0, 0, 0})
        out.pop_back();
    return out;
}

TEST(CoaWriter, LineTableMerge)
{
    // clang-format off
    const MergeCase cases[] = {
        {"a first marker on line 1 takes over entry 1",
         {{132, 1, 0, 0}}, {{0, 0xC0, 1, 0}}},
        {"a first marker on another line leaves entry 1 zero",
         {{126, 3, 0, 2}}, {{0, 0, 0, 0}, {0, 0x90, 3, 2}}},
        {"each instruction of a line gets an entry of its own",
         {{126, 2, 0, 3}, {131, 2, 0, 3}, {131, 2, 0, 4}, {131, 2, 0, 5}},
         {{0, 0, 0, 0}, {0, 0x00, 2, 3}, {0, 0x00, 2, 4}, {0, 0x00, 2, 5}}},
        {"a statement end takes over; the instruction after it is merged",
         {{126, 2, 0, 3}, {131, 2, 0, 3}, {134, 2, 0, 4}, {131, 2, 0, 4}, {131, 2, 0, 5}},
         {{0, 0, 0, 0}, {0, 0x80, 2, 4}, {0, 0x00, 2, 5}}},
        {"a lower marker on the same line is dropped",
         {{135, 2, 0, 1}, {126, 2, 0, 1}, {134, 2, 0, 2}},
         {{0, 0, 0, 0}, {0, 0x04, 2, 1}}},
        {"flags of the header and declaration marks",
         {{127, 2, 0, 0}, {128, 3, 0, 1}, {129, 4, 0, 2}, {130, 5, 0, 3}, {133, 6, 0, 4}},
         {{0, 0, 0, 0}, {0, 0x90, 2, 0}, {0, 0x90, 3, 1}, {0, 0x90, 4, 2}, {0, 0x90, 5, 3},
          {0, 0xC0, 6, 4}}},
        {"the same line number in another file is a new line",
         {{126, 1, 0, 0}, {126, 1, 1, 2}, {131, 1, 1, 2}, {126, 1, 0, 5}},
         {{0, 0x90, 1, 0}, {1, 0x00, 1, 2}, {0, 0x90, 1, 5}}},
    };
    // clang-format on
    for (const MergeCase &c : cases) {
        SCOPED_TRACE(c.what);
        DebugPosition at;
        DebugRecordList list([&at] { return at; });
        for (const Marker &m : c.markers) {
            // DebugPosition takes the assembler line first and the source line last, the reverse
            // of the order in Marker.
            at = {m.asmLine, m.file, m.line};
            list.AddDebugRecord(static_cast<DebugKind>(m.kind));
        }
        list.AddDebugSymbol("IGNORED", DebugKind::Variable, 5, 1); // symbols are no lines
        EXPECT_EQ(lineEntries(BuildCoaFile(list, sampleInfo())), c.entries);
    }
}

TEST(CoaWriter, FullLineBlockOpensTheNextAtSlotZero)
{
    DebugPosition at;
    DebugRecordList list([&at] { return at; });
    for (int i = 0; i < 85; ++i) { // slots 1..84 of the first block, then one more
        at = {i, 0, 1 + i};
        list.AddDebugRecord(DebugKind::SourceLine);
    }
    const std::string file = BuildCoaFile(list, sampleInfo());
    const int first = dir(file, CodDir::LineTableFirst);
    EXPECT_EQ(dir(file, CodDir::LineTableLast), first + 2);
    const size_t last84 = blockStart(first) + 84 * LineEntrySize;
    EXPECT_EQ(word(file, last84 + 2), 84);
    // The 85 entries of 6 bytes fill 510 bytes, and an entry is not split over two blocks.
    EXPECT_EQ(word(file, blockStart(first) + 510), 0); // the block's last two bytes
    const size_t next = blockStart(first + 1);
    EXPECT_EQ(file.substr(next, 6), std::string("\0\x90\x55\0\x54\0", 6)); // line 85, asm 84
    EXPECT_EQ(file.substr(next + 6, CodBlockSize - 6), std::string(CodBlockSize - 6, '\0'));
}

TEST(CoaWriter, LongPathsAreStoredByTheirFileName)
{
    // The full path has 1 + 70 + 9 = 80 characters, too long for a 64-byte slot with its length
    // byte, so the directory part is dropped.
    const std::string longDir = "/" + std::string(70, 'd');
    EXPECT_EQ(CoaFileName(longDir + "/prog.pas"), "prog.pas");
    EXPECT_EQ(CoaFileName("/short/prog.pas"), "/short/prog.pas");
    EXPECT_EQ(CoaFileName(""), "");
}

TEST(CoaWriter, FailedWriteLeavesTheOldFile)
{
    kit::test::TempDir dir("coa-writer");
    // A missing directory is reported as a failure and is not created.
    EXPECT_FALSE(WriteCoaFile(dir.file("missing/prog.coa"), DebugRecordList(), sampleInfo()));
    EXPECT_FALSE(dir.exists("missing"));
    const std::string name = dir.write("prog.coa", "old");
    // A read-only directory forbids new files but would still let prog.coa itself be overwritten.
    // The expected failure thus depends on the writer creating another file in the directory
    // before it replaces the old one.
    ASSERT_EQ(chmod(dir.path().c_str(), 0500), 0);
    const bool written = WriteCoaFile(name, DebugRecordList(), sampleInfo());
    // The rights are given back before the checks, so that the directory can be removed even when
    // one of them ends the test.
    chmod(dir.path().c_str(), 0700);
    // Root is not bound by the mode bits, so a successful write proves nothing in that case.
    if (getuid() == 0 && written)
        GTEST_SKIP() << "root writes into a read-only directory";
    EXPECT_FALSE(written);
    EXPECT_EQ(dir.read("prog.coa"), "old");
}

// Puts code and addresses into a copy the way the assembler completes the file: code words from
// the first code block on, label values in the long table, addresses in the line entries.
std::string completeAsAssembler(std::string file, const std::vector<uint16_t> &code,
                                const std::vector<std::pair<std::string, int>> &labels,
                                const std::vector<int> &asmLineAddress)
{
    const size_t codeAt = blockStart(dir(file, CodDir::CodeIndex));
    // Cuts off the filler block. This works because the code block is the last one in the file.
    file.resize(codeAt);
    // There is room for one block only, so code may hold at most 256 words.
    std::string block(CodBlockSize, '\0');
    for (size_t i = 0; i < code.size(); ++i) {
        block[2 * i] = static_cast<char>(code[i] & 0xFF);
        block[2 * i + 1] = static_cast<char>(code[i] >> 8);
    }
    file += block;
    size_t at = blockStart(dir(file, CodDir::LongSymFirst));
    // A zero length byte is the end mark of the long table.
    while (file[at] != '\0') {
        const size_t length = static_cast<uint8_t>(file[at]);
        for (const auto &[name, address] : labels) {
            if (file.substr(at + 1, length) == name) {
                // The address goes into the last two bytes of the entry, high byte first.
                file[at + length + 5] = static_cast<char>(address >> 8);
                file[at + length + 6] = static_cast<char>(address & 0xFF);
            }
        }
        // Steps over the length byte, the name and the 6 bytes of type and value.
        at += length + 7;
    }
    for (int b = dir(file, CodDir::LineTableFirst); b <= dir(file, CodDir::LineTableLast); ++b) {
        for (int slot = 0; slot < LineEntriesPerBlock; ++slot) {
            const size_t e = blockStart(b) + static_cast<size_t>(slot) * LineEntrySize + 4;
            const int asmLine = word(file, e);
            // Until now the entry held an assembler line number, which serves as the index here. A
            // line beyond the list gets address 0.
            const int address =
                asmLine < int(asmLineAddress.size()) ? asmLineAddress[size_t(asmLine)] : 0;
            file[e] = static_cast<char>(address & 0xFF);
            file[e + 1] = static_cast<char>(address >> 8);
        }
    }
    return file;
}

TEST(CoaWriter, GpvcReadsTheCompletedFile)
{
    if (!kit::test::toolOnPath("gpvc"))
        GTEST_SKIP() << "gpvc is not installed";
    kit::test::TempDir dir("coa-gpvc");
    const std::string source = dir.write("prog.pas", "PROGRAM P;\nBEGIN\n  X := 5;\nEND.\n");
    const std::string include = dir.write("defs.inc", "CONST C = 1;\n");

    // The members are assembler line, file index and source line. File 1, used below, is the
    // include file.
    DebugPosition at{0, 0, 1};
    DebugRecordList list([&at] { return at; });
    list.AddDebugRecord(DebugKind::CompileStart);
    at = {2, 1, 1};
    list.AddDebugRecord(DebugKind::SourceLine);
    list.AddDebugSymbol("C", DebugKind::Constant, 5, 1);
    at = {4, 0, 3};
    list.AddDebugRecord(DebugKind::SourceLine);
    list.AddDebugSymbol("X", DebugKind::Variable, 5, 0x0C);
    list.AddDebugLabel("$_MAIN", DebugKind::CodeLabel);
    list.AddDebugRecord(DebugKind::Instruction);
    at.asmLine = 5;
    list.AddDebugRecord(DebugKind::Instruction);

    CoaInfo info = sampleInfo();
    info.sourceName = source;
    info.fileNames = {source, include};
    const std::string coa = dir.file("prog.coa");
    ASSERT_TRUE(WriteCoaFile(coa, list, info));

    // The .coa itself is already a file gpvc reads.
    const kit::test::ProgramResult plain = kit::test::runGpvc(coa);
    ASSERT_TRUE(plain.ok()) << plain.err;
    EXPECT_NE(plain.out.find("Zarvo Lumex"), std::string::npos);

    const std::string cod = completeAsAssembler(dir.read("prog.coa"), {0x3005, 0x008C, 0x2802},
                                                {{"$_MAIN", 1}}, {0, 0, 0, 0, 1, 2});
    dir.write("prog.cod", cod);
    const kit::test::ProgramResult r = kit::test::runGpvc(dir.file("prog.cod"));
    ASSERT_TRUE(r.ok()) << r.err;
    const std::string &out = r.out;
    const std::string lineInfo =
        out.substr(std::min(out.find("Line Number Information"), out.size()));
    // On a failure the whole listing of gpvc is printed with the message.
    SCOPED_TRACE(out);
    EXPECT_NE(out.find("Processor:                16c84"), std::string::npos);
    EXPECT_NE(out.find("000000:  3005 008c 2802 0000"), std::string::npos);
    EXPECT_NE(out.find("C = 1, type = constant"), std::string::npos);
    EXPECT_NE(out.find("X = c, type = m_byte"), std::string::npos);
    EXPECT_NE(out.find("$_MAIN = 1, type = address"), std::string::npos);
    EXPECT_NE(out.find(source), std::string::npos);
    EXPECT_NE(out.find(include), std::string::npos);
    // One row per line entry: list line, source line, address, flags, file.
    const std::regex row(R"(\n\s+(\d+)\s+(\d+)\s+([0-9a-f]{6})\s+([0-9a-f]+) \S+\s+(\S+))");
    std::vector<std::string> rows;
    for (std::sregex_iterator it(lineInfo.begin(), lineInfo.end(), row), end; it != end; ++it)
        rows.push_back((*it)[2].str() + " " + (*it)[3].str() + " " + (*it)[4].str() + " " +
                       std::filesystem::path((*it)[5].str()).filename().string());
    EXPECT_EQ(rows, (std::vector<std::string>{"1 000000 c0 prog.pas", "1 000000 90 defs.inc",
                                              "3 000001 0 prog.pas", "3 000002 0 prog.pas"}));
}

} // namespace
} // namespace lumex
