// The editor-options dialog's nine values (font size and eight colours) and the hint-delay
// dialog's choices, without any widget. Colours are 0x00BBGGRR values (red in the low byte).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kovar {

struct MainState;

struct TEditorOptionValues {
    std::int32_t FontSize = 10;  // points, 8..12
    std::int32_t TextColor = 0;
    std::int32_t TextBack = 16777215;
    std::int32_t HighLightCol = 16777215;
    std::int32_t HighLightBack = 8388608;
    std::int32_t ErrorColor = 255;
    std::int32_t ErrLineColor = 65535;
    std::int32_t CmtColor = 8388608;
    std::int32_t StringColor = 16711680;

    friend bool operator==(const TEditorOptionValues &, const TEditorOptionValues &) = default;

    static TEditorOptionValues FromState(const MainState &state);
    void StoreTo(MainState &state) const;
};

inline constexpr int kMinFontSize = 8;
inline constexpr int kMaxFontSize = 12;

// The hint-delay choices, in the order of the radio group.
inline constexpr std::array<std::string_view, 6> kPopupTimeItems = {
    "0.5 sec", "1.0 sec", "1.5 sec", "2.0 sec", "2.5 sec", "3.0 sec"};

// The item that shows a stored delay: 500 -> 0 .. 3000 -> 5; any other delay shows "2.0 sec".
int PopupItemOfDelay(int delayMs);
// The delay of an item (500 .. 3000); an index outside the list gives 2000.
std::uint16_t DelayOfPopupItem(int item);

} // namespace kovar
