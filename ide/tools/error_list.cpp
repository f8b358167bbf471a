// Reading the error file and leading the user to each error (see error_list.h).
#include "ide/tools/error_list.h"

#include <exception>

#include "components/bars/bar_fields.h"
#include "editor/model/text_file_editor.h"
#include "ide/tools/placeholders.h"
#include "ide/tools/tool_table.h"
#include "platform/file_names.h"
#include "platform/number_text.h"
#include "platform/text_file.h"

namespace kovar {

namespace {

// An error file shorter than this is taken as empty (the kit's tools leave 0 bytes).
constexpr std::size_t minErrorFileSize = 5;

// An empty delimiter counts as not found. The plain search would match it at once at the start
// position, so a set-up that leaves a delimiter blank would cut each line in the wrong place.
std::size_t find(std::string_view text, std::string_view what, std::size_t from = 0)
{
    if (what.empty())
        return std::string_view::npos;
    return text.find(what, from);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string firstDigitRun(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && !isDigit(text[i]))
        ++i;
    std::size_t j = i;
    while (j < text.size() && isDigit(text[j]))
        ++j;
    return std::string(text.substr(i, j - i));
}

// Lines and columns count from 1, so text that is no number, zero and negative values all become
// 1.
int numberOr1(std::string_view text)
{
    const int value = kit::textToInt(text, 1);
    return value < 1 ? 1 : value;
}

std::string trimmed(std::string_view text)
{
    std::string copy(text);
    return kit::TrimBlanks(copy);
}

// Runs an editor operation whose failure (a place outside the text) is of no concern here.
template <typename F>
void quietly(F &&f)
{
    // Each call guards one operation, so a failed step does not stop the ones after it. Only
    // exceptions derived from std::exception are swallowed.
    try {
        f();
    } catch (const std::exception &) {
    }
}

} // namespace

ParsedErrorLine ParseErrorLine(std::string_view line, const ErrorDelimiters &delims)
{
    ParsedErrorLine parsed;
    const std::size_t p1 = find(line, delims.NLeft);
    // The right delimiter is searched behind the left one, so the same character can serve as both
    // and an earlier one in the file name is passed over.
    const std::size_t p2 =
        find(line, delims.NRight, p1 == std::string_view::npos ? 0 : p1 + delims.NLeft.size());
    // One of the two delimiters is enough to accept a line. With neither, Valid is not set and
    // HandleError skips the line.
    if (p1 == std::string_view::npos && p2 == std::string_view::npos)
        return parsed;
    parsed.Valid = true;

    const std::size_t afterFile = p1 == std::string_view::npos ? 0 : p1 + delims.NLeft.size();
    std::string lineText, columnText;
    if (p1 != std::string_view::npos && p2 != std::string_view::npos && afterFile < p2) {
        const std::string_view number = line.substr(afterFile, p2 - afterFile);
        const std::size_t comma = number.find(',');
        lineText = std::string(number.substr(0, comma));
        if (comma != std::string_view::npos)
            columnText = std::string(number.substr(comma + 1));
    } else {
        // With a delimiter missing or nothing between the two, the first number after the file
        // part is the line, and the column falls back to 1.
        lineText = firstDigitRun(line.substr(afterFile));
    }
    parsed.Line = numberOr1(lineText);
    parsed.Column = numberOr1(columnText);

    // The message: from after TLeft (searched after the numbers) up to TRight, else the line.
    const std::size_t textFrom =
        p2 == std::string_view::npos ? afterFile : p2 + delims.NRight.size();
    // Starting behind the numbers keeps a ":" in the file part, such as a drive letter's, from
    // being taken as the start of the message.
    const std::size_t t1 = find(line, delims.TLeft, textFrom);
    if (t1 != std::string_view::npos) {
        const std::size_t start = t1 + delims.TLeft.size();
        std::size_t t2 = find(line, delims.TRight, start);
        if (t2 == std::string_view::npos)
            t2 = line.size();
        parsed.Text = std::string(line.substr(start, t2 - start));
    }
    // Values read from a set-up lose their outer blanks, so ":" stands for ": " as well.
    parsed.Text = trimmed(parsed.Text);
    // A line whose message cannot be cut out is listed whole, so the entry always has the line's
    // own words to show.
    if (parsed.Text.empty())
        parsed.Text = std::string(line);
    parsed.Warning = parsed.Text.find("Warning") != std::string::npos;

    // Without a left number delimiter there is no telling where a file name ends, so File stays
    // unset and HandleError turns to the active editor's file.
    if (p1 != std::string_view::npos)
        parsed.File = trimmed(line.substr(0, p1));
    return parsed;
}

ErrorDelimiters DelimitersOf(const ToolsState &state)
{
    // The values go by position, text pair first and number pair second. All four are strings, so
    // a swapped order would still compile.
    return {state.TLeftDelim, state.TRightDelim, state.NLeftDelim, state.NRightDelim};
}

TErrorList::TErrorList(ToolsState &state, ToolsHost &host) : m_state(state), m_host(host) {}

void TErrorList::changed()
{
    m_host.ErrorListChanged();
    if (OnChanged)
        OnChanged();
}

// Here -1 means "none" for the current error, the last index and WarningCount, which holds the
// number of warnings less one. The plain number is kept in m_warnings.
void TErrorList::clearList()
{
    m_state.ErrorItems.clear();
    for (std::string &file : m_state.ErrFiles)
        file.clear();
    m_state.ErrPos.fill({});
    m_state.ErrText.clear();
    m_state.CurrentError = -1;
    m_state.WarningCount = -1;
    m_state.LastErrorIndex = -1;
    m_warnings = 0;
    changed();
}

void TErrorList::ShowErrorPanel() { m_host.SetErrorPanelVisible(true); }

void TErrorList::HideErrorPanel()
{
    m_host.SetErrorPanelVisible(false);
    // Hiding the panel this way also drops the entries; noErrors hides it through the host and
    // leaves the list alone.
    clearList();
}

void TErrorList::noErrors(const std::string &title, bool tell)
{
    m_host.SetErrorPanelVisible(false);
    if (m_host.HaveEditor())
        m_host.FocusActiveEditor();
    if (tell && !title.empty())
        m_host.ShowMessage(title + "\rNo errors found", boxCaption, kit::MsgButtons::Ok,
                           kit::MsgIcon::Information);
}

bool TErrorList::CheckForErrors(const std::string &title) { return CheckForErrors(title, true); }

// Clears the old marks and list, reads the error file, lists its errors and shows the first. True
// means that errors were listed, or only warnings and the user chose Abort. With an empty title no
// box appears and one listed entry of either kind gives true.
bool TErrorList::CheckForErrors(const std::string &title, bool tellNoErrors)
{
    for (editor::TTextFileEditor *editor : m_host.AllFileEditors())
        if (editor)
            editor->ClearErrorMarks();
    clearList();

    std::string name =
        ExtendFName(m_state.ErrorFileTemplate, MakePlaceholderValues(m_state, m_host));
    if (!name.empty() && !kit::isAbsolutePath(name) && !m_state.ProjectDir.empty())
        name = kit::expandFileName(name, m_state.ProjectDir);
    // The name is kept even when no such file is found.
    m_lastFileName = name;
    const std::string found = name.empty() ? std::string() : kit::findFileCaseInsensitive(name);
    if (found.empty()) {
        noErrors(title, tellNoErrors);
        return false;
    }
    std::string bytes;
    if (!kit::readFileBytes(found, bytes) || bytes.size() < minErrorFileSize)
        return false;

    m_host.Beep();
    const std::vector<std::string> lines = kit::splitTextLines(bytes);
    for (std::size_t i = 0; i < lines.size() && i < listedErrors; ++i)
        HandleError(static_cast<int>(i), lines[i]);

    if (Count() == 0) {
        noErrors(title, tellNoErrors);
        return false;
    }
    // Each listed line has already set the last index and the warning count.
    const int n = Count();
    // HandleError leaves the caret and CurrentError at the last entry, so the user is led back to
    // the first.
    GetNextError(0);
    if (title.empty())
        return true;
    // The choice to continue is offered only when every entry is a warning: 3 warnings among 3
    // entries ask, 2 among 3 are reported as errors.
    if (m_warnings == n) {
        const std::string text =
            title + "\r" + kit::intToText(n) + " warnings found\r\rcontinue or abort";
        const kit::MsgAnswer answer = m_host.ShowMessage(
            text, boxCaption, kit::MsgButtons::AbortRetryIgnore, kit::MsgIcon::Warning);
        return answer == kit::MsgAnswer::Abort;
    }
    m_host.ShowMessage(title + "\r" + kit::intToText(n) + " errors found", boxCaption,
                       kit::MsgButtons::Ok, kit::MsgIcon::Error);
    return true;
}

// Tries the possible places in order and returns the full path of the first file that exists, or
// an empty string. With project directory "/p/" and main file "src/main.pas", "defs.inc" is looked
// for as "/p/defs.inc", then "/p/src/defs.inc", then from the current directory.
std::string TErrorList::resolveFile(const std::string &name) const
{
    if (name.empty())
        return {};
    std::vector<std::string> candidates;
    if (kit::isAbsolutePath(name)) {
        candidates.push_back(name);
    } else {
        // Tools run in the project directory and name files relative to it; an include
        // file may be named relative to the main file's directory.
        if (!m_state.ProjectDir.empty())
            candidates.push_back(kit::expandFileName(name, m_state.ProjectDir));
        if (!m_state.MainFile.empty()) {
            const std::string main =
                m_state.ProjectDir.empty()
                    ? kit::expandFileName(m_state.MainFile)
                    : kit::expandFileName(m_state.MainFile, m_state.ProjectDir);
            candidates.push_back(kit::expandFileName(name, kit::extractFilePath(main)));
        }
        candidates.push_back(kit::expandFileName(name));
    }
    for (const std::string &candidate : candidates) {
        const std::string found = kit::findFileCaseInsensitive(candidate);
        if (!found.empty())
            return kit::expandFileName(found);
    }
    return {};
}

bool TErrorList::HandleError(int index, const std::string &line)
{
    const ParsedErrorLine parsed = ParseErrorLine(line, DelimitersOf(m_state));
    if (!parsed.Valid || Count() >= listedErrors)
        return false;
    (void)index; // entries are numbered by list position, not by line of the file
    // The entry number is taken before the push below and is also the mark's number in the editor,
    // which GetNextError relies on. Skipped lines use up no number.
    const int n = Count();

    std::string file = resolveFile(parsed.File);
    if (!file.empty()) {
        m_host.OpenEditorFile(file, false);
    } else if (m_host.HaveEditor()) {
        if (editor::TTextFileEditor *active = m_host.ActiveFileEditor())
            file = active->FileName();
    }

    m_state.ErrText = parsed.Text;
    // This must follow OpenEditorFile, which may have changed the active editor.
    editor::TTextFileEditor *editor = m_host.HaveEditor() ? m_host.ActiveFileEditor() : nullptr;
    if (editor && !file.empty() && editor->FileName() != file &&
        kit::expandFileName(editor->FileName()) != file)
        editor = nullptr; // the named file did not come up: list it without a mark
    if (editor) {
        quietly([&] { editor->SetCaret(parsed.Line, parsed.Column); });
        quietly([&] { editor->SetErrorMarkAtCaret(n); });
        const int top = std::max(1, parsed.Line - editor->VisibleRows() / 2);
        quietly([&] { editor->SetTopLine(top); });
        quietly([&] { editor->SetCaret(parsed.Line, parsed.Column); });
    }
    if (parsed.Warning)
        ++m_warnings;
    // Text, file and place of an entry share the index n and are filled together, before changed()
    // lets the panel read them.
    m_state.ErrorItems.push_back(parsed.Text);
    m_state.ErrFiles[n] = file;
    m_state.ErrPos[n] = {parsed.Line, parsed.Column};
    m_state.CurrentError = n;
    m_state.LastErrorIndex = n;
    m_state.WarningCount = m_warnings - 1;
    changed();
    ShowErrorPanel();
    return true;
}

// Goes to entry n itself; it does not step on from the current one. An index outside the list,
// including 0 for an empty list, does nothing. If the file is gone, the text and selection still
// change, but no editor is touched.
void TErrorList::GetNextError(int n)
{
    if (n < 0 || n >= Count())
        return;
    const std::string &file = m_state.ErrFiles[n];
    if (!file.empty() && kit::fileExists(file)) {
        m_host.OpenEditorFile(file, false);
        if (editor::TTextFileEditor *editor = m_host.ActiveFileEditor()) {
            // A mark lost with an edit is set again at the listed place.
            if (editor->GetErrorMark(n).line <= 0)
                quietly([&] {
                    editor->SetErrorMarkAt(n, m_state.ErrPos[n].Line, m_state.ErrPos[n].Column);
                });
            quietly([&] { editor->JumpToErrorMark(n); });
        }
        m_host.FocusActiveEditor();
    }
    m_state.ErrText = m_state.ErrorItems[n];
    m_state.CurrentError = n;
    if (OnSelect)
        OnSelect(n);
}

void TErrorList::ErrorBoxDblClick(int selected)
{
    if (selected < 0 || selected >= Count())
        return;
    m_state.CurrentError = selected;
    GetNextError(selected);
}

// Puts the listed errors' marks into an editor of the given file, under their list numbers, and
// returns how many were set. Names must equal the expanded path exactly. A place the editor
// refuses by an exception is not counted: three entries with one refused give 2.
int TErrorList::SetMarksFor(editor::TTextFileEditor &editor, const std::string &fileName) const
{
    const std::string full = kit::expandFileName(fileName);
    int set = 0;
    for (int n = 0; n < Count(); ++n) {
        if (m_state.ErrFiles[n].empty() || m_state.ErrFiles[n] != full)
            continue;
        bool ok = true;
        try {
            editor.SetErrorMarkAt(n, m_state.ErrPos[n].Line, m_state.ErrPos[n].Column);
        } catch (const std::exception &) {
            ok = false;
        }
        set += ok ? 1 : 0;
    }
    return set;
}

} // namespace kovar
