/*
 * Converts between radio items and delays in steps of 500 ms; unknown values on either side land
 * on 2.0 seconds.
 */
#include "ide/utility/editor_option_values.h"

namespace kovar {

int PopupItemOfDelay(int delayMs)
{
    for (int item = 0; item < static_cast<int>(popupTimeItems.size()); ++item) {
        // Asking the inverse function keeps both directions in step; 1700 matches no item.
        if (delayMs == DelayOfPopupItem(item))
            return item;
    }
    return 3; // "2.0 sec"
}

std::uint16_t DelayOfPopupItem(int item)
{
    if (item < 0 || item >= static_cast<int>(popupTimeItems.size()))
        return 2000;
    return static_cast<std::uint16_t>(500 * (item + 1));
}

} // namespace kovar
