// The INI store on disk: read afresh on every call, rewritten whole through a temporary file.
#include "platform/ini_file.h"

#include "platform/file_names.h"
#include "platform/ini_document.h"
#include "platform/kit_dirs.h"
#include "platform/text_file.h"

namespace kit {

// Reads and edits INI files by key: a call resolves the path, loads the lines, asks an IniDocument
// and, for an edit, writes the lines back. Reads go through load() and edits through update(), and
// both first ask heldFile() whether a batch in this thread holds that path. If so, the held lines
// stand in for the disk and an edit only marks them changed. commit() then writes them once and
// gives the thread's pointer back to the outer batch, so batches must end in reverse order.
struct IniFileBatch::Held {
    std::string path; // as resolveIniPath gives it
    TextFileContent content;
    bool writable = false;
    bool changed = false;
};

namespace {

// Refused and Unchanged both skip the write, but only Refused makes the caller see false.
enum class EditResult { Refused, Changed, Unchanged };

// Thread-local, so a batch serves only the thread that began it. It points into that batch's
// m_held and must be reset before m_held is freed.
thread_local IniFileBatch::Held *g_held = nullptr;

// Compares paths as text, so callers pass what resolveIniPath() returned, not the raw name.
IniFileBatch::Held *heldFile(const std::string &path)
{
    return g_held != nullptr && g_held->path == path ? g_held : nullptr;
}

IniDocument load(std::string_view file)
{
    const std::string path = resolveIniPath(file);
    if (const IniFileBatch::Held *held = heldFile(path))
        return IniDocument(held->content.lines);
    std::vector<std::string> lines;
    readTextLines(path, lines);
    return IniDocument(std::move(lines));
}

bool writeIniFile(const std::string &path, bool byteOrderMark,
                  const std::vector<std::string> &lines)
{
    TextWriter writer;
    if (!writer.open(path))
        return false;
    if (byteOrderMark)
        writer.write("\xEF\xBB\xBF");
    for (const std::string &line : lines)
        writer.writeLine(line);
    return writer.close();
}

// Reads, edits and rewrites the file. Nothing is written when the edit changes nothing (that
// counts as success), when the file cannot be written, or when an existing file cannot be read
// (rewriting it would lose it).
template <typename Edit>
bool update(std::string_view file, Edit edit)
{
    if (file.empty())
        return false;
    const std::string path = resolveIniPath(file);
    if (IniFileBatch::Held *held = heldFile(path)) {
        if (!held->writable)
            return false;
        // The lines are moved out to avoid a copy, so they must be put back after every outcome, a
        // refused edit included, or the batch would lose its text.
        IniDocument document(std::move(held->content.lines));
        const EditResult result = edit(document);
        held->content.lines = document.lines();
        // Once set, the flag stays set: a later edit that changes nothing must not cancel an
        // earlier change.
        held->changed = held->changed || result == EditResult::Changed;
        return result != EditResult::Refused;
    }
    if (isWriteProtected(path))
        return false;
    TextFileContent content;
    // A missing file passes with no lines, so the first write can create it.
    if (!readTextFile(path, content) && fileExists(path))
        return false;
    IniDocument document(std::move(content.lines));
    const EditResult result = edit(document);
    if (result != EditResult::Changed)
        return result == EditResult::Unchanged;
    return writeIniFile(path, content.hadByteOrderMark, document.lines());
}

} // namespace

std::string resolveIniPath(std::string_view name)
{
    if (name.empty())
        return {};
    if (isAbsolutePath(name))
        return resolveFileCase(name);
    // userKitDir() ends with a slash, so "sub\a.ini" becomes the kit directory followed by
    // "sub/a.ini".
    return resolveFileCase(userKitDir() + toSystemPath(name));
}

std::string iniReadString(std::string_view file, std::string_view section, std::string_view key,
                          std::string_view defaultValue)
{
    if (file.empty())
        return std::string(defaultValue);
    return load(file).value(section, key).value_or(std::string(defaultValue));
}

bool iniWriteString(std::string_view file, std::string_view section, std::string_view key,
                    std::string_view value)
{
    if (!IniDocument::validSectionName(section) || !IniDocument::validKeyName(key) ||
        !IniDocument::validValue(value))
        return false;
    return update(file, [&](IniDocument &document) {
        const auto old = document.value(section, key);
        // A line "key = a" already reads as "a", so writing "a" keeps its spacing and saves a
        // rewrite.
        if (old && *old == value)
            return EditResult::Unchanged;
        return document.setValue(section, key, value) ? EditResult::Changed : EditResult::Refused;
    });
}

bool iniEraseKey(std::string_view file, std::string_view section, std::string_view key)
{
    return update(file, [&](IniDocument &document) {
        // A missing key counts as Unchanged, so erasing it still succeeds.
        return document.eraseKey(section, key) ? EditResult::Changed : EditResult::Unchanged;
    });
}

bool iniEraseSection(std::string_view file, std::string_view section)
{
    return update(file, [&](IniDocument &document) {
        return document.eraseSection(section) ? EditResult::Changed : EditResult::Unchanged;
    });
}

std::vector<std::string> iniSectionNames(std::string_view file)
{
    if (file.empty())
        return {};
    return load(file).sectionNames();
}

std::vector<std::string> iniKeyNames(std::string_view file, std::string_view section)
{
    if (file.empty())
        return {};
    return load(file).keyNames(section);
}

std::vector<std::pair<std::string, std::string>> iniEntries(std::string_view file,
                                                            std::string_view section)
{
    if (file.empty())
        return {};
    return load(file).entries(section);
}

IniFileBatch::IniFileBatch(std::string_view file)
    : m_held(std::make_unique<Held>()), m_outer(g_held)
{
    m_held->path = resolveIniPath(file);
    m_held->writable = !m_held->path.empty() && !isWriteProtected(m_held->path) &&
                       (readTextFile(m_held->path, m_held->content) || !fileExists(m_held->path));
    g_held = m_held.get();
}

IniFileBatch::~IniFileBatch() { commit(); }

bool IniFileBatch::commit()
{
    if (m_held == nullptr)
        return m_result;
    // The thread's pointer must leave this text before the reset below frees it.
    if (g_held == m_held.get())
        g_held = m_outer;
    if (m_held->changed)
        m_result =
            writeIniFile(m_held->path, m_held->content.hadByteOrderMark, m_held->content.lines);
    // The text is dropped even when the write failed, so a second commit() returns the stored
    // result and does not try again.
    m_held.reset();
    return m_result;
}

} // namespace kit
