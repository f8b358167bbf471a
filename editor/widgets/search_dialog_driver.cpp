// Find and replace in one pane with the dialog's texts and flags, asking before each
// replacement when the user wants to be asked.
#include "editor/widgets/search_dialog_driver.h"

#include "editor/model/editor_commands.h"

namespace editor {

bool RunFind(TEditorState &pane, std::string_view text, std::uint8_t flags)
{
    return pane.FindText(text, flags);
}

std::uint8_t FindNextFlags(std::uint8_t flags)
{
    return flags & static_cast<std::uint8_t>(~(sfReplace | sfReplaceAll | sfWholeScope));
}

ReplaceOutcome RunReplace(TEditorState &pane, std::string_view text,
                          std::string_view replacement, std::uint8_t flags, bool prompt,
                          const std::function<ReplaceAnswer()> &ask)
{
    ReplaceOutcome outcome;
    flags |= sfReplace;
    if (!prompt || !ask) {
        int result = pane.ReplaceText(text, replacement, flags);
        if (result == 0)  // found and selected: now replace it
            result = pane.ReplaceText(text, replacement, flags);
        outcome.Found = result >= 0;
        outcome.Replaced = result > 0 ? result : 0;
        return outcome;
    }

    const bool all = (flags & sfReplaceAll) != 0;
    flags &= static_cast<std::uint8_t>(~sfReplaceAll);
    // The replace operation would replace a selected occurrence at once; the user is to be
    // asked about it like about any other, so an occurrence is only ever found here.
    const bool matchCase = (flags & sfMatchCase) != 0;
    bool found = (flags & sfWholeScope) == 0 && pane.SelectionIsText(text, matchCase);
    if (!found)
        found = pane.FindText(text, flags);
    outcome.Found = found;
    flags &= static_cast<std::uint8_t>(~sfWholeScope);
    while (found) {
        const ReplaceAnswer answer = ask();
        if (answer == ReplaceAnswer::Cancel)
            break;
        if (answer == ReplaceAnswer::Yes) {
            // Replaces the selected occurrence, then selects the next one, if any.
            if (pane.ReplaceText(text, replacement, flags) <= 0)
                break;  // nothing could be replaced (an empty replacement): stop asking
            ++outcome.Replaced;
            found = pane.SelectionIsText(text, matchCase);
            if (!all)
                break;
        } else {
            if (!all)
                break;
            pane.DropSelection();  // the caret stays on the search's side of the occurrence
            found = pane.FindText(text, flags);
        }
    }
    return outcome;
}

} // namespace editor
