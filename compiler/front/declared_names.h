// The check every declaration makes of the name it is about to enter: a reserved word of the
// language may not be declared.
#pragma once

#include <string_view>

namespace lumex {

class CoreMessages;

// "Reserved Label " + name for a statement keyword, a type name or an operator.
void CheckReservedName(CoreMessages &messages, std::string_view name);

} // namespace lumex
