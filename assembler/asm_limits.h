// The fixed sizes of the assembler's tables and buffers. Programs that fill one get an error
// line, never a crash.
#pragma once

#include <cstddef>

namespace dravik {

constexpr std::size_t maxLineLength = 255; // a longer source line is cut after this many bytes
// Labels and constants compare on this many bytes: enough for every name the compiler writes
// (18 characters and a suffix such as the exit label's "_X").
constexpr std::size_t maxNameLength = 32;
constexpr int maxItems = 10000;     // items of the item table, numbered 1..maxItems
constexpr int codeImageSize = 8193; // program-memory words 0..8192
constexpr int maxErrors = 10;       // the 10th error line ends the run

} // namespace dravik
