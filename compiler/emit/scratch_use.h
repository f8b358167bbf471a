// Which scratch cells a piece of generated code may change: the eight accumulator cells
// _ACCAHI .. _ACCDLO and the flag bits of Flags that arithmetic and conversions keep their
// state in. The interrupt service of a small device saves and restores only the cells its
// INTERRUPT procedure can reach, so it is read over the routines and the run-time library.
//
// The writer passes every instruction line here. Code is grouped in blocks named by their
// entry label: the user's routines (opened at the routine entry, closed at its exit) and, in a
// library scan, every label of the run-time library. A block records the cells its lines name
// and the blocks it calls or jumps to.
#pragma once

#include <array>
#include <bitset>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lumex {

// The cells in the order the interrupt service saves them; FlagsCell is the whole Flags byte.
constexpr std::array<const char *, 8> AccumulatorCells = {"ACCAHI", "ACCALO", "ACCBHI", "ACCBLO",
                                                          "ACCCHI", "ACCCLO", "ACCDHI", "ACCDLO"};
constexpr std::size_t FlagsCell = AccumulatorCells.size();
using ScratchCells = std::bitset<AccumulatorCells.size() + 1>;

class ScratchUse {
public:
    // false: blocks open and close only through openBlock/closeBlock (the routines); a GOTO
    // counts only when it reaches another block. true: every label opens a block, and GOTO
    // targets and falling into the next block count like calls (the run-time library).
    explicit ScratchUse(bool everyLabelOpensBlock = false) : m_everyLabel(everyLabelOpensBlock) {}

    void openBlock(std::string_view name);
    void closeBlock() { m_open = false; }
    // A label line; opens a block in a library scan.
    void label(std::string_view name);
    // An instruction line as written ("MOVF      _ACCAHI, w"); nothing outside a block.
    void instruction(std::string_view text);

    bool hasBlock(std::string_view name) const;
    // The cells the block and everything it reaches may change. A target found neither here
    // nor in `outside` (the library scan, may be null), or a call through a procedure
    // variable, counts as every cell.
    ScratchCells reachable(std::string_view name, const ScratchUse *outside = nullptr) const;

private:
    struct Block {
        ScratchCells cells;
        std::vector<std::string> targets; // calls (and library jumps): must be found
        std::vector<std::string> jumps;   // a routine's GOTOs: count when they reach a routine
        std::string next;                 // the block its last line falls into (library scan)
        bool fallsThrough = true;
        bool callsUnknown = false; // a call through $_INDCALL
    };

    const Block *find(const std::string &key) const;

    bool m_everyLabel;
    std::map<std::string, Block> m_blocks; // keys in upper case
    bool m_open = false;
    std::string m_current; // the open block (its key: the record may be copied)
    std::string m_lastMnemonic;
};

} // namespace lumex
