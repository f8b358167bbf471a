// The ".ASM" writer: line forms, counters, labels, page rule and branches.
#include "compiler/emit/asm_writer.h"

#include "compiler/emit/asm_text.h"
#include "compiler/output/message_table.h"
#include "compiler/output/output_file.h"

#include <cstdio>
#include <string>

namespace lumex {

namespace {
constexpr std::string_view indent = "            "; // 12 blanks
}

// An output file takes precedence over a stream. With neither connected, the text is dropped and
// ok() turns false; nothing in this class sets it back to true.
void AsmWriter::put(std::string_view text)
{
    if (m_file != nullptr) {
        m_file->write(text);
        return;
    }
    if (m_stream == nullptr) {
        m_failed = true;
        return;
    }
    m_stream->write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!*m_stream)
        m_failed = true;
}

void AsmWriter::AsmWrite(std::string_view text)
{
    put(text);
    // Counts at most one line per call, whatever the text contains. CR LF must therefore be
    // written in one piece, as splitting it would count two lines, and a text holding several
    // lines would count as one.
    if (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        ++AsmLineCounter;
}

void AsmWriter::AsmWriteIndented(std::string_view text)
{
    std::string line(indent);
    line.append(text);
    AsmWrite(line);
}

void AsmWriter::AsmLine(std::string_view text)
{
    AsmWriteIndented(text);
    AsmWrite("\r\n");
}

void AsmWriter::PlainLine(std::string_view text)
{
    AsmWrite(text);
    AsmWrite("\r\n");
}

void AsmWriter::EmitInstr(std::string_view text)
{
    // The event comes before the line is written, so AsmLineCounter still has the value that
    // belongs to this instruction.
    if (debugEvent)
        debugEvent(DebugKind::Instruction, std::string(), AsmLineCounter);
    Scratch.instruction(text);
    AsmLine(text);
    // RomEnd is the last word of program memory: the word just written lies at
    // ProgramWordCount - 1.
    ++ProgramWordCount;
    // With RomEnd 1023, the 1024th word brings the count to 1024 and still fits; the next one
    // gives 1025 - 1 > 1023 and warns, as does each instruction after it.
    if (ExceedsRom() && warning)
        warning(Message(Msg::EndOfRomReached));
}

void AsmWriter::EmitOp(std::string_view mnemonic, std::string_view operands)
{
    EmitInstr(InstrText(mnemonic, operands));
}

void AsmWriter::EmitEnd()
{
    if (beforeEnd)
        beforeEnd();
    AsmLine("END");
}

void AsmWriter::EmitOrg(int32_t address)
{
    AsmLine(InstrText("ORG", AsmHex(address, 3)));
    // The word counter follows the location, so it stays the address of the next word: the
    // page rule and the end banner compare it with real addresses.
    ProgramWordCount = address;
}

// The counter is shared with NewNamedLabel and advances on every call, so no number is given out
// twice: 7 yields "$_L0007", and the next named label starts with "$G8_".
std::string AsmWriter::NewLocalLabel()
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", static_cast<int>(LabelCounter));
    ++LabelCounter;
    return std::string("$_L") + digits;
}

std::string AsmWriter::NewNamedLabel(std::string_view name)
{
    std::string label = "$G" + std::to_string(LabelCounter) + "_" + std::string(name);
    ++LabelCounter;
    return label;
}

void AsmWriter::EmitLabel(std::string_view name, bool debug)
{
    if (debug && debugEvent)
        debugEvent(DebugKind::CodeLabel, std::string(name), AsmLineCounter);
    labelLine(name);
}

void AsmWriter::EmitLibLabel(std::string_view name)
{
    if (debugEvent)
        debugEvent(DebugKind::LibraryLabel, std::string(name), AsmLineCounter);
    labelLine(name);
}

void AsmWriter::labelLine(std::string_view name)
{
    Scratch.label(name);
    AsmWrite(std::string(name) + ":");
    AsmWrite("\r\n");
}

void AsmWriter::EmitXPageNearBoundary(std::string_view target)
{
    // The window reaches 64 words to either side of word 2048. An XPAGE written here goes through
    // EmitOp and so counts as a program word itself.
    if (PageHandling() && ProgramWordCount >= 1984 && ProgramWordCount <= 2112)
        EmitOp("XPAGE", target);
}

void AsmWriter::EmitXPage(std::string_view target)
{
    if (PageHandling())
        EmitOp("XPAGE", target);
}

void AsmWriter::SkipPageBoundary()
{
    if (!PageHandling() || ProgramWordCount < 2016 || ProgramWordCount > 2046)
        return;
    BlankLine();
    // For example, a routine due at word 2020 starts at 2048 instead; EmitOrg also moves the word
    // counter, so later page checks use the real address.
    EmitOrg(0x800);
    BlankLine();
}

void AsmWriter::EmitBranch(std::string_view target)
{
    AsmLine("; == branch ==");
    EmitJump(target);
    BlankLine();
}

void AsmWriter::EmitBranchLong(std::string_view target)
{
    AsmLine("; == branch long ==");
    EmitXPage(target);
    EmitOp("GOTO", target);
    BlankLine();
}

void AsmWriter::EmitJump(std::string_view target)
{
    EmitXPageNearBoundary(target);
    EmitOp("GOTO", target);
}

void AsmWriter::EmitSkipJump(std::string_view skipMnemonic, std::string_view operands,
                             std::string_view target)
{
    // The XPAGE has to precede the test: a skip passes over just one instruction, so an XPAGE
    // between the test and the GOTO would be skipped in place of the jump.
    EmitXPageNearBoundary(target);
    EmitOp(skipMnemonic, operands);
    EmitOp("GOTO", target);
}

void AsmWriter::EmitCall(std::string_view target)
{
    EmitXPage(target);
    EmitOp("CALL", target);
    EmitXPage("$");
}

void AsmWriter::EmitMove(std::string_view from, std::string_view to)
{
    EmitOp("MOVF", std::string(from) + ", w");
    EmitOp("MOVWF", to);
}

void AsmWriter::EmitPushW()
{
    // The stack grows downwards: with _STKPTR at 30h, a push stores at 2Fh. DECF leaves W intact,
    // so the value survives until the store, but it does change Z.
    EmitOp("DECF", "_STKPTR");
    EmitOp("MOVWF", stackCell);
}

void AsmWriter::EmitPopW()
{
    // The byte is read before the pointer moves off it. INCF then sets Z from the new pointer, so
    // after a pop Z says nothing about the value in W.
    EmitOp("MOVF", stackToW);
    EmitOp("INCF", "_STKPTR");
}

void AsmWriter::EmitIntsOff() { EmitOp("bcf", intconGIE); }

void AsmWriter::EmitIntsRestore()
{
    EmitOp("BTFSC", "Flags, IntFlag");
    EmitOp("bsf", intconGIE);
}

void AsmWriter::EmitSelectBank1() { EmitOp("bsf", "3, 5              ; Bank 1"); }

void AsmWriter::EmitSelectBank0() { EmitOp("bcf", "3, 5              ; Bank 0"); }

void AsmWriter::EmitBranchFalse(std::string_view target)
{
    AsmLine("; == branch long false ==");
    EmitXPage(target);
    // ORing with 0 leaves W unchanged and sets Z from it, so the caller need not have set the
    // flags. When W is not zero, BTFSC skips the GOTO and the XPAGE "$" selects the current page
    // again.
    EmitOp("IORLW", "00");
    EmitOp("BTFSC", statusZ);
    EmitOp("GOTO", target);
    EmitXPage("$");
    BlankLine();
}

} // namespace lumex
