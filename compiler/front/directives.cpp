// The compiler directives; see directives.h for the list.
#include "compiler/front/directives.h"

#include "compiler/front/compile_session.h"
#include "compiler/front/scanner.h"
#include "compiler/output/message_table.h"
#include "platform/file_names.h"
#include "platform/kit_dirs.h"

#include <algorithm>

namespace lumex {

// The first matching row wins. A row with an empty word accepts every word after its letter, so
// rows of that letter with a word of their own must stand before it in the table to be reached.
const DirectiveForm *FindDirective(char letter, std::string_view word)
{
    for (const DirectiveForm &form : DirectiveTable)
        if (form.letter == letter && (form.word.empty() || form.word == word))
            return &form;
    return nullptr;
}

// Looks at the letter alone, which lets CompilerDirective tell an unknown letter from a known
// letter with a wrong word; the two get different errors.
bool IsDirectiveLetter(char letter)
{
    for (const DirectiveForm &form : DirectiveTable)
        if (form.letter == letter)
            return true;
    return false;
}

// An empty result means not found. A kit file is looked up by findBesideProgram alone, without
// falling back to the current directory or the source's.
std::string FindIncludeFile(const CompileSession &session, const std::string &name, bool kitFile)
{
    if (name.empty())
        return {};
    if (kitFile)
        return kit::findBesideProgram(name);
    std::string found = kit::findFileCaseInsensitive(name);
    if (found.empty() && !kit::isAbsolutePath(name)) {
        // A relative name not in the current directory: beside the main source.
        std::string dir = kit::extractFilePath(session.SourceName);
        // A source given without a directory has nothing more to search, as the plain name was
        // already tried.
        if (!dir.empty())
            found = kit::findFileCaseInsensitive(dir + name);
    }
    return found;
}

// Reads the letter and word, finds the table row, carries out its action and closes the directive;
// an include then goes on to open its file and switch the reader to it.
void Scanner::CompilerDirective()
{
    // The directive's own reads are no part of an enclosing line-end run; its final
    // SkipNewLines is (see SkipTrailingNewLines).
    bool inLineLoop = m_lineLoopActive;
    m_lineLoopActive = false;
    // The destructor puts the flag back on every way out, including the early returns and the
    // RunAborted thrown by a fatal or the 10th error.
    struct Restore {
        bool &flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{m_lineLoopActive, inLineLoop};

    CompileSession &s = m_session;
    SourceReader &r = s.reader;
    s.AppendMarker(DebugKind::SourceLine);
    r.NextChar();
    const char letter = r.Ch;
    if (letter == '}') {
        r.NextChar(); // "{$}": an empty directive
        return;
    }
    GetIdent();
    const std::string word = Word;
    const DirectiveForm *form = FindDirective(letter, word);
    // In skipped text only ELSE and ENDIF act. Everything else returns here before the checks
    // below, so an unknown directive there raises no error.
    if (Skipping && !(form && (form->action == DirectiveAction::Else ||
                               form->action == DirectiveAction::EndIf)))
        return;

    // Stopping at the line end too keeps a directive without its brace from swallowing the lines
    // after it.
    auto toBraceOrLineEnd = [&r] {
        while (r.Ch != '}' && r.Ch != SourceReader::CR)
            r.NextChar();
    };
    auto closeDirective = [&] {
        toBraceOrLineEnd();
        ExpectChar('}');
        if (r.Ch == ';')
            ExpectChar(';');
    };
    // The flag gets its outer value back before the skip, because these line ends do belong to the
    // enclosing run.
    auto finishLine = [&] {
        m_lineLoopActive = inLineLoop;
        SkipTrailingNewLines();
    };
    auto readName = [&r] {
        std::string name;
        while (!IsBlank(r.Ch) && r.Ch != '}' && r.Ch != SourceReader::CR) {
            name += r.Ch;
            r.NextChar();
        }
        return name;
    };
    auto defined = [&s](const std::string &name) {
        return std::find(s.DefineList.begin(), s.DefineList.end(), name) != s.DefineList.end();
    };

    std::string includeName;
    bool kitFile = false;
    if (!IsDirectiveLetter(letter)) {
        s.Error(Msg::UnknownCompilerSwitch);
        closeDirective();
        finishLine();
        return;
    }
    if (!form) {
        s.Error(Msg::CompilerSwitchExpected);
        closeDirective();
        return;
    }
    switch (form->action) {
    case DirectiveAction::Switch: {
        if (r.Ch == '+' || r.Ch == '-') {
            bool on = r.Ch == '+';
            // The last branch takes every letter other than W, S and R, so a new switch letter in
            // the table needs its own branch here or it would set EndNameSwitch.
            bool &target = letter == 'W'   ? s.WarnSwitch
                           : letter == 'S' ? s.StackCheckSwitch
                           : letter == 'R' ? s.RangeCheckSwitch
                                           : s.EndNameSwitch;
            target = on;
            closeDirective();
        } else {
            // Without a sign the rest of the line is dropped, closing brace included, so
            // closeDirective is not called.
            s.Error(Msg::SwitchSignExpected, letter, letter);
            while (r.Ch != SourceReader::CR)
                r.NextChar();
        }
        finishLine();
        return;
    }
    case DirectiveAction::Define:
        GetIdent();
        s.DefineList.push_back(Word);
        break;
    case DirectiveAction::Data:
        s.AreaPtr = VarArea::Data;
        s.EepromFlag = false;
        break;
    // Only the first entry is erased: a name defined twice is still defined after one UNDEF.
    case DirectiveAction::Undef: {
        GetIdent();
        auto it = std::find(s.DefineList.begin(), s.DefineList.end(), Word);
        if (it == s.DefineList.end())
            s.UndefinedIdent(Word);
        else
            s.DefineList.erase(it);
        break;
    }
    // After an IFDEF whose name is defined, Skipping is false and ELSE starts the skipping; after
    // one whose name is not, ELSE ends it.
    case DirectiveAction::Else: Skipping = !Skipping; break;
    case DirectiveAction::EndIf: Skipping = false; break;
    // Leaves AreaPtr as it is; the flag is cleared again by the DATA, IDATA and XDATA actions.
    case DirectiveAction::Eeprom:
        if (s.DeviceHasEeprom())
            s.EepromFlag = true;
        else
            s.Error(Msg::NoEeprom);
        break;
    case DirectiveAction::IData:
        if (s.DeviceHasIData()) {
            s.AreaPtr = VarArea::IData;
            s.EepromFlag = false;
        } else {
            s.Error(Msg::NoIData);
        }
        break;
    case DirectiveAction::IfDef:
        GetIdent();
        Skipping = !defined(Word);
        break;
    case DirectiveAction::IfNDef:
        GetIdent();
        Skipping = defined(Word);
        break;
    case DirectiveAction::Include: includeName = readName(); break;
    case DirectiveAction::KitInclude:
        // readName stops at a blank, so a leading one would give an empty name.
        while (IsBlank(r.Ch))
            r.NextChar();
        includeName = readName();
        kitFile = true;
        break;
    case DirectiveAction::XData:
        if (s.DeviceHasXData()) {
            s.AreaPtr = VarArea::XData;
            s.EepromFlag = false;
        } else {
            s.Error(Msg::NoXData);
        }
        break;
    }
    // Must come before an include is opened: the brace and the optional ";" still have to be read
    // from the including file.
    closeDirective();

    const bool isInclude =
        form->action == DirectiveAction::Include || form->action == DirectiveAction::KitInclude;
    if (!isInclude || Skipping)
        return;
    // Includes go one level deep; a second one shows the message box and then ends the run.
    if (r.IncludeOpen) {
        s.host().ShowMessage(Message(Msg::NestedIncludeBox));
        s.FatalError(Msg::NestedInclude);
    }
    // Slot 0 is the main source, which leaves 7 of the 8 slots. With 6 files opened the 7th passes
    // (7 < 8), and the next one is fatal. A file included twice takes two slots.
    if (s.IncludeCount + 1 >= CompileSession::FileNameSlots)
        s.FatalError(Msg::TooManyIncludeFiles, CompileSession::FileNameSlots - 1);
    std::string path = FindIncludeFile(s, includeName, kitFile);
    if (path.empty() || !r.OpenInclude(path)) {
        std::string shown = kitFile ? kit::sharedDataDir() + includeName : includeName;
        s.FatalError(Msg::FileNotFound, shown);
    }
    r.BeginIncludeLines();
    s.UpdateRunMsg('F', " compiling InclFile: " + kit::extractFileName(path));
    s.UpdateRunMsg('L', " compiling line: 1");
    // Counted up before use, so the first include gets slot 1 and the main source keeps slot 0.
    ++s.IncludeCount;
    s.FileIndex = s.IncludeCount;
    s.FileNames[s.IncludeCount] = path;
    // Error lines carry this name while the include is open.
    s.IncludeName = path;
    r.SwitchToInclude();
    SkipComment();
}

} // namespace lumex
