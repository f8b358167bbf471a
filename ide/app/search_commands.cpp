/*
 * Runs searches and replacements on an editor pane and reports a miss through the MessageHost as
 * an information box. The caller owns searchFlags: find and replace load it from the request, and
 * find next goes on from what they left there, so the same variable has to be handed to each of
 * them. The two TAB replacements work differently: one is a single replace-all run, the other a
 * loop that finds a TAB and lets the pane's own tab action replace it.
 */
#include "ide/app/search_commands.h"

#include <algorithm>
#include <optional>

#include "components/bars/bar_fields.h"
#include "editor/model/editor_commands.h"
#include "editor/model/editor_state.h"
#include "editor/model/search_run.h"
#include "platform/number_text.h"

namespace kovar {

using namespace editor;

namespace {

constexpr std::uint8_t findFromStart = 9; // the TAB search of the soft-tab replacement
constexpr std::uint8_t replaceAllFromStart = sfReplaceAll | sfWholeScope;

void showInformation(MessageHost &messages, std::string text)
{
    messages.ShowMessage(std::move(text), "Information", kit::MsgButtons::Ok,
                         kit::MsgIcon::Information);
}

std::string trimmed(std::string_view text)
{
    std::string copy(text);
    return kit::TrimBlanks(copy);
}

} // namespace

void ShowSearchNotFound(MessageHost &messages, std::string_view text)
{
    showInformation(messages, "Search string '" + std::string(text) + "' not found");
}

bool FindCommand(MessageHost &messages, TEditorState &pane, const SearchRequest &request,
                 std::uint8_t &searchFlags)
{
    searchFlags = request.flags;
    if (pane.FindText(request.text, searchFlags))
        return true;
    ShowSearchNotFound(messages, request.text);
    return false;
}

bool FindNextCommand(MessageHost &messages, TEditorState &pane, std::string_view text,
                     std::uint8_t &searchFlags)
{
    // The reduced flags are stored back, so the next call starts from them too.
    searchFlags = FindNextFlags(searchFlags);
    if (RunFind(pane, text, searchFlags))
        return true;
    ShowSearchNotFound(messages, text);
    return false;
}

void ReplaceCommand(MessageHost &messages, TEditorState &pane, const SearchRequest &request,
                    std::uint8_t &searchFlags, const std::function<void()> &showPlace)
{
    searchFlags = request.flags;
    // The callback turns the box's answer into a ReplaceAnswer. An answer other than Yes or Cancel
    // counts as No.
    const ReplaceOutcome outcome = RunReplace(
        pane, request.text, request.replacement, searchFlags, request.promptReplace,
        [&messages, &showPlace] {
            if (showPlace)
                showPlace();
            switch (messages.ShowMessage("Replace ?", "Confirm", kit::MsgButtons::YesNoCancel,
                                         kit::MsgIcon::Question)) {
            case kit::MsgAnswer::Yes: return ReplaceAnswer::Yes;
            case kit::MsgAnswer::Cancel: return ReplaceAnswer::Cancel;
            default: return ReplaceAnswer::No;
            }
        });
    // After asking at each place, find next goes on from there: it neither replaces all nor
    // starts again.
    if (request.promptReplace)
        searchFlags &= static_cast<std::uint8_t>(~(sfReplaceAll | sfWholeScope));
    if (!outcome.Found)
        ShowSearchNotFound(messages, request.text);
}

void ReplaceTabsBySpaces(MessageHost &messages, TEditorState &pane)
{
    // The flags are a constant, so the caller's search flags stay untouched. With prompting off,
    // no question callback is needed.
    if (!RunReplace(pane, "\t", " ", replaceAllFromStart, false, {}).Found)
        showInformation(messages, "no TABs found");
}

void ReplaceTabsBySoftTabs(MessageHost &messages, TEditorState &pane, std::uint8_t &searchFlags,
                           const std::function<void()> &switchToSmartTabs)
{
    // The first search comes before the switch, so a text without TABs leaves the pane's tab mode
    // as it was.
    if (!pane.FindText("\t", findFromStart)) {
        showInformation(messages, "no TABs found");
        return;
    }
    if (switchToSmartTabs)
        switchToSmartTabs();
    pane.TabKeyAction();
    searchFlags &= static_cast<std::uint8_t>(~sfWholeScope);
    // Counted after the first replacement: 10 characters left allow at most 11 more rounds.
    std::int64_t rounds = pane.List().CharCount() + 1;
    while (rounds-- > 0 && pane.FindText("\t", findFromStart))
        pane.TabKeyAction();
}

std::optional<int> ParseLineNumber(std::string_view text, int lineCount)
{
    const auto value = kit::parseInt(trimmed(text));
    if (!value)
        return std::nullopt;
    // The inner max keeps the bounds in order when lineCount is 0, as std::clamp needs. With 120
    // lines, "500" gives 120 and "-3" gives 1.
    return std::clamp(*value, 1, std::max(1, lineCount));
}

std::optional<int> ParseTabSize(std::string_view text)
{
    const auto value = kit::parseInt(trimmed(text));
    // Out of range is refused here, not clamped: "0" and "65" both give none.
    if (!value || *value < 1 || *value > 64)
        return std::nullopt;
    return *value;
}

} // namespace kovar
