// The INI store on disk: each call reads the file afresh and each change rewrites it whole
// (temporary file + rename), so a write is visible to every later read and nothing else in the
// file is lost. See ini_document.h for the look-up and edit rules.
// Names: "\" counts as "/"; a name that is not a full path lies in the per-user kit directory
// (never the current directory); the last name part is found without regard to case when the
// exact name does not exist.
// Reads never fail: a missing or unreadable file gives the default or an empty list. Writes
// return false, changing nothing, when the file or its directory is read-only or missing, or the
// names cannot be stored.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

// The file the store uses for name: absolute names as they are, others in the per-user kit
// directory, with the case-insensitive look-up applied.
std::string resolveIniPath(std::string_view name);

std::string iniReadString(std::string_view file, std::string_view section, std::string_view key,
                          std::string_view defaultValue);
bool iniWriteString(std::string_view file, std::string_view section, std::string_view key,
                    std::string_view value);
bool iniEraseKey(std::string_view file, std::string_view section, std::string_view key);
bool iniEraseSection(std::string_view file, std::string_view section);

std::vector<std::string> iniSectionNames(std::string_view file);
std::vector<std::string> iniKeyNames(std::string_view file, std::string_view section);
std::vector<std::pair<std::string, std::string>> iniEntries(std::string_view file,
                                                            std::string_view section);

} // namespace kit
