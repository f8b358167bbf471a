// What the utility area keeps for the whole environment: the editor windows' look, which the
// editor-options dialog edits and every editor window takes (see ide/tools/tools_state.h for
// the areas' states).
#pragma once

#include "ide/tools/tools_state.h"

namespace kovar {

struct UtilityState {
    EditorLook Look;
};

} // namespace kovar
