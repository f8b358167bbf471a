// The scratch cells the interrupt service saves. A large device saves all eight accumulator
// cells and Flags; a small one (36 bytes of DATA) saves only those its INTERRUPT procedure,
// the routines it calls and the library routines they reach can change, in cells taken above
// the user variables, and says so when DATA has no room left for them. The record itself is
// checked on hand-written blocks: jumps, falling into the next routine, skips, calls through
// procedure variables and the frame's own Flags bits.
#include "compiler/emit/scratch_use.h"
#include "compiler/tests/compile_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lumex::test {
namespace {

std::string interruptProgram(const std::string &device, const std::string &declarations,
                             const std::string &isrBody, const std::string &defines = "")
{
    return "PROGRAM Isr;\r\nDEVICE = " + device +
           ";\r\nIMPORT SYSTICK;\r\n"
           "DEFINE PROCCLOCK = 4000000;\r\n       SYSTICK = 1;\r\n" +
           defines + "IMPLEMENTATION\r\nVAR b, c: byte; w: word;\r\n" + declarations +
           "PROCEDURE INTERRUPT;\r\nBEGIN\r\n" + isrBody +
           "END;\r\n"
           "BEGIN\r\n  ENABLEINTS;\r\n  w := w * w;\r\nEND Isr.\r\n";
}

// The cells the service copies away on entry ("movwf $_ACCAHI" ... "movwf $_Flags").
std::vector<std::string> savedCells(const std::vector<std::string> &lines)
{
    std::vector<std::string> cells;
    auto line = std::find(lines.begin(), lines.end(), "$$INT:");
    for (++line; line != lines.end(); ++line) {
        if (line->find("movwf     $_") != std::string::npos)
            cells.push_back(line->substr(line->find("$_") + 2));
        else if (line->find("movf      ") == std::string::npos)
            break;
    }
    return cells;
}

struct SaveCase {
    const char *name;
    const char *device;
    const char *declarations;
    const char *isrBody;
    std::vector<std::string> saved;
};

const std::vector<std::string> allCells = {"ACCAHI", "ACCALO", "ACCBHI", "ACCBLO", "ACCCHI",
                                           "ACCCLO", "ACCDHI", "ACCDLO", "Flags"};

TEST(InterruptService, SavesTheCellsTheInterruptCanChange)
{
    // clang-format off
    const std::vector<SaveCase> cases = {
        {"counting only", "16C84", "", "  INC(b);\r\n  INC(w);\r\n", {}},
        {"byte add and compare", "16C84", "",
         "  b := b + c;\r\n  IF b = c THEN INC(c); ENDIF;\r\n", {}},
        {"byte multiply", "16C84", "", "  b := b * 3;\r\n",
         {"ACCAHI", "ACCALO", "ACCBHI", "ACCBLO", "ACCDLO"}},
        {"word add", "16C84", "", "  w := w + 1;\r\n", {"ACCAHI", "ACCALO", "ACCBHI", "ACCBLO"}},
        {"word multiply in a called procedure", "16C84",
         "PROCEDURE Square;\r\nBEGIN\r\n  w := w * w;\r\nEND;\r\n", "  Square;\r\n", allCells},
        {"a procedure completed after INTERRUPT", "16C84",
         "PROCEDURE Later; FORWARD;\r\n", "  Later;\r\nEND;\r\nPROCEDURE Later;\r\nBEGIN\r\n"
         "  b := b * c;\r\n", {"ACCAHI", "ACCALO", "ACCBHI", "ACCBLO", "ACCDLO"}},
        {"call through a procedure variable", "16C84",
         "VAR pv: PROCEDURE;\r\nPROCEDURE Bump;\r\nBEGIN\r\n  INC(b);\r\nEND;\r\n", "  pv;\r\n",
         allCells},
        {"large device, counting only", "16C74", "", "  INC(b);\r\n", allCells},
    };
    // clang-format on
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        const CompileResult compiled =
            compileSource(interruptProgram(c.device, c.declarations, c.isrBody));
        ASSERT_EQ(compiled.exitCode, 0);
        EXPECT_EQ(compiled.errors, std::vector<std::string>{});
        const std::vector<std::string> lines = compiled.asmLines();
        EXPECT_EQ(savedCells(lines), c.saved);
        // The tick sets TimFlag in the saved copy too, or the restore would take it back.
        const bool flagsSaved = !c.saved.empty() && c.saved.back() == "Flags";
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "            bsf       $_Flags, TimFlag"),
                  flagsSaved ? 1 : 0);
        if (std::string(c.device) != "16C84" || c.saved.empty())
            continue;
        // The shadow cells follow the user variables: B, C, W and PV take two bytes each.
        const int first =
            std::string(c.declarations).find("pv:") != std::string::npos ? 0x12 : 0x10;
        EXPECT_EQ(equValue(lines, "$_" + c.saved.front()), first);
        const std::string last = c.saved.back() == "Flags" ? "FLAGS" : c.saved.back();
        EXPECT_EQ(equValue(lines, "$_" + last), first + static_cast<int>(c.saved.size()) - 1);
    }
}

TEST(InterruptService, ReportsWhenDataHoldsNoShadowCells)
{
    // 36 bytes: 13 system cells, a stack of 12 and 10 bytes of variables leave no cell
    // free.
    const std::string declarations = "VAR fill: ARRAY[0..5] OF byte;\r\n";
    const std::string defines = "       STACKSIZE = 12;\r\n";
    const CompileResult full =
        compileSource(interruptProgram("16C84", declarations, "  b := b * 3;\r\n", defines));
    ASSERT_EQ(full.errors.size(), 1u);
    EXPECT_NE(full.errors[0].find("Error: no Data left to save the accumulators for INTERRUPT"),
              std::string::npos)
        << full.errors[0];
    EXPECT_EQ(savedCells(full.asmLines()), std::vector<std::string>{});
    // Counting alone needs no cells and still fits.
    const CompileResult counting =
        compileSource(interruptProgram("16C84", declarations, "  INC(b);\r\n", defines));
    EXPECT_EQ(counting.errors, std::vector<std::string>{});
}

TEST(ScratchUse, FollowsCallsJumpsAndFallingThrough)
{
    ScratchUse library(true);
    const auto block = [&library](const std::string &name, std::vector<std::string> lines) {
        library.label(name);
        for (const std::string &line : lines)
            library.instruction(line);
    };
    block("_A", {"MOVWF     _ACCAHI", "CALL      _B", "BTFSC     03h, 2", "GOTO      _C",
                 "MOVF      _ACCaLO, w"}); // falls into _D
    block("_D", {"bsf       3, 5              ; Bank 1", "RETURN"});
    block("_E", {"CLRF      _ACCDHI", "RETURN"}); // never reached from _A
    block("_B", {"BSF       Flags, _SIGN", "GOTO      _B2"});
    block("_B2", {"RETLW     0"});
    block("_C", {"DECFSZ    _ACCBLO", "GOTO      $-1", "RETURN"});
    block("_F", {"BTFSS     Flags, _CARRY", "bcf       Flags, IntFlag", "BSF       Flags, TimFlag",
                 "RETURN"});
    block("_G", {"CALL      $_INDCALL", "RETURN"});
    block("_H", {"CALL      _NOWHERE", "RETURN"});

    ScratchCells a;
    a.set(0).set(1).set(3).set(FlagsCell); // ACCAHI, ACCALO, ACCBLO, Flags
    EXPECT_EQ(library.reachable("_A"), a);
    EXPECT_EQ(library.reachable("_e"), ScratchCells().set(6));
    EXPECT_EQ(library.reachable("_F"), ScratchCells()) << "tests and the frame's own bits";
    EXPECT_EQ(library.reachable("_G"), ScratchCells().set()) << "an unknown target";
    EXPECT_EQ(library.reachable("_H"), ScratchCells().set());

    // Routines: only their own lines count, labels inside them open nothing, a GOTO counts
    // when it reaches another routine, and a call the routines do not hold is looked up in
    // the library.
    ScratchUse routines;
    routines.instruction("MOVWF     _ACCCHI"); // outside any routine: not recorded
    routines.openBlock("INTERRUPT");
    routines.label("$_L0001");
    routines.instruction("CALL      P");
    routines.instruction("GOTO      $_L0001");
    routines.instruction("GOTO      Q");
    routines.closeBlock();
    routines.openBlock("Q");
    routines.instruction("CLRF      _ACCCLO");
    routines.closeBlock();
    routines.openBlock("P");
    routines.instruction("CALL      _E");
    routines.closeBlock();
    EXPECT_TRUE(routines.hasBlock("interrupt"));
    EXPECT_EQ(routines.reachable("INTERRUPT", &library), ScratchCells().set(6).set(5));
    EXPECT_EQ(routines.reachable("INTERRUPT"), ScratchCells().set());
}

} // namespace
} // namespace lumex::test
