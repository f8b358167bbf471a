// Undo history: the byte budget, merging of consecutive records and steps.
#include "editor/model/undo_buffer.h"

#include <algorithm>

namespace editor {

int UndoRecord::dataLength() const
{
    switch (kind) {
    case UndoKind::ukCaret: return 0;
    case UndoKind::ukInsertParaBefore:
    case UndoKind::ukInsertParaAfter:
    case UndoKind::ukDeletePara: return TUndoBuffer::paragraphReferenceSize;
    case UndoKind::ukReplaceAll: // two whole texts, held as two references
        return 2 * TUndoBuffer::paragraphReferenceSize;
    case UndoKind::ukReplaceText: return static_cast<int>(text.size() + newText.size()) + 2;
    case UndoKind::ukInsertText:
    case UndoKind::ukDeleteText: break;
    }
    return static_cast<int>(text.size());
}

TUndoBuffer::TUndoBuffer(std::uint16_t size) : m_size(size) {}

int TUndoBuffer::UndoCount() const
{
    int count = 0;
    for (const UndoStep &step : m_undo)
        count += static_cast<int>(step.records.size());
    return count;
}

int TUndoBuffer::RedoCount() const
{
    int count = 0;
    for (const UndoStep &step : m_redo)
        count += static_cast<int>(step.records.size());
    return count;
}

bool TUndoBuffer::BeginGroup()
{
    const bool wasInGroup = m_inGroup;
    if (!m_inGroup) {
        m_inGroup = true;
        m_groupHasStep = false;
    }
    return wasInGroup;
}

void TUndoBuffer::EndGroup(bool wasInGroup)
{
    m_inGroup = wasInGroup;
    if (!wasInGroup) {
        m_disabled = false;
        m_groupHasStep = false;
    }
}

int TUndoBuffer::stepBytes(const UndoStep &step)
{
    int bytes = 0;
    for (const UndoRecord &record : step.records)
        bytes += recordHeaderSize + record.dataLength();
    return bytes;
}

void TUndoBuffer::dropRedo()
{
    for (const UndoStep &step : m_redo)
        m_used -= stepBytes(step);
    m_redo.clear();
}

void TUndoBuffer::discardOldest()
{
    m_used -= stepBytes(m_undo.front());
    m_undo.pop_front();
}

void TUndoBuffer::Clear()
{
    m_undo.clear();
    m_redo.clear();
    m_used = 0;
    m_groupHasStep = false;
}

bool TUndoBuffer::makeRoom(int bytes)
{
    if (m_disabled)
        return false;
    if (bytes > m_size) {
        Clear();
        m_disabled = m_inGroup;
        return false;
    }
    if (bytes <= FreeBytes())
        return true;
    // Redo steps would be dropped by the new record anyway: they go before any undo step.
    dropRedo();
    if (bytes <= FreeBytes())
        return true;
    const int wanted = std::max(bytes, m_size / 16);
    while (FreeBytes() < wanted && !m_undo.empty())
        discardOldest();
    if (m_undo.empty()) {
        // Everything had to go. A group that already wrote part of its step has lost it, so
        // the rest of that group must not be recorded either.
        const bool lostPartOfGroup = m_inGroup && m_groupHasStep;
        Clear();
        if (lostPartOfGroup) {
            m_disabled = true;
            return false;
        }
    }
    return true;
}

// Merging continues the last record of the last step. The positions must line up so that
// the merged record replays exactly what the separate ones would.
bool TUndoBuffer::tryMerge(const UndoRecord &record)
{
    if (m_undo.empty())
        return false;
    const UndoRecord &last = m_undo.back().records.back();
    if (last.kind != record.kind || last.para != record.para)
        return false;
    const auto length = [](const std::string &text) {
        return static_cast<std::int32_t>(text.size());
    };
    bool append = false;
    bool prepend = false;
    switch (record.kind) {
    case UndoKind::ukInsertText: append = last.pos + length(last.text) == record.pos; break;
    case UndoKind::ukDeleteText:
        append = last.pos == record.pos;                                   // Delete
        prepend = !append && last.pos == record.pos + length(record.text); // Backspace
        break;
    case UndoKind::ukReplaceText:
        // The next replacement starts behind the new characters of the last one.
        append = last.pos + length(last.newText) == record.pos;
        break;
    default: return false;
    }
    if (!append && !prepend)
        return false;
    const int added = static_cast<int>(record.text.size() + record.newText.size());
    if (!makeRoom(added) || m_undo.empty())
        return false; // the record it would continue is gone: written as a new step
    UndoRecord &target = m_undo.back().records.back();
    if (prepend) {
        target.text.insert(0, record.text);
        target.pos = record.pos;
    } else {
        target.text += record.text;
        target.newText += record.newText;
    }
    m_used += added;
    return true;
}

bool TUndoBuffer::AddRecord(UndoRecord record, const MarkSet &marksBefore)
{
    if (!m_inGroup && tryMerge(record)) {
        dropRedo();
        ++m_revision;
        return true;
    }
    const int bytes = recordHeaderSize + record.dataLength();
    if (!makeRoom(bytes))
        return false;
    dropRedo();
    if (!m_inGroup || !m_groupHasStep) {
        UndoStep step;
        step.marksBefore = marksBefore;
        step.marksAfter = marksBefore;
        m_undo.push_back(std::move(step));
        m_groupHasStep = m_inGroup;
    }
    m_undo.back().records.push_back(std::move(record));
    m_used += bytes;
    ++m_revision;
    return true;
}

void TUndoBuffer::SetMarksAfter(const MarkSet &marks)
{
    if (!m_undo.empty())
        m_undo.back().marksAfter = marks;
}

void TUndoBuffer::StepBack()
{
    if (m_undo.empty())
        return;
    m_redo.push_back(std::move(m_undo.back()));
    m_undo.pop_back();
    m_groupHasStep = false;
}

void TUndoBuffer::StepForward()
{
    if (m_redo.empty())
        return;
    m_undo.push_back(std::move(m_redo.back()));
    m_redo.pop_back();
    m_groupHasStep = false;
}

void TUndoBuffer::MarkAllModified()
{
    for (UndoStep &step : m_undo) {
        for (UndoRecord &record : step.records)
            record.modified = true;
    }
    for (UndoStep &step : m_redo) {
        for (UndoRecord &record : step.records)
            record.modified = true;
    }
}

} // namespace editor
