// Fuzz target: the error file of a tool run read into the IDE's error list. The input's first
// four lines are the set-up's delimiters TLeftDelim, TRightDelim, NLeftDelim and NRightDelim
// (any text, empty ones included); the rest is the error file (prog.err beside prog.pas).
// The project directory holds a 40-line prog.pas and inc/unit.inc, so the lines that name
// them open an editor and set error marks at whatever line and column they give.
//
// CheckForErrors must list exactly the lines of the first ten that ParseErrorLine reads as
// errors, with their texts, places and warnings; every error must be reachable through
// GetNextError and a double click; a click outside the list does nothing; HideErrorPanel
// empties the list. Each line is also handed to HandleError directly.
#include "editor/model/text_file_editor.h"
#include "ide/tools/error_list.h"
#include "ide/tools/tools_host.h"
#include "ide/tools/tools_state.h"
#include "platform/file_names.h"
#include "platform/text_file.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kovar::ParsedErrorLine;
using kovar::TErrorList;
using kovar::ToolsState;

constexpr std::string_view errorFileName = "prog.err";

// A main window whose editor windows are text file editors; it opens only the files of the
// project directory (a name elsewhere, or one the editor cannot load, comes up as a file that
// could not be opened, as the main window reports it).
class FuzzHost : public kovar::ToolsHost {
public:
    bool HaveEditor() const override { return m_active >= 0; }
    editor::TTextFileEditor *ActiveFileEditor() override
    {
        return m_active >= 0 ? m_editors[static_cast<std::size_t>(m_active)].get() : nullptr;
    }
    std::vector<editor::TTextFileEditor *> AllFileEditors() override
    {
        std::vector<editor::TTextFileEditor *> all;
        for (auto &e : m_editors)
            all.push_back(e.get());
        return all;
    }
    bool OpenEditorFile(const std::string &name, bool) override
    {
        const std::string full = kit::expandFileName(name);
        for (std::size_t i = 0; i < m_editors.size(); ++i)
            if (m_editors[i]->FileName() == full) {
                m_active = static_cast<int>(i);
                return true;
            }
        if (full.rfind(kit::fuzz::workDir(), 0) != 0 || !kit::fileExists(full))
            return false;
        auto e = std::make_unique<editor::TTextFileEditor>();
        e->SetVisibleSize(20, 80);
        e->SetFileName(full);
        try {
            e->LoadFromFile(full);
        } catch (const std::exception &) {
            return false; // a directory, or a file the editor refuses: no window
        }
        m_editors.push_back(std::move(e));
        m_active = static_cast<int>(m_editors.size()) - 1;
        return true;
    }
    void SetErrorPanelVisible(bool visible) override { m_panel = visible; }
    void FocusActiveEditor() override {}
    void CheckFileDates(bool) override {}
    void SaveEditorFiles() override {}
    void ErrorListChanged() override {}
    void SetToolBarEnabled(bool) override {}
    void SetBusyCursor(bool) override {}
    void FocusMainWindow() override {}
    kit::MsgAnswer ShowMessage(const kit::MessageBoxRequest &box) override
    {
        return kit::defaultAnswer(box);
    }
    void Beep() override {}

private:
    std::vector<std::unique_ptr<editor::TTextFileEditor>> m_editors;
    int m_active = -1;
    bool m_panel = false;
};

std::string numberedLines(const char *what, int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += std::string(what) + " line " + std::to_string(i) + "\r\n";
    return text;
}

// Takes the next line off the input (line ends: LF, CR LF, CR).
std::string takeLine(std::string_view &input)
{
    const std::size_t end = input.find_first_of("\r\n");
    std::string line(input.substr(0, end));
    if (end == std::string_view::npos) {
        input = {};
        return line;
    }
    std::size_t next = end + 1;
    if (input[end] == '\r' && next < input.size() && input[next] == '\n')
        ++next;
    input.remove_prefix(next);
    return line;
}

void checkListed(const TErrorList &errors, const ToolsState &state,
                 const std::vector<ParsedErrorLine> &expected)
{
    FUZZ_CHECK(errors.Count() == static_cast<int>(expected.size()),
               "listed " + std::to_string(errors.Count()) + " errors, expected " +
                   std::to_string(expected.size()));
    int warnings = 0;
    for (std::size_t n = 0; n < expected.size(); ++n) {
        const ParsedErrorLine &e = expected[n];
        FUZZ_CHECK(errors.Items()[n] == e.Text, "text of error " + std::to_string(n));
        FUZZ_CHECK(state.ErrPos[n].Line == e.Line && state.ErrPos[n].Column == e.Column,
                   "place of error " + std::to_string(n));
        FUZZ_CHECK(state.ErrPos[n].Line >= 1 && state.ErrPos[n].Column >= 1,
                   "a place before the text");
        warnings += e.Warning ? 1 : 0;
    }
    FUZZ_CHECK(errors.WarningItems() == warnings, "warning count");
}

void visitAll(TErrorList &errors, ToolsState &state, FuzzHost &host)
{
    for (int n = 0; n < errors.Count(); ++n) {
        errors.GetNextError(n);
        FUZZ_CHECK(state.CurrentError == n,
                   "GetNextError did not select error " + std::to_string(n));
        FUZZ_CHECK(state.ErrText == errors.Items()[static_cast<std::size_t>(n)],
                   "ErrText of error " + std::to_string(n));
        if (!state.ErrFiles[n].empty() && kit::fileExists(state.ErrFiles[n])) {
            const editor::TTextFileEditor *active = host.ActiveFileEditor();
            FUZZ_CHECK(active && active->FileName() == state.ErrFiles[n],
                       "error " + std::to_string(n) + " did not bring its file up");
        }
        errors.ErrorBoxDblClick(n);
        FUZZ_CHECK(state.CurrentError == n, "a double click on error " + std::to_string(n));
    }
    const int current = state.CurrentError;
    errors.GetNextError(-1);
    errors.GetNextError(errors.Count());
    errors.ErrorBoxDblClick(-1);
    errors.ErrorBoxDblClick(errors.Count());
    FUZZ_CHECK(state.CurrentError == current, "a click outside the list selected something");
    for (editor::TTextFileEditor *editor : host.AllFileEditors())
        FUZZ_CHECK(errors.SetMarksFor(*editor, editor->FileName()) <= errors.Count(),
                   "more marks than errors");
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
    std::string_view input(reinterpret_cast<const char *>(data), size);
    ToolsState state;
    state.TLeftDelim = takeLine(input);
    state.TRightDelim = takeLine(input);
    state.NLeftDelim = takeLine(input);
    state.NRightDelim = takeLine(input);
    const std::string dir = kit::fuzz::workDir();
    state.ProjectDir = dir;
    state.MainFile = kit::fuzz::writeWorkFile("prog.pas", numberedLines("program", 40));
    std::filesystem::create_directory(dir + "inc");
    kit::fuzz::writeWorkFile("inc/unit.inc", numberedLines("include", 10));
    state.ErrorFileTemplate = "%Mp%Mb.err";
    kit::fuzz::writeWorkFile(errorFileName, input);

    std::vector<ParsedErrorLine> expected;
    const std::vector<std::string> lines = kit::splitTextLines(input);
    const kovar::ErrorDelimiters delims = kovar::DelimitersOf(state);
    if (input.size() >= 5) {
        for (std::size_t i = 0; i < lines.size() && i < kovar::listedErrors; ++i) {
            ParsedErrorLine parsed = kovar::ParseErrorLine(lines[i], delims);
            if (parsed.Valid)
                expected.push_back(std::move(parsed));
        }
    }

    FuzzHost host;
    TErrorList errors(state, host);
    const bool stop = errors.CheckForErrors("Compiler");
    FUZZ_CHECK(errors.LastErrorFileName() == dir + std::string(errorFileName),
               "read " + errors.LastErrorFileName());
    if (expected.empty())
        FUZZ_CHECK(!stop, "CheckForErrors said stop without errors");
    else if (errors.WarningItems() != errors.Count())
        FUZZ_CHECK(stop, "CheckForErrors listed errors but said go on");
    checkListed(errors, state, expected);
    if (!expected.empty())
        FUZZ_CHECK(state.LastErrorIndex == errors.Count() - 1, "LastErrorIndex");
    visitAll(errors, state, host);

    errors.HideErrorPanel();
    FUZZ_CHECK(errors.Count() == 0 && state.CurrentError == -1, "HideErrorPanel kept errors");

    // The same lines one by one, as the tool runner hands them over.
    std::vector<ParsedErrorLine> handled;
    for (std::size_t i = 0; i < lines.size() && i < 2 * kovar::listedErrors; ++i) {
        ParsedErrorLine parsed = kovar::ParseErrorLine(lines[i], delims);
        const bool listed = errors.HandleError(static_cast<int>(i), lines[i]);
        const bool room = handled.size() < static_cast<std::size_t>(kovar::listedErrors);
        FUZZ_CHECK(listed == (parsed.Valid && room), "HandleError of line " + std::to_string(i));
        if (listed)
            handled.push_back(std::move(parsed));
    }
    checkListed(errors, state, handled);
    visitAll(errors, state, host);
    return 0;
}
