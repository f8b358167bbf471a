// Element access: a member of a string or array constant read from its ROM table, the RAM
// address of an array or string element with the optional range check, and the store of one
// element (a string's length byte is cut to the maximum length).
#pragma once

#include "compiler/core/type_code.h"

#include <cstdint>
#include <string_view>

namespace lumex {

struct EmitContext;

// Index in W -> the element in W. For a string constant (type String) text is its text, entered
// into the string table as used; for an array constant (Array) text is its name and
// constantNumber its entry in the structured-constant table (from 1), which is marked used.
void EmitLoadConstMember(EmitContext &cx, std::string_view text, TypeCode type, int constantNumber);

// Index in W -> the element's RAM address in W. base: the first element's address (or, with
// baseOnStack, the address is on the stack top); low: the first index; count: the number of
// elements. A bad index calls RUNTIMEERR with 1 and selects the first element.
void EmitIndexChecked(EmitContext &cx, std::string_view base, std::string_view low,
                      bool baseOnStack, int32_t count);

// W: the element address, _ACCAHI: the value. For a String a store into its length
// byte (at lengthAddress) is cut to maxLength.
void EmitStoreIndexed(EmitContext &cx, TypeCode type, int32_t lengthAddress, int32_t maxLength);

} // namespace lumex
