// Fuzz target: a random edit script on the editor's paragraph store, with undo and redo.
// The input is read as choices (ByteReader): the list's settings and limits, a starting text,
// then up to 400 operations: every editing call of TParaList, undo and redo, undo groups,
// settings changes, marks and the display-line look-ups, with paragraph numbers and
// positions inside, at the edges of and outside the text.
//
// After every operation the list's incremental state (line starts, counts, look-ups) must
// equal a full recomputation; a refused edit must have changed nothing; a text that started
// inside tight limits stays inside them. At the end every redo and then every undo must land
// on a text the list had before (no step is ever kept in part), and redoing all again must
// give the final text back. Edits made without an undo record (padding, unrecorded deletes)
// change the text behind the history's back; after one, only the consistency is checked.
// KIT_FUZZ_TRACE=1 prints each operation and the text after it.
#include "editor/model/para_list.h"
#include "editor/model/text_columns.h"
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace editor;
using kit::fuzz::ByteReader;

// Also bounds memory: the script keeps a full copy of the text for each operation, besides the
// starting one.
constexpr int maxOperations = 400;

// Reports what the views hear; a view only checks that the numbers make sense.
class CheckingView : public ParaListObserver {
public:
    // The flag that ends each call is ignored. Indents and counts go through the same test, so a
    // negative indent fails too. Joins pass 0 where they have no count, and a paragraph delete
    // passes position 1 because it has none.
    void AdjustForInsert(int para, int pos, int count, bool) override { check(para, pos, count); }
    void AdjustForDelete(int para, int pos, int count, bool) override { check(para, pos, count); }
    void AdjustForSplit(int para, int pos, int indent, bool) override { check(para, pos, indent); }
    void AdjustForJoin(int para, int pos, bool) override { check(para, pos, 0); }
    void AdjustForParaDelete(int para, bool) override { check(para, 1, 0); }
    int calls = 0;

private:
    // Paragraphs and positions count from 1, so a 0 from the list is an error here, while a count
    // or indent of 0 is allowed.
    void check(int para, int pos, int count)
    {
        ++calls;
        FUZZ_CHECK(para >= 1 && pos >= 1 && count >= 0,
                   std::to_string(para) + "," + std::to_string(pos) + "," + std::to_string(count));
    }
};

// Copies the texts, so a snapshot stays comparable after the list has changed. Paragraph numbers
// run from 1 to ParaCount().
std::vector<std::string> paragraphs(const TParaList &list)
{
    std::vector<std::string> texts;
    for (int p = 1; p <= list.ParaCount(); ++p)
        texts.emplace_back(list.GetPara(p)->Text());
    return texts;
}

// Takes nothing from the list's own sums: it wraps each paragraph anew, adds up lengths and line
// counts, then walks the display lines in order and asks each look-up about them. It runs after
// set-up, after each operation and after each replayed undo or redo.
void expectConsistent(const TParaList &list)
{
    FUZZ_CHECK(list.ParaCount() >= 1, "no paragraph");
    // With word wrap off the wrap column may still hold a value, so 0 is passed instead of it.
    const int wrap = list.WordWrap() ? list.WrapColumn() : 0;
    std::int64_t chars = 0;
    int lines = 0;
    for (int p = 1; p <= list.ParaCount(); ++p) {
        const TParaNode &node = *list.GetPara(p);
        FUZZ_CHECK(node.LineStarts() == wrapParagraph(node.Text(), wrap, list.TabSize()),
                   "line starts of paragraph " + std::to_string(p));
        // A paragraph counts its length plus two for the line break, and the last one has no
        // break. Texts "ab" and "c" add up to 4 + 3 = 7, so CharCount must be 5.
        chars += node.TextLen() + 2;
        lines += node.LineCount();
    }
    FUZZ_CHECK(list.CharCount() == chars - 2, "CharCount");
    FUZZ_CHECK(list.LineCount() == lines, "LineCount");
    // Display lines are numbered through the whole text, so this goes on across paragraphs while i
    // starts again at 0 in each.
    int line = 1;
    for (int p = 1; p <= list.ParaCount(); ++p) {
        const TParaNode &node = *list.GetPara(p);
        for (int i = 0; i < node.LineCount(); ++i, ++line) {
            const ParaOffset place = list.LineToPara(line);
            FUZZ_CHECK(place.para == p && place.offset == node.LineStart(i),
                       "LineToPara " + std::to_string(line));
            const auto ref = list.GetLine(line);
            FUZZ_CHECK(ref && ref->text == node.LineText(i), "GetLine " + std::to_string(line));
            // A line start is an offset from 0 and a position counts from 1, hence the + 1. The
            // first position of a wrapped line must map to column 1 of that line, not to the end
            // of the line before.
            const LineColumn back = list.ParaPosToLine(p, node.LineStart(i) + 1);
            FUZZ_CHECK(back.line == line && back.column == 1, "ParaPosToLine");
        }
    }
    FUZZ_CHECK(!list.GetLine(0) && !list.GetLine(lines + 1), "GetLine outside the text");
}

// One run on one list. setUp() builds the list, step() makes one operation and stores the
// resulting text in m_history, and replayHistory() looks up the texts that undo and redo give in
// that store. Bytes are drawn from one reader in sequence, so adding or moving a draw changes what
// existing inputs do.
class EditScript {
public:
    explicit EditScript(ByteReader &in) : m_in(in) {}

    void run()
    {
        setUp();
        // The starting text must be in the history, since undoing all steps can lead back to it.
        m_history.push_back(paragraphs(*m_list));
        for (int n = 0; n < maxOperations && !m_in.empty(); ++n)
            step();
        // Groups still open are closed before the replay, the innermost first, because undo and
        // redo are called only with no group open.
        while (m_groups.size() > 0) {
            m_list->EndGroup(m_groups.back());
            m_groups.pop_back();
        }
        // The views are declared after the list and so are destroyed before it; detached, they
        // leave it no pointer to them. The replay passes no view.
        m_list->DetachView(&m_second);
        m_list->DetachView(&m_owner);
        replayHistory();
    }

private:
    void setUp()
    {
        // From no undo room at all to the largest 16-bit size, so that small buffers are met as
        // well as ample ones.
        static constexpr std::uint16_t undoSizes[] = {0, 16, 100, 700, 8192, 65535};
        static constexpr std::int32_t wrapColumns[] = {-1, 0, 1, 2, 3, 7, 10, 80, 32767};
        ParaListSettings settings;
        settings.WordWrap = m_in.byte() & 1;
        settings.WrapColumn = wrapColumns[m_in.below(std::size(wrapColumns))];
        settings.TabSize = static_cast<std::uint8_t>(m_in.byte() % 17);
        settings.UndoBufferSize = undoSizes[m_in.below(std::size(undoSizes))];
        m_list = std::make_unique<TParaList>(settings);
        m_list->AttachView(&m_owner);
        m_list->AttachView(&m_second);
        for (int n = m_in.below(6); n > 0; --n)
            m_list->AppendLine(text(40), m_in.byte() & 1);
        if (m_list->ParaCount() > 1) {
            // Joins the last two paragraphs at the position just behind the text of the first of
            // them: with three paragraphs, at the end of paragraph 2.
            const int para = m_list->ParaCount() - 1;
            m_list->JoinParas(nullptr, para, m_list->ParaLength(para) + 1);
        }
        // Building the text must not be undoable, or the replay would reach texts from before the
        // first history entry.
        m_list->UndoBuffer().Clear();
        m_list->SetModified(false);
        // One byte value in three gives tight limits. Each is set no lower than what the text
        // already has, because the later checks rely on a start inside them. With a longest
        // paragraph of 35 and a drawn 20, the length limit is 35.
        if (m_in.byte() % 3 == 0) {
            m_tight = true;
            m_list->SetParaLengthLimit(std::max(m_longest(), 1 + m_in.below(60)));
            m_list->SetParaLimit(m_list->ParaCount() + m_in.below(10));
            m_list->SetByteLimit(static_cast<std::int32_t>(m_list->CharCount()) + m_in.below(200));
        }
        expectConsistent(*m_list);
    }

    int m_longest() const
    {
        int longest = 0;
        for (int p = 1; p <= m_list->ParaCount(); ++p)
            longest = std::max(longest, m_list->ParaLength(p));
        return longest;
    }

    // Bytes below 0xC0 become one of seven characters, so no line break or zero byte comes from
    // them: byte 65 gives 65 % 7 = 2, a blank. The result may be shorter than maxLength when the
    // input runs out.
    std::string text(std::size_t maxLength)
    {
        static constexpr char letters[] = "ab -\txy";
        std::string out = m_in.text(maxLength);
        // Mostly letters, blanks, tabs and '-' (the wrap rule's characters), some raw bytes.
        for (char &c : out) {
            // Without the cast a byte from 0x80 up could be negative, pass the test below and give
            // a wrong index.
            const auto b = static_cast<unsigned char>(c);
            if (b < 0xC0)
                c = letters[b % (sizeof letters - 1)];
        }
        return out;
    }

    // Five of the 16 choices lie outside the text, among them both ends of int, where careless
    // arithmetic on the number would overflow. The others pick an existing paragraph.
    int para()
    {
        const int count = m_list->ParaCount();
        switch (m_in.byte() % 16) {
        case 0: return 0;
        case 1: return count + 1;
        case 2: return -1;
        case 3: return INT_MAX;
        case 4: return INT_MIN;
        default: return 1 + m_in.below(count);
        }
    }

    // The paragraph may be one that does not exist, so ParaLength must accept any number. The
    // usual choice runs a little past the end: for length 5 it gives 1 to 9, where 6 is the place
    // just behind the text.
    int pos(int para)
    {
        const int length = m_list->ParaLength(para);
        switch (m_in.byte() % 16) {
        case 0: return 0;
        case 1: return -1 - m_in.below(3);
        case 2: return length + 1 + m_in.below(40000);
        case 3: return m_in.below(70000);
        default: return 1 + m_in.below(length + 4);
        }
    }

    // An edit may come from no view or from either attached one.
    ParaListObserver *view()
    {
        switch (m_in.byte() % 3) {
        case 0: return nullptr;
        case 1: return &m_owner;
        default: return &m_second;
        }
    }

    // Paragraph and position are drawn before the operation, also for operations that don't use
    // them. Text, marks and undo count are saved first, for comparison if the edit is refused.
    void step()
    {
        const std::vector<std::string> before = paragraphs(*m_list);
        const MarkSet marksBefore = m_list->Marks();
        const int undoBefore = m_list->UndoBuffer().UndoCount();
        EditError error = EditError::None;
        bool edit = true;
        const int p = para();
        const int q = pos(p);
        // Numbers 0 to 25; a case with two numbers comes up twice as often. 25 falls to the
        // default.
        const int op = m_in.byte() % 26;
        switch (op) {
        case 0:
        case 1: error = m_list->InsertText(view(), p, text(12), q); break;
        case 2:
            error = m_list->PadToColumn(view(), p, q);
            // Set even if the padding was refused; the flag is never cleared, so one such call
            // ends the history checks for this input.
            m_unrecorded = true;
            break;
        case 3:
        case 4: {
            // One delete in four goes unrecorded.
            const bool record = m_in.byte() % 4 != 0;
            error = m_list->DeleteText(view(), p, record, m_in.below(12), q);
            m_unrecorded = m_unrecorded || !record;
            break;
        }
        case 5: error = m_list->ReplaceText(view(), p, text(8), m_in.below(10), q); break;
        case 6:
        case 7: {
            int indent = m_in.below(20);
            const int tabSize = m_in.below(10);
            error = m_list->SplitPara(view(), p, m_in.byte() & 1, indent, tabSize, q);
            break;
        }
        case 8: error = m_list->JoinParas(view(), p, q); break;
        case 9: {
            // The second end is drawn independently, so it may lie before the first or outside the
            // text.
            const int p2 = para();
            error = m_list->DeleteRange(view(), p, q, p2, pos(p2));
            break;
        }
        case 10: error = m_list->DeletePara(view(), p); break;
        case 11:
            error = m_in.byte() & 1 ? m_list->InsertParaBefore(view(), p, text(20))
                                    : m_list->InsertParaAfter(view(), p, text(20));
            break;
        case 12:
        case 13: {
            // Taken without the mapping in text(), so line breaks and other control bytes can get
            // into a block.
            std::string block = m_in.text(60);
            int at = q;
            int where = p;
            error = m_list->InsertBlock(view(), where, block, at);
            break;
        }
        case 14:
        case 15:
            edit = false;
            // Skipped while a group is open. The place that undo or redo hands back is not
            // checked.
            if (m_groups.empty()) {
                int up = 0, uq = 0;
                if (m_in.byte() & 1)
                    m_list->Undo(view(), up, uq);
                else
                    m_list->Redo(view(), up, uq);
            }
            break;
        case 16:
            edit = false;
            // Opens a group up to a depth of three, otherwise closes the innermost one. With three
            // open no byte is drawn for the choice.
            if (m_groups.size() < 3 && m_in.byte() & 1) {
                m_groups.push_back(m_list->BeginGroup());
            } else if (!m_groups.empty()) {
                m_list->EndGroup(m_groups.back());
                m_groups.pop_back();
            }
            break;
        case 17:
            edit = false;
            // The wrap settings stay as set up when the limits are tight.
            if (!m_tight) {
                static constexpr std::int32_t columns[] = {-1, 0, 1, 2, 3, 5, 9, 14, 80};
                m_list->SetWrapColumn(columns[m_in.below(std::size(columns))]);
            }
            break;
        case 18:
            edit = false;
            if (!m_tight)
                m_list->SetWordWrap(!m_list->WordWrap());
            break;
        case 19:
            edit = false;
            m_list->SetTabSize(static_cast<std::uint8_t>(m_in.byte() % 17));
            break;
        case 20: {
            edit = false;
            // Mark numbers from -1 to 10, set at a place that may not exist.
            const int n = m_in.below(12) - 1;
            if (m_in.byte() & 1)
                m_list->SetBookmark(n, p, q);
            else
                m_list->SetErrorMark(n, p, q);
            break;
        }
        case 21: {
            edit = false;
            const int n = m_in.below(12) - 1;
            // From -1 to two lines behind the last, so both edges of the valid range 1 to
            // LineCount() are crossed.
            const int line = m_in.below(m_list->LineCount() + 4) - 1;
            const int column = m_in.below(200) - 1;
            if (m_in.byte() & 1)
                m_list->SetBookmarkAtLine(n, line, column);
            else
                m_list->SetErrorMarkAtLine(n, line, column);
            break;
        }
        case 22: {
            edit = false;
            // The results are dropped: odd arguments must merely be survived, and the check after
            // the operation shows whether the list is still consistent.
            const int line = m_in.below(m_list->LineCount() + 4) - 2;
            m_list->LineToPara(line);
            m_list->GetLine(line);
            m_list->LineLength(line);
            m_list->ParaPosToLine(p, q);
            m_list->CheckLimits(p, m_in.below(5), m_in.below(100000));
            break;
        }
        case 23:
            edit = false;
            if (m_in.byte() & 1)
                m_list->UndoBuffer().MarkAllModified();
            else
                m_list->SetModified(false);
            break;
        case 24:
            edit = false;
            m_list->Rewrap();
            break;
        default:
            edit = false;
            // Resizing is rare and happens only outside a group.
            if (m_groups.empty() && m_in.byte() % 8 == 0) {
                m_list->SetUndoBufferSize(static_cast<std::uint16_t>(m_in.word()));
            }
            break;
        }
        // Printed before the checks, so the operation that makes one fail is still shown.
        if (m_trace)
            trace(op, p, q, error);
        expectConsistent(*m_list);
        if (edit && error != EditError::None) {
            FUZZ_CHECK(paragraphs(*m_list) == before, "a refused edit changed the text");
            FUZZ_CHECK(m_list->Marks() == marksBefore, "a refused edit moved the marks");
            FUZZ_CHECK(m_list->UndoBuffer().UndoCount() == undoBefore,
                       "a refused edit was recorded");
        }
        // Undo does not check the limits: after blanks padded in without a record, undoing a
        // delete can rightly give a text beyond them.
        if (m_tight && !m_unrecorded) {
            FUZZ_CHECK(m_list->CharCount() <= m_list->ByteLimit(), "ByteLimit");
            // One paragraph more than the limit is accepted: with a limit of 5, six paragraphs
            // pass.
            FUZZ_CHECK(m_list->ParaCount() <= m_list->ParaLimit() + 1, "ParaLimit");
            for (int n = 1; n <= m_list->ParaCount(); ++n)
                FUZZ_CHECK(m_list->ParaLength(n) <= m_list->ParaLengthLimit(), "ParaLengthLimit");
        }
        // Stored also when nothing changed, so equal texts may follow each other; the replay copes
        // with that.
        m_history.push_back(paragraphs(*m_list));
    }

    // KIT_FUZZ_TRACE=1: each operation (its case number) and the text after it.
    void trace(int op, int p, int q, EditError error) const
    {
        std::fprintf(stderr, "op %d at %d,%d -> %d: %lld chars, limits %d/%d/%d\n", op, p, q,
                     static_cast<int>(error), static_cast<long long>(m_list->CharCount()),
                     m_list->ParaLimit(), m_list->ByteLimit(), m_list->ParaLengthLimit());
        for (const std::string &text : paragraphs(*m_list))
            std::fprintf(stderr, "  '%s'\n", text.c_str());
    }

    // Unrecorded edits (padding, deletes without record) change the text behind the
    // history's back, so then only consistency is checked.
    void replayHistory()
    {
        // The script may have ended after some undos, so the remaining redo steps are taken first.
        // That gives the newest text, from which the undos then start.
        int p = 0, q = 0;
        while (m_list->Redo(nullptr, p, q)) {
            expectConsistent(*m_list);
            if (!m_unrecorded)
                FUZZ_CHECK(std::find(m_history.begin(), m_history.end(), paragraphs(*m_list)) !=
                               m_history.end(),
                           "a redo gave a text the list never had");
        }
        const std::vector<std::string> final = paragraphs(*m_list);
        // Undo must move back through the history, so each search begins just before the previous
        // match. For texts A, B, B, C the undo from C finds the second B at index 2, and the next
        // one passes the other B and finds A at 0.
        std::size_t searchFrom = m_history.size();
        // Reaching the starting text is not demanded; the check is that each stop is an earlier
        // text.
        while (m_list->Undo(nullptr, p, q)) {
            expectConsistent(*m_list);
            if (m_unrecorded)
                continue;
            const std::vector<std::string> now = paragraphs(*m_list);
            bool found = false;
            while (searchFrom > 0 && !found)
                found = m_history[--searchFrom] == now;
            FUZZ_CHECK(found, "an undo gave a text the list never had");
        }
        while (m_list->Redo(nullptr, p, q))
            expectConsistent(*m_list);
        if (!m_unrecorded)
            FUZZ_CHECK(paragraphs(*m_list) == final, "redoing everything lost the final text");
    }

    ByteReader &m_in;
    std::unique_ptr<TParaList> m_list;
    CheckingView m_owner;
    CheckingView m_second;
    // What BeginGroup returned for each open group, innermost last; EndGroup gets the same value
    // back.
    std::vector<bool> m_groups;
    std::vector<std::vector<std::string>> m_history;
    bool m_tight = false;
    bool m_unrecorded = false;
    // Any value turns the trace on, even 0 or an empty one.
    bool m_trace = std::getenv("KIT_FUZZ_TRACE") != nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ByteReader in(data, size);
    // A new script and list for each input, so nothing carries over and a failure can be repeated
    // from its input alone.
    EditScript(in).run();
    return 0;
}
