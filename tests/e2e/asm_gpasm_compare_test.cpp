// Dravik32 against gpasm, an independent assembler: for sources in the common syntax the code
// words of Dravik32's HEX equal gpasm's memory image word for word, and the configuration
// word that "-H" writes equals gpasm's __CONFIG for the same options on every device.
#include "tests/support/gpasm_translation.h"
#include "tests/support/intel_hex.h"
#include "tests/support/kit_locations.h"
#include "tests/support/peer_tools.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

using namespace kit::test;

namespace {

// Feeds the same program to Dravik32 and gpasm and compares the resulting memory words. Corpus
// files and generated programs go through expectSameCode, which assembles the source with
// runDravik, translates it for gpasm and compares the words below 2000h. The configuration test
// writes a separate source for each assembler instead and compares the single word at 2007h. Each
// test first asks peersPresent and skips when either assembler is absent.
struct DravikImage {
    // True only when the program succeeded and its HEX decoded without errors. The words are
    // filled in either way, so look at this first.
    bool ok = false;
    std::string messages;
    // Keyed by word address, not by the byte address used in the HEX file: the configuration word
    // is found under 0x2007.
    std::map<std::uint32_t, std::uint16_t> words;
};

// Assembles with the Dravik32 program (as a process, without display) and decodes its HEX.
DravikImage runDravik(const std::string &source, const std::vector<std::string> &options = {"-H"})
{
    DravikImage image;
    TempDir dir("kit-dravik");
    dir.write("prog.asm", source);
    ProgramRun run;
    run.program = programPath("Dravik32");
    run.args = {"prog.asm"};
    // The source name has to stay in front, because Dravik32 takes its first argument as the
    // source. Options given by a caller must still lead to "prog.HEX", the file decoded below.
    run.args.insert(run.args.end(), options.begin(), options.end());
    run.workDir = dir.path();
    run.environment = noDisplayEnvironment();
    const ProgramResult result = runProgram(run);
    image.messages = result.err + dir.read("prog.err");
    const HexDecode decoded = decodeIntelHex(dir.read("prog.HEX"));
    image.ok = result.ok() && decoded.ok();
    for (const std::string &error : decoded.errors)
        image.messages += "HEX: " + error + "\n";
    image.words = wordsFromBytes(decoded.bytes);
    return image;
}

bool peersPresent()
{
    return toolOnPath("gpasm") && std::filesystem::exists(programPath("Dravik32"));
}

// Must return void for the ASSERT macros to work. A failed ASSERT leaves only this function, so a
// caller's loop goes on with its next source.
void expectSameCode(const std::string &source)
{
    const DravikImage dravik = runDravik(source);
    ASSERT_TRUE(dravik.ok) << dravik.messages;
    const GpasmResult gpasm = runGpasm(dravikToGpasm(source));
    ASSERT_TRUE(gpasm.ok) << gpasm.messages << "\n" << dravikToGpasm(source);
    // Program memory only: the limit leaves out the configuration word at 2007h, which has a test
    // of its own.
    const auto expected = wordsBelow(gpasm.words, 0x2000);
    const auto actual = wordsBelow(dravik.words, 0x2000);
    // Without this, two empty images would count as equal and the comparison would pass on
    // nothing.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(describeWordDifferences(expected, actual), "");
}

// A program of random instructions with labels, forward and backward references, EQU
// constants, expressions and origins with gaps; the same seed gives the same program.
std::string randomProgram(unsigned seed, int instructions)
{
    std::mt19937 random(seed);
    // The C++ standard fixes the output of mt19937 but not that of its distributions, so a plain
    // remainder keeps the programs the same with every library. n must be above zero. Adding or
    // moving a draw changes everything generated after it.
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char *fileOps[] = {"ADDWF", "ANDWF", "COMF", "DECF", "DECFSZ", "INCF",  "INCFSZ",
                             "IORWF", "MOVF",  "RLF",  "RRF",  "SUBWF",  "SWAPF", "XORWF"};
    const char *bitOps[] = {"BCF", "BSF", "BTFSC", "BTFSS"};
    const char *literalOps[] = {"ADDLW", "ANDLW", "IORLW", "MOVLW", "RETLW", "SUBLW", "XORLW"};
    const char *plainOps[] = {"CLRW", "NOP", "CLRWDT", "RETFIE", "RETURN", "SLEEP"};
    const char *destinations[] = {",W", ",F", "", ", w", ",f"};
    // One label for every eight instructions and one more: 3000 instructions give 376 labels, L0
    // to L375.
    const int labels = instructions / 8 + 1;
    std::ostringstream out;
    out << "            DEVICE 16C74\n";
    // R0 to R15 lie three apart, from 20h to 4Dh (32 + 15 * 3 = 77), so all fit the seven address
    // bits of a file register instruction.
    for (int i = 0; i < 16; ++i)
        out << "R" << i << "          EQU " << (0x20 + i * 3) << "\n";
    out << "K1          EQU 0ABH\nK2          EQU 1234H\n";
    int label = 0;
    for (int i = 0; i < instructions; ++i) {
        if (i % 8 == 0 && label < labels)
            out << "L" << label++ << ":";
        // At i = 997 the origin becomes 1037, 40 beyond the number of instructions so far. A label
        // and an ORG would first share a line at i = 7976, far past the 3000 instructions used
        // here.
        if (i > 0 && i % 997 == 0)
            out << "            ORG " << (i + 40) << "\n";
        out << "            ";
        // One register in three is a bare number from 0 to 127, the others are EQU names. It is
        // drawn for every instruction, even when the chosen form has no use for it.
        const std::string reg =
            pick(3) == 0 ? std::to_string(pick(128)) : "R" + std::to_string(pick(16));
        switch (pick(6)) {
        case 0: out << fileOps[pick(14)] << " " << reg << destinations[pick(5)]; break;
        case 1: out << bitOps[pick(4)] << " " << reg << "," << pick(8); break;
        case 2: {
            // Most forms fit in eight bits as they stand: K2 SHR 8 is 12h, and K1+19 is 190. A
            // label shifted by 0 can exceed 255, so there both assemblers must also reduce the
            // value alike. Hex numbers get a leading 0, since FFH alone would read as a name.
            const int form = pick(6);
            out << literalOps[pick(7)] << " ";
            if (form == 0)
                out << pick(256);
            else if (form == 1)
                out << "0" << std::hex << std::uppercase << pick(256) << std::dec << "H";
            else if (form == 2)
                out << "K2 SHR 8";
            else if (form == 3)
                out << "K1+" << pick(20) << "-" << pick(10);
            else if (form == 4)
                out << "'" << static_cast<char>('A' + pick(26)) << "'";
            else
                out << "L" << pick(labels) << " SHR " << pick(4);
            break;
        }
        // Any label may be drawn, including ones not yet written, which gives forward as well as
        // backward references.
        case 3: out << (pick(2) ? "GOTO L" : "CALL L") << pick(labels); break;
        case 4: out << plainOps[pick(6)]; break;
        // XPAGE and CLRF share one index, kept below 16 because only R0 to R15 exist, and below
        // the label count in short programs.
        default: out << (pick(2) ? "XPAGE L" : "CLRF R") << pick(labels < 16 ? labels : 16); break;
        }
        out << "\n";
    }
    // Defines the labels the loop did not reach, as a jump may already name them. With 3000
    // instructions the loop places L0 to L374, and L375 is written here.
    while (label < labels)
        out << "L" << label++ << ":\n";
    out << "            END\n";
    return out.str();
}

// The corpus: hand-written sources of every mnemonic and operand form (mnemonics.asm), of the
// directives and expressions (directives.asm), of the compiler's line forms (frame.asm), and
// Lumex32's output for a program that uses every library routine on a 16C74
// (compiled_library.asm, kept as it was written).
std::string corpusFile(const std::string &name)
{
    return readFileBytes(sourceDir() + "/tests/e2e/asm_corpus/" + name);
}

} // namespace

TEST(AsmGpasmCompare, CorpusFilesGiveTheSameCodeWords)
{
    if (!peersPresent())
        GTEST_SKIP() << "gpasm or Dravik32 not available";
    for (const char *name :
         {"mnemonics.asm", "directives.asm", "frame.asm", "compiled_library.asm"}) {
        SCOPED_TRACE(name);
        const std::string source = corpusFile(name);
        // Stops the whole test, unlike a failure inside expectSameCode, after which the next
        // corpus file is still tried.
        ASSERT_FALSE(source.empty()) << "missing corpus file";
        expectSameCode(source);
    }
}

TEST(AsmGpasmCompare, GeneratedProgramsGiveTheSameCodeWords)
{
    if (!peersPresent())
        GTEST_SKIP() << "gpasm or Dravik32 not available";
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // 3000 instructions run past the 2K page limit yet end near address 3040, within the 4K
        // words of the 16C74.
        expectSameCode(randomProgram(seed, 3000));
    }
}

// "-H" writes at 2007h the word gpasm writes for __CONFIG with the same options, on every
// device: the data sheets' own bit layouts (code protection, power-up timer polarity).
TEST(AsmGpasmCompare, ConfigurationWordMatchesGpasmConfig)
{
    if (!peersPresent())
        GTEST_SKIP() << "gpasm or Dravik32 not available";
    // One set of options in both notations. The last two rows leave options out on the Dravik32
    // side and so pin its defaults: power-up timer on, protection off and watchdog off.
    struct Options {
        const char *dravik;
        const char *wdt;
        const char *pwrt;
        // A flag and not a name, because gpasm's name for full protection depends on the device.
        bool protect;
        const char *osc;
    };
    // clang-format off
    const Options optionSets[] = {
        {"WDT_OFF, PWRT_ON, PROTECT_OFF, XT_OSC", "_WDT_OFF", "_PWRTE_ON", false, "_XT_OSC"},
        {"WDT_ON, PWRT_OFF, PROTECT_ON, RC_OSC", "_WDT_ON", "_PWRTE_OFF", true, "_RC_OSC"},
        {"WDT_ON, HS_OSC", "_WDT_ON", "_PWRTE_ON", false, "_HS_OSC"},
        {"PWRT_OFF, LP_OSC, PROTECT_ON", "_WDT_OFF", "_PWRTE_OFF", true, "_LP_OSC"},
    };
    // clang-format on
    const char *devices[] = {"16C61", "16C62", "16C620", "16C621", "16C622", "16C63",
                             "16C65", "16C71", "16C73",  "16C74",  "16C84"};
    for (const char *device : devices) {
        const std::string lower = [&] {
            std::string text = device;
            for (char &c : text)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return text;
        }();
        const std::string header = readFileBytes("/usr/share/gputils/header/p" + lower + ".inc");
        // The space after the name keeps a longer symbol that merely begins with _CP_ALL from
        // matching.
        const bool hasCpAll = header.find("_CP_ALL ") != std::string::npos;
        for (const Options &options : optionSets) {
            SCOPED_TRACE(std::string(device) + " " + options.dravik);
            const DravikImage dravik = runDravik("            DEVICE " + std::string(device) +
                                                 ", " + options.dravik + "\n NOP\n END\n");
            ASSERT_TRUE(dravik.ok) << dravik.messages;
            const std::string protect =
                options.protect ? (hasCpAll ? "_CP_ALL" : "_CP_ON") : "_CP_OFF";
            // The symbols are masks with zeros in their own fields, so they are combined with "&"
            // and not with "|".
            const std::string config =
                protect + " & " + options.wdt + " & " + options.pwrt + " & " + options.osc;
            const std::string gpasmSource =
                "        LIST P=" + std::string(device) + "\n" + "        #include <p" + lower +
                ".inc>\n" + "        __CONFIG " + config + "\n" + "        NOP\n        END\n";
            GpasmOptions gpasmOptions;
            gpasmOptions.processor = lower;
            const GpasmResult gpasm = runGpasm(gpasmSource, gpasmOptions);
            ASSERT_TRUE(gpasm.ok) << gpasm.messages;
            // Checked before the at() calls below, which would throw on a missing address instead
            // of reporting a failed test.
            ASSERT_EQ(gpasm.words.count(0x2007), 1u);
            ASSERT_EQ(dravik.words.count(0x2007), 1u);
            EXPECT_EQ(dravik.words.at(0x2007), gpasm.words.at(0x2007));
        }
    }
}
