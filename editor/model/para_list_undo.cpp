// Undo and redo of the paragraph list: replaying whole undo steps through the primitive
// steps, with nothing recorded meanwhile.
//
// Marks: replaying moves marks as any edit does, which cannot bring back a mark that the
// edit had cleared or moved to another paragraph. Each step therefore keeps the marks from
// before and after it; a mark that still stands where the step left it goes back exactly to
// where it was, while a mark the user set or moved since keeps its replayed place.
#include <algorithm>
#include <new>
#include <string>

#include "editor/model/para_list.h"

namespace editor {

namespace {

void restoreMarks(MarkSet &marks, const MarkSet &atStart, const MarkSet &expected,
                  const MarkSet &restored)
{
    for (int n = 0; n < markCount; ++n) {
        if (atStart.bookmarks[n] == expected.bookmarks[n])
            marks.bookmarks[n] = restored.bookmarks[n];
        if (atStart.errorMarks[n] == expected.errorMarks[n])
            marks.errorMarks[n] = restored.errorMarks[n];
    }
}

// Blanks missing between a paragraph's end and a record's position: a caret move may have
// trimmed them since the record was made, without a record of its own.
int trimmedBlanks(const TParaList &list, int para, int pos)
{
    return std::max(0, pos - 1 - list.ParaLength(para));
}

} // namespace

// Memory ran out halfway through a step: the text is whole but no longer matches the
// history, which therefore goes; the caller hears of it as error 263.
void TParaList::abandonReplay()
{
    m_noUndo = false;
    m_undo.Clear();
    throw EEditorError(EditError::OutOfMemory);
}

bool TParaList::Undo(ParaListObserver *view, int &para, int &pos)
{
    UndoStep *step = m_undo.LastUndoStep();
    if (step == nullptr)
        return false;
    m_firstChanged = 0;
    m_lastChanged = 0;
    const MarkSet atStart = m_marks;
    m_noUndo = true;
    try {
        for (auto it = step->records.rbegin(); it != step->records.rend(); ++it) {
            para = it->para;
            pos = it->pos;
            undoRecord(view, *it);
        }
    } catch (const std::bad_alloc &) {
        abandonReplay();
    }
    m_noUndo = false;
    m_modified = step->records.front().modified;
    restoreMarks(m_marks, atStart, step->marksAfter, step->marksBefore);
    m_undo.StepBack();
    return true;
}

bool TParaList::Redo(ParaListObserver *view, int &para, int &pos)
{
    UndoStep *step = m_undo.NextRedoStep();
    if (step == nullptr)
        return false;
    m_firstChanged = 0;
    m_lastChanged = 0;
    const MarkSet atStart = m_marks;
    m_noUndo = true;
    try {
        for (UndoRecord &entry : step->records) {
            entry.modified = m_modified;
            para = entry.para;
            pos = entry.pos;
            redoRecord(view, entry);
            switch (entry.kind) {
            case UndoKind::ukInsertText: pos += static_cast<int>(entry.text.size()); break;
            case UndoKind::ukReplaceText: pos += static_cast<int>(entry.newText.size()); break;
            case UndoKind::ukInsertParaBefore:
            case UndoKind::ukInsertParaAfter:
                ++para;
                pos = 1;
                break;
            default: break;
            }
            if (entry.kind != UndoKind::ukCaret)
                m_modified = true;
        }
    } catch (const std::bad_alloc &) {
        abandonReplay();
    }
    m_noUndo = false;
    restoreMarks(m_marks, atStart, step->marksBefore, step->marksAfter);
    m_undo.StepForward();
    return true;
}

// A record that no longer fits the text (changed meanwhile without a record) is skipped
// rather than applied somewhere else. Trailing blanks trimmed meanwhile are the exception:
// they are padded back first, so that a replacement replays where it was made.
void TParaList::undoRecord(ParaListObserver *view, UndoRecord &entry)
{
    const int para = entry.para;
    switch (entry.kind) {
    case UndoKind::ukCaret: break;
    case UndoKind::ukInsertText:
        if (validPara(para))
            doDeleteText(view, para, false, static_cast<int>(entry.text.size()), entry.pos);
        break;
    case UndoKind::ukInsertParaBefore:
        if (validPara(para) && ParaCount() > 1) {
            entry.text = node(para).Text();
            doDeletePara(view, para);
        }
        break;
    case UndoKind::ukInsertParaAfter:
        if (validPara(para + 1)) {
            entry.text = node(para + 1).Text();
            doDeletePara(view, para + 1);
        }
        break;
    case UndoKind::ukDeleteText:
        if (validPara(para))
            doInsertText(view, para, entry.text, entry.pos);
        break;
    case UndoKind::ukDeletePara:
        if (para >= 1 && para <= ParaCount() + 1)
            doLinkPara(view, para, entry.text);
        break;
    case UndoKind::ukReplaceText:
        if (validPara(para)) {
            if (const int missing = trimmedBlanks(*this, para, entry.pos); missing > 0)
                doInsertText(view, para, std::string(missing, ' '), entry.pos - missing);
            doReplaceText(view, para, entry.text, static_cast<int>(entry.newText.size()),
                          entry.pos);
        }
        break;
    case UndoKind::ukReplaceAll:
        doReplaceAll(view, unpackTexts(entry.text), entry.para, entry.pos);
        break;
    }
}

void TParaList::redoRecord(ParaListObserver *view, UndoRecord &entry)
{
    const int para = entry.para;
    switch (entry.kind) {
    case UndoKind::ukCaret: break;
    case UndoKind::ukInsertText:
        if (validPara(para))
            doInsertText(view, para, entry.text, entry.pos);
        break;
    case UndoKind::ukInsertParaBefore:
        if (para >= 1 && para <= ParaCount() + 1)
            doLinkPara(view, para, entry.text);
        break;
    case UndoKind::ukInsertParaAfter:
        if (validPara(para))
            doLinkPara(view, para + 1, entry.text);
        break;
    case UndoKind::ukDeleteText:
        if (validPara(para) && entry.pos >= 1) {
            const int count = static_cast<int>(entry.text.size());
            entry.text = node(para).Text().substr(
                std::min<std::size_t>(entry.pos - 1, ParaLength(para)), count);
            doDeleteText(view, para, false, count, entry.pos);
        }
        break;
    case UndoKind::ukDeletePara:
        if (validPara(para) && ParaCount() > 1) {
            entry.text = node(para).Text();
            doDeletePara(view, para);
        }
        break;
    case UndoKind::ukReplaceText:
        if (validPara(para)) {
            if (const int missing = trimmedBlanks(*this, para, entry.pos); missing > 0)
                doInsertText(view, para, std::string(missing, ' '), entry.pos - missing);
            doReplaceText(view, para, entry.newText, static_cast<int>(entry.text.size()),
                          entry.pos);
        }
        break;
    case UndoKind::ukReplaceAll:
        doReplaceAll(view, unpackTexts(entry.newText), entry.para, entry.pos);
        break;
    }
}

} // namespace editor
