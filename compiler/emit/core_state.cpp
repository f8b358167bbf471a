// Construction of the code generator's run state.
#include "compiler/emit/core_state.h"

#include "compiler/core/system_library.h"

namespace lumex {

CoreState::CoreState()
{
    PresetSystemSymbols(Symbols);
}

CoreState::CoreState(OutputFile& asmFile) : Asm(asmFile)
{
    PresetSystemSymbols(Symbols);
}

} // namespace lumex
