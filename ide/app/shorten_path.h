// Path texts for captions and messages: a name shortened with ".../" to a maximum length, and
// the full form of an existing file's name.
#pragma once

#include <string>
#include <string_view>

namespace kovar {

// The full absolute form of an existing file's name (8.3 names do not exist here); empty
// when the file does not exist.
std::string ShortPathName(std::string_view path);

// The name shortened to at most maximum characters where it can be: whole directories are
// dropped from the front and replaced by ".../" ("/a/b/f.pas" -> "/.../b/f.pas" ->
// "/.../f.pas" -> ".../f.pas" -> "f.pas"). The file name itself is never cut, so the result
// may stay longer than maximum. "\" and "/" both separate; the result keeps the name's own.
std::string ShortenPath(std::string_view name, std::size_t maximum);

} // namespace kovar
