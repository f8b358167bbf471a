// The ".ASM" writer: every line of the output goes through here. It keeps the line counter the
// debug data refers to, the program-word counter, the generated-label counter, and the 2K
// program-page rule (XPAGE before transfers near word 2048, ORG 800h before a routine that
// would start just below it). Lines end with CR LF; only blanks are used for spacing.
#pragma once

#include "compiler/emit/scratch_use.h"
#include "compiler/output/debug_records.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace lumex {

class OutputFile;

// Operands the generated code names again and again, as the instructions write them: bits of
// STATUS (03h) and INTCON (0Bh), and the stack cell _STACK (the cell FSR points at).
constexpr std::string_view statusC = "03h, 0";    // carry (no borrow after a subtraction)
constexpr std::string_view statusZ = "03h, 2";    // zero result
constexpr std::string_view statusPD = "03h, 3";   // power-down
constexpr std::string_view statusTO = "03h, 4";   // watchdog time-out
constexpr std::string_view intconT0IF = "0Bh, 2"; // timer 0 overflowed
constexpr std::string_view intconT0IE = "0Bh, 5"; // timer 0 interrupt enabled
constexpr std::string_view intconPEIE = "0Bh, 6"; // peripheral interrupts enabled
constexpr std::string_view intconGIE = "0Bh, 7";  // interrupts enabled
constexpr std::string_view stackCell = "_STACK";
constexpr std::string_view stackToW = "_STACK, w";  // the stack cell, result into W
constexpr std::string_view stackSign = "_STACK, 7"; // the top bit of the stack cell

class AsmWriter {
public:
    AsmWriter() = default;
    // Writes into the run's ".ASM" file, which the driver creates and closes.
    explicit AsmWriter(OutputFile &file) : m_file(&file) {}
    // Writes into a stream the caller owns (tests).
    void attach(std::ostream &out)
    {
        m_stream = &out;
        m_file = nullptr;
    }
    // False once a write to an attached stream has failed, or when nothing is attached; a
    // file's failures are kept by the file itself (OutputFile::failed).
    bool ok() const { return !m_failed; }

    // Called for each debug event of the code generator: the kind (Instruction, CodeLabel,
    // LibraryLabel, StatementEnd for the end of a block), the label name (empty otherwise) and
    // AsmLineCounter before the line is counted. The debug data's owner connects it.
    std::function<void(DebugKind kind, const std::string &name, int32_t asmLine)> debugEvent;
    // Called for "end of processor rom reached!" (a warning of the error file).
    std::function<void(const std::string &message)> warning;
    // Called right before the END directive is written: the last point at which a line is
    // still read by the assembler (the driver marks a failed compile there).
    std::function<void()> beforeEnd;

    // Appends the text unchanged; a text ending in CR or LF counts one line.
    void AsmWrite(std::string_view text);
    // 12 blanks, then the text (no line end).
    void AsmWriteIndented(std::string_view text);
    // One indented line.
    void AsmLine(std::string_view text);
    // A line with nothing on it.
    void BlankLine() { AsmWrite("\r\n"); }
    // The text as it stands, followed by CR LF (lines that start in column 1, e.g. EQU lines).
    void PlainLine(std::string_view text);

    // One instruction: the mnemonic padded to 10 characters, then the operands ("MOVLW     01h");
    // without operands the bare mnemonic. Debug event Instruction, the line, one program word, and the
    // end-of-ROM warning for every word placed beyond RomEnd (the last word of program memory).
    // Every instruction the compiler writes goes through here.
    void EmitOp(std::string_view mnemonic, std::string_view operands = {});
    // The same for an instruction line taken as it stands (a line of an ASM block).
    void EmitInstr(std::string_view text);

    // The directive "ORG       <address>" as an indented line (no program word); the word
    // counter moves to the address.
    void EmitOrg(int32_t address);
    // The END directive as an indented line, after the beforeEnd hook.
    void EmitEnd();
    // True once a word lies beyond RomEnd: the program does not fit its device.
    bool ExceedsRom() const { return ProgramWordCount - 1 > RomEnd; }

    // "$_L" + LabelCounter in 4 digits (more once it exceeds 9999); increments the counter.
    std::string NewLocalLabel();
    // "$G" + LabelCounter + "_" + name; increments the counter (shared with local labels).
    std::string NewNamedLabel(std::string_view name);
    // The label line "name:"; with debug set also a CodeLabel event.
    void EmitLabel(std::string_view name, bool debug);
    // The entry label of a run-time library routine; always a LibraryLabel event.
    void EmitLibLabel(std::string_view name);

    // Page handling is on for devices with 2048 words of program memory or more.
    bool PageHandling() const { return RomEnd >= 2048; }
    // "XPAGE     target" when page handling is on and the word count lies in 1984..2112.
    void EmitXPageNearBoundary(std::string_view target);
    // "XPAGE     target" whenever page handling is on.
    void EmitXPage(std::string_view target);
    // Before a routine: at word counts 2016..2046 with page handling on, a blank line,
    // "ORG       800h", a blank line, and the count moves to 2048.
    void SkipPageBoundary();

    // "; == branch ==", near-boundary XPAGE, GOTO, blank line.
    void EmitBranch(std::string_view target);
    // "; == branch long ==", XPAGE with page handling, GOTO, blank line.
    void EmitBranchLong(std::string_view target);
    // Jumps to target when W is zero; the page bit is restored when it falls through.
    void EmitBranchFalse(std::string_view target);

    // --- The instruction patterns the emitters and the run-time library share ---
    // XPAGE near the boundary, then "GOTO target".
    void EmitJump(std::string_view target);
    // XPAGE near the boundary, the skip instruction, "GOTO target": the jump is taken when the
    // test does not skip ("BTFSC 03h, 2" jumps on Z set).
    void EmitSkipJump(std::string_view skipMnemonic, std::string_view operands,
                      std::string_view target);
    // "CALL target"; with page handling "XPAGE target" before and "XPAGE $" after it: a CALL
    // takes bit 11 of its target from PCLATH and the return does not restore it.
    void EmitCall(std::string_view target);
    // The byte of `from` copied into `to` through W ("MOVF from, w", "MOVWF to"); W keeps it.
    void EmitMove(std::string_view from, std::string_view to);
    // W onto the parameter stack ("DECF _STKPTR", "MOVWF _STACK") and the stack top into W
    // ("MOVF _STACK, w", "INCF _STKPTR"); FSR (_STKPTR) points at the top byte.
    void EmitPushW();
    void EmitPopW();
    // GIE off ("bcf 0Bh, 7"), and back on only when the program had enabled interrupts
    // ("BTFSC Flags, IntFlag", "bsf 0Bh, 7"): the system flag IntFlag records the enable.
    void EmitIntsOff();
    void EmitIntsRestore();
    // RP0 set and cleared: "bsf 3, 5 ; Bank 1" and "bcf 3, 5 ; Bank 0". Interrupts are off
    // around code in bank 1 (the interrupt service runs in bank 0); that is the caller's.
    void EmitSelectBank1();
    void EmitSelectBank0();

    int32_t AsmLineCounter = 0;   // written texts that ended a line; reset by the debug data
    int32_t ProgramWordCount = 0; // program words emitted so far (the next word's address)
    int32_t LabelCounter = 0;     // next generated label number; never reset in a run
    int32_t RomEnd = 0;           // last program-memory word of the device (read only)
    // Sees every instruction and label line: which scratch cells each routine may change.
    ScratchUse Scratch;

private:
    void put(std::string_view text);
    // "name:" on a line of its own, seen by Scratch.
    void labelLine(std::string_view name);

    OutputFile *m_file = nullptr;
    std::ostream *m_stream = nullptr;
    bool m_failed = false;
};

} // namespace lumex
