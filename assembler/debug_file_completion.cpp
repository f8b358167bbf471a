// The debug-file completion the programs use; see debug_file_completion.h.
#include "assembler/debug_file_completion.h"

#include "assembler/cod_file_completion.h"

namespace dravik {

std::unique_ptr<DebugFileCompletion> createDebugFileCompletion()
{
    return std::make_unique<CodFileCompletion>();
}

} // namespace dravik
