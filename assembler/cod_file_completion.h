// The completion of the compiler's debug data (.coa beside the source) into the final debug
// file (.cod): pass 1 puts the code address of each source line into the line table and each
// label's address into the long symbol table; after an error-free pass 3 the .cod is the .coa
// with those tables, the code blocks, the code-block index and a ROM memory map written in.
//
// Reading is checked against the file: a .coa that is truncated, foreign or malformed ends
// the run with an error line (and so writes no .cod) instead of reading or writing past a
// buffer. The code starts at the compiler's first code block, which lies behind every table,
// so the code never overwrites a table however far it reaches.
#pragma once

#include "assembler/debug_file_completion.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace dravik {

// What the completion keeps of a .coa.
struct CoaContents {
    std::string bytes;                    // the whole file as read
    std::string CoaDirectory;             // block 0, 512 bytes
    std::vector<std::string> LongSymbols; // each record as read, the end mark last
    int LongCount = 0;                    // records read, the end mark included
    std::string LineTable;                // LineBlocks * 512 bytes from the first line block
    int LineBlocks = 0;
};

// Checks a .coa and takes it apart. Returns an empty text when it can be completed, else
// what is wrong with it ("truncated", ...); coa is then left empty.
std::string readCoaContents(const std::string &bytes, CoaContents &coa);

// The bytes of the .cod: the .coa with the first min(highestAddress, image size) words of the
// code image from the first code block on, rounded up to whole blocks of 256 words (words past
// the image 0), directory word i naming code block i, then one block with the ROM memory map
// (the byte range 0 .. 2*words-1, which debuggers need to load the code), and the long symbol
// table and the line table as kept.
std::string buildCodFile(const CoaContents &coa, const std::vector<std::uint16_t> &codeImage,
                         std::int32_t highestAddress);

class CodFileCompletion final : public DebugFileCompletion {
public:
    // ReadCoaFile: a missing .coa is told through the host ("File not found: " and the name)
    // and the run goes on without a debug file; a bad one ends the run with an error line.
    void readCoaFile(AssemblyRun &run) override;
    // PatchCodLine: every line entry whose assembly-line count lies before the current line
    // (run.lineNumber) gets the address; unused (all-zero) entries stay zero.
    void patchCodLine(AssemblyRun &run, std::int32_t address) override;
    // SetCodSymbolValue: the first long record whose name, upper-cased, equals the name gets
    // the address as its value; the short symbol table is left as it is.
    void setCodSymbolValue(AssemblyRun &run, const std::string &name,
                           std::int32_t address) override;
    // UpdateCodFile: writes the .cod (through a temporary file) when the .coa was read and no
    // error was counted; a write failure ends the run with an error line.
    void updateCodFile(AssemblyRun &run) override;
    void close() override;

    bool coaRead() const { return m_coaRead; }
    const CoaContents &contents() const { return m_coa; }
    const std::string &codName() const { return CodName; }

private:
    CoaContents m_coa;
    bool m_coaRead = false;
    int LineBlock = 1;   // the next line entry to fill: block 1..
    int LineSlot = 0;    // and slot 0..84
    std::string CodName; // the .coa name, after the update the .cod name
    std::unordered_map<std::string, int> m_firstRecord; // upper-case name -> record index
};

} // namespace dravik
