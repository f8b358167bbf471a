// The fixed sizes of the assembler's tables and buffers. Programs that fill one get an error
// line, never a crash.
#pragma once

#include <cstddef>

namespace dravik {

constexpr std::size_t maxLineLength = 255;    // a longer source line is cut after this many bytes
constexpr std::size_t maxNameLength = 16;     // labels and constants compare on this many bytes
constexpr int maxItems = 10000;               // items of the item table, numbered 1..maxItems
constexpr int codeImageSize = 8193;           // program-memory words 0..8192
constexpr int maxErrors = 10;                 // the 10th error line ends the run

} // namespace dravik
