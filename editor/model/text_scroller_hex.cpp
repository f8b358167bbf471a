// The text scroller's hex view and overwriting of characters and bytes.
#include <algorithm>
#include <cstdio>

#include "editor/model/text_columns.h"
#include "editor/model/text_scroller_model.h"

namespace editor {

namespace {

constexpr int addressWidth = 7; // six digits and a blank

// Gives -1 for anything but a hex digit. Small letters are accepted too, although the view shows
// capitals.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Both ends count. hexLine shows other bytes as m_nonHexChar, and OverwriteChar refuses them in
// the character part.
bool shownAsItself(std::uint8_t byte) { return byte >= 32 && byte <= 127; }

} // namespace

// Two columns per byte plus a blank after each full group, counted from 0: with groups of 4, byte
// 5 starts at 7 + 10 + 1 = 18. hexLine must lay out its text the same way, since hexIndex finds
// bytes by these columns.
int TextScrollerModel::hexDigitColumn(int byte) const
{
    const int group = static_cast<int>(m_hexSize);
    return addressWidth + 2 * byte + byte / group;
}

// Where the character part starts, also on a line with fewer bytes: 16 bytes a line in groups of 4
// give 7 + 32 + 4 = 43.
int TextScrollerModel::hexCharColumn() const
{
    return addressWidth + 2 * hexLineBytes + hexLineBytes / static_cast<int>(m_hexSize);
}

std::string TextScrollerModel::hexLine(int line) const
{
    static constexpr char digits[] = "0123456789ABCDEF";
    char address[16];
    // The mask holds the address to six digits, so the columns behind it cannot shift; 0x1000000
    // shows as 000000.
    std::snprintf(address, sizeof address, "%06X ",
                  static_cast<unsigned>(m_hexOffset + hexLineBytes * line) & 0xFFFFFFu);
    std::string text = address;
    const int group = static_cast<int>(m_hexSize);
    std::string chars;
    for (int j = 0; j < hexLineBytes; ++j) {
        const int index = line * hexLineBytes + j;
        if (index < HexBufLen()) {
            const std::uint8_t byte = m_hexBuffer[index];
            text += digits[byte >> 4];
            text += digits[byte & 15];
            chars += shownAsItself(byte) ? static_cast<char>(byte) : m_nonHexChar;
        } else {
            // Blanks for the bytes a short last line lacks keep its character part in line with
            // the rows above.
            text += "  ";
        }
        if ((j + 1) % group == 0)
            text += ' ';
    }
    return text + chars;
}

std::string TextScrollerModel::HexHeader() const
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string header = "Addr   ";
    const int group = static_cast<int>(m_hexSize);
    for (int j = 0; j < hexLineBytes; ++j) {
        header += '0';
        header += digits[j];
        if ((j + 1) % group == 0)
            header += ' ';
    }
    return header + digits;
}

// Formats the whole buffer anew. linesChanged drops the caret, selection, bookmarks and marks, so
// a setter that gets here loses them too; the top line is kept as far as the new line count
// allows.
void TextScrollerModel::rebuildHexLines()
{
    const int oldTop = m_topLine;
    m_lines.Clear();
    // Rounds up: with 16 bytes a line, 17 bytes need 2 lines and an empty buffer none.
    const int lines = (HexBufLen() + hexLineBytes - 1) / hexLineBytes;
    for (int line = 0; line < lines; ++line)
        m_lines.Add(hexLine(line));
    recomputeLongest();
    linesChanged();
    m_topLine = 0;
    SetTopLine(oldTop);
}

// Switching off empties the text but keeps m_hexBuffer, so switching on again shows the same
// bytes.
void TextScrollerModel::SetHexMode(bool on)
{
    if (on == m_hexMode)
        return;
    m_hexMode = on;
    if (on)
        rebuildHexLines();
    else
        ClearLines();
}

void TextScrollerModel::SetHexSize(HexGroup size)
{
    m_hexSize = size;
    if (m_hexMode)
        rebuildHexLines();
}

// Added bytes are zero; a negative length empties the buffer.
void TextScrollerModel::SetHexBufLen(int length)
{
    m_hexBuffer.resize(static_cast<std::size_t>(std::max(0, length)));
    if (m_hexMode)
        rebuildHexLines();
}

void TextScrollerModel::SetHexOffset(int offset)
{
    m_hexOffset = offset;
    if (m_hexMode)
        rebuildHexLines();
}

void TextScrollerModel::SetNonHexChar(char c)
{
    m_nonHexChar = c;
    if (m_hexMode)
        rebuildHexLines();
}

void TextScrollerModel::SetHexBuffer(std::vector<std::uint8_t> bytes)
{
    m_hexBuffer = std::move(bytes);
    if (m_hexMode)
        rebuildHexLines();
}

// The buffer index shown at a place, -1 for none; digit tells a digit column (0 the high
// half, 1 the low one) from the character part (-1).
static int hexIndex(const TextScrollerModel &model, int line, int column, int digitStart, int group,
                    int charStart, int &digit)
{
    digit = -1;
    if (!model.HexMode() || line < 0 || line >= model.LineCount())
        return -1;
    int byte = -1;
    // Address columns and the blanks between groups belong to neither part and leave byte at -1.
    if (column >= charStart && column < charStart + TextScrollerModel::hexLineBytes) {
        byte = column - charStart;
    } else if (column >= digitStart && column < charStart) {
        for (int j = 0; j < TextScrollerModel::hexLineBytes; ++j) {
            const int first = digitStart + 2 * j + j / group;
            if (column == first || column == first + 1) {
                byte = j;
                digit = column - first;
                break;
            }
        }
    }
    const int index = line * TextScrollerModel::hexLineBytes + byte;
    return byte >= 0 && index < model.HexBufLen() ? index : -1;
}

int TextScrollerModel::HexByteAt(int line, int column) const
{
    int digit = 0;
    const int index = hexIndex(*this, line, column, hexDigitColumn(0), static_cast<int>(m_hexSize),
                               hexCharColumn(), digit);
    return index < 0 ? -1 : m_hexBuffer[index];
}

bool TextScrollerModel::SetHexByteAt(int line, int column, std::uint8_t value)
{
    int digit = 0;
    const int index = hexIndex(*this, line, column, hexDigitColumn(0), static_cast<int>(m_hexSize),
                               hexCharColumn(), digit);
    if (index < 0)
        return false;
    m_hexBuffer[index] = value;
    // One line is enough: its length stays the same, so the longest line, caret and marks remain
    // valid.
    m_lines.SetText(line, hexLine(line));
    return true;
}

// Replaces one character or byte and inserts nothing. A refused character returns false with text,
// caret and m_change untouched.
bool TextScrollerModel::OverwriteChar(char c)
{
    const ScrollPlace at = m_caret;
    if (LineCount() == 0 || static_cast<unsigned char>(c) < 32)
        return false;
    if (m_hexMode) {
        int digit = 0;
        const int index = hexIndex(*this, at.Line, at.Column, hexDigitColumn(0),
                                   static_cast<int>(m_hexSize), hexCharColumn(), digit);
        if (index < 0)
            return false;
        std::uint8_t value = m_hexBuffer[index];
        const int byte = index % hexLineBytes;
        ScrollPlace next = at;
        if (digit >= 0) {
            const int nibble = hexValue(c);
            if (nibble < 0)
                return false;
            // The other half of the byte is kept: on 3F, typing A at the high digit gives AF, then
            // b at the low digit gives AB.
            value = digit == 0 ? static_cast<std::uint8_t>((nibble << 4) | (value & 15))
                               : static_cast<std::uint8_t>((value & 0xF0) | nibble);
            // From the high digit to the low one, then to the next byte's high digit, which skips
            // a group's blank; after the line's last byte, to the line below.
            if (digit == 0)
                next.Column = at.Column + 1;
            else if (byte + 1 < hexLineBytes)
                next.Column = hexDigitColumn(byte + 1);
            else
                next = {at.Line + 1, hexDigitColumn(0)};
        } else {
            if (!shownAsItself(static_cast<std::uint8_t>(c)))
                return false;
            value = static_cast<std::uint8_t>(c);
            next = byte + 1 < hexLineBytes ? ScrollPlace{at.Line, at.Column + 1}
                                           : ScrollPlace{at.Line + 1, hexCharColumn()};
        }
        m_hexBuffer[index] = value;
        m_lines.SetText(at.Line, hexLine(at.Line));
        m_change = {at.Line, at.Column, c, m_hexOffset + index, value};
        // Behind the last byte of the buffer there is no next place, so the caret stays where it
        // is.
        if (next.Line < LineCount() && HexByteAt(next.Line, next.Column) >= 0)
            moveCaret(next, false);
        return true;
    }

    const std::string_view text = m_lines.Text(at.Line);
    int index = at.Column;
    // The caret column is 0-based, positionOfColumn 1-based, hence + 1 and - 1. In a, tab, b with
    // tab size 8, column 3 lies in the tab: position 2, index 1.
    if (m_expandTabs && text.find('\t') != std::string_view::npos)
        index = positionOfColumn(text, at.Column + 1, m_tabSize) - 1; // a tab's blanks: the tab
    if (index < 0 || index >= static_cast<int>(text.size()))
        return false;
    std::string changed(text);
    changed[index] = c;
    m_lines.SetText(at.Line, changed);
    // Overwriting a tab can shorten the line on screen, so the longest line is measured again and
    // the caret's new column is taken from the changed text.
    recomputeLongest();
    const int behind = m_expandTabs ? displayColumn(changed, index + 2, m_tabSize) - 1 : index + 1;
    m_change = {at.Line, at.Column, c, 0, 0};
    moveCaret({at.Line, behind}, false);
    return true;
}

} // namespace editor
