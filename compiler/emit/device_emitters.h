// WRITE and READ on a device. A routine device is a procedure or function of the program or
// the library: on output the character is pushed and the routine called, on input the routine
// returns the character in W. A register device is a variable or port register: the character
// is stored into it or read from it (with the bank-1 switch when it lies in bank 1).
#pragma once

#include "compiler/core/type_code.h"

#include <cstdint>
#include <string_view>

namespace lumex {

struct EmitContext;

enum class DeviceKind { Routine, Register };

// WRITE of one item. valueType String: the string variable named by text; otherwise a non-empty
// text is a literal (one character, or a string table for two or more), an empty text the
// byte in W. deviceAddress is the register's address for a register device.
// stringAddress: for a string variable, its address when it may lie in bank 1 (-1: bank 0).
void EmitWriteDev(EmitContext &cx, std::string_view device, std::string_view text, DeviceKind kind,
                  int32_t deviceAddress, TypeCode valueType, int32_t stringAddress = -1);

// READ into a string: W holds the number of characters to read. deviceArgument is the
// routine's argument count (0 or 1; an argument was pushed below the count by the caller) or
// the register's address; maxLength the string's High (its maximum length + 1);
// stringAddress the address of its length byte. The characters beyond the maximum length
// are read and dropped; the length byte is set to the number stored.
void EmitReadDevToString(EmitContext &cx, std::string_view device, int32_t deviceArgument,
                         DeviceKind kind, int32_t maxLength, int32_t stringAddress);

} // namespace lumex
