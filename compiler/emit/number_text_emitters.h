// Numbers as decimal text, generated inline for the compile-time format: a field width of 0 to
// 32 (right-aligned with the fill character, which is a blank for codes below 32), decimal
// places, and for INTTOSTR a signed flag. The digits come from _DIV8 / _DIV16, most
// significant first; leading zeros left of the decimal point become fill characters inside
// the field and vanish outside it; a negative value gets its minus sign just before its first
// written digit (or before its "0."), at the cost of one fill character.
//
// String forms: the value in W (16-bit: high byte on the stack) above the write pointer on the
// stack; the pointer moves to _TICKVAR1 and every character goes through EmitConvAppend with
// the last permitted address; the advanced pointer replaces the stack top at the end. Device
// forms write each character to the device instead (FLAGS' _POINT and _NEGATIVE serve both).
#pragma once

#include "compiler/emit/device_emitters.h"

#include <cstdint>
#include <string_view>

namespace lumex {

struct EmitContext;

void EmitByteToStr(EmitContext &cx, int width, unsigned char fill, int decimals,
                   std::string_view lastAddress);
void EmitIntToStr(EmitContext &cx, int width, unsigned char fill, int decimals, bool isSigned,
                  std::string_view lastAddress);
void EmitWriteDevByte(EmitContext &cx, std::string_view device, DeviceKind kind,
                      int32_t deviceAddress, int width, unsigned char fill, int decimals);
void EmitWriteDevInt(EmitContext &cx, std::string_view device, DeviceKind kind,
                     int32_t deviceAddress, int width, unsigned char fill, int decimals,
                     bool isSigned);

} // namespace lumex
