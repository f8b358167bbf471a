// Fuzz target: the text scroller reading a file as text lines or in its hex view, then keys,
// mouse, bookmarks, search and overwriting on it. The input's first six bytes are the
// settings (hex view, tabs, caret, hex grouping, window size, hex offset); the rest is the file.
// The operations are read as choices (ByteReader) from the whole input again.
//
// The text lines must be the file cut at its line ends, long lines carried on in the next
// one, nothing lost; the hex lines must show the file's bytes with their addresses. After every
// operation the caret and the selection lie inside the text, the window inside its range, the
// hex lines show the buffer and an overwrite changes exactly what it reports.
#include "editor/model/text_scroller_model.h"
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using editor::ScrollerKey;
using editor::ScrollPlace;
using editor::TextScrollerModel;
using kit::fuzz::ByteReader;

constexpr std::size_t header = 6;
// Bounds the time one long input can take.
constexpr int maxOperations = 200;

// The file's lines as the scroller must read them.
std::vector<std::string> expectedLines(std::string_view bytes)
{
    // The rule is worked out here independently of the model. There is always at least one line:
    // an empty file gives one empty line, and "a\r\nb\n" gives "a", "b" and "".
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            // Only CR followed by LF is taken as a pair; LF followed by CR ends two lines.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            lines.push_back(line);
            line.clear();
            continue;
        }
        // The cut is made when a further character arrives, not when the line fills up. A line of
        // exactly maxLineLength followed by a line end therefore leaves no extra empty line.
        if (line.size() == editor::TtsStringList::maxLineLength) {
            lines.push_back(line);
            line.clear();
        }
        line += c;
    }
    lines.push_back(line);
    return lines;
}

std::string expectedHexLine(const TextScrollerModel &m, int line)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    char address[16];
    // The mask keeps the address at six digits, so it wraps to 000000 after FFFFFF and the columns
    // stay in place.
    std::snprintf(address, sizeof address, "%06X ",
                  static_cast<unsigned>(m.HexOffset() + 16 * line) & 0xFFFFFFu);
    std::string text = address;
    std::string chars;
    const int group = static_cast<int>(m.HexSize());
    for (int j = 0; j < 16; ++j) {
        const int index = line * 16 + j;
        if (index < m.HexBufLen()) {
            const std::uint8_t byte = m.HexBuffer()[static_cast<std::size_t>(index)];
            text += digits[byte >> 4];
            text += digits[byte & 15];
            chars += byte >= 32 && byte <= 127 ? static_cast<char>(byte) : m.NonHexChar();
        } else {
            // Missing bytes of the last line are filled with blanks among the digits but add
            // nothing to the characters, so only the right end of the line gets shorter.
            text += "  ";
        }
        if ((j + 1) % group == 0)
            text += ' ';
    }
    return text + chars;
}

void checkHexLine(const TextScrollerModel &m, int line, const std::string &what)
{
    // Callers may pass the caret's line even when the text has no lines; there is nothing to
    // compare then.
    if (line < 0 || line >= m.LineCount())
        return;
    FUZZ_CHECK(std::string(m.LineText(line)) == expectedHexLine(m, line),
               what + ": hex line " + std::to_string(line));
}

void checkHexLines(const TextScrollerModel &m, const std::string &what)
{
    // Rounded up to whole lines: 17 bytes give 2 lines, 16 give 1 and an empty buffer gives none.
    FUZZ_CHECK(m.LineCount() == (m.HexBufLen() + 15) / 16, what + ": hex line count");
    for (int line = 0; line < m.LineCount(); ++line)
        checkHexLine(m, line, what);
}

// The model's own Clamp defines the valid range: a place is inside when clamping leaves it as it
// is.
bool inside(const TextScrollerModel &m, ScrollPlace place) { return m.Clamp(place) == place; }

void checkView(const TextScrollerModel &m, const std::string &what)
{
    FUZZ_CHECK(inside(m, m.CaretPlace()) && inside(m, m.AnchorPlace()),
               what + ": caret or anchor outside the text");
    FUZZ_CHECK(m.TopLine() >= 0 && m.TopLine() <= m.LastTopLine(), what + ": top line");
    FUZZ_CHECK(m.LeftColumn() >= 0 && m.LeftColumn() <= m.LastLeftColumn(), what + ": left column");
    int startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    const bool selected = m.SelectedRange(startLine, startColumn, endLine, endColumn);
    FUZZ_CHECK(selected == m.HasSelection(), what + ": SelectedRange");
    // The comparison below is strict, so a selection whose start and end coincide must be reported
    // as no selection.
    const ScrollPlace start{startLine, startColumn}, end{endLine, endColumn};
    if (selected)
        FUZZ_CHECK(start < end, what + ": selection order");
    // One line per operation keeps the check cheap. The whole hex view is compared after loading,
    // after the operations that change its layout or length, and at the end.
    if (m.HexMode())
        checkHexLine(m, m.CaretPlace().Line, what);
}

ScrollPlace place(ByteReader &in, const TextScrollerModel &m)
{
    // Mostly inside the text, sometimes around or far outside it.
    const int lines = std::max(1, m.LineCount());
    // One column more than the longest line, so the place behind its last character can be drawn
    // as well.
    const int cols = std::max(1, m.LongestLine() + 1);
    // Six of eight draws take a line from -1 to LineCount and a column from -1 to one past the
    // longest line's end. The other two take one coordinate near the start or the text and the
    // other from the full range of int, to reach overflow in the model's arithmetic.
    switch (in.byte() % 8) {
    case 0: return {in.below(5) - 2, static_cast<int>(in.dword())};
    case 1: return {static_cast<int>(in.dword()), in.below(cols + 4) - 2};
    default: return {in.below(lines + 2) - 1, in.below(cols + 2) - 1};
    }
}

void overwrite(TextScrollerModel &m, char c, const std::string &what)
{
    // Full copies are taken first, because OverwriteChar changes the model in place and both
    // outcomes are judged against the old contents.
    const std::vector<std::uint8_t> buffer = m.HexBuffer();
    const int lines = m.LineCount();
    const ScrollPlace at = m.CaretPlace();
    const std::string before(m.LineText(at.Line));
    // A refusal is allowed, but then neither the buffer nor the caret's line may have changed.
    if (!m.OverwriteChar(c)) {
        FUZZ_CHECK(m.HexBuffer() == buffer && std::string(m.LineText(at.Line)) == before,
                   what + ": a refused overwrite changed the text");
        return;
    }
    FUZZ_CHECK(m.LineCount() == lines, what + ": an overwrite changed the line count");
    const TextScrollerModel::Change &change = m.LastChange();
    FUZZ_CHECK(change.Line == at.Line && change.Column == at.Column && change.Char == c,
               what + ": the change reported");
    if (m.HexMode()) {
        // The reported address includes HexOffset: with offset 0x100, address 0x105 is index 5 of
        // the buffer.
        const int index = change.Address - m.HexOffset();
        FUZZ_CHECK(index >= 0 && index < m.HexBufLen() &&
                       m.HexBuffer()[static_cast<std::size_t>(index)] == change.Value,
                   what + ": the byte reported");
        // The reported change is applied to the old buffer; equality then shows that this byte and
        // no other was changed.
        std::vector<std::uint8_t> expected = buffer;
        expected[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(change.Value);
        FUZZ_CHECK(m.HexBuffer() == expected, what + ": other bytes changed");
        return;
    }
    FUZZ_CHECK(m.HexBuffer() == buffer, what + ": a text overwrite changed the hex buffer");
    const std::string after(m.LineText(at.Line));
    FUZZ_CHECK(after.size() == before.size(), what + ": an overwrite changed the length");
    // No difference at all is fine: overwriting an "a" with "a" changes nothing, yet the character
    // must be found in the line.
    int changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        changed += after[i] != before[i] ? 1 : 0;
    FUZZ_CHECK(changed <= 1 && after.find(c) != std::string::npos,
               what + ": an overwrite changed more than its character");
}

void operate(TextScrollerModel &m, ByteReader &in, std::string_view file)
{
    // The first byte picks the operation and the following ones its arguments, so renumbering the
    // cases or reading another number of bytes changes what saved inputs do.
    const int op = in.byte() % 27;
    std::string what = "operation " + std::to_string(op);
    switch (op) {
    // Three numbers share the keys, which makes them three times as frequent as an operation with
    // one number.
    case 0:
    case 1:
    case 2: m.KeyDown(static_cast<ScrollerKey>(in.below(8)), in.byte() & 1, in.byte() & 1); break;
    case 3: m.MouseDown(place(in, m), in.byte() & 1); break;
    case 4: m.MouseDrag(place(in, m)); break;
    case 5: m.MouseUp(); break;
    case 6: m.DoubleClick(place(in, m)); break;
    case 7: m.MarginMouseDown(place(in, m).Line, in.byte() & 1); break;
    case 8: m.SetSelection(place(in, m), place(in, m)); break;
    case 9: m.SetCaret(place(in, m)); break;
    case 10: m.ScrollLines(in.below(41) - 20); break;
    case 11: m.ScrollColumns(in.below(41) - 20); break;
    case 12: {
        // Numbers from -1 to 10, so the bookmark calls also get a negative one.
        const int n = in.below(12) - 1;
        if (in.byte() & 1)
            m.SetBookmark(n, place(in, m));
        else
            m.GotoBookmark(n);
        m.BookmarkOnLine(place(in, m).Line);
        break;
    }
    case 13: {
        m.BookmarkKey(in.below(10), in.byte() & 1);
        // Marks run from -1 to 100 here.
        const int n = in.below(102) - 1;
        m.SetMark(n, place(in, m).Line);
        m.Mark(n);
        m.MarkOnLine(place(in, m).Line);
        break;
    }
    case 14: {
        // A piece of the file itself, so searches find something.
        std::string text;
        if (!file.empty()) {
            // The start is below the file's size, so substr cannot throw. below() draws 16 bits,
            // so pieces start within the first 65536 bytes; up to 7 bytes are taken, and an empty
            // search text is possible.
            const std::size_t from = in.below(static_cast<int>(file.size()));
            text = std::string(file.substr(from, in.below(8)));
        }
        m.Search(text, in.byte() & 1);
        break;
    }
    case 15:
    case 16: {
        // Half of the draws come from hex digits, "X", "Z" and the space, so that many overwrites
        // in the hex view have a digit to write; the rest are arbitrary bytes.
        const char c =
            static_cast<char>(in.byte() & 1 ? "0123456789abcdefXZ "[in.below(19)] : in.byte());
        overwrite(m, c, what);
        break;
    }
    case 17: {
        const ScrollPlace p = place(in, m);
        const int value = in.byte();
        // A negative result means that no byte is shown at this place; SetHexByteAt must succeed
        // exactly where the result is not negative.
        const int before = m.HexByteAt(p.Line, p.Column);
        const bool set = m.SetHexByteAt(p.Line, p.Column, static_cast<std::uint8_t>(value));
        FUZZ_CHECK(set == (before >= 0), what + ": SetHexByteAt where HexByteAt says");
        if (set)
            FUZZ_CHECK(m.HexByteAt(p.Line, p.Column) == value, what + ": the byte set");
        break;
    }
    case 18: {
        std::string buffer;
        // Capacities run from -10 to 289; zero and negative ones must give an empty line.
        const int capacity = in.below(300) - 10;
        const int length = m.ExpandedLine(place(in, m).Line, buffer, capacity);
        FUZZ_CHECK(length == static_cast<int>(buffer.size()) && length <= std::max(0, capacity),
                   what + ": ExpandedLine");
        m.SelectedText();
        break;
    }
    case 19:
        // Tab sizes from -2 to 17, so zero and negative values reach the model as well.
        m.SetTabSize(in.below(20) - 2);
        m.SetExpandTabs(in.byte() & 1);
        break;
    case 20:
        // Zero and negative window sizes are included; checkView still demands valid scroll
        // positions afterwards.
        m.SetVisibleRows(in.below(70) - 2);
        m.SetVisibleCols(in.below(200) - 2);
        m.MakeCaretVisible();
        break;
    case 21: {
        const auto range = editor::VerticalScrollRange(m.LineCount(), m.VisibleRows());
        // Thumb positions from -1 to Maximum + 1, one beyond each end, must still give a top line
        // within the range, and that line must lead back to a valid thumb.
        const int top = editor::TopLineOfThumb(range, in.below(range.Maximum + 3) - 1);
        FUZZ_CHECK(top >= 0 && top <= range.Rest, what + ": TopLineOfThumb");
        const int thumb = editor::ThumbOfTopLine(range, top);
        FUZZ_CHECK(thumb >= 0 && thumb <= range.Maximum, what + ": ThumbOfTopLine");
        m.SetTopLine(top);
        break;
    }
    case 22:
        if (m.HexMode()) {
            static constexpr TextScrollerModel::HexGroup groups[] = {
                TextScrollerModel::HexGroup::Byte, TextScrollerModel::HexGroup::Word,
                TextScrollerModel::HexGroup::Long};
            // A new group size or substitute character alters every line, so the whole view is
            // compared.
            m.SetHexSize(groups[in.below(3)]);
            m.SetNonHexChar(static_cast<char>(in.byte()));
            checkHexLines(m, what);
        } else {
            m.SetFontRange(static_cast<unsigned char>(in.byte()),
                           static_cast<unsigned char>(in.byte()), static_cast<char>(in.byte()));
        }
        break;
    case 23:
        m.SetShowCaret(in.byte() & 1);
        m.SetPassive(in.byte() & 1);
        break;
    case 24: {
        // Lengths from -2 to 597 can both shorten and extend the buffer; in the hex view all lines
        // must follow.
        m.SetHexBufLen(in.below(600) - 2);
        if (m.HexMode())
            checkHexLines(m, what);
        const std::size_t group = static_cast<std::size_t>(m.HexSize());
        // The header is as wide as a full line: 7 for the address, 32 digits, one space per group
        // and 16 characters, so 63 with groups of two bytes.
        FUZZ_CHECK(m.HexHeader().size() == 7 + 32 + 16 / group + 16, what + ": HexHeader");
        break;
    }
    case 25: {
        const int lines = m.LineCount();
        std::string text;
        if (!file.empty()) {
            const std::size_t from = in.below(static_cast<int>(file.size()));
            // Up to 1099 bytes are taken as one line, line ends included.
            text = std::string(file.substr(from, in.word() % 1100));
        }
        m.AddLine(text);
        if (!m.HexMode()) {
            FUZZ_CHECK(m.LineCount() == lines + 1, what + ": AddLine");
            // AddLine cuts a long text at maxLineLength instead of carrying it on as loading does.
            // The old line count is the index of the new line.
            text.resize(std::min<std::size_t>(text.size(), editor::TtsStringList::maxLineLength));
            FUZZ_CHECK(m.LineText(lines) == text, what + ": the line added");
        } else {
            FUZZ_CHECK(m.LineCount() == lines, what + ": AddLine in the hex view");
        }
        break;
    }
    case 26: {
        // Clearing must leave the bookmark unset for every number from -1 to 10, set before or
        // not.
        const int n = in.below(12) - 1;
        m.ClearBookmark(n);
        FUZZ_CHECK(m.Bookmark(n) == TextScrollerModel::unset, what + ": a cleared bookmark");
        break;
    }
    }
    checkView(m, what);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    kit::fuzz::startTarget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kit::fuzz::clearWorkDir();
    // Zero-filled, so an input shorter than the header still gives defined settings.
    std::uint8_t settings[header] = {};
    std::copy(data, data + std::min(size, header), settings);
    const std::string_view file =
        size > header
            ? std::string_view(reinterpret_cast<const char *>(data) + header, size - header)
            : std::string_view();
    const std::string path = kit::fuzz::writeWorkFile("file.txt", file);

    TextScrollerModel m;
    // The low four bits of the first byte are switches: hex view, tab expansion, caret (shown when
    // the bit is clear) and passive.
    const bool hex = settings[0] & 1;
    m.SetExpandTabs(settings[0] & 2);
    m.SetShowCaret(!(settings[0] & 4));
    m.SetPassive(settings[0] & 8);
    m.SetTabSize(settings[1] % 17);
    // The shift gives 1, 2 or 4, the bytes in a group.
    m.SetHexSize(static_cast<TextScrollerModel::HexGroup>(1 << (settings[2] % 3)));
    m.SetVisibleRows(settings[3] % 64);
    m.SetVisibleCols(settings[4] % 200);
    // The two halves of the byte land far apart: 0x3A gives 0x3000A0. The offset stays a multiple
    // of 16 and within six hex digits.
    m.SetHexOffset((settings[5] & 0xF0) << 16 | (settings[5] & 0x0F) << 4);
    // The mode is set before loading, as LoadFile fills either the text lines or the hex buffer by
    // it.
    m.SetHexMode(hex);

    // The failed load comes first, so the real one also shows that the model still works after a
    // failure.
    FUZZ_CHECK(!m.LoadFile(kit::fuzz::workDir() + "missing.txt"), "a missing file was read");
    FUZZ_CHECK(m.LineCount() == 0 || hex, "a missing file left lines");
    FUZZ_CHECK(m.LoadFile(path), "the file could not be read");
    if (hex) {
        FUZZ_CHECK(m.HexBuffer() == std::vector<std::uint8_t>(file.begin(), file.end()),
                   "the hex buffer is not the file");
        checkHexLines(m, "load");
    } else {
        std::vector<std::string> lines;
        for (int i = 0; i < m.LineCount(); ++i)
            lines.emplace_back(m.LineText(i));
        FUZZ_CHECK(lines == expectedLines(file), "the lines are not the file's");
        int longest = 0;
        // LongestLine is measured on the text as displayed, not on the stored line, whose length
        // can differ.
        for (int i = 0; i < m.LineCount(); ++i)
            longest = std::max(longest, static_cast<int>(m.DisplayText(i).size()));
        FUZZ_CHECK(m.LongestLine() == longest, "LongestLine");
    }
    checkView(m, "load");

    // The reader starts at the first byte, so the settings bytes also choose the first operations
    // and short inputs still do something.
    ByteReader in(data, size);
    // Stopping at the end of the input matters: an exhausted reader gives zeros and would only
    // repeat operation 0. The last operation may still run out of bytes and take zeros for the
    // rest.
    for (int i = 0; i < maxOperations && !in.empty(); ++i)
        operate(m, in, file);
    if (m.HexMode())
        checkHexLines(m, "end");
    return 0;
}
