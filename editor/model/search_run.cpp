// Find, find next and the replace loop (see search_run.h).
#include "editor/model/search_run.h"

#include <optional>
#include <utility>

#include "editor/model/editor_commands.h"

namespace editor {

namespace {

constexpr std::uint8_t without(std::uint8_t flags, std::uint8_t bits)
{
    return static_cast<std::uint8_t>(flags & ~bits);
}

} // namespace

bool RunFind(TEditorState &pane, std::string_view text, std::uint8_t flags)
{
    return pane.FindText(text, flags);
}

std::uint8_t FindNextFlags(std::uint8_t flags)
{
    return without(flags, sfReplace | sfReplaceAll | sfWholeScope);
}

ReplaceOutcome RunReplace(TEditorState &pane, std::string_view text, std::string_view replacement,
                          std::uint8_t flags, bool prompt,
                          const std::function<ReplaceAnswer()> &ask)
{
    ReplaceOutcome outcome;
    flags |= sfReplace;
    if (!prompt || !ask) {
        int result = pane.ReplaceText(text, replacement, flags);
        if (result == 0) // found and selected: now replace it
            result = pane.ReplaceText(text, replacement, flags);
        outcome.Found = result >= 0;
        outcome.Replaced = result > 0 ? result : 0;
        return outcome;
    }

    const bool all = (flags & sfReplaceAll) != 0;
    flags = without(flags, sfReplaceAll);
    // Limited to the highlighted text, each search runs over the part of the highlight still
    // ahead: the selection of a match must not become the range of the next search.
    std::optional<std::pair<TextPlace, TextPlace>> highlight;
    if ((flags & sfSelectionOnly) != 0 && pane.HasSelection())
        highlight.emplace(pane.SelStart(), pane.SelEnd());
    // The first place is only found: the replace operation would replace a selected match
    // (what a find leaves) unasked. From the caret that selected match is the first place.
    const bool fromCaret = (flags & sfWholeScope) == 0;
    const bool matchCase = (flags & sfMatchCase) != 0;
    outcome.Found = !replacement.empty() && ((fromCaret && pane.SelectionIsText(text, matchCase)) ||
                                             pane.FindText(text, flags));
    if (!outcome.Found)
        return outcome;
    const bool backward = (flags & sfBackward) != 0;
    flags = without(flags, sfWholeScope);
    // A place found is selected; after the last replacement nothing is, and the asking ends.
    while (pane.HasSelection()) {
        const ReplaceAnswer answer = ask();
        if (answer == ReplaceAnswer::Cancel || (answer == ReplaceAnswer::No && !all))
            break;
        const TextPlace matchStart = pane.SelStart();
        TextPlace matchEnd = pane.SelEnd();
        if (answer == ReplaceAnswer::Yes) {
            // Replaces the selected match, then selects the next one, if any (in the
            // highlight the range is the match, so only the match is replaced).
            if (pane.ReplaceText(text, replacement, flags) <= 0)
                break;
            ++outcome.Replaced;
            const int grown = static_cast<int>(replacement.size()) - static_cast<int>(text.size());
            matchEnd.pos += grown;
            if (highlight && highlight->second.para == matchStart.para)
                highlight->second.pos += grown;
            if (!all)
                break;
        } else if (!highlight) {
            pane.DropSelection(); // the caret lies at the far end in the search direction
            if (!pane.FindText(text, flags))
                break;
        }
        if (highlight) {
            const TextPlace from = backward ? highlight->first : matchEnd;
            const TextPlace to = backward ? matchStart : highlight->second;
            if (!(from < to))
                break;
            pane.SelectPlaces(from, to);
            if (!pane.FindText(text, flags))
                break;
        }
    }
    // As after replacing all in it, the highlight is selected again.
    if (highlight)
        pane.SelectPlaces(highlight->first, highlight->second);
    return outcome;
}

} // namespace editor
