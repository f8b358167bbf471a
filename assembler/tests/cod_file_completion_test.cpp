// The .coa completed into the .cod by whole runs of the driver over temporary directories.
// The .coa fixtures are made here by a small writer of the layout the compiler writes:
// directory, short symbols, long symbols, file names, line table, an all-zero block, one code
// block of 11h.
#include "assembler/asm_driver.h"
#include "assembler/cod_file_completion.h"
#include "assembler/cod_layout.h"
#include "assembler/tests/asm_test_run.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <random>

using namespace dravik;
using kit::test::TempDir;

namespace {

struct Symbol {
    std::string name;
    int type;
    int value;
};

struct LineEntry {
    int file, flags, line, asmLine;
};

std::uint16_t word(const std::string &bytes, std::size_t offset)
{
    return cod::getWord(bytes, offset);
}

// A .coa in the compiler's layout.
struct CoaBuilder {
    std::vector<Symbol> symbols;
    std::vector<LineEntry> lines = {{0, 0xFF, 0, 0}};
    std::string sourceName = "prog.pas";

    std::string build() const
    {
        const int shortBlocks = (static_cast<int>(symbols.size()) + 31) / 32;
        std::string longTable;
        std::string shortTable(static_cast<std::size_t>(shortBlocks) * 512, '\0');
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            const Symbol &s = symbols[i];
            const std::size_t at = i * 16;
            const std::size_t cut = std::min<std::size_t>(s.name.size(), 12);
            shortTable[at] = static_cast<char>(cut);
            shortTable.replace(at + 1, cut, s.name.substr(0, cut));
            shortTable[at + 13] = static_cast<char>(s.type);
            cod::putWord(shortTable, at + 14, static_cast<std::uint32_t>(s.value));
            longTable += static_cast<char>(s.name.size());
            longTable += s.name;
            longTable += static_cast<char>(s.type);
            longTable += '\0';
            longTable += std::string(2, '\0');
            longTable += static_cast<char>((s.value >> 8) & 0xFF);
            longTable += static_cast<char>(s.value & 0xFF);
        }
        const int longExtra = static_cast<int>(longTable.size()) / 512;
        longTable.resize(static_cast<std::size_t>(longExtra + 1) * 512, '\0');
        std::string lineTable(512, '\0');
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::size_t block = i / 85;
            if (lineTable.size() < (block + 1) * 512)
                lineTable.resize((block + 1) * 512, '\0');
            const std::size_t at = block * 512 + (i % 85) * 6;
            lineTable[at] = static_cast<char>(lines[i].file);
            lineTable[at + 1] = static_cast<char>(lines[i].flags);
            cod::putWord(lineTable, at + 2, static_cast<std::uint32_t>(lines[i].line));
            cod::putWord(lineTable, at + 4, static_cast<std::uint32_t>(lines[i].asmLine));
        }
        lineTable.resize(lineTable.size() + 512, '\0'); // the all-zero block
        const int longFirst = shortBlocks + 1;
        const int fileBlock = longFirst + longExtra + 1;
        const int lineFirst = fileBlock + 1;
        const int lineLast = lineFirst + static_cast<int>(lineTable.size() / 512) - 1;
        const int codeFirst = lineLast + 1;
        std::string directory(512, '\0');
        cod::putWord(directory, 0, static_cast<std::uint32_t>(codeFirst));
        directory[256] = static_cast<char>(sourceName.size());
        directory.replace(257, sourceName.size(), sourceName);
        // clang-format off
        const std::pair<int, int> words[] = {
            {cod::dirShortSymFirst, 1}, {cod::dirShortSymLast, shortBlocks},
            {cod::dirFileNameFirst, fileBlock}, {cod::dirFileNameLast, fileBlock},
            {cod::dirLineFirst, lineFirst}, {cod::dirLineLast, lineLast},
            {cod::dirLongSymFirst, longFirst}, {cod::dirLongSymLast, longFirst + longExtra},
            {451, 1},
        };
        // clang-format on
        for (const auto &[offset, value] : words)
            cod::putWord(directory, static_cast<std::size_t>(offset),
                         static_cast<std::uint32_t>(value));
        std::string fileNames(512, '\0');
        fileNames[0] = static_cast<char>(sourceName.size());
        fileNames.replace(1, sourceName.size(), sourceName);
        return directory + shortTable + longTable + fileNames + lineTable +
               std::string(512, '\x11');
    }
};

// One run of the driver over prog.asm in a temporary directory, with the completion the
// programs use; message boxes are collected by the host instead of shown.
struct CodRun {
    TempDir dir{"kit-cod"};
    std::vector<std::string> boxes;
    AsmRunOutcome outcome;
    std::vector<std::uint16_t> codeImage;
    std::int32_t highestAddress = 0;

    void assemble(const std::string &source)
    {
        dir.write("prog.asm", source);
        AssemblyRun run(AsmOptions{dir.file("prog.asm"), ".HEX", true, false});
        CodFileCompletion completion;
        run.debugFile = &completion;
        dravik::testing::RecordingAsmHost host;
        run.host = &host;
        outcome = AssembleFile(run);
        boxes = host.messages;
        codeImage = run.codeImage;
        highestAddress = run.highestAddress;
    }
    std::string cod() const { return dir.read("prog.cod"); }
    std::string errors() const { return dir.read("prog.err"); }
};

std::string nops(int count)
{
    std::string source = " DEVICE 16C84\n";
    for (int i = 0; i < count; ++i)
        source += " NOP\n";
    return source + " END\n";
}

// The byte offset of line entry i in a file whose line table starts at block first.
std::size_t lineEntry(int first, int i)
{
    return static_cast<std::size_t>(first + i / 85) * 512 + static_cast<std::size_t>(i % 85) * 6;
}

} // namespace

TEST(CodFileCompletion, WritesTheCodeBlocksTheirIndexAndTheMemoryMap)
{
    CodRun t;
    CoaBuilder coa;
    t.dir.write("prog.coa", coa.build());
    const int codeFirst = word(t.dir.read("prog.coa"), 0);
    // Code at 0..2 and 300h: four blocks of 256 words.
    t.assemble(" DEVICE 16C84\n MOVLW 5\n MOVWF 0CH\n NOP\n ORG 300H\n GOTO 0\n END\n");
    ASSERT_EQ(t.outcome.exitCode(), 0) << t.errors();
    const std::string cod = t.cod();
    ASSERT_EQ(t.highestAddress, 0x301);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(word(cod, 2 * static_cast<std::size_t>(i)), codeFirst + i) << "index word " << i;
    for (int i = 4; i < cod::codeIndexWords; ++i)
        EXPECT_EQ(word(cod, 2 * static_cast<std::size_t>(i)), 0) << "index word " << i;
    for (std::size_t address = 0; address < 4 * 256; ++address) {
        const std::uint16_t expected = address < 0x301 ? t.codeImage[address] : 0;
        ASSERT_EQ(word(cod, static_cast<std::size_t>(codeFirst) * 512 + 2 * address), expected)
            << "word " << address;
    }
    EXPECT_EQ(word(cod, codeFirst * 512u), 0x3005);
    EXPECT_EQ(word(cod, codeFirst * 512u + 2 * 0x300), 0x2800);
    // The ROM memory map after the code: byte addresses 0 .. 2*0x301-1.
    const int memoryMap = codeFirst + 4;
    EXPECT_EQ(word(cod, cod::dirMemMapFirst), memoryMap);
    EXPECT_EQ(word(cod, cod::dirMemMapLast), memoryMap);
    EXPECT_EQ(word(cod, memoryMap * 512u), 0);
    EXPECT_EQ(word(cod, memoryMap * 512u + 2), 2 * 0x301 - 1);
    EXPECT_EQ(cod.size(), (memoryMap + 1) * 512u);
    // Everything before the code is the .coa but for the directory's code words and map.
    const std::string original = t.dir.read("prog.coa");
    const std::size_t tables = (codeFirst - 1) * 512u;
    EXPECT_EQ(cod.substr(512, tables), original.substr(512, tables));
    EXPECT_EQ(cod.substr(256, 187), original.substr(256, 187));
}

TEST(CodFileCompletion, GivesLabelsTheirAddressInTheLongTableOnly)
{
    CodRun t;
    CoaBuilder coa;
    coa.symbols = {{"COUNTER", 9, 0x0C},
                   {"$_Main", 46, 0},
                   {"A_LONG_LABEL_NAME", 46, 0},
                   {"UNUSED", 46, 0},
                   {"$_Main", 46, 0}};
    t.dir.write("prog.coa", coa.build());
    t.assemble(" DEVICE 16C84\n NOP\n NOP\n$_MAIN: NOP\n ORG 1234H\nA_LONG_LABEL_NAME: NOP\n"
               " END\n");
    ASSERT_EQ(t.outcome.exitCode(), 0) << t.errors();
    const std::string cod = t.cod();
    const std::size_t longFirst = word(cod, cod::dirLongSymFirst) * 512u;
    struct Expected {
        std::string name;
        int value;
    };
    const Expected expected[] = {{"COUNTER", 0x0C},
                                 {"$_Main", 2},
                                 {"A_LONG_LABEL_NAME", 0x1234},
                                 {"UNUSED", 0},
                                 {"$_Main", 0}}; // only the first gets it
    std::size_t pos = longFirst;
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.name);
        ASSERT_EQ(static_cast<std::size_t>(cod[pos]), e.name.size());
        EXPECT_EQ(cod.substr(pos + 1, e.name.size()), e.name);
        const std::size_t value = pos + 1 + e.name.size() + 2;
        EXPECT_EQ(cod.substr(value, 2), std::string(2, '\0'));
        EXPECT_EQ(static_cast<unsigned char>(cod[value + 2]), (e.value >> 8) & 0xFF);
        EXPECT_EQ(static_cast<unsigned char>(cod[value + 3]), e.value & 0xFF);
        pos += e.name.size() + 7;
    }
    EXPECT_EQ(cod[pos], '\0');
    // The short table keeps the compiler's values: labels 0, the variable its address.
    EXPECT_EQ(word(cod, 512 + 14), 0x0C);
    EXPECT_EQ(word(cod, 512 + 16 + 14), 0);
    EXPECT_EQ(word(cod, 512 + 32 + 14), 0);
}

// Each entry made after n assembly lines gets the address of the code of line n+1; in a text
// of one NOP a line after the device line, that is n-1. The table spans two blocks; the unused
// entries (the rest of the second block and the all-zero block) stay zero.
TEST(CodFileCompletion, PutsTheCodeAddressIntoEveryLineEntry)
{
    CodRun t;
    CoaBuilder coa;
    coa.lines = {{0, 0xFF, 0, 0}};
    for (int i = 1; i < 100; ++i)
        coa.lines.push_back({0, i % 2 ? 0x80 : 0x00, i, i + 1});
    t.dir.write("prog.coa", coa.build());
    t.assemble(nops(120));
    ASSERT_EQ(t.outcome.exitCode(), 0) << t.errors();
    const std::string cod = t.cod();
    const int first = word(cod, cod::dirLineFirst);
    ASSERT_EQ(word(cod, cod::dirLineLast), first + 2);
    EXPECT_EQ(word(cod, lineEntry(first, 0) + 4), 0);
    EXPECT_EQ(static_cast<unsigned char>(cod[lineEntry(first, 0) + 1]), 0xFF);
    for (int i = 1; i < 100; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(word(cod, lineEntry(first, i) + 2), i);
        EXPECT_EQ(word(cod, lineEntry(first, i) + 4), i);
    }
    for (int i = 100; i < 3 * 85; ++i)
        ASSERT_EQ(cod.substr(lineEntry(first, i), 6), std::string(6, '\0')) << "entry " << i;
}

TEST(CodFileCompletion, AnErrorOrAMissingCoaLeavesTheCodAsItWas)
{
    {
        SCOPED_TRACE("a run with an error");
        CodRun t;
        t.dir.write("prog.coa", CoaBuilder{}.build());
        t.dir.write("prog.cod", "earlier");
        t.assemble(" DEVICE 16C84\n BADWORD\n END\n");
        EXPECT_EQ(t.outcome.exitCode(), 1);
        EXPECT_EQ(t.cod(), "earlier");
        EXPECT_TRUE(t.boxes.empty());
    }
    {
        SCOPED_TRACE("no .coa");
        CodRun t;
        t.dir.write("prog.cod", "earlier");
        t.assemble(nops(3));
        EXPECT_EQ(t.outcome.exitCode(), 0) << t.errors();
        ASSERT_EQ(t.boxes.size(), 1u);
        EXPECT_EQ(t.boxes[0], "File not found: \r" + t.dir.file("prog.coa"));
        EXPECT_EQ(t.cod(), "earlier");
        EXPECT_TRUE(t.dir.exists("prog.HEX"));
        EXPECT_TRUE(t.dir.exists("prog.lst"));
    }
}

// A .coa that does not hold what its directory says ends the run with one error line before
// anything is read past its end or written past a buffer; no .cod, no code file.
TEST(CodFileCompletion, ABadCoaEndsTheRunWithAnErrorLine)
{
    const std::string good = CoaBuilder{{{"START", 46, 0}}, {{0, 0xFF, 0, 0}}}.build();
    const int longFirst = word(good, cod::dirLongSymFirst);
    auto withWord = [&good](std::size_t offset, int value) {
        std::string bytes = good;
        cod::putWord(bytes, offset, static_cast<std::uint32_t>(value));
        return bytes;
    };
    auto withByte = [&good](std::size_t offset, int value) {
        std::string bytes = good;
        bytes[offset] = static_cast<char>(value);
        return bytes;
    };
    // Records of 200-character names from the end mark's place on: the third passes the end.
    std::string acrossTheEnd = good;
    for (std::size_t at : {12u, 219u, 426u})
        acrossTheEnd[longFirst * 512u + at] = static_cast<char>(200);
    std::string noEndMark = good;
    std::fill_n(noEndMark.begin() + longFirst * 512, 512, '\x05');
    CoaBuilder crowded;
    for (int i = 0; i < 2000; ++i)
        crowded.symbols.push_back({"S" + std::to_string(i), 46, 0});
    std::string noise(4096, '\0');
    std::mt19937 random(7);
    for (char &c : noise)
        c = static_cast<char>(random());

    struct BadCase {
        const char *what;
        std::string bytes;
        const char *reason;
    };
    // clang-format off
    const BadCase cases[] = {
        {"empty file", "", "truncated"},
        {"one block", good.substr(0, 512), "truncated"},
        {"cut inside a block", good.substr(0, 700), "truncated"},
        {"code block missing", good.substr(0, good.size() - 512), "no code block"},
        {"no code block named", withWord(0, 0), "no code block"},
        {"code block past the end", withWord(0, 200), "no code block"},
        {"long table behind the code", withWord(cod::dirLongSymLast, 20),
         "tables overlap the code"},
        {"line table ends before it starts", withWord(cod::dirLineLast, 1),
         "tables overlap the code"},
        {"short table in the code", withWord(cod::dirShortSymFirst, word(good, 0)),
         "tables overlap the code"},
        {"a 255-character name", withByte(longFirst * 512u, 255), "symbol name too long"},
        {"a record across the table's end", acrossTheEnd, "symbol table without end"},
        {"no end mark", noEndMark, "symbol table without end"},
        {"2000 symbols", crowded.build(), "more than 1999 symbols"},
        {"random bytes", noise, ""},
    };
    // clang-format on
    for (const BadCase &c : cases) {
        SCOPED_TRACE(c.what);
        CodRun t;
        t.dir.write("prog.coa", c.bytes);
        t.assemble(nops(3));
        EXPECT_EQ(t.outcome.exitCode(), 1);
        const std::string line = t.dir.file("prog.asm") + " (1,1) : Error: bad debug data file " +
                                 t.dir.file("prog.coa") + " - " + c.reason;
        EXPECT_EQ(t.errors().rfind(line, 0), 0u) << t.errors(); // starts with it
        EXPECT_FALSE(t.dir.exists("prog.cod"));
        EXPECT_FALSE(t.dir.exists("prog.HEX"));
    }
}

TEST(CodFileCompletion, AcceptsTheLargestTablesTheLayoutHolds)
{
    CodRun t;
    CoaBuilder coa;
    // 1999 symbols (the long table spans blocks, records cross block ends) and one name of
    // the longest length a record holds.
    for (int i = 0; i < 1998; ++i)
        coa.symbols.push_back({"SYMBOL_" + std::to_string(i), 46, 0});
    coa.symbols.push_back({std::string(248, 'N'), 46, 0});
    t.dir.write("prog.coa", coa.build());
    t.assemble(" DEVICE 16C84\n NOP\n" + std::string(248, 'N') + ": NOP\nSYMBOL_1997: NOP\n END\n");
    ASSERT_EQ(t.outcome.exitCode(), 0) << t.errors();
    CoaContents read;
    ASSERT_EQ(readCoaContents(t.cod(), read), "");
    ASSERT_EQ(read.LongCount, 2000);
    const std::string &last = read.LongSymbols[1998];
    EXPECT_EQ(static_cast<unsigned char>(last[248 + 6]), 1);
    const std::string &before = read.LongSymbols[1997];
    EXPECT_EQ(static_cast<unsigned char>(before[before.size() - 1]), 2);
}

TEST(CodFileCompletion, FindsTheCoaInAnyCaseAndNeverReplacesTheSource)
{
    {
        SCOPED_TRACE(".coa in upper case");
        CodRun t;
        t.dir.write("PROG.COA", CoaBuilder{}.build());
        t.assemble(nops(2));
        EXPECT_EQ(t.outcome.exitCode(), 0) << t.errors();
        EXPECT_TRUE(t.boxes.empty());
        EXPECT_FALSE(t.cod().empty()); // named as the source's name makes it
    }
    {
        SCOPED_TRACE("a source named prog.cod");
        TempDir dir("kit-cod");
        dir.write("prog.coa", CoaBuilder{}.build());
        dir.write("prog.cod", nops(2));
        AssemblyRun run(AsmOptions{dir.file("prog.cod"), ".HEX", true, false});
        CodFileCompletion completion;
        run.debugFile = &completion;
        EXPECT_EQ(AssembleFile(run).exitCode(), 1);
        EXPECT_EQ(dir.read("prog.cod"), nops(2));
        EXPECT_NE(dir.read("prog.err").find("cannot write " + dir.file("prog.cod")),
                  std::string::npos);
    }
}

// Damaged copies of a good .coa (bytes of the directory and the tables changed at random):
// each run either completes a .cod that reads back as a good file or ends with the error
// line; none reads or writes outside the file (the sanitizer builds check that).
TEST(CodFileCompletion, DamagedCoaFilesNeverPassUnchecked)
{
    CoaBuilder coa;
    for (int i = 0; i < 40; ++i)
        coa.symbols.push_back({"LABEL" + std::to_string(i), 46, 0});
    for (int i = 1; i < 90; ++i)
        coa.lines.push_back({0, 0x80, i, i + 1});
    const std::string good = coa.build();
    const std::size_t tablesEnd = static_cast<std::size_t>(word(good, 0)) * 512;
    std::mt19937 random(11);
    int completed = 0;
    int refused = 0;
    for (int round = 0; round < 80; ++round) {
        SCOPED_TRACE(round);
        std::string bytes = good;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            // Mostly the directory's table words, sometimes anywhere before the code.
            const std::size_t at = random() % 2 ? 426 + random() % 40 : random() % tablesEnd;
            bytes[at] = static_cast<char>(random());
        }
        if (random() % 8 == 0)
            bytes.resize(random() % bytes.size());
        CodRun t;
        t.dir.write("prog.coa", bytes);
        t.assemble(nops(100) + "LABEL7: NOP\n");
        if (t.outcome.exitCode() == 0) {
            CoaContents reread;
            EXPECT_EQ(readCoaContents(t.cod(), reread), "");
            ++completed;
        } else {
            ++refused;
            EXPECT_NE(t.errors().find("Error: bad debug data file"), std::string::npos)
                << t.errors();
            EXPECT_FALSE(t.dir.exists("prog.cod"));
        }
    }
    EXPECT_GT(completed, 0); // harmless damage (a name byte, a table word kept in range)
    EXPECT_GT(refused, 0);
}
