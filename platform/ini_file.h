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

#include <memory>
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

// Holds one file's text in memory while it lives: every call of this store on that file in this
// thread (reads included, and through any TIniEditor) works on the held text, and the file is
// rewritten once, by commit() or at the end of the scope. For a run of many writes to one file
// (a report, a simulator project file), each of which would otherwise rewrite the whole file.
// A change is refused, as without the batch, when the file was write-protected or could not be
// read when the batch began. One batch per file at a time; batches end in the reverse order
// of their start (as scopes do).
class IniFileBatch {
public:
    explicit IniFileBatch(std::string_view file);
    ~IniFileBatch();
    IniFileBatch(const IniFileBatch &) = delete;
    IniFileBatch &operator=(const IniFileBatch &) = delete;

    // Writes the held text when it changed and lets later calls go to the file again. True when
    // there was nothing to write or the write succeeded; later calls return the same.
    bool commit();

    struct Held;

private:
    std::unique_ptr<Held> m_held;
    Held *m_outer; // the batch of another file begun before this one
    bool m_result = true;
};

} // namespace kit
