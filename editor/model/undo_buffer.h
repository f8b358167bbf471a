// Undo and redo history of one paragraph list, in a fixed byte budget.
//
// Every text operation of the list writes one primitive record (an insertion, a deletion, a
// replacement, a paragraph inserted or removed, or a caret place). Records are collected into
// steps: the records written while a group is open form one step, and a record written
// outside a group is a step of its own unless it continues the last record (typing on at the
// same place, Delete or Backspace in a row, replacements one after another), in which case it
// is merged into that record. Undo and redo replay whole steps.
//
// Each record costs 16 bytes plus its data against the budget (BufferSize, 8192 by default).
// When a record does not fit, the redo side goes first, then whole steps from the oldest end,
// at least BufferSize/16 bytes at a time. A record is either kept whole or not at all; one
// that cannot be kept clears the history, and inside a group recording then stays off until
// the outermost group closes, so no step is ever kept in part.
//
// Each step also keeps the marks of the text before and after it (outside the budget), so
// that undo and redo put bookmarks and error marks back exactly.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "editor/model/marks.h"

namespace editor {

enum class UndoKind : std::uint8_t {
    ukCaret = 0,            // no change: where the caret stands within a compound step
    ukInsertText = 1,       // text: the characters inserted (with blanks padded in front)
    ukInsertParaBefore = 2, // a new paragraph took number para; text: its characters
    ukInsertParaAfter = 3,  // a new paragraph was linked after para; text: its characters
    ukDeleteText = 4,       // text: the characters deleted at pos
    ukDeletePara = 5,       // paragraph para was removed; text: its characters
    ukReplaceText = 6,      // text: the old characters, newText: the new ones, at pos
    ukReplaceAll = 7,       // the whole text: text the old paragraphs, newText the new ones
                            // (each a 4-byte length and its characters); para, pos: the caret
};

struct UndoRecord {
    UndoKind kind = UndoKind::ukCaret;
    bool modified = false; // the list's Modified flag before the change
    std::int32_t para = 0; // paragraph number (1-based)
    std::int32_t pos = 0;  // character position (1-based)
    std::string text;
    std::string newText;

    // Bytes of data the record holds in the budget (a paragraph counts as one reference).
    int dataLength() const;
};

// One undo step: what Undo takes back at once.
struct UndoStep {
    std::vector<UndoRecord> records; // in the order they were written
    MarkSet marksBefore;             // the text's marks before the first record
    MarkSet marksAfter;              // and after the operation that wrote the last one
};

class TUndoBuffer {
public:
    static constexpr int recordHeaderSize = 16;
    static constexpr int paragraphReferenceSize = 4;

    explicit TUndoBuffer(std::uint16_t size = 8192);

    std::uint16_t BufferSize() const { return m_size; }
    int FreeBytes() const { return m_size - m_used; }
    int UndoCount() const; // records that can be undone
    int RedoCount() const; // records that can be redone
    int UndoSteps() const { return static_cast<int>(m_undo.size()); }
    int RedoSteps() const { return static_cast<int>(m_redo.size()); }

    // Groups nest: BeginGroup returns whether a group was open already and EndGroup takes
    // that value back; the step is complete when the outermost group closes.
    bool BeginGroup();
    void EndGroup(bool wasInGroup);
    bool InGroup() const { return m_inGroup; }
    bool Disabled() const { return m_disabled; }

    // Records or merges; marksBefore are the text's marks before the operation, kept when the
    // record starts a new step. False when the record was not kept (the history is then empty
    // or recording is off for the rest of the group). Every kept record drops the redo side.
    bool AddRecord(UndoRecord record, const MarkSet &marksBefore);

    // Counts every successful AddRecord; lets the list see whether an operation wrote.
    std::uint64_t Revision() const { return m_revision; }
    // The marks after the newest undo step (set by the list at the end of an operation).
    void SetMarksAfter(const MarkSet &marks);

    // Replay: the step Undo would take back, the one Redo would do again (null when none),
    // and moving such a step to the other side.
    UndoStep *LastUndoStep() { return m_undo.empty() ? nullptr : &m_undo.back(); }
    UndoStep *NextRedoStep() { return m_redo.empty() ? nullptr : &m_redo.back(); }
    void StepBack();
    void StepForward();

    // After a save: every record's modified bit set, so undoing any step shows the text
    // as modified.
    void MarkAllModified();
    void Clear();

private:
    bool tryMerge(const UndoRecord &record);
    bool makeRoom(int bytes);
    void dropRedo();
    void discardOldest();
    static int stepBytes(const UndoStep &step);

    std::uint16_t m_size;
    int m_used = 0;               // bytes of all records, both sides
    std::deque<UndoStep> m_undo;  // oldest first
    std::vector<UndoStep> m_redo; // the next step to redo at the back
    bool m_inGroup = false;
    bool m_disabled = false;
    bool m_groupHasStep = false; // the open group already wrote its step
    std::uint64_t m_revision = 0;
};

} // namespace editor
