// ASCII case rules for names the kit compares without regard to case (INI sections and keys,
// file names, colour names, assembler symbols). Only "a".."z" and "A".."Z" fold; every other
// byte, Windows-1252 letters included, compares as it is.
#pragma once

#include <string>
#include <string_view>

namespace kit {

// The byte in upper case when it is "a".."z", else unchanged.
constexpr char upperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text with "a".."z" turned into "A".."Z".
std::string upperAscii(std::string_view text);

// True when both texts are equal once "a".."z" and "A".."Z" are folded together.
bool equalsNoCase(std::string_view a, std::string_view b);

} // namespace kit
