// The scratch-cell record of the routines and the run-time library; see scratch_use.h.
#include "compiler/emit/scratch_use.h"

#include "platform/ascii_text.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace lumex {

namespace {

// Builds a graph from instruction lines and answers which cells can change from a given entry.
// openBlock, or label in a library scan, selects the current block; instruction then splits the
// line's operands with the helpers here and adds cells and edges to that block. reachable walks
// the finished graph, so it has to run after the lines have been passed in. Block names and
// operands are put in upper case before they are compared, so lookups ignore case.
std::string_view trim(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The operand fields of an instruction line, split at commas outside quotes and cut at a
// comment ("; Bank 1").
std::vector<std::string_view> operandFields(std::string_view operands)
{
    std::vector<std::string_view> fields;
    bool quoted = false;
    std::size_t start = 0, i = 0;
    for (; i < operands.size(); ++i) {
        const char c = operands[i];
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && c == ';')
            break;
        else if (!quoted && c == ',') {
            fields.push_back(trim(operands.substr(start, i - start)));
            start = i + 1;
        }
    }
    // The last field is pushed even when it is empty, so the result has at least one element;
    // instruction reads fields[0] without a size check.
    fields.push_back(trim(operands.substr(start, i - start)));
    return fields;
}

bool isNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// The names in an operand expression, in upper case.
std::vector<std::string> namesIn(std::string_view operand)
{
    std::vector<std::string> names;
    bool quoted = false;
    for (std::size_t i = 0; i < operand.size();) {
        // Text between apostrophes is passed over, so a character operand cannot be taken for a
        // cell name.
        if (operand[i] == '\'') {
            quoted = !quoted;
            ++i;
        } else if (!quoted && isNameChar(operand[i]) &&
                   !std::isdigit(static_cast<unsigned char>(operand[i]))) {
            std::size_t end = i;
            while (end < operand.size() && isNameChar(operand[end]))
                ++end;
            names.push_back(kit::upperAscii(operand.substr(i, end - i)));
            i = end;
        } else {
            ++i;
        }
    }
    return names;
}

bool isSkip(const std::string &mnemonic)
{
    // These may step over the following instruction, so a GOTO after one is conditional and the
    // block can continue past it.
    return mnemonic == "BTFSS" || mnemonic == "BTFSC" || mnemonic == "DECFSZ" ||
           mnemonic == "INCFSZ";
}

// The Flags bits of the interrupt frame itself: INTFLAG is set again on exit, TIMFLAG and
// TMR0INT are the tick's own messages to the program.
bool isFrameBit(std::string_view bit)
{
    const std::string b = kit::upperAscii(bit);
    return b == "INTFLAG" || b == "TIMFLAG" || b == "TMR0INT";
}

} // namespace

void ScratchUse::openBlock(std::string_view name)
{
    const std::string key = kit::upperAscii(name);
    // A block still open here runs into the new one unless its last line left it. After closeBlock
    // no such edge is made.
    if (m_open) {
        Block &current = m_blocks[m_current];
        if (current.fallsThrough)
            current.next = key;
    }
    // Creates the block even if no instruction follows, so that it can be found; a name opened
    // again keeps its cells and edges.
    m_blocks[key];
    m_current = key;
    m_open = true;
    m_lastMnemonic.clear();
}

void ScratchUse::label(std::string_view name)
{
    if (m_everyLabel)
        openBlock(name);
}

void ScratchUse::instruction(std::string_view text)
{
    if (!m_open)
        return;
    text = trim(text);
    const auto blank = text.find(' ');
    const std::string mnemonic = kit::upperAscii(text.substr(0, blank));
    // m_lastMnemonic also stays as it was: in BTFSC, XPAGE, GOTO the GOTO still counts as
    // conditional.
    if (mnemonic == "XPAGE")
        return; // selects a page, changes no cell
    const std::vector<std::string_view> fields =
        operandFields(blank == std::string_view::npos ? std::string_view() : text.substr(blank));
    Block &block = m_blocks[m_current];
    const bool test = mnemonic == "BTFSS" || mnemonic == "BTFSC";
    // Reads count as changes too: "MOVF _ACCAHI, w" sets bit 0. The result may name too many
    // cells, which costs a needless save but loses no value.
    for (const std::string &name : namesIn(fields[0])) {
        for (std::size_t i = 0; i < AccumulatorCells.size(); ++i) {
            if (name == std::string("_") + AccumulatorCells[i])
                block.cells.set(i);
        }
        // "bsf Flags, _SIGN" sets FlagsCell, while "bcf Flags, TIMFLAG" and a bit test do not.
        if (name == "FLAGS" && !test && !(fields.size() > 1 && isFrameBit(fields[1])))
            block.cells.set(FlagsCell);
    }
    if (mnemonic == "CALL" || mnemonic == "GOTO") {
        const std::string target = kit::upperAscii(fields[0]);
        const bool relative = target.empty() || target == "$" ||
                              (target[0] == '$' && !isNameChar(target[1])); // "$+2"
        if (target == "$_INDCALL")
            block.callsUnknown = true;
        else if (relative)
            ; // a jump inside the block
        else if (mnemonic == "CALL" || m_everyLabel)
            block.targets.push_back(target);
        else
            block.jumps.push_back(target);
    }
    // Overwritten by each line, so after the last one it tells how the block ends.
    const bool leaves = mnemonic == "RETURN" || mnemonic == "RETLW" || mnemonic == "RETFIE" ||
                        (mnemonic == "GOTO" && !isSkip(m_lastMnemonic));
    block.fallsThrough = !leaves;
    m_lastMnemonic = mnemonic;
}

bool ScratchUse::hasBlock(std::string_view name) const
{
    return m_blocks.count(kit::upperAscii(name)) != 0;
}

const ScratchUse::Block *ScratchUse::find(const std::string &key) const
{
    const auto it = m_blocks.find(key);
    return it == m_blocks.end() ? nullptr : &it->second;
}

ScratchCells ScratchUse::reachable(std::string_view name, const ScratchUse *outside) const
{
    ScratchCells cells;
    // Blocks already visited are dropped, which ends the walk on recursion and loops.
    std::set<std::string> seen;
    std::vector<std::string> todo = {kit::upperAscii(name)};
    while (!todo.empty()) {
        const std::string key = todo.back();
        todo.pop_back();
        if (!seen.insert(key).second)
            continue;
        const Block *block = find(key);
        if (block == nullptr && outside != nullptr)
            block = outside->find(key);
        // One unresolved target is enough to give up and report all nine bits, as its effects are
        // unknown.
        if (block == nullptr || block->callsUnknown)
            return ScratchCells().set();
        cells |= block->cells;
        todo.insert(todo.end(), block->targets.begin(), block->targets.end());
        for (const std::string &jump : block->jumps) {
            // A jump without a block is a local label, whose lines are already recorded in the
            // jumping routine.
            if (find(jump) != nullptr)
                todo.push_back(jump);
        }
        if (block->fallsThrough && !block->next.empty())
            todo.push_back(block->next);
    }
    return cells;
}

} // namespace lumex
