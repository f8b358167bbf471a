// The assembler's version texts, shown by the about window and written to the report.
#pragma once

#include <string_view>

namespace dravik {

inline constexpr std::string_view asmNameProduct = "Dravik 32";
inline constexpr std::string_view asmNameProd2 = "Pascal Assembler";
inline constexpr std::string_view asmProductVersion = "2.1";
inline constexpr std::string_view asmFormCaption = "PIC 16C60 - 16C84 Assembler";
inline constexpr std::string_view asmApplicationTitle = "Zarvo PIC assembler";
inline constexpr std::string_view asmProgressCaption = "Zarvo Assembler";
inline constexpr std::string_view asmProgressAction = "assembling";

} // namespace dravik
