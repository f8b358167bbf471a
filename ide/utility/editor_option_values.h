// The limits of the editor-options dialog's font size (its nine values are an EditorLook,
// ide/tools/tools_state.h) and the hint-delay dialog's choices, without any widget.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kovar {

inline constexpr int minFontSize = 8;
inline constexpr int maxFontSize = 12;

// The hint-delay choices, in the order of the radio group.
inline constexpr std::array<std::string_view, 6> popupTimeItems = {"0.5 sec", "1.0 sec", "1.5 sec",
                                                                   "2.0 sec", "2.5 sec", "3.0 sec"};

// The item that shows a stored delay: 500 -> 0 .. 3000 -> 5; any other delay shows "2.0 sec".
int PopupItemOfDelay(int delayMs);
// The delay of an item (500 .. 3000); an index outside the list gives 2000.
std::uint16_t DelayOfPopupItem(int item);

} // namespace kovar
