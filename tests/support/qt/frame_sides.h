// Whether a framed widget shows its frame on all four sides: each outermost row and column of
// its picture is drawn darker than the window background around it, so the frame stays visible
// on a light dialog (a sunken panel's light lower and right edges vanish there).
#pragma once

class QWidget;

namespace kit::testing {

bool framedOnAllSides(QWidget &widget);

} // namespace kit::testing
