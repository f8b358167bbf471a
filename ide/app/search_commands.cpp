#include "ide/app/search_commands.h"

#include <algorithm>
#include <optional>

#include "components/bars/bar_fields.h"
#include "editor/model/editor_commands.h"
#include "editor/model/editor_state.h"
#include "editor/model/search_run.h"
#include "platform/message_box.h"
#include "platform/number_text.h"

namespace kovar {

using namespace editor;

namespace {

constexpr std::uint8_t kFindFromStart = 9;   // the TAB search of the soft-tab replacement
constexpr std::uint8_t kReplaceAllFromStart = sfReplaceAll | sfWholeScope;

void showInformation(const std::string &text)
{
    kit::messageBox(text, "Information", kit::MsgButtons::Ok, kit::MsgIcon::Information);
}

std::string trimmed(std::string_view text)
{
    std::string copy(text);
    return kit::TrimBlanks(copy);
}

} // namespace

void ShowSearchNotFound(std::string_view text)
{
    showInformation("Search string '" + std::string(text) + "' not found");
}

bool FindCommand(TEditorState &pane, const SearchRequest &request, std::uint8_t &searchFlags)
{
    searchFlags = request.flags;
    if (pane.FindText(request.text, searchFlags))
        return true;
    ShowSearchNotFound(request.text);
    return false;
}

bool FindNextCommand(TEditorState &pane, std::string_view text, std::uint8_t &searchFlags)
{
    searchFlags = FindNextFlags(searchFlags);
    if (RunFind(pane, text, searchFlags))
        return true;
    ShowSearchNotFound(text);
    return false;
}

void ReplaceCommand(TEditorState &pane, const SearchRequest &request, std::uint8_t &searchFlags,
                    const std::function<void()> &showPlace)
{
    searchFlags = request.flags;
    const ReplaceOutcome outcome =
        RunReplace(pane, request.text, request.replacement, searchFlags, request.promptReplace,
                   [&showPlace] {
                       if (showPlace)
                           showPlace();
                       switch (kit::messageBox("Replace ?", "Confirm",
                                               kit::MsgButtons::YesNoCancel,
                                               kit::MsgIcon::Question)) {
                       case kit::MsgAnswer::Yes:
                           return ReplaceAnswer::Yes;
                       case kit::MsgAnswer::Cancel:
                           return ReplaceAnswer::Cancel;
                       default:
                           return ReplaceAnswer::No;
                       }
                   });
    // After asking at each place, find next goes on from there: it neither replaces all nor
    // starts again.
    if (request.promptReplace)
        searchFlags &= static_cast<std::uint8_t>(~(sfReplaceAll | sfWholeScope));
    if (!outcome.Found)
        ShowSearchNotFound(request.text);
}

void ReplaceTabsBySpaces(TEditorState &pane)
{
    int res = pane.ReplaceText("\t", " ", kReplaceAllFromStart);
    if (res < 0)
        showInformation("no TABs found");
    else if (res == 0)
        pane.ReplaceText("\t", " ", kReplaceAllFromStart);
}

void ReplaceTabsBySoftTabs(TEditorState &pane, std::uint8_t &searchFlags,
                           const std::function<void()> &switchToSmartTabs)
{
    if (!pane.FindText("\t", kFindFromStart)) {
        showInformation("no TABs found");
        return;
    }
    if (switchToSmartTabs)
        switchToSmartTabs();
    pane.TabKeyAction();
    searchFlags &= static_cast<std::uint8_t>(~sfWholeScope);
    std::int64_t rounds = pane.List().CharCount() + 1;
    while (rounds-- > 0 && pane.FindText("\t", kFindFromStart))
        pane.TabKeyAction();
}

std::optional<int> ParseLineNumber(std::string_view text, int lineCount)
{
    const auto value = kit::parseInt(trimmed(text));
    if (!value)
        return std::nullopt;
    return std::clamp(*value, 1, std::max(1, lineCount));
}

std::optional<int> ParseTabSize(std::string_view text)
{
    const auto value = kit::parseInt(trimmed(text));
    if (!value || *value < 1 || *value > 64)
        return std::nullopt;
    return *value;
}

} // namespace kovar
