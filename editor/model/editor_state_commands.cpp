// The numbered commands of one view: moving, typing, new lines, tabs, deleting, clipboard,
// undo and the marker keys.
#include <optional>
#include <string>

#include "editor/model/command_table.h"
#include "editor/model/editor_commands.h"
#include "editor/model/editor_state.h"
#include "editor/model/syntax_painter.h"
#include "editor/model/text_columns.h"

namespace editor {
namespace {

// Turns keys and command numbers into moves and edits of one view. KeyDown and KeyChar lead to
// ProcessCommand, which picks the handler and afterwards has the changed paragraphs recoloured.
// Moves work out a target and leave clamping and scrolling to placeCaret. Edits go to the
// paragraph list with this view as their origin; the returned code passes through check, which
// raises on failure, so the caret is set only after an edit that succeeded. An UndoGroup brackets
// edits that take more than one call to the list.
constexpr std::size_t copyLimit = 65520; // the most a copy may hold

bool isBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

void TEditorState::check(EditError error)
{
    // Recolouring comes before the raise, because earlier steps of a failed command may already
    // have changed the text and nothing after the raise would run.
    restyle();
    raiseEditorError(error);
}

bool TEditorState::KeyDown(std::uint16_t command, std::uint16_t key)
{
    // The key goes along as the character, since the marker commands read their digit from it.
    if (ProcessCommand(command, key))
        return true;
    bool handled = false;
    if (key == keyTab && WantTab) {
        TabKeyAction();
        handled = true;
    } else if (key == keyEnter && WantEnter) {
        // In overwrite mode or a read-only editor, Enter inserts nothing and only goes to the next
        // paragraph.
        NewLine(InsertMode && !ReadOnly, true);
        handled = true;
    }
    // A key handled as a command returns above and leaves this flag alone. The character that
    // comes with the second key of a sequence is therefore still held back, and the next key that
    // is no command clears it.
    m_ignoreNextChar = command == ccPartial;
    return handled;
}

void TEditorState::KeyChar(unsigned char character)
{
    // Codes below 32 are control characters; Tab and Enter do their work through KeyDown instead.
    if (!m_ignoreNextChar && character >= 32)
        ProcessCommand(ccChar, character);
}

bool TEditorState::ProcessCommand(std::uint16_t command, std::uint16_t character)
{
    // These count as handled even when no handler is set, and they skip the recolouring below.
    if (command >= ccUserFirst) {
        if (OnUserCommand)
            OnUserCommand(command);
        return true;
    }
    // One row less than the window, so that a line of the old page stays in view; with a single
    // row it is still 1.
    const int page = std::max(1, m_visibleRows - 1);
    switch (command) {
    case ccBack: backspace(); break;
    case ccDel: deleteChar(); break;
    case ccDelEol: deleteToLineEnd(); break;
    case ccDelLine: deleteLine(); break;
    case ccDelWord: deleteWord(); break;
    case ccLeft:
    case ccExtendLeft: moveLeft(command == ccExtendLeft); break;
    case ccRight:
    case ccExtendRight: moveRight(command == ccExtendRight); break;
    case ccUp:
    case ccExtendUp: moveVertical(-1, command == ccExtendUp, false); break;
    case ccDown:
    case ccExtendDown: moveVertical(1, command == ccExtendDown, false); break;
    case ccHome:
    case ccExtendHome: placeCaret(CaretLine(), 1, command == ccExtendHome); break;
    case ccEnd:
    case ccExtendEnd: moveEnd(command == ccExtendEnd); break;
    case ccPrevPage:
    case ccExtendPgUp: moveVertical(-page, command == ccExtendPgUp, true); break;
    case ccNextPage:
    case ccExtendPgDn: moveVertical(page, command == ccExtendPgDn, true); break;
    case ccTopOfPage:
    case ccExtTopOfPage: topOrBottomOfPage(false, command == ccExtTopOfPage); break;
    case ccBotOfPage:
    case ccExtBotOfPage: topOrBottomOfPage(true, command == ccExtBotOfPage); break;
    case ccFirstPage:
    case ccExtFirstPage: placeCaret(1, 1, command == ccExtFirstPage); break;
    case ccLastPage:
    case ccExtLastPage: {
        const int last = m_list->LineCount();
        placeCaret(last, m_list->LineLength(last) + 1, command == ccExtLastPage);
        break;
    }
    case ccWordLeft:
    case ccExtWordLeft: moveWordLeft(command == ccExtWordLeft); break;
    case ccWordRight:
    case ccExtWordRight: moveWordRight(command == ccExtWordRight); break;
    case ccScrollUp: SetTopLine(TopLine() - 1); break;
    case ccScrollDown: SetTopLine(TopLine() + 1); break;
    case ccIns: InsertMode = !InsertMode; break;
    case ccNewLine:
        // Breaks the line but leaves the caret before the break, unlike the Enter key in KeyDown.
        if (InsertMode && !ReadOnly)
            NewLine(true, false);
        break;
    case ccTab: TabKeyAction(); break;
    case ccCopy:
        if (HasSelection())
            CopyToClipboard();
        break;
    case ccCut: CutToClipboard(); break;
    case ccPaste: PasteFromClipboard(); break;
    case ccUndo: Undo(); break;
    case ccRedo: Redo(); break;
    // Accepted without doing anything, so that it counts as handled.
    case ccCtrlChar: break;
    case ccChar:
        if (!ReadOnly)
            typeChar(static_cast<char>(character));
        break;
    default:
        if (command >= ccGotoMarker0 && command <= ccGotoMarker9) {
            // The mark's number comes from the digit typed, '3' giving 3, and not from which
            // command in the range was sent.
            GotoBookmark(character - '0');
            break;
        }
        if (command >= ccSetMarker0 && command <= ccSetMarker9) {
            SetBookmarkAtCaret(character - '0');
            break;
        }
        return false;
    }
    // Picks up paragraphs an edit noted as dirty that no check has scanned yet.
    restyle();
    return true;
}

// --- Moving ----------------------------------------------------------------------------------

void TEditorState::moveLeft(bool extend)
{
    const int line = CaretLine();
    const int column = CaretColumn();
    if (column > 1) {
        placeCaret(line, column - 1, extend);
        return;
    }
    if (!WrapAtLeft || line == 1)
        return;
    // Inside a wrapped paragraph the place after the upper line's last character is the same as
    // this line's start, so going there would not move the caret. With 40 characters above, the
    // target is column 40 and not 41.
    if (m_list->LineToPara(line).offset != 0) { // onto the last character of the line above
        placeCaret(line - 1, m_list->LineLength(line - 1), extend);
        return;
    }
    placeCaret(line - 1, m_list->LineLength(line - 1) + 1, extend);
}

void TEditorState::moveRight(bool extend)
{
    const int length = m_list->ParaLength(m_caret.para);
    // Counting in paragraph positions carries the caret over the display lines of a wrapped
    // paragraph without a special case.
    if (m_caret.pos <= length) {
        placeAt({m_caret.para, m_caret.pos + 1}, extend);
        return;
    }
    // At the paragraph's end the caret goes on into the empty space and never wraps to the next
    // paragraph. It stops here when that space is closed to it.
    if (ReadOnly && !m_scrollPastEnd)
        return;
    placeCaret(CaretLine(), CaretColumn() + 1, extend);
}

void TEditorState::moveVertical(int lines, bool extend, bool pageMove)
{
    const int line = CaretLine();
    const int last = m_list->LineCount();
    // On the last line a page down does nothing either, so the window does not scroll on alone.
    if (lines > 0 && line == last)
        return;
    const int target = std::clamp(line + lines, 1, last);
    const auto from = m_list->GetLine(line);
    const auto to = m_list->GetLine(target);
    const int tabSize = m_list->TabSize();
    // The displayed column is kept, not the character count. With tabs of 8, a caret just behind a
    // leading tab is in column 9 and lands before the ninth character of a line without tabs.
    const int column = displayColumn(from ? from->text : "", CaretColumn(), tabSize);
    if (pageMove) {
        const int row = line - TopLine();
        SetTopLine(TopLine() + (target - line));
        if (target - TopLine() != row)
            SetTopLine(target - row);
    }
    placeCaret(target, positionOfColumn(to ? to->text : "", column, tabSize), extend, pageMove);
}

void TEditorState::moveEnd(bool extend)
{
    const int line = CaretLine();
    // Where the paragraph goes on below, the place after the last character already belongs to the
    // next display line, so the caret stops on that character instead.
    const bool lastOfPara =
        line == m_list->LineCount() || m_list->LineToPara(line + 1).para != m_caret.para;
    if (lastOfPara) {
        placeCaret(line, m_list->LineLength(line) + 1, extend);
    } else {
        placeCaret(line, m_list->LineLength(line), extend);
    }
}

void TEditorState::moveWordLeft(bool extend)
{
    const std::string_view text = paraText(m_caret.para);
    if (m_caret.pos == 1) {
        if (m_caret.para > 1)
            placeAt({m_caret.para - 1, m_list->ParaLength(m_caret.para - 1) + 1}, extend);
        return;
    }
    // From the empty space the search starts at the text's end. Delimiters are passed first and
    // then the word, which ends at a word's start: with blanks as delimiters, position 6 in "foo
    // bar" goes to 1.
    int i = std::min(m_caret.pos - 1, static_cast<int>(text.size()));
    while (i > 0 && IsWordDelimiter(text[i - 1]))
        --i;
    while (i > 0 && !IsWordDelimiter(text[i - 1]))
        --i;
    placeAt({m_caret.para, i + 1}, extend);
}

void TEditorState::moveWordRight(bool extend)
{
    const std::string_view text = paraText(m_caret.para);
    const int length = static_cast<int>(text.size());
    int i = m_caret.pos - 1;
    // At or beyond the end the move goes to the next paragraph's start; in the last paragraph it
    // does nothing.
    if (i >= length) {
        if (m_caret.para < m_list->ParaCount())
            placeAt({m_caret.para + 1, 1}, extend);
        return;
    }
    // The reverse order of moveWordLeft: the rest of the word, then the delimiters, so that "foo
    // bar" goes from position 1 to 6.
    while (i < length && !IsWordDelimiter(text[i]))
        ++i;
    while (i < length && IsWordDelimiter(text[i]))
        ++i;
    placeAt({m_caret.para, i + 1}, extend);
}

void TEditorState::topOrBottomOfPage(bool bottom, bool extend)
{
    const int line = CaretLine();
    const int lastVisible = TopLine() + m_visibleRows - 1;
    const bool inside = line >= TopLine() && line <= lastVisible;
    // When the caret is out of view, only the window moves, bringing the caret's line to the first
    // or last row. With extend nothing moves, so the selection is not changed by surprise.
    if (!inside) {
        if (!extend)
            SetTopLine(bottom ? line - (m_visibleRows - 1) : line);
        return;
    }
    // A short text may end above the window's last row.
    const int target = bottom ? std::min(lastVisible, m_list->LineCount()) : TopLine();
    const auto from = m_list->GetLine(line);
    const auto to = m_list->GetLine(target);
    const int tabSize = m_list->TabSize();
    const int column = displayColumn(from ? from->text : "", CaretColumn(), tabSize);
    placeCaret(target, positionOfColumn(to ? to->text : "", column, tabSize), extend);
}

// --- Editing ---------------------------------------------------------------------------------

void TEditorState::deleteSelection()
{
    if (!HasSelection())
        return;
    // Both ends are copied first, because the deletion calls back into this view and shifts the
    // caret and the anchor.
    const TextPlace a = SelStart();
    const TextPlace b = SelEnd();
    const EditError error = a.para == b.para
                                ? m_list->DeleteText(this, a.para, true, b.pos - a.pos, a.pos)
                                : m_list->DeleteRange(this, a.para, a.pos, b.para, b.pos);
    // On failure both keep their places, and check leaves by raising. On success they meet at the
    // start before placeAt reads the caret's line as the old one.
    if (error == EditError::None) {
        m_caret = m_anchor = a;
    }
    check(error);
    placeAt(a, false);
}

void TEditorState::backspace()
{
    // With nothing to delete in a read-only text, the key still works as a move to the left.
    if (ReadOnly) {
        moveLeft(false);
        return;
    }
    if (HasSelection()) {
        deleteSelection();
        return;
    }
    const int line = CaretLine();
    const int column = CaretColumn();
    // Column 1 alone is not enough: on a continuation line of a wrapped paragraph the character
    // before it is deleted as usual.
    if (column == 1 && m_list->LineToPara(line).offset == 0) {
        if (m_caret.para == 1)
            return;
        // The join takes the blanks at the end of the line above with it, in one step.
        const int prev = m_caret.para - 1;
        UndoGroup group(*m_list);
        // Measured before the join, while the paragraph still ends with its own blanks. For "if x"
        // and two blanks, end is 5 and the join is at 7; two characters then go at 5, where the
        // caret ends up.
        const std::string_view above = paraText(prev);
        const int blanks = trailingBlanks(above);
        const int end = static_cast<int>(above.size()) - blanks + 1;
        const EditError error = m_list->JoinParas(this, prev, end + blanks);
        // Whatever code the join fails with, the command reports JoinTooLong, and the blanks above
        // are not yet touched.
        if (error != EditError::None)
            check(EditError::JoinTooLong);
        check(m_list->DeleteText(this, prev, true, blanks, end));
        placeAt({prev, end}, false);
        return;
    }
    const int length = m_list->ParaLength(m_caret.para);
    if (m_caret.pos > length + 1) { // in the empty space beyond the end: just move
        placeAt({m_caret.para, m_caret.pos - 1}, false);
        return;
    }
    // The character before the caret goes, even when it stands on the display line above.
    const int pos = m_caret.pos - 1;
    check(m_list->DeleteText(this, m_caret.para, true, 1, pos));
    placeAt({m_caret.para, pos}, false);
}

void TEditorState::deleteChar()
{
    if (ReadOnly)
        return;
    if (HasSelection()) {
        deleteSelection();
        return;
    }
    // Copied because the callbacks may move the caret during the edit, while it has to end where
    // it started.
    const TextPlace at = m_caret;
    // At the end, or in the empty space after it, the next paragraph is joined at the caret's own
    // position, not at the end of the text. In the last paragraph there is nothing to join.
    if (at.pos > m_list->ParaLength(at.para)) {
        if (at.para == m_list->ParaCount())
            return;
        const EditError error = m_list->JoinParas(this, at.para, at.pos);
        if (error != EditError::None)
            check(EditError::JoinTooLong);
    } else {
        check(m_list->DeleteText(this, at.para, true, 1, at.pos));
    }
    placeAt(at, false);
}

void TEditorState::deleteToLineEnd()
{
    if (ReadOnly)
        return;
    const int line = CaretLine();
    const int column = CaretColumn();
    const int length = m_list->LineLength(line);
    // Works on the display line, so a wrapped paragraph keeps its following lines. With 20
    // characters and the caret in column 8, 13 are deleted; at the line's end nothing is, and no
    // paragraphs are joined.
    if (column > length)
        return;
    const TextPlace at = m_caret;
    check(m_list->DeleteText(this, at.para, true, length - column + 1, at.pos));
    placeAt(at, false);
}

void TEditorState::deleteLine()
{
    if (ReadOnly)
        return;
    const int line = CaretLine();
    const ParaOffset start = m_list->LineToPara(line);
    const TParaNode &node = *m_list->GetPara(start.para);
    UndoGroup group(*m_list);
    EditError error = EditError::None;
    if (node.LineCount() > 1) { // a wrapped paragraph loses that display line's text only
        error =
            m_list->DeleteText(this, start.para, true, m_list->LineLength(line), start.offset + 1);
    } else if (start.para < m_list->ParaCount()) {
        // A single-line paragraph goes as a whole as long as another follows it. The last one is
        // only emptied, so the text keeps a paragraph for the caret.
        error = m_list->DeletePara(this, start.para);
    } else {
        error = m_list->DeleteText(this, start.para, true, node.TextLen(), 1);
    }
    check(error);
    // The same line number now shows what moved up from below; placeCaret clamps it if the text
    // has become shorter.
    placeCaret(line, 1, false);
}

void TEditorState::deleteWord()
{
    if (ReadOnly)
        return;
    const TextPlace at = m_caret;
    const std::string_view text = paraText(at.para);
    const int length = static_cast<int>(text.size());
    int i = at.pos - 1;
    // With no character at the caret, the command joins the next paragraph, as deleteChar does.
    if (i >= length) {
        if (at.para < m_list->ParaCount()) {
            const EditError error = m_list->JoinParas(this, at.para, at.pos);
            if (error != EditError::None)
                check(EditError::JoinTooLong);
        }
        placeAt(at, false);
        return;
    }
    while (i < length && !IsWordDelimiter(text[i]))
        ++i;
    // Only blanks and tabs go with the word, not other delimiters: from position 1 of "foo  (x)"
    // five characters are deleted when blanks and the bracket are delimiters.
    while (i < length && isBlank(text[i]))
        ++i;
    // On a delimiter that is not blank neither loop moves, and the minimum of 1 deletes that one
    // character.
    const int count = std::max(1, i - (at.pos - 1));
    check(m_list->DeleteText(this, at.para, true, count, at.pos));
    placeAt(at, false);
}

void TEditorState::typeChar(char c)
{
    // Only over a selection is typing a group: plain typing merges into one record.
    std::optional<UndoGroup> group;
    if (HasSelection()) {
        // Opened before the deletion, so that one undo takes back both the typed character and the
        // loss of the selection.
        group.emplace(*m_list);
        deleteSelection();
    }
    // Taken after the deletion, which has moved the caret to the selection's start.
    const TextPlace at = m_caret;
    const int oldLine = CaretLine();
    const std::string chars(1, c);
    // At the paragraph's end there is nothing to overwrite, so overwrite mode inserts there too.
    if (InsertMode || at.pos > m_list->ParaLength(at.para))
        check(m_list->InsertText(this, at.para, chars, at.pos));
    else
        check(m_list->ReplaceText(this, at.para, chars, 1, at.pos));
    // Set outright from the saved place and not added to the caret, since the insert callback has
    // already moved it once.
    m_caret = {at.para, at.pos + 1};
    collapse();
    followCaret(oldLine, false);
}

EditError TEditorState::InsertText(std::string_view text)
{
    try {
        UndoGroup group(*m_list);
        deleteSelection();
        int para = m_caret.para;
        int pos = m_caret.pos;
        const EditError error = m_list->InsertBlock(this, para, text, pos);
        if (error == EditError::None)
            placeAt({para, pos}, false);
        // Needed here because the list's code is returned without going through check.
        restyle();
        return error;
    } catch (const EEditorError &e) {
        // Deleting the selection reports failure by raising; this turns it into a returned code as
        // well, so the caller has one way to test.
        return e.code();
    }
}

void TEditorState::NewLine(bool insert, bool move)
{
    {
        UndoGroup group(*m_list);
        deleteSelection();
    }
    const TextPlace at = m_caret;
    if (insert) {
        const std::string_view text = paraText(at.para);
        int indent = 0;
        if (AutoIndent) {
            const ParaOffset start = m_list->LineToPara(CaretLine());
            int end = start.offset;
            // Blanks count only up to the caret, so breaking a line inside its indent does not
            // indent the new line further than the caret stood.
            const int limit = std::min(static_cast<int>(text.size()), at.pos - 1);
            while (end < limit && isBlank(text[end]))
                ++end;
            // The indent is a width in displayed columns: a tab and two blanks with tabs of 8 give
            // 10.
            indent = displayColumn(text.substr(start.offset), end - start.offset + 1,
                                   m_list->TabSize()) -
                     1;
        }
        // Tested before the split, so that a text at its limits is refused while the paragraph is
        // still whole.
        check(m_list->CheckLimits(0, 1, indent + 2));
        const int tabSize = TabType == TTabType::ttReal ? m_list->TabSize() : 0;
        check(m_list->SplitPara(this, at.para, true, indent, tabSize, at.pos));
        // A caret that does not move on goes back to the break. The split may have trimmed blanks
        // before it, in which case the caret takes the new end of the paragraph.
        if (move)
            placeAt({at.para + 1, indent + 1}, false);
        else
            placeAt({at.para, std::min(at.pos, m_list->ParaLength(at.para) + 1)}, false);
    } else if (move) {
        // Without inserting, the caret goes to the start of the next paragraph, or to the end of
        // the text in the last one.
        if (at.para < m_list->ParaCount())
            placeAt({at.para + 1, 1}, false);
        else
            placeAt({at.para, m_list->ParaLength(at.para) + 1}, false);
    }
    restyle();
}

void TEditorState::insertBlanks(int count)
{
    UndoGroup group(*m_list);
    const TextPlace at = m_caret;
    const int oldLine = CaretLine();
    const std::string blanks(count, ' ');
    // The same choice as in typeChar, made for the whole run of blanks, and the caret is again set
    // from the saved place.
    if (!InsertMode && at.pos <= m_list->ParaLength(at.para))
        check(m_list->ReplaceText(this, at.para, blanks, count, at.pos));
    else
        check(m_list->InsertText(this, at.para, blanks, at.pos));
    m_caret = {at.para, at.pos + count};
    collapse();
    followCaret(oldLine, false);
}

void TEditorState::TabKeyAction()
{
    if (ReadOnly)
        return;
    // Spans the deletion and the insertion, so the tab over a selection is one step to undo. The
    // column below is read after the deletion.
    UndoGroup group(*m_list);
    deleteSelection();
    // A tab size of 0 would divide by zero in fixedBlanks.
    const int tabSize = std::max<int>(1, m_list->TabSize());
    const int column = CaretColumn();
    // The blanks up to the next tab stop, at least one. With tabs of 4, column 6 takes 3 blanks to
    // column 9, and column 5, itself a stop, takes 4.
    auto fixedBlanks = [&] { return ((column - 1) / tabSize + 1) * tabSize + 1 - column; };
    switch (TabType) {
    case TTabType::ttReal: typeChar('\t'); break;
    case TTabType::ttFixed: insertBlanks(fixedBlanks()); break;
    case TTabType::ttSmart: {
        const int line = CaretLine();
        int target = 0;
        if (line > 1) {
            const auto lineText = [&](int l) {
                const auto ref = m_list->GetLine(l);
                return expandTabs(ref ? ref->text : "", tabSize);
            };
            // The line above is the model; if it is empty the line below stands in. Its tabs are
            // expanded so that an index in it is a displayed column less one.
            std::string model = lineText(line - 1);
            if (model.empty() && line < m_list->LineCount())
                model = lineText(line + 1);
            const auto own = m_list->GetLine(line);
            const int from = displayColumn(own ? own->text : "", column, tabSize);
            int i = from - 1;
            const int length = static_cast<int>(model.size());
            // Passes the rest of the model's word and the blanks after it. Under "begin  x" the
            // caret in column 3 gets 5 blanks and stands in column 8, below the x.
            while (i < length && model[i] != ' ')
                ++i;
            while (i < length && model[i] == ' ')
                ++i;
            // A caret already beyond the model's end finds no target, and the fixed tab stop is
            // used instead.
            if (i + 1 > from)
                target = i + 1 - from;
        }
        insertBlanks(target > 0 ? target : fixedBlanks());
        break;
    }
    }
    restyle();
}

// --- Clipboard and undo ---------------------------------------------------------------------

void TEditorState::CopyToClipboard()
{
    if (!HasSelection() || !m_clipboard)
        return;
    const TextPlace a = SelStart();
    const TextPlace b = SelEnd();
    std::size_t size = 0; // counted before anything is copied
    // Counts as SelectedText builds, two characters for each line break, and stops at the first
    // paragraph that goes over the limit. The clipboard is still untouched then.
    for (int para = a.para; para <= b.para; ++para) {
        const int from = para == a.para ? a.pos - 1 : 0;
        const int to = para == b.para ? b.pos - 1 : m_list->ParaLength(para);
        size += std::max(0, to - from) + (para != b.para ? 2 : 0);
        if (size > copyLimit)
            raiseEditorError(EditError::CopyTooLarge);
    }
    if (!m_clipboard->SetText(SelectedText()))
        raiseEditorError(EditError::OutOfMemory);
}

void TEditorState::CutToClipboard()
{
    if (!HasSelection() || ReadOnly)
        return;
    // Before the deletion: when the copy is too large or the clipboard refuses it, this raises and
    // the selection stays in the text.
    CopyToClipboard();
    deleteSelection();
}

void TEditorState::PasteFromClipboard()
{
    if (ReadOnly || !m_clipboard || !m_clipboard->HasText())
        return;
    // InsertText hands back a code, which has to be raised here like that of the other commands.
    raiseEditorError(InsertText(m_clipboard->Text()));
}

bool TEditorState::UndoPossible() const
{
    return !ReadOnly && m_list->UndoBuffer().UndoCount() > 0;
}

bool TEditorState::RedoPossible() const
{
    return !ReadOnly && m_list->UndoBuffer().RedoCount() > 0;
}

bool TEditorState::Undo() { return replay(&TParaList::Undo); }

bool TEditorState::Redo() { return replay(&TParaList::Redo); }

bool TEditorState::replay(bool (TParaList::*step)(ParaListObserver *, int &, int &))
{
    int para = m_caret.para;
    int pos = m_caret.pos;
    // Read-only is tested first, so the step does not run at all then. para and pos go in by
    // reference as the caret's place and come back as the place for the caret after the step.
    if (ReadOnly || !((*m_list).*step)(this, para, pos)) {
        if (OnBeep)
            OnBeep();
        return false;
    }
    placeAt({para, pos}, false);
    restyle();
    return true;
}

} // namespace editor
