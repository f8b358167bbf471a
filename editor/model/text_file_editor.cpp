/*
 * Turns a file's bytes into paragraphs and back. Loading runs from readFile through splitLines and
 * appendLine into a fresh list held in a LoadedFile, and that list or its texts replace the
 * editor's text once the whole file has passed the limits. takeFile then adopts the name, the line
 * end, the final line end and the Ctrl-Z, which SaveToFile uses to write the text in the same
 * form. Reading and checking come before any change to the editor, so an exception there leaves it
 * as it was.
 */
#include "editor/model/text_file_editor.h"

#include <cctype>
#include <memory>
#include <vector>

#include "editor/model/text_columns.h"
#include "platform/file_names.h"
#include "platform/text_file.h"

namespace editor {
namespace {

constexpr char ctrlZ = 26;

// A lone "." keeps its dot, and of several trailing dots just one goes: "name.." becomes "name.".
std::string normalised(std::string_view name)
{
    if (name.size() > 1 && name.back() == '.')
        name.remove_suffix(1);
    return std::string(name);
}

std::string upperExtension(std::string_view name)
{
    std::string ext = kit::extractFileExt(name);
    // The cast to unsigned char matters: a byte above 127 may be a negative char, which toupper
    // must not be given.
    for (char &c : ext)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext;
}

// The lines are views into the bytes given to splitLines, so those bytes must outlive this. The
// initial values are what an empty file gets.
struct LoadedText {
    std::vector<std::string_view> lines;
    std::string lineEnd = "\r\n";
    bool finalLineEnd = true;
    bool closingCtrlZ = false;
    bool mixedLineEnds = false;
};

// For a CR LF b LF c the lines are a, b and c, the line end is CR LF, mixedLineEnds is true
// because of the LF, and finalLineEnd is false because c runs to the end of the bytes.
LoadedText splitLines(std::string_view bytes)
{
    LoadedText text;
    // The mark comes off before the lines are searched; left on after a final line end, it would
    // become a last line of its own and turn finalLineEnd false.
    if (!bytes.empty() && bytes.back() == ctrlZ) {
        text.closingCtrlZ = true;
        bytes.remove_suffix(1);
    }
    bool endSeen = false;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            text.lines.push_back(bytes.substr(start));
            text.finalLineEnd = false;
            break;
        }
        std::size_t next = end + 1;
        // CR LF is one line end, but LF CR is two with an empty line between them.
        if (bytes[end] == '\r' && next < bytes.size() && bytes[next] == '\n')
            ++next;
        const std::string_view lineEnd = bytes.substr(end, next - end);
        if (!endSeen) {
            text.lineEnd = std::string(lineEnd);
            endSeen = true;
        } else if (lineEnd != text.lineEnd) {
            text.mixedLineEnds = true;
        }
        text.lines.push_back(bytes.substr(start, end - start));
        start = next;
    }
    return text;
}

// Adds one line of the file, in pieces of at most ParaLengthLimit characters broken after
// the last blank or tab that fits; notes whether it was split and whether its end lost
// blanks.
EditError appendLine(TParaList &list, std::string_view line, bool trim, bool &split, bool &trimmed)
{
    const int limit = std::max<int>(1, list.ParaLengthLimit());
    split = line.size() > static_cast<std::size_t>(limit);
    trimmed = trim && trailingBlanks(line) > 0;
    // The body runs at least once, because an empty line must still add a paragraph.
    do {
        EditError error = list.CheckLimits(0, 1, static_cast<std::int64_t>(line.size()) + 2);
        if (error != EditError::None)
            return error;
        std::size_t piece = line.size();
        if (line.size() > static_cast<std::size_t>(limit)) {
            // With a limit of 10, "hello big world" has its last fitting blank at offset 9, so the
            // first piece is 10 characters long and "world" follows. Without a blank the piece is
            // cut at the limit, which is at least 1, so the loop ends.
            const std::size_t blank = line.substr(0, limit).find_last_of(" \t");
            piece = blank == std::string_view::npos ? limit : blank + 1;
        }
        error = list.AppendLine(line.substr(0, piece), trim);
        if (error != EditError::None)
            return error;
        line.remove_prefix(piece);
    } while (!line.empty());
    return EditError::None;
}

} // namespace

void TTextFileEditor::SetBackupExt(std::string_view ext)
{
    m_backupExt = std::string(ext.substr(0, 3));
}

void TTextFileEditor::SetFileName(std::string_view name)
{
    const std::string newName = normalised(name);
    if (newName == m_fileName) // file names differ by case here
        return;
    m_isOpen = false;
    m_fileName = newName;
    FileExtension = upperExtension(m_fileName);
}

// Closing keeps the file name, so opening again loads the same file. On opening, takeFile sets
// m_isOpen, so a failed load leaves it false.
void TTextFileEditor::SetIsOpen(bool open)
{
    if (open == m_isOpen || m_fileName.empty())
        return;
    if (open) {
        LoadFromFile(m_fileName);
    } else {
        m_isOpen = false;
        NewText();
    }
}

// A file read and checked against the limits, ready to take the place of the text.
struct TTextFileEditor::LoadedFile {
    std::string fileName;
    std::shared_ptr<TParaList> list;
    std::string lineEnd;
    bool finalLineEnd = true;
    bool closingCtrlZ = false;
    LoadChanges changes;
};

TTextFileEditor::LoadedFile TTextFileEditor::readFile(std::string_view name) const
{
    LoadedFile file;
    file.fileName = normalised(name);
    std::string bytes;
    if (!kit::readFileBytes(file.fileName, bytes))
        throw ETextFileError("Cannot read file " + file.fileName);
    const LoadedText text = splitLines(bytes);

    // A list of its own with the present list's settings: the same limits apply, and a failure
    // drops this list alone.
    file.list = std::make_shared<TParaList>(List().Settings());
    file.changes.MixedLineEnds = text.mixedLineEnds;
    int number = 0;
    for (std::string_view line : text.lines) {
        bool split = false;
        bool trimmed = false;
        const EditError error = appendLine(*file.list, line, TrimWhiteSpace, split, trimmed);
        if (error != EditError::None)
            raiseEditorError(error); // nothing is dropped silently
        ++number;
        if (split)
            file.changes.SplitLines.push_back(number);
        file.changes.TrimmedLines += trimmed;
    }
    file.lineEnd = text.lineEnd;
    file.finalLineEnd = text.finalLineEnd;
    file.closingCtrlZ = text.closingCtrlZ;
    return file;
}

void TTextFileEditor::takeFile(LoadedFile &file)
{
    m_fileName = file.fileName;
    FileExtension = upperExtension(m_fileName);
    m_lineEnd = file.lineEnd;
    m_finalLineEnd = file.finalLineEnd;
    m_closingCtrlZ = file.closingCtrlZ;
    m_loadChanges = std::move(file.changes);
    m_isOpen = true;
}

void TTextFileEditor::LoadFromFile(std::string_view name)
{
    if (name.empty())
        return;
    LoadedFile file = readFile(name);
    ReplaceList(file.list);
    takeFile(file);
}

void TTextFileEditor::ReloadFromFile(std::string_view name)
{
    if (name.empty())
        return;
    LoadedFile file = readFile(name);
    // The texts are already split and trimmed. They go into the editor's present list, which so
    // keeps its undo buffer, where LoadFromFile puts in a new list.
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(file.list->ParaCount()));
    for (int para = 1; para <= file.list->ParaCount(); ++para)
        texts.emplace_back(file.list->GetPara(para)->Text());
    TParaList &list = List();
    // A refusal has to throw here, before the text is declared unmodified and the file's name is
    // taken over.
    raiseEditorError(list.ReplaceAll(this, texts, Caret().para, Caret().pos));
    list.SetModified(false); // the text is the file's again
    list.UndoBuffer().MarkAllModified();
    takeFile(file);
}

void TTextFileEditor::SaveToFile(std::string_view name)
{
    if (name.empty())
        return;
    const std::string fileName(name);
    const TParaList &list = List();
    int count = list.ParaCount();
    if (count > 0 && list.ParaLength(count) == 0)
        --count; // the empty last paragraph is not a line of the file
    std::string bytes;
    for (int para = 1; para <= count; ++para) {
        const std::string_view text = list.GetPara(para)->Text();
        bytes.append(text);
        // A file that had no line end after its last line keeps none, unless that line is
        // empty: without its line end it would not be there when the file is loaded again.
        if (para < count || m_finalLineEnd || text.empty())
            bytes.append(m_lineEnd);
    }
    if (m_closingCtrlZ)
        bytes.push_back(ctrlZ);

    // The backup comes before the write, and its failure throws, so the old file is not replaced
    // without its copy.
    if (MakeBackup && kit::fileExists(fileName)) {
        const std::string backup = kit::changeFileExt(fileName, "." + m_backupExt);
        if (backup != fileName) {
            // A copy, not a rename: the file keeps its name until the new text is in place.
            std::string old;
            if (!kit::readFileBytes(fileName, old) || !kit::writeFileAtomic(backup, old))
                throw ETextFileError("Cannot write backup file " + backup);
        }
    }
    if (!kit::writeFileAtomic(fileName, bytes))
        throw ETextFileError("Cannot write file " + fileName);
    // Reached after a successful write; an exception above leaves the modified state alone.
    List().SetModified(false);
    List().UndoBuffer().MarkAllModified();
}

void TTextFileEditor::AttachToEditor(TTextFileEditor &other)
{
    TEditorState::AttachToEditor(other);
    m_fileName = other.m_fileName;
    FileExtension = other.FileExtension;
    m_lineEnd = other.m_lineEnd;
    m_finalLineEnd = other.m_finalLineEnd;
    m_closingCtrlZ = other.m_closingCtrlZ;
}

} // namespace editor
