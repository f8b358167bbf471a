// An editor bound to a text file: its name and extension (which selects the colouring),
// loading the file into the paragraphs, saving it back with the line ends it had, and keeping
// the previous version as a backup.
//
// File format: 8-bit text; lines end with CR LF, LF or a lone CR; a Ctrl-Z as the file's last
// byte is the old end-of-text mark. A file is saved with the line end it used (the first one
// found; CR LF for a new file), with or without a line end after its last line as it had (an
// empty last line always gets one), and with its closing Ctrl-Z. Saving and loading again
// gives back the paragraphs. Files are replaced atomically: a failed save leaves the old file.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "editor/model/editor_state.h"

namespace editor {

// A file that cannot be read or written; the text and the file stay as they were.
class ETextFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What loading a file changed on the way in: the text differs from the file there, and a
// save writes it that way.
struct LoadChanges {
    std::vector<int> SplitLines; // lines of the file longer than a paragraph may hold
    int TrimmedLines = 0;        // lines whose trailing blanks and tabs were dropped
    bool MixedLineEnds = false;  // the file's lines do not all end alike
    bool Any() const { return !SplitLines.empty() || TrimmedLines > 0 || MixedLineEnds; }
};

class TTextFileEditor : public TEditorState {
public:
    const std::string &BackupExt() const { return m_backupExt; }
    void SetBackupExt(std::string_view ext); // at most 3 characters are kept
    bool MakeBackup = false;
    std::int64_t FileDate = 0; // the owner's (the file's time stamp); never used here

    const std::string &FileName() const { return m_fileName; }
    // A new name (a single trailing '.' dropped) closes the file, keeping the text.
    void SetFileName(std::string_view name);
    bool IsOpen() const { return m_isOpen; }
    // True loads FileName, false empties the text; nothing without a FileName.
    void SetIsOpen(bool open);

    // Reads the file into the editor in place of its text; nothing for an empty name.
    // Throws ETextFileError when it cannot be read and EEditorError when a line would break
    // the limits of the paragraphs; the text, FileName and IsOpen are then as before.
    void LoadFromFile(std::string_view name);
    // Reads the file again in place of the text, as one undo step: undo brings back the text
    // it replaced, unsaved changes and marks included. Throws as LoadFromFile does, with the
    // text as before.
    void ReloadFromFile(std::string_view name);
    // Writes the text (backup first, with MakeBackup); nothing for an empty name. Throws
    // ETextFileError on failure, leaving the text modified. FileName does not change.
    void SaveToFile(std::string_view name);

    // Shares the other editor's text and takes its file name.
    void AttachToEditor(TTextFileEditor &other);

    // How the loaded file ended its lines.
    const std::string &LineEnd() const { return m_lineEnd; }
    // What the last load changed (nothing for a text that was never loaded).
    const LoadChanges &LastLoadChanges() const { return m_loadChanges; }

private:
    struct LoadedFile;
    LoadedFile readFile(std::string_view name) const;
    void takeFile(LoadedFile &file);

    std::string m_backupExt = "BAK";
    std::string m_fileName;
    bool m_isOpen = false;
    std::string m_lineEnd = "\r\n";
    bool m_finalLineEnd = true; // a line end after the last line
    bool m_closingCtrlZ = false;
    LoadChanges m_loadChanges;
};

} // namespace editor
