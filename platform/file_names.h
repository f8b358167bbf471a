// File names: the kit's path rules on Linux.
// "\" and "/" both separate directory parts on input; a name that is absolute here counts as one
// with a drive letter. Functions that only cut or join text keep the separators the caller gave;
// functions that touch the file system first turn every "\" into "/".
#pragma once

#include <string>
#include <string_view>

namespace kit {

// True for "/" and "\".
bool isPathSeparator(char c);

// The name with every "\" turned into "/", ready for the file system.
std::string toSystemPath(std::string_view name);

// Replaces the extension of the last name part (from its last "." on) with ext, or appends ext
// when that part has no "."; ext normally starts with "." ("x.pas", ".asm" -> "x.asm"), an empty
// ext removes the extension. A "." inside a directory part is not an extension.
std::string changeFileExt(std::string_view name, std::string_view ext);

// The text after the last separator (the whole name when there is none).
std::string extractFileName(std::string_view name);

// The text up to and including the last separator (empty when there is none).
std::string extractFilePath(std::string_view name);

// extractFilePath without its trailing separator, except that "/" stays "/".
std::string extractFileDir(std::string_view name);

// The extension of the last name part with its "." (".asm"), empty when it has none.
std::string extractFileExt(std::string_view name);

// True when the name starts with a separator ("/x", "\x"): such a name is complete here.
bool isAbsolutePath(std::string_view name);

// The full absolute path of name (separators turned into "/"), joined to the current
// directory when relative; "." and ".." parts and doubled separators are resolved as text
// (symbolic links are not followed). An empty name gives the current directory.
std::string expandFileName(std::string_view name);

// As expandFileName, against baseDir (itself made absolute against the current directory).
std::string expandFileName(std::string_view name, std::string_view baseDir);

// True when the name is an existing file that is not a directory.
bool fileExists(std::string_view name);

// True when the name is an existing directory.
bool directoryExists(std::string_view name);

// The name of an existing file: the exact name when it exists, else the first entry (in
// directory order, sorted by name for a stable result) of the same directory whose name equals
// the last part without regard to ASCII case. Empty when neither exists. The result uses "/"
// separators and is relative or absolute like the input.
std::string findFileCaseInsensitive(std::string_view name);

// The name the file system would use for writing or reading name: the case-insensitive match
// when one exists, else name itself (with "/" separators).
std::string resolveFileCase(std::string_view name);

// The short form of a path: 8.3 names do not exist here, so it is the full absolute path of an
// existing file (case-insensitive look-up included), empty for a missing file.
std::string shortPathName(std::string_view name);

} // namespace kit
