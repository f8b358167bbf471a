// The error file of the last tool run and the error list.
// After a tool run that checks errors (and after a project is loaded), CheckForErrors reads
// the error file that the set-up's template names, cuts each of its first ten lines into
// file, line, column and message with the set-up's four delimiters, opens each named file,
// sets an error mark there, lists the message and goes to the first error.
//
// The list is compact: entry n is the n-th line that could be read as an error, and it is
// list item n, error mark n in its editor, ErrFiles[n] and ErrPos[n] in the tools' state, so
// a click on mark n or item n always leads to the same error. Lines without number
// delimiters are passed over.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ide/tools/tools_host.h"
#include "ide/tools/tools_state.h"

namespace editor {
class TTextFileEditor;
}

namespace kovar {

struct ErrorDelimiters {
    std::string TLeft, TRight; // around the message text
    std::string NLeft, NRight; // around "line,column"
};

// One line of an error file, cut by the delimiters.
struct ParsedErrorLine {
    bool Valid = false; // false: neither number delimiter occurs (the line is passed over)
    std::string File;   // the text before NLeft, trimmed; empty when NLeft does not occur
    int Line = 1;       // 1 when the text is no number
    int Column = 1;
    std::string Text;     // the message text (the whole line when the text delimiters fail)
    bool Warning = false; // the text holds "Warning"
};

// Cuts one line (see ParsedErrorLine). When the number delimiters do not enclose a text, the
// line number is the first run of decimal digits after the file part (column 1).
ParsedErrorLine ParseErrorLine(std::string_view line, const ErrorDelimiters &delims);

// The delimiters of the main window's set-up.
ErrorDelimiters DelimitersOf(const ToolsState &state);

class TErrorList {
public:
    TErrorList(ToolsState &state, ToolsHost &host);

    // Reads the error file; true when at least one line was listed and a chain should stop
    // (after "continue or abort" for warnings only: true when the user chose Abort).
    // An empty title shows no message box (project loading).
    bool CheckForErrors(const std::string &title);
    // The same; with tellNoErrors false a titled reading that lists nothing shows no box (the
    // tool runner tells a failed run itself).
    bool CheckForErrors(const std::string &title, bool tellNoErrors);
    // Parses one line of the error file and lists it; false when it was passed over.
    bool HandleError(int index, const std::string &line);
    // Goes to error n (list item n, error mark n); nothing when there is no such error.
    void GetNextError(int n);
    // A double click on list item `selected`.
    void ErrorBoxDblClick(int selected);
    void ShowErrorPanel();
    // Hides the panel and empties the list (before every tool start).
    void HideErrorPanel();

    // Sets the error marks of every listed error of that file in the editor (a file opened
    // again after it was closed gets its marks back). Returns how many were set.
    int SetMarksFor(editor::TTextFileEditor &editor, const std::string &fileName) const;

    // The listed messages, in list order.
    const std::vector<std::string> &Items() const { return m_state.ErrorItems; }
    int Count() const { return static_cast<int>(m_state.ErrorItems.size()); }
    int WarningItems() const { return m_warnings; }
    // The error file the last CheckForErrors read (expanded template).
    const std::string &LastErrorFileName() const { return m_lastFileName; }

    // For the panel widget: the list changed; item n was selected.
    std::function<void()> OnChanged;
    std::function<void(int)> OnSelect;

private:
    void clearList();
    void noErrors(const std::string &title, bool tell);
    std::string resolveFile(const std::string &name) const;
    void changed();

    ToolsState &m_state;
    ToolsHost &m_host;
    int m_warnings = 0;
    std::string m_lastFileName;
};

} // namespace kovar
