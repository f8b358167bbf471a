#include "ide/app/search_commands.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "components/bars/bar_fields.h"
#include "editor/model/editor_commands.h"
#include "editor/model/editor_state.h"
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
    searchFlags &= static_cast<std::uint8_t>(~(sfReplace | sfReplaceAll | sfWholeScope));
    if (pane.FindText(text, searchFlags))
        return true;
    ShowSearchNotFound(text);
    return false;
}

void ReplaceCommand(TEditorState &pane, const SearchRequest &request, std::uint8_t &searchFlags,
                    const std::function<void()> &showPlace)
{
    const std::string &s = request.text;
    const std::string &r = request.replacement;
    searchFlags = request.flags;
    if (!request.promptReplace) {
        int res = pane.ReplaceText(s, r, searchFlags);
        if (res < 0)
            ShowSearchNotFound(s);
        else if (res == 0)  // the first call only found and selected the place
            pane.ReplaceText(s, r, searchFlags);
        return;
    }

    const bool all = (searchFlags & sfReplaceAll) != 0;
    searchFlags &= static_cast<std::uint8_t>(~sfReplaceAll);
    // Limited to the highlighted text, each search runs over the part of the highlight still
    // ahead: the selection of a match must not become the range of the next search.
    std::optional<std::pair<TextPlace, TextPlace>> highlight;
    if ((searchFlags & sfSelectionOnly) != 0 && pane.HasSelection())
        highlight.emplace(pane.SelStart(), pane.SelEnd());
    // The first place is only found: the replace operation would replace a selected match
    // (what a find leaves) unasked. From the caret that selected match is the first place.
    const bool fromCaret = (searchFlags & sfWholeScope) == 0;
    if (r.empty() || !((fromCaret && pane.SelectionIsText(s, (searchFlags & sfMatchCase) != 0)) ||
                       pane.FindText(s, searchFlags))) {
        ShowSearchNotFound(s);
        return;
    }
    const bool backward = (searchFlags & sfBackward) != 0;
    int res = 0;
    searchFlags &= static_cast<std::uint8_t>(~sfWholeScope);
    // A place found is selected; after the last replacement nothing is, and the asking ends.
    while (res >= 0 && pane.HasSelection()) {
        if (showPlace)
            showPlace();
        const kit::MsgAnswer answer = kit::messageBox("Replace ?", "Confirm",
                                                      kit::MsgButtons::YesNoCancel,
                                                      kit::MsgIcon::Question);
        if (answer == kit::MsgAnswer::Cancel || (answer == kit::MsgAnswer::No && !all))
            break;
        const TextPlace matchStart = pane.SelStart();
        TextPlace matchEnd = pane.SelEnd();
        if (answer == kit::MsgAnswer::Yes) {
            // In the highlight this replaces the selected match only (its range is the match).
            res = pane.ReplaceText(s, r, searchFlags);
            const int grown = static_cast<int>(r.size()) - static_cast<int>(s.size());
            matchEnd.pos += grown;
            if (highlight && highlight->second.para == matchStart.para)
                highlight->second.pos += grown;
            if (!all)
                break;
        } else if (!highlight) {
            pane.DropSelection();  // the caret lies at the far end in the search direction
            res = pane.ReplaceText(s, r, searchFlags);
        }
        if (highlight) {
            const TextPlace from = backward ? highlight->first : matchEnd;
            const TextPlace to = backward ? matchStart : highlight->second;
            if (!(from < to))
                break;
            pane.SelectPlaces(from, to);
            if (!pane.FindText(s, searchFlags))
                break;
        }
    }
    // As after replacing all in it, the highlight is selected again.
    if (highlight)
        pane.SelectPlaces(highlight->first, highlight->second);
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
