// The open and save dialogs' filters: the kit keeps them as "Text|mask|Text|mask" (masks
// separated by ";"); the dialogs want one entry per filter with its patterns in brackets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kovar {

// The filter of the open dialog when the set-up names none.
inline constexpr std::string_view defaultOpenFilter =
    "Text files (*.txt)|*.txt|Ini files (*.ini)|*.ini|Batch files (*.bat)|*.bat|"
    "Pascal files (*.pas)|*.pas|All files (*.*)|*.*";

// One entry per text and mask pair: the text (without a bracketed part of its own) and the
// patterns in brackets. "*.*" stands for every file, and a pattern matches names in upper or
// lower case ("*.pas" gives "*.pas *.PAS"), as it did where names had no case. A text
// without a mask is dropped.
std::vector<std::string> DialogNameFilters(std::string_view filter);

} // namespace kovar
