// Kit directories: where shipped data is read and where per-user files are kept.
// Shipped, read-only data lies in share/kovar32 beside the program's bin/ directory (tests may
// point elsewhere with KOVAR32_SHARE). Per-user files lie in $KOVAR32_HOME, else
// $XDG_CONFIG_HOME/kovar32, else ~/.config/kovar32; that directory is created the first time it
// is asked for. Files "beside the program" are read from the per-user directory first, then from
// the shipped one, and written to the per-user one, which is seeded file by file: the first write
// of a file copies the shipped one there. (Copying the whole shipped tree up front would let
// stale copies of device files hide the ones a newer kit ships.)
// Every directory returned ends with "/".
#pragma once

#include <string>
#include <string_view>

namespace kit {

// The directory of the running program (from /proc/self/exe), "/" when it cannot be told.
std::string programDir();

// The shipped data directory: $KOVAR32_SHARE when set, else <program dir>/../share/kovar32/
// (made absolute, ".." resolved). The directory need not exist.
std::string sharedDataDir();

// The per-user kit directory, created (with parents) when it does not exist yet. A failure to
// create it is not fatal: the path is returned all the same (writes there then fail).
std::string userKitDir();

// The file "beside the program" to read: name (relative, "\" or "/" separators) in the
// per-user directory, else in the shipped directory (both looked up case-insensitively).
// Empty when neither holds it. An absolute name is looked up as it is.
std::string findBesideProgram(std::string_view name);

// The path to write a file "beside the program": name in the per-user directory. When the
// per-user copy does not exist yet but a shipped one does, the shipped file is copied there first,
// so a write that changes one entry keeps the rest; the copy keeps the shipped file's spelling of
// its name, which is then returned. An absolute name is returned as it is (case look-up applied).
std::string besideProgramForWrite(std::string_view name);

// Forget the directories computed so far (tests change the environment between cases).
void resetKitDirsForTests();

} // namespace kit
