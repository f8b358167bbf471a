// Construction of the shared state of a compile.
#include "compiler/core/core_state.h"

#include "compiler/core/system_library.h"

namespace lumex {

CoreState::CoreState() { PresetSystemSymbols(Symbols); }

} // namespace lumex
