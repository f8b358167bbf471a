#include "ide/utility/editor_option_values.h"

#include "ide/shared/main_state.h"

namespace kovar {

TEditorOptionValues TEditorOptionValues::FromState(const MainState &state)
{
    TEditorOptionValues v;
    v.FontSize = state.FontSize;
    v.TextColor = state.TextColor;
    v.TextBack = state.TextBack;
    v.HighLightCol = state.HighLightCol;
    v.HighLightBack = state.HighLightBack;
    v.ErrorColor = state.ErrorColor;
    v.ErrLineColor = state.ErrLineColor;
    v.CmtColor = state.CmtColor;
    v.StringColor = state.StringColor;
    return v;
}

void TEditorOptionValues::StoreTo(MainState &state) const
{
    state.FontSize = FontSize;
    state.TextColor = TextColor;
    state.TextBack = TextBack;
    state.HighLightCol = HighLightCol;
    state.HighLightBack = HighLightBack;
    state.ErrorColor = ErrorColor;
    state.ErrLineColor = ErrLineColor;
    state.CmtColor = CmtColor;
    state.StringColor = StringColor;
}

int PopupItemOfDelay(int delayMs)
{
    for (int item = 0; item < static_cast<int>(kPopupTimeItems.size()); ++item) {
        if (delayMs == DelayOfPopupItem(item))
            return item;
    }
    return 3;  // "2.0 sec"
}

std::uint16_t DelayOfPopupItem(int item)
{
    if (item < 0 || item >= static_cast<int>(kPopupTimeItems.size()))
        return 2000;
    return static_cast<std::uint16_t>(500 * (item + 1));
}

} // namespace kovar
