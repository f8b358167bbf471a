// The reserved-name check of declarations.
#include "compiler/front/declared_names.h"

#include "compiler/core/core_messages.h"
#include "compiler/front/reserved_words.h"
#include "compiler/output/message_table.h"

namespace lumex {

// The caller gets no result back: a reserved name shows only as the error reported through
// messages.
void CheckReservedName(CoreMessages &messages, std::string_view name)
{
    if (IsReservedName(name))
        messages.Error(Msg::ReservedLabel, name);
}

} // namespace lumex
