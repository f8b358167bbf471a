/*
 * Turns key presses into editor command numbers through ordered lists of bindings. The constant
 * arrays fill the tables, which the processor then asks in its own order, skipping inactive ones,
 * until one gives a non-zero command. Zero means "nothing found" throughout, so a binding to
 * ccNone lets the search go on to the next table. A two-key sequence spans two Translate calls:
 * the first stores its key in m_pending, and the second uses it up whether or not the pair is
 * bound.
 */
#include "editor/model/command_table.h"

#include <algorithm>
#include <array>

#include "editor/model/editor_commands.h"

namespace editor {
namespace {

struct OneKey {
    std::uint16_t key;
    std::uint8_t mods;
    std::uint16_t command;
};

constexpr std::uint8_t S = modShift;
constexpr std::uint8_t C = modCtrl;
constexpr std::uint8_t A = modAlt;

// AddCommand refuses a chord it already holds, so chords must be unique here or the later row is
// dropped. The Alt+Tab row translates to 0 like an unbound key, yet it occupies the chord, so
// AddCommand cannot bind it until the row is deleted.
constexpr std::array defaultKeys = {
    OneKey{keyLeft, 0, ccLeft},
    OneKey{keyRight, 0, ccRight},
    OneKey{keyUp, 0, ccUp},
    OneKey{keyDown, 0, ccDown},
    OneKey{keyLeft, S, ccExtendLeft},
    OneKey{keyRight, S, ccExtendRight},
    OneKey{keyUp, S, ccExtendUp},
    OneKey{keyDown, S, ccExtendDown},
    OneKey{keyLeft, C, ccWordLeft},
    OneKey{keyRight, C, ccWordRight},
    OneKey{keyLeft, C | S, ccExtWordLeft},
    OneKey{keyRight, C | S, ccExtWordRight},
    OneKey{keyHome, 0, ccHome},
    OneKey{keyEnd, 0, ccEnd},
    OneKey{keyHome, S, ccExtendHome},
    OneKey{keyEnd, S, ccExtendEnd},
    OneKey{keyPgUp, 0, ccPrevPage},
    OneKey{keyPgDn, 0, ccNextPage},
    OneKey{keyPgUp, S, ccExtendPgUp},
    OneKey{keyPgDn, S, ccExtendPgDn},
    OneKey{keyPgUp, C, ccTopOfPage},
    OneKey{keyPgDn, C, ccBotOfPage},
    OneKey{keyPgUp, C | S, ccExtTopOfPage},
    OneKey{keyPgDn, C | S, ccExtBotOfPage},
    OneKey{keyHome, C, ccFirstPage},
    OneKey{keyEnd, C, ccLastPage},
    OneKey{keyHome, C | S, ccExtFirstPage},
    OneKey{keyEnd, C | S, ccExtLastPage},
    OneKey{keyDel, 0, ccDel},
    OneKey{keyBackspace, 0, ccBack},
    OneKey{keyBackspace, S, ccBack},
    OneKey{keyIns, 0, ccIns},
    OneKey{keyEnter, C, ccNewLine},
    OneKey{'Z', C, ccUndo},
    OneKey{'Z', C | S, ccRedo},
    OneKey{keyBackspace, A, ccRestore},
    OneKey{keyTab, 0, ccTab},
    OneKey{keyTab, A, ccNone},
    OneKey{keyDel, S, ccCut},
    OneKey{'X', C, ccCut},
    OneKey{keyIns, C, ccCopy},
    OneKey{'C', C, ccCopy},
    OneKey{keyIns, S, ccPaste},
    OneKey{'V', C, ccPaste},
};

constexpr std::array ideKeys = {
    OneKey{'Y', C, ccDelLine},         OneKey{'T', C, ccDelWord},
    OneKey{'P', C, ccCtrlChar},        OneKey{'N', C, ccNewLine},
    OneKey{'I', C | S, ccIndentLines}, OneKey{'U', C | S, ccUnindentLines},
};

// The classic single Ctrl letters of the WordStar table.
constexpr std::array wordStarKeys = {
    OneKey{'S', C, ccLeft},     OneKey{'D', C, ccRight},    OneKey{'E', C, ccUp},
    OneKey{'X', C, ccDown},     OneKey{'A', C, ccWordLeft}, OneKey{'F', C, ccWordRight},
    OneKey{'R', C, ccPrevPage}, OneKey{'C', C, ccNextPage}, OneKey{'G', C, ccDel},
    OneKey{'H', C, ccBack},     OneKey{'Y', C, ccDelLine},  OneKey{'T', C, ccDelWord},
    OneKey{'V', C, ccIns},      OneKey{'W', C, ccScrollUp}, OneKey{'Z', C, ccScrollDown},
};

// Ctrl+Q then a letter.
constexpr std::array wordStarQuick = {
    OneKey{'S', 0, ccHome},     OneKey{'D', 0, ccEnd},       OneKey{'R', 0, ccFirstPage},
    OneKey{'C', 0, ccLastPage}, OneKey{'E', 0, ccTopOfPage}, OneKey{'X', 0, ccBotOfPage},
    OneKey{'Y', 0, ccDelEol},
};

} // namespace

// The test looks at the first key of every entry, sequences included, so a chord that starts a
// sequence cannot also be added as a single key. To rebind a key, delete its present command
// first.
bool TCommandTable::AddCommand(KeyChord key, std::uint16_t command)
{
    const bool bound = std::any_of(m_bindings.begin(), m_bindings.end(),
                                   [&](const auto &b) { return b.first == key; });
    if (bound)
        return false;
    m_bindings.push_back({key, std::nullopt, command});
    return true;
}

// Nothing is checked here, since many sequences share one first key, as those after Ctrl+Q do. For
// an identical pair added twice, the earlier entry wins in Translate.
void TCommandTable::AddSequence(KeyChord first, KeyChord second, std::uint16_t command)
{
    m_bindings.push_back({first, second, command});
}

// One command may sit on several keys: deleting ccCut from the Default table frees both Shift+Del
// and Ctrl+X.
void TCommandTable::DeleteCommand(std::uint16_t command)
{
    std::erase_if(m_bindings, [&](const KeyBinding &b) { return b.command == command; });
}

// Entries with a second key are skipped, so the first half of a sequence alone gives ccNone here;
// StartsSequence is what recognises it.
std::uint16_t TCommandTable::Translate(KeyChord key) const
{
    for (const KeyBinding &b : m_bindings)
        if (!b.second && b.first == key)
            return b.command;
    return ccNone;
}

std::uint16_t TCommandTable::Translate(KeyChord first, KeyChord second) const
{
    for (const KeyBinding &b : m_bindings)
        if (b.second && b.first == first && *b.second == second)
            return b.command;
    return ccNone;
}

bool TCommandTable::StartsSequence(KeyChord key) const
{
    return std::any_of(m_bindings.begin(), m_bindings.end(),
                       [&](const KeyBinding &b) { return b.second && b.first == key; });
}

TCommandTable DefaultCommandTable()
{
    TCommandTable table("Default", true);
    for (const OneKey &k : defaultKeys)
        table.AddCommand({k.key, k.mods}, k.command);
    // The marker commands are numbered consecutively, so the digit is simply added: Ctrl+3 gives
    // 32 + 3 = 35 (ccGotoMarker3) and Ctrl+Shift+3 gives 58 + 3 = 61 (ccSetMarker3).
    for (int n = 0; n < 10; ++n) {
        const auto digit = static_cast<std::uint16_t>('0' + n);
        table.AddCommand({digit, C}, static_cast<std::uint16_t>(ccGotoMarker0 + n));
        table.AddCommand({digit, C | S}, static_cast<std::uint16_t>(ccSetMarker0 + n));
    }
    return table;
}

TCommandTable WordStarCommandTable()
{
    TCommandTable table("WordStar", false);
    for (const OneKey &k : wordStarKeys)
        table.AddCommand({k.key, k.mods}, k.command);
    // The second key is stored without modifiers and chords are compared exactly, so Ctrl+Q then S
    // matches but Ctrl+Q then Ctrl+S does not.
    for (const OneKey &k : wordStarQuick)
        table.AddSequence({'Q', C}, {k.key, k.mods}, k.command);
    for (int n = 0; n < 10; ++n) {
        const auto digit = static_cast<std::uint16_t>('0' + n);
        table.AddSequence({'Q', C}, {digit, 0}, static_cast<std::uint16_t>(ccGotoMarker0 + n));
        table.AddSequence({'K', C}, {digit, 0}, static_cast<std::uint16_t>(ccSetMarker0 + n));
    }
    return table;
}

// Results are ignored: a key the table already binds keeps its command, and a second call adds
// nothing.
void AddIdeCommands(TCommandTable &table)
{
    for (const OneKey &k : ideKeys)
        table.AddCommand({k.key, k.mods}, k.command);
}

// The order of the tables is their priority. With Default and WordStar both active, Ctrl+C gives
// ccCopy from Default, while Ctrl+S, unbound there, falls through to ccLeft.
TCommandProcessor::TCommandProcessor()
{
    m_tables.push_back(DefaultCommandTable());
    m_tables.push_back(WordStarCommandTable());
    m_tables.emplace_back("Grid", false);
}

std::uint16_t TCommandProcessor::Translate(KeyChord key)
{
    if (m_pending) {
        const KeyChord first = *m_pending;
        // Cleared before the look-up so that an unbound second key also ends the sequence; that
        // key is used up and not tried as a single key.
        m_pending.reset();
        // Only the first key was remembered, not its table, so any table active at this moment may
        // complete the sequence.
        for (const TCommandTable &table : m_tables)
            if (table.Active())
                if (const std::uint16_t command = table.Translate(first, key))
                    return command;
        return ccNone;
    }
    for (const TCommandTable &table : m_tables) {
        if (!table.Active())
            continue;
        // Asked before the single-key look-up, so within one table a sequence takes precedence
        // over a one-key entry on the same chord. An earlier table's one-key command still wins,
        // because the loop has returned by then.
        if (table.StartsSequence(key)) {
            m_pending = key;
            return ccPartial;
        }
        if (const std::uint16_t command = table.Translate(key))
            return command;
    }
    return ccNone;
}

// The pointer refers into the vector, so adding or removing tables through Tables() can invalidate
// it.
TCommandTable *TCommandProcessor::Table(const std::string &name)
{
    for (TCommandTable &table : m_tables)
        if (table.Name() == name)
            return &table;
    return nullptr;
}

} // namespace editor
