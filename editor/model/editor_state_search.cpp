// Search and replace over the text of one view.
#include <array>
#include <optional>
#include <string>

#include "editor/model/editor_commands.h"
#include "editor/model/editor_state.h"
#include "editor/model/syntax_painter.h"

namespace editor {
namespace {

// Searches the paragraphs of a view and selects or replaces what it finds. FindText and replacing
// share ReplaceText, which first replaces a selection that already is the search text, then
// settles the range, and then either replaces all matches in it or selects the next one. Its
// result is -1 for nothing done, 0 for a match that was only selected, and otherwise the number of
// replacements. A match lies within one paragraph, and both texts are cut to this length.
constexpr std::size_t maxSearchLength = 255;

// Upper case of Windows-1252 letters, independent of the locale.
constexpr std::array<unsigned char, 256> makeFoldTable()
{
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = static_cast<unsigned char>(c - 32);
    // Lower and upper case lie 32 apart here too, except that 0xF7 is the division sign and would
    // otherwise equal the multiplication sign at 0xD7.
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7)
            table[c] = static_cast<unsigned char>(c - 32);
    table[0x9A] = 0x8A;
    table[0x9C] = 0x8C;
    table[0x9E] = 0x8E;
    table[0xFF] = 0x9F;
    return table;
}
constexpr std::array<unsigned char, 256> foldTable = makeFoldTable();

bool sameChar(char a, char b, bool matchCase)
{
    if (matchCase)
        return a == b;
    // The casts matter where char is signed: a letter above 0x7F would give a negative index.
    return foldTable[static_cast<unsigned char>(a)] == foldTable[static_cast<unsigned char>(b)];
}

bool matchesAt(std::string_view text, int offset, std::string_view pattern, bool matchCase)
{
    // The negative test has to come first, since the sum is unsigned.
    if (offset < 0 || offset + pattern.size() > text.size())
        return false;
    for (std::size_t k = 0; k < pattern.size(); ++k)
        if (!sameChar(text[offset + k], pattern[k], matchCase))
            return false;
    return true;
}

// Both ends of the paragraph count as delimiters. "cat" in "concat" fails because of the "n"
// before it.
bool wholeWordAt(std::string_view text, int offset, int length)
{
    const bool before = offset == 0 || IsWordDelimiter(text[offset - 1]);
    const int end = offset + length;
    const bool after = end >= static_cast<int>(text.size()) || IsWordDelimiter(text[end]);
    return before && after;
}

} // namespace

bool TEditorState::SelectionIsText(std::string_view text, bool matchCase) const
{
    if (!HasSelection())
        return false;
    const std::string selected = SelectedText();
    // Without the size test a selection that merely starts with the text would pass.
    return selected.size() == text.size() && matchesAt(selected, 0, text, matchCase);
}

// A single replace takes two calls: with the caret before "cat", the first selects it and returns
// 0, the second replaces it, selects the next match and returns 1.
int TEditorState::ReplaceText(std::string_view text, std::string_view replacement,
                              std::uint8_t flags)
{
    text = text.substr(0, std::min(text.size(), maxSearchLength));
    replacement = replacement.substr(0, std::min(replacement.size(), maxSearchLength));
    // An empty text would match at every offset.
    if (text.empty())
        return -1;
    const bool replacing = (flags & (sfReplace | sfReplaceAll)) != 0;
    if (replacing && replacement.empty())
        return -1; // nothing happens
    const bool backward = (flags & sfBackward) != 0;
    const bool matchCase = (flags & sfMatchCase) != 0;
    const bool whole = (flags & sfWholeScope) != 0;
    const bool replaceAll = (flags & sfReplaceAll) != 0;
    const bool words = (flags & sfWholeWords) != 0;
    const bool inSelection = (flags & sfSelectionOnly) != 0 && HasSelection();
    const int len = static_cast<int>(text.size());

    int replacements = 0;
    std::optional<UndoGroup> group;
    // Opened before the insertion below, so that this one joins the same undo step; the group
    // lasts until the method returns.
    if (replaceAll)
        group.emplace(*m_list); // one undo step for all of it
    if (replacing && SelectionIsText(text, matchCase)) {
        check(InsertText(replacement));
        ++replacements;
    }

    // Measured only now, because the insertion above can change the paragraph lengths and the
    // caret.
    const int lastPara = m_list->ParaCount();
    const TextPlace textStart{1, 1};
    const TextPlace textEnd{lastPara, m_list->ParaLength(lastPara) + 1};
    TextPlace rangeStart = textStart;
    TextPlace rangeEnd = textEnd;
    TextPlace start = clippedCaret();
    // A selection range goes before the whole text, and that before the direction. Otherwise the
    // caret bounds the range: a forward match starts at or after it, a backward one ends at or
    // before it.
    if (inSelection) {
        rangeStart = SelStart();
        rangeEnd = SelEnd();
        start = backward ? rangeEnd : rangeStart;
    } else if (whole) {
        start = backward ? textEnd : textStart;
    } else if (backward) {
        rangeEnd = start;
    } else {
        rangeStart = start;
    }

    // A match at (para, offset) counts when it lies inside the range and, for whole words,
    // stands between delimiters.
    auto counts = [&](int para, int offset) {
        const std::string_view chars = paraText(para);
        if (!matchesAt(chars, offset, text, matchCase))
            return false;
        if (words && !wholeWordAt(chars, offset, len))
            return false;
        const TextPlace first{para, offset + 1};
        const TextPlace behind{para, offset + len + 1};
        return first >= rangeStart && behind <= rangeEnd;
    };

    if (replaceAll) {
        const TextPlace at = rangeStart; // all of the range, whichever the direction
        for (int para = at.para; para <= rangeEnd.para; ++para) {
            int offset = para == at.para ? at.pos - 1 : 0;
            // The length is read anew each time, as each replacement can change it.
            while (offset + len <= m_list->ParaLength(para)) {
                if (!counts(para, offset)) {
                    ++offset;
                    continue;
                }
                check(m_list->ReplaceText(this, para, replacement, len, offset + 1));
                ++replacements;
                // The range end moves with the text: "ab" replaced by "abcd" adds 2 each time.
                // With a fixed end, later matches in this paragraph could drop out, or text behind
                // the range could slip in.
                if (para == rangeEnd.para)
                    rangeEnd.pos += static_cast<int>(replacement.size()) - len;
                // Steps over the new text, or replacing "a" by "aa" would never end.
                offset += static_cast<int>(replacement.size());
            }
        }
        if (inSelection) {
            m_anchor = rangeStart;
            m_caret = rangeEnd;
        } else {
            collapse();
        }
        restyle();
        return replacements > 0 ? replacements : -1;
    }

    bool found = false;
    TextPlace hit;
    if (!backward) {
        for (int para = start.para; para <= rangeEnd.para && !found; ++para) {
            const int length = m_list->ParaLength(para);
            for (int offset = para == start.para ? start.pos - 1 : 0; offset + len <= length;
                 ++offset)
                if (counts(para, offset)) {
                    hit = {para, offset + 1};
                    found = true;
                    break;
                }
        }
    } else {
        for (int para = start.para; para >= rangeStart.para && !found; --para) {
            const int length = m_list->ParaLength(para);
            // Starts one character before the start place and low enough for the text to fit. In
            // "cat cat" from position 8, min(6, 4) gives offset 4, the second "cat". A paragraph
            // shorter than the text gives a negative offset and is passed over.
            int offset = para == start.para ? std::min(start.pos - 2, length - len) : length - len;
            for (; offset >= 0; --offset)
                if (counts(para, offset)) {
                    hit = {para, offset + 1};
                    found = true;
                    break;
                }
        }
    }
    if (found) {
        const TextPlace behind{hit.para, hit.pos + len};
        // The caret goes to the side the search is heading for, so the next call carries on beyond
        // this match.
        if (backward) {
            m_anchor = behind;
            m_caret = hit;
        } else {
            m_anchor = hit;
            m_caret = behind;
        }
        followCaret(CaretLine(), false);
        const int line = CaretLine();
        if (!backward && (line == TopLine() || line == TopLine() + m_visibleRows - 1))
            centreLine(line);
    }
    // A replacement counts as success even when no further match follows.
    if (replacements > 0)
        return replacements;
    return found ? 0 : -1;
}

bool TEditorState::FindText(std::string_view text, std::uint8_t flags)
{
    // With a replace flag left in, the empty replacement would make ReplaceText return -1 at once.
    flags &= static_cast<std::uint8_t>(~(sfReplace | sfReplaceAll));
    return ReplaceText(text, {}, flags) == 0;
}

} // namespace editor
