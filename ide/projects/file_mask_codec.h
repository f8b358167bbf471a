// The file-mask text of a set-up and the comment delimiters as the mask dialog edits them.
// A file-mask text is the filter of the file dialogs: descriptions and masks taking turns,
// separated by "|" ("Source|*.pas|All|*.*"). The dialog shows five rows of a description and
// a mask; a comment delimiter is one character, shown beside its decimal code.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kovar {

inline constexpr int maskRows = 5;
inline constexpr char noDelimiter = '\x14'; // code 20: the comment pair is not used

// The ten fields in the order Desc1, Mask1, Desc2, ... Mask5.
using FileMaskFields = std::array<std::string, 2 * maskRows>;

// Each field up to the next "|", trimmed of blanks; the last (Mask5) takes all that is left,
// untrimmed, so more than five pairs end up in it.
FileMaskFields SplitFileMasks(std::string_view masks);
// The fields joined with "|" up to the first empty one, which ends the text.
std::string JoinFileMasks(const FileMaskFields &fields);

// The Qt form of a file-mask text: "Source (*.pas);;All (*.*)"; masks separated by ";" in
// the text are separated by blanks. Empty for an empty text.
std::string FileMasksToQtFilter(std::string_view masks);

// The code field of a delimiter character: three digits ("032"); an empty field shows the
// code of "no delimiter" ("020").
std::string DelimiterCodeText(std::string_view delimiter);
// The character of a code field: the number, 255 when it is larger; no digits give code 20.
char DelimiterFromCode(std::string_view code);

} // namespace kovar
