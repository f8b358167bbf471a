// Text files: reading whole files into lines, and the atomic writers.
#include "platform/text_file.h"

#include "platform/file_names.h"

#include <cstdlib>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kit {
namespace {

// Reads whole files into memory and cuts them into lines, and writes through TextWriter, which
// fills a temporary file beside the target and renames it over the target in close. A reader thus
// finds the old content or the complete new one. Append mode and devices bypass this and are
// written directly. A failed write is only remembered in m_ok, so the result of close is what
// tells a caller whether the text arrived.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The file a write really changes: a symbolic link is followed to its target.
std::string writeTarget(const std::string &path)
{
    // A rename onto a link would replace the link itself, hence the resolved name. If realpath
    // fails, as for a link to nothing, the given path is used.
    char resolved[PATH_MAX];
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
        ::realpath(path.c_str(), resolved) != nullptr)
        return resolved;
    return path;
}

// Looks at the write bits of owner, group and others, whoever is asking. A file without any of
// them counts as protected even for root, to whom access() would grant writing.
bool writableByMode(const struct stat &info)
{
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// A temporary file beside target, opened for writing; empty name on failure.
std::string makeTempFile(const std::string &target, int &fd)
{
    // Placed in the target's own directory because rename cannot cross file systems. For x.err the
    // name is .x.err. followed by six characters that mkstemp chooses.
    std::string pattern = extractFilePath(target) + "." + extractFileName(target) + ".XXXXXX";
    fd = ::mkstemp(pattern.data());
    return fd < 0 ? std::string() : pattern;
}

// Gives the temporary file the target's permission bits (or the usual ones for a new file).
void copyMode(int fd, const std::string &target)
{
    // mkstemp creates files that only the owner can read and write, so the mode has to be set
    // explicitly.
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        ::fchmod(fd, info.st_mode & 07777);
        return;
    }
    // The mask can only be read by setting it, so it is put back at once. With a mask of 022 a new
    // file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

} // namespace

std::vector<std::string> splitTextLines(std::string_view text)
{
    // Drops one mark only; a second one belongs to the first line.
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark)
        text.remove_prefix(byteOrderMark.size());
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // Steps over the LF of a CR LF pair, so that the pair ends one line. In "a\r\nb" the cut
        // is at 1, i moves on to 2, and the next line starts at 3.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Adds a last line that has no line end. Text that ends with one leaves nothing over, so no
    // empty line is added.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

bool readFileBytes(std::string_view name, std::string &out)
{
    out.clear();
    const std::string path = toSystemPath(name);
    // Only regular files: a device such as /dev/zero or a pipe would never end.
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        out.append(buffer, got);
    // fread returns 0 at the end of the file as well as on an error, and only ferror tells them
    // apart. It has to be asked before the file is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        out.clear();
    return !failed;
}

bool readTextLines(std::string_view name, std::vector<std::string> &lines)
{
    std::string bytes;
    const bool ok = readFileBytes(name, bytes);
    // After a failed read bytes is empty, so the caller's old lines are cleared as well.
    lines = splitTextLines(bytes);
    return ok;
}

bool readTextFile(std::string_view name, TextFileContent &content)
{
    content = TextFileContent();
    std::string bytes;
    if (!readFileBytes(name, bytes))
        return false;
    content.hadByteOrderMark = bytes.compare(0, byteOrderMark.size(), byteOrderMark) == 0;
    content.lines = splitTextLines(bytes);
    const std::size_t end = bytes.find_first_of("\r\n");
    if (end != std::string::npos) {
        // The first line end found speaks for the whole file: "a\rb\n" is reported as CR.
        const bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
        content.lineEnd = crlf ? "\r\n" : std::string(1, bytes[end]);
    }
    content.endsWithLineEnd = bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r';
    return true;
}

bool isWriteProtected(std::string_view name)
{
    const std::string target = writeTarget(toSystemPath(name));
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode) || !writableByMode(info) || ::access(target.c_str(), W_OK) != 0)
            return true;
        if (!S_ISREG(info.st_mode))
            return false; // a device or pipe is written in place: its directory does not matter
    }
    // Replacing a file makes a new entry in its directory, so the directory must allow writing and
    // searching even when the file itself is writable. For a file that does not exist yet, this
    // alone decides.
    std::string dir = extractFilePath(target);
    if (dir.empty())
        dir = ".";
    struct stat dirInfo {};
    if (::stat(dir.c_str(), &dirInfo) != 0 || !S_ISDIR(dirInfo.st_mode))
        return true;
    return !writableByMode(dirInfo) || ::access(dir.c_str(), W_OK | X_OK) != 0;
}

bool writeFileAtomic(std::string_view name, std::string_view bytes)
{
    TextWriter writer;
    if (!writer.open(name))
        return false;
    // No check is needed here, since close returns false if this write failed.
    writer.write(bytes);
    return writer.close();
}

bool writeTextFileAtomic(std::string_view name, const std::vector<std::string> &lines,
                         std::string_view lineEnd)
{
    TextWriter writer;
    if (!writer.open(name))
        return false;
    writer.setLineEnd(lineEnd);
    // Readers drop one byte-order mark at the start; a first line that begins with those
    // bytes gets one in front, so it reads back whole.
    if (!lines.empty() && lines.front().compare(0, byteOrderMark.size(), byteOrderMark) == 0)
        writer.write(byteOrderMark);
    for (const std::string &line : lines)
        writer.writeLine(line);
    return writer.close();
}

TextWriter::TextWriter(std::string_view name, Mode mode) { open(name, mode); }

TextWriter::~TextWriter()
{
    // Leaving the scope commits the text but loses the result. Call close to learn it, or discard
    // to drop the text.
    if (isOpen())
        close();
}

bool TextWriter::open(std::string_view name, Mode mode)
{
    // Opening again first commits what an earlier open had started.
    if (isOpen())
        close();
    m_mode = mode;
    m_ok = false;
    m_name = toSystemPath(name);
    m_tempName.clear();
    // Checked beforehand because rename needs rights on the directory only and would replace a
    // read-only file.
    if (m_name.empty() || isWriteProtected(m_name))
        return false;
    struct stat info {};
    const bool special = ::stat(m_name.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
    if (mode == Mode::Append) {
        m_file = std::fopen(m_name.c_str(), "ab");
    } else if (special) {
        // A device or pipe (/dev/null, a terminal) is never replaced: it is written directly.
        m_file = std::fopen(m_name.c_str(), "wb");
    } else {
        int fd = -1;
        const std::string target = writeTarget(m_name);
        m_tempName = makeTempFile(target, fd);
        if (fd >= 0) {
            copyMode(fd, target);
            // From here the stream owns the descriptor and fclose closes it. Only when fdopen
            // fails do both the descriptor and the file have to be cleaned up by hand.
            m_file = ::fdopen(fd, "wb");
            if (m_file == nullptr) {
                ::close(fd);
                ::unlink(m_tempName.c_str());
                m_tempName.clear();
            }
        }
    }
    m_ok = m_file != nullptr;
    return m_ok;
}

void TextWriter::write(std::string_view text)
{
    // After the first failure later text is ignored, so nothing is added behind a gap.
    if (m_file == nullptr || !m_ok || text.empty())
        return;
    if (std::fwrite(text.data(), 1, text.size(), m_file) != text.size())
        m_ok = false;
}

void TextWriter::writeLine(std::string_view line)
{
    write(line);
    write(m_lineEnd);
}

void TextWriter::newLine() { write(m_lineEnd); }

bool TextWriter::close()
{
    if (m_file == nullptr)
        return false;
    // Buffered bytes may fail only now, for instance on a full disk. Both results must be known
    // before the rename, or a cut-off file could replace a good one.
    if (std::fflush(m_file) != 0)
        m_ok = false;
    if (std::fclose(m_file) != 0)
        m_ok = false;
    m_file = nullptr;
    // The name is empty in append mode and for devices, where there is nothing to rename.
    if (m_mode == Mode::Replace && !m_tempName.empty()) {
        const std::string target = writeTarget(m_name);
        if (m_ok && ::rename(m_tempName.c_str(), target.c_str()) != 0)
            m_ok = false;
        // The target keeps its old content, and the unfinished temporary file is removed.
        if (!m_ok)
            ::unlink(m_tempName.c_str());
        m_tempName.clear();
    }
    return m_ok;
}

void TextWriter::discard()
{
    if (m_file == nullptr)
        return;
    std::fclose(m_file);
    m_file = nullptr;
    // Only a replacement can be taken back. Text already written by appending or to a device stays
    // there.
    if (m_mode == Mode::Replace && !m_tempName.empty())
        ::unlink(m_tempName.c_str());
    m_tempName.clear();
    m_ok = false;
}

} // namespace kit
