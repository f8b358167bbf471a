// A text split into its lines, whichever line ends it uses (CR LF, LF or CR alone): the
// peers' files and the kit's own come with either.
#pragma once

#include <string>
#include <vector>

namespace kit::test {

// The lines without their ends; a last line without an end counts, an empty one does not.
std::vector<std::string> splitLines(const std::string &text);

} // namespace kit::test
