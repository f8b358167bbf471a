// TIniEditor: the one way the kit's programs read and write INI files.
// It holds a file name and a location rule; every operation builds the full name afresh and goes
// straight to the INI store (platform/ini_file.h), so a write is visible to every later read,
// also through another instance. Reads never fail: a missing file, section or key, or text that
// does not convert, yields the caller's default. Writes report success as a bool that callers
// may ignore; nothing is ever shown to the user and nothing throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Where a name without a directory of its own is looked for.
// ApplicationPath: "beside the program" (read from the per-user kit directory, else from the
// shipped data; written to the per-user directory). WindowsPath: the per-user kit directory.
// PathInFileName: the name as it is (a relative one lands in the per-user kit directory too).
enum class TFileLocation { ApplicationPath, WindowsPath, PathInFileName };

class TIniEditor {
public:
    // Section names, keys, values and defaults pass through buffers of this many characters
    // minus one: a value read is cut to 255 characters.
    static constexpr std::size_t maxText = 255;
    // Lists of names are read through one buffer of this size (names and their terminators).
    static constexpr std::size_t listBufferSize = 32000;

    // FileName empty, FileLocation ApplicationPath, but the location directory is not computed
    // until SetFileLocation is called: until then names are used as they are.
    TIniEditor() = default;

    const std::string &FileName() const { return m_fileName; }
    void SetFileName(std::string_view name);
    TFileLocation FileLocation() const { return m_fileLocation; }
    // Recomputes the location directory, also when the value does not change.
    void SetFileLocation(TFileLocation location);

    // The assembler's form of WriteStr: an empty value removes the key, an empty key and value
    // remove the section, and a key is not needed (see WriteStr).
    void SetAssemblerForm(bool on) { m_assemblerForm = on; }
    bool AssemblerForm() const { return m_assemblerForm; }

    // The full name of the file the next operation uses: the location directory joined with
    // FileName unless FileName is complete (starts with "/" or has a drive letter "X:"); a
    // leading "\" or "/" of a name joined to the location directory is dropped; ".INI" is
    // appended when FileName holds no "." anywhere. Empty when FileName is empty.
    std::string IniFilePath() const;

    // Every operation needs a non-empty FileName, section and key (the list readers and the
    // section operations no key); without them it does nothing and a read returns its default.
    bool WriteStr(std::string_view section, std::string_view key, std::string_view value);
    std::string ReadStr(std::string_view section, std::string_view key,
                        std::string_view defaultValue) const;
    bool WriteInt(std::string_view section, std::string_view key, std::int32_t value);
    // 12.7 gives 12, -3.9 gives -3, 1e3 gives 1000, $1F gives 31; text that converts to no
    // 32-bit integer ("abc", "3e9") gives the default.
    std::int32_t ReadInt(std::string_view section, std::string_view key,
                         std::int32_t defaultValue) const;
    bool WriteReal(std::string_view section, std::string_view key, double value);
    double ReadReal(std::string_view section, std::string_view key, double defaultValue) const;
    bool WriteBool(std::string_view section, std::string_view key, bool value);
    // True for "TRUE" or "YES" in any case, or exactly "1".
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
    bool WriteChar(std::string_view section, std::string_view key, char value);
    char ReadChar(std::string_view section, std::string_view key, char defaultValue) const;

    bool InitEntry(std::string_view section, std::string_view key); // key with empty value
    bool InitSection(std::string_view section);                     // same as EraseSection
    bool EraseSection(std::string_view section);
    bool EraseEntry(std::string_view section, std::string_view key);

    // Clear the list, then add the section's key names in file order (all section names when
    // section is empty).
    void ReadSection(std::string_view section, std::vector<std::string> &list) const;
    void ReadAllSections(std::vector<std::string> &list) const;
    // Clear the list, then add each key's value in file order (one empty text per section when
    // section is empty).
    void ReadValues(std::string_view section, std::vector<std::string> &list) const;

private:
    std::string readPath() const;
    std::string writePath() const;
    void readNames(std::string_view section, std::vector<std::string> &list) const;

    std::string m_fileName;
    TFileLocation m_fileLocation = TFileLocation::ApplicationPath;
    std::string m_locationDir;    // empty, or a directory ending with "/"
    bool m_besideProgram = false; // the location directory is the "beside the program" one
    bool m_assemblerForm = false;
};

} // namespace kit
