// Editor windows and the file commands: creating and naming windows, opening (by dialog, by
// name, by dropping), saving, saving under another name, closing one or all, noticing files
// changed on disk, inserting a file and saving the selected lines.
//
// No command changes the process's current directory: names without a directory (the
// untitled texts) lie in the tools' working directory, the project directory.
#include <algorithm>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <stdexcept>
#include <sys/stat.h>

#include "editor/widgets/mdi_child.h"
#include "ide/app/file_filter.h"
#include "ide/app/load_notice.h"
#include "ide/app/qt/main_form.h"
#include "ide/app/shorten_path.h"
#include "ide/app/untitled_pool.h"
#include "ide/shared/help_context.h"
#include "ide/tools/error_list.h"
#include "ide/tools/tool_runner.h"
#include "platform/ascii_text.h"
#include "platform/file_names.h"
#include "platform/message_box.h"
#include "platform/qt/windows1252.h"
#include "platform/text_file.h"

namespace kovar {

namespace {

// A dynamic property of the window, set in writeChild and asked for in SaveEditorFiles. While it
// is not set, reading it gives an invalid QVariant, which counts as false.
constexpr const char *writtenProperty = "kovarWritten"; // the window has saved its file

QString qt(const std::string &text) { return kit::fromWindows1252(text); }

bool isUntitledWindow(const editor::TTextFileEditorView &view)
{
    // Both conditions count. A file whose name looks untitled but which carries a directory has a
    // place on disk and is treated as an ordinary file.
    const std::string name = view.FileName();
    return kit::extractFilePath(name).empty() && UntitledNumberOf(name).has_value();
}

} // namespace

// ---------------------------------------------------------------------------------------
// Windows

editor::TMDIChild *TMainForm::ActiveChild() const
{
    // The current window is asked for, not the active one, because QMdiArea reports no active
    // window while the application is in the background. The cast passes a null pointer through,
    // so the result is null when no window is open.
    return qobject_cast<editor::TMDIChild *>(m_mdiArea->currentSubWindow());
}

std::vector<editor::TMDIChild *> TMainForm::Children() const
{
    // Creation order stays the same when the user switches windows. The result is a separate
    // vector, so callers may close or delete windows while they walk through it.
    std::vector<editor::TMDIChild *> children;
    for (QMdiSubWindow *window : m_mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *child = qobject_cast<editor::TMDIChild *>(window))
            children.push_back(child);
    return children;
}

editor::TTextFileEditorView *TMainForm::ActivePane() const
{
    editor::TMDIChild *child = ActiveChild();
    return child ? child->ActiveEditor() : nullptr;
}

std::int64_t TMainForm::FileAge(const std::string &name)
{
    // A missing file, a directory and anything else that is not a regular file give -1, which
    // callers read as "not on disk".
    struct stat info {};
    if (::stat(kit::toSystemPath(name).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    // The time is in nanoseconds: 2 seconds and 5 nanoseconds give 2000000005. Two writes within
    // the same second can thus still be told apart where the file system records it.
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

std::string TMainForm::workDir() const { return m_tools->WorkDir(); }

// A window's file on disk: names without a directory lie in the working directory.
static std::string diskName(const std::string &name, const std::string &dir)
{
    // The directory is passed in explicitly, so the result does not depend on the current
    // directory. Names are compared in this form, so both sides of a comparison must have gone
    // through the same expansion.
    return kit::isAbsolutePath(name) ? kit::toSystemPath(name) : kit::expandFileName(name, dir);
}

void TMainForm::storeFileDate(editor::TMDIChild &child)
{
    editor::TTextFileEditorView *view = child.Editor1();
    // Sets the date that CheckFileDates compares with. It must follow each write of the program's
    // own, or that write would be reported as a change from outside. A file not on disk is
    // recorded as -1.
    view->SetFileDate(FileAge(diskName(view->FileName(), workDir())));
}

void TMainForm::tellLoadChanges(const editor::TTextFileEditorView &view) const
{
    const editor::TTextFileEditor &model = view.Model();
    const std::string notice = LoadNotice(view.FileName(), model.LastLoadChanges(), model.LineEnd(),
                                          model.List().ParaLengthLimit());
    if (!notice.empty())
        kit::messageBox(notice, formTitle, kit::MsgButtons::Ok, kit::MsgIcon::Information);
}

std::string TMainForm::captionFor(const std::string &name) const
{
    const std::string dir = kit::extractFilePath(name);
    if (!dir.empty() && !m_state.ProjectDir.empty()) {
        // Both directories get a closing slash before the comparison, so "/work/demo" and
        // "/work/demo/" are equal. With that project, "/work/demo/main.c" is shown as "main.c",
        // while a file in a subdirectory keeps its path, shortened to 40.
        std::string own = kit::expandFileName(dir);
        std::string project = kit::expandFileName(m_state.ProjectDir);
        if (own.empty() || own.back() != '/')
            own += '/';
        if (project.empty() || project.back() != '/')
            project += '/';
        if (own == project)
            return kit::extractFileName(name);
    }
    return ShortenPath(name, 40);
}

void TMainForm::applyEditorColours(editor::TTextFileEditorView &view) const
{
    QFont font = view.FixedFont();
    // The lower bound keeps the size valid for QFont, as in GeneralOptsItemClick, which sets the
    // form's own font in the same way.
    font.setPointSize(std::max(1, static_cast<int>(m_state.Look.FontSize)));
    view.SetFixedFont(font);
    // The settings hold colours as signed numbers. The conversion keeps the 32 bits as they are,
    // so -1 becomes 4294967295.
    const auto colour = [](std::int32_t value) { return static_cast<std::uint32_t>(value); };
    view.SetColours({.ErrLineColor = colour(m_state.Look.ErrLineColor),
                     .TextColor = colour(m_state.Look.TextColor),
                     .HighLightCol = colour(m_state.Look.HighLightCol),
                     .HighLightBack = colour(m_state.Look.HighLightBack),
                     .ErrorColor = colour(m_state.Look.ErrorColor),
                     .CmtColor = colour(m_state.Look.CmtColor),
                     .StringColor = colour(m_state.Look.StringColor),
                     .Color = colour(m_state.Look.TextBack)});
}

void TMainForm::CreateEditorWindow(const std::string &name, bool isNew, int line, bool maximize)
{
    auto *child = new editor::TMDIChild(*this);
    child->setProperty(helpContextProperty, editorWindowHelpContext);
    m_mdiArea->addSubWindow(child);
    m_bgnd->hide();
    editor::TTextFileEditorView *view = child->Editor1();

    // An empty delimiter leaves the pair as it is.
    auto first = [](const std::string &text) { return static_cast<std::uint8_t>(text[0]); };
    // A pair is set only when both of its sides are given, and only the first character of each
    // side is used. The test for empty also protects the access to text[0].
    if (!m_state.TComDel1L.empty() && !m_state.TComDel1R.empty())
        view->SetCommentPair1(first(m_state.TComDel1L), first(m_state.TComDel1R));
    if (!m_state.TComDel2L.empty() && !m_state.TComDel2R.empty())
        view->SetCommentPair2(first(m_state.TComDel2L), first(m_state.TComDel2R));
    child->setWindowTitle(qt(captionFor(name)));
    applyEditorColours(*view);

    // The name has to be set before SetIsOpen(true), which is given no path of its own.
    view->SetFileName(name);
    try {
        // A name that is not on disk (yet) starts as an empty text.
        if (!isNew && kit::fileExists(name))
            view->SetIsOpen(true);
    } catch (...) {
        // The window is deleted at once. Clearing the attribute first keeps a close on the way out
        // from ordering a second deletion. The background is then updated, since it was hidden for
        // this window, and the error goes on to the caller.
        child->setAttribute(Qt::WA_DeleteOnClose, false);
        delete child;
        updateBgnd();
        throw;
    }
    try {
        view->ScrollToLine(line);
        view->MoveCaretTo(line, 1);
    } catch (const std::exception &) {
        // a line outside the text keeps the caret at the start
    }
    if (maximize)
        child->showMaximized();
    else
        child->show();
    // Makes the new window the current one. OpenEditorFile and New1Click rely on this: they fetch
    // the window they have just created through ActiveChild.
    m_mdiArea->setActiveSubWindow(child);
    view->setFocus();
    updateBgnd();
    UpdateButtons();
    // The notice comes last because its message box waits for the user, and by then the window is
    // complete. A text that was not loaded has nothing to tell.
    if (view->IsOpen())
        tellLoadChanges(*view);
}

editor::TMDIChild *TMainForm::findChild(const std::string &fullName) const
{
    // The window's name is expanded before the comparison, so an untitled text is found too. The
    // name passed in must already be a full one.
    for (editor::TMDIChild *child : Children())
        if (diskName(child->Editor1()->FileName(), workDir()) == fullName)
            return child;
    return nullptr;
}

bool TMainForm::OpenEditorFile(const std::string &name, bool evenIfMissing)
{
    // Names differ in case only when they name different files, unless the name as given
    // does not exist and the one found without regard to case does.
    const std::string full = kit::expandFileName(kit::resolveFileCase(name), workDir());
    // A file that is already open gets no second window and is not loaded again. Its window comes
    // to the front, the focus goes to the pane last used, and the call counts as a success.
    if (editor::TMDIChild *child = findChild(full)) {
        m_mdiArea->setActiveSubWindow(child);
        child->raise();
        child->ActiveEditor()->setFocus();
        UpdateButtons();
        return true;
    }
    // With evenIfMissing the test is skipped, and CreateEditorWindow then starts an empty text
    // under that name.
    if (!evenIfMissing && !kit::fileExists(full)) {
        kit::messageBox("File \"" + ShortenPath(name, 25) + "\" not found", formTitle);
        return false;
    }
    try {
        CreateEditorWindow(full, false, 1, true);
    } catch (const std::exception &error) {
        // A file that cannot be read is told; whoever opens several goes on with the next.
        kit::messageBox(error.what(), formTitle, kit::MsgButtons::Ok, kit::MsgIcon::Error);
        return false;
    }
    editor::TMDIChild *child = ActiveChild();
    if (!child)
        return false;
    // The first date to compare with. For a name not yet on disk it is -1, so the file turning up
    // later counts as a change.
    storeFileDate(*child);

    // A file with listed errors gets its marks back, the caret on the first.
    for (int i = 0; i < listedErrors; ++i) {
        // ErrFiles and ErrPos run in parallel: the same index gives the file and the position of
        // an error. Empty entries are skipped, and names without a directory are expanded before
        // they are compared.
        const std::string &errorFile = m_state.ErrFiles[static_cast<std::size_t>(i)];
        if (errorFile.empty() || kit::expandFileName(errorFile, workDir()) != full)
            continue;
        editor::TTextFileEditorView *view = child->Editor1();
        try {
            // The marks are set by file name, so the first matching entry is enough and the loop
            // ends after it. The name is passed as the list spells it, not in its expanded form.
            m_errors->SetMarksFor(view->Model(), errorFile);
            view->Changed();
            view->MoveCaretTo(m_state.ErrPos[static_cast<std::size_t>(i)].Line, 1);
        } catch (const std::exception &) {
            // a mark outside the text (the file changed since) is left out
        }
        ShowErrorPanel();
        break;
    }
    UpdateButtons();
    return true;
}

void TMainForm::New1Click()
{
    // The numbers in use are kept in m_state.UntitledNumbers. The pool is a short-lived helper
    // over them, which is why saveChildAs and ClearUntitledNumber can make one of their own to
    // give a number back.
    UntitledPool pool(m_state.UntitledNumbers);
    const std::optional<int> number = pool.Take();
    if (!number) {
        kit::messageBox("No more untitled texts!\rClose one of the NONAME windows first.",
                        formTitle, kit::MsgButtons::Ok, kit::MsgIcon::Warning);
        return;
    }
    CreateEditorWindow(UntitledName(*number), true, 1, true);
    // A file of the same name may be left in the working directory. Recording its date now keeps
    // CheckFileDates from offering to load it over the new text.
    if (editor::TMDIChild *child = ActiveChild())
        storeFileDate(*child);
}

std::string TMainForm::openFilter() const
{
    return m_state.FileMasks.empty() ? std::string(defaultOpenFilter) : m_state.FileMasks;
}

void TMainForm::Open1Click()
{
    if (!Prompts.openFiles)
        return;
    const std::vector<std::string> names =
        Prompts.openFiles("Open File", openFilter(), workDir(), true);
    for (const std::string &name : names) {
        // An empty short name means there is none to use, and the name from the dialog is taken
        // instead.
        const std::string shortName = ShortPathName(name);
        OpenEditorFile(shortName.empty() ? name : shortName, false);
    }
}

void TMainForm::OpenDroppedFiles(const std::vector<std::string> &names)
{
    for (const std::string &name : names)
        OpenEditorFile(name, false);
}

bool TMainForm::writeChild(editor::TMDIChild &child, const std::string &name)
{
    editor::TTextFileEditorView *view = child.Editor1();
    // If saving throws, the lines below are not reached, so the text stays modified and the window
    // is not marked as having written its file. The date is left to the callers, because
    // saveChildAs must change the name first.
    view->SaveToFile(diskName(name, workDir()));
    view->SetModified(false);
    child.setProperty(writtenProperty, true);
    return true;
}

bool TMainForm::saveChild(editor::TMDIChild &child)
{
    editor::TTextFileEditorView *view = child.Editor1();
    // An untitled text has no place chosen by the user yet, so saving it means asking for a name.
    if (isUntitledWindow(*view))
        return saveChildAs(child);
    writeChild(child, view->FileName());
    storeFileDate(child);
    UpdateButtons();
    return true;
}

bool TMainForm::saveChildAs(editor::TMDIChild &child)
{
    editor::TTextFileEditorView *view = child.Editor1();
    const std::string oldName = view->FileName();
    const bool untitled = isUntitledWindow(*view);
    const std::string title = "Save " + kit::extractFileName(oldName) + " As";
    // An untitled text starts the dialog with an empty name; another one proposes its present
    // name.
    const std::string initial = untitled ? std::string() : oldName;
    if (!Prompts.saveFile)
        return false;
    const std::string chosen = Prompts.saveFile(title, openFilter(), initial);
    if (chosen.empty())
        return false;
    const std::string full = kit::expandFileName(chosen, workDir());
    // Writing comes before renaming, so a failed write leaves the window with its old name, title
    // and date. The date is stored after SetFileName, because storeFileDate looks up the file by
    // the window's name.
    writeChild(child, full);
    view->SetFileName(full);
    storeFileDate(child);
    child.setWindowTitle(qt(full));
    // The number is given back only when an untitled text gets a name that is not untitled itself.
    // Saved under another untitled name, the text keeps its number taken.
    if (untitled && !IsUntitledName(full)) {
        if (const auto number = UntitledNumberOf(oldName))
            UntitledPool(m_state.UntitledNumbers).Release(*number);
    }
    UpdateButtons();
    return true;
}

void TMainForm::SaveItemClick()
{
    if (editor::TMDIChild *child = ActiveChild())
        saveChild(*child);
}

void TMainForm::SaveAsItemClick()
{
    if (editor::TMDIChild *child = ActiveChild())
        saveChildAs(*child);
}

bool TMainForm::SaveEditorWindow(editor::TMDIChild &window)
{
    bool saved = false;
    // The flag is set only when saveChild returns, so an error that ends in guarded counts as not
    // saved, just like a cancelled dialog.
    guarded([&] { saved = saveChild(window); });
    return saved;
}

bool TMainForm::askToSaveAll(std::vector<editor::TMDIChild *> &discarded)
{
    using Answer = editor::TMDIChild::SaveAnswer;
    // Nothing is written until the last window has been asked, so a Cancel at any question leaves
    // the files as they were. The list of discarded windows may already have entries when the
    // result is false.
    std::vector<editor::TMDIChild *> toSave;
    for (editor::TMDIChild *child : Children()) {
        const Answer answer = child->AskToSave();
        if (answer == Answer::Cancel)
            return false;
        if (answer == Answer::Save)
            toSave.push_back(child);
        else if (answer == Answer::Discard)
            discarded.push_back(child);
    }
    // Untitled texts go first because their Save As dialog can still be cancelled, and then none
    // of the named files has been written. The order is otherwise kept: a.c, an untitled text, b.c
    // becomes the untitled text, a.c, b.c.
    std::stable_partition(toSave.begin(), toSave.end(), [](editor::TMDIChild *child) {
        return isUntitledWindow(*child->Editor1());
    });
    for (editor::TMDIChild *child : toSave)
        if (!SaveEditorWindow(*child))
            return false;
    return true;
}

void TMainForm::CloseFile1Click()
{
    if (editor::TMDIChild *child = ActiveChild())
        child->close();
    // A window may refuse to close, so the background and the buttons are updated from what is
    // there afterwards, whatever the outcome.
    updateBgnd();
    UpdateButtons();
}

void TMainForm::ClearUntitledNumber(int n) { UntitledPool(m_state.UntitledNumbers).Release(n); }

void TMainForm::SaveEditorFiles()
{
    for (editor::TMDIChild *child : Children()) {
        editor::TTextFileEditorView *view = child->Editor1();
        // A window whose changes the user chose to discard is passed over, although its text still
        // counts as modified.
        if (!view->IsModified() || child->Discarded())
            continue;
        const std::string onDisk = diskName(view->FileName(), workDir());
        // An untitled text never overwrites a file it did not write itself (one left by an
        // earlier session, say): it stays modified instead.
        if (isUntitledWindow(*view) && kit::fileExists(onDisk) &&
            !child->property(writtenProperty).toBool())
            continue;
        // writeChild is called directly and not saveChild, so no dialog opens: an untitled text is
        // written under its own name in the working directory.
        writeChild(*child, view->FileName());
        // Lets the program repaint and handle other pending events between two files, while keys
        // and mouse clicks wait.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        storeFileDate(*child);
    }
    UpdateButtons();
}

int TMainForm::CloseAll()
{
    // Both saves have to run while the windows still exist, as the loop below deletes them.
    SaveProjectState();
    SaveEditorFiles();
    setWindowTitle(QString::fromLatin1(formTitle) + QStringLiteral(" []"));
    // Everything modified has just been saved: the windows go without a question.
    for (editor::TMDIChild *child : Children()) {
        if (const auto number = UntitledNumberOf(child->windowTitle().toStdString()))
            ClearUntitledNumber(*number);
        // The windows are deleted directly and not closed, so no close event can ask a question or
        // refuse. The loop walks over a copy of the list, which the deletion does not disturb.
        child->setAttribute(Qt::WA_DeleteOnClose, false);
        delete child;
    }
    updateBgnd();
    UpdateButtons();
    return 0;
}

void TMainForm::CheckFileDates(bool silent)
{
    // The question runs an event loop; an activation meanwhile must not ask again.
    if (m_checkingDates)
        return;
    m_checkingDates = true;
    // The destructor clears the flag on every way out, including an exception from a reload.
    // Otherwise one failed reload would switch off the check until the program ends.
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_checkingDates};

    for (editor::TMDIChild *child : Children()) {
        editor::TTextFileEditorView *view = child->Editor1();
        const std::string onDisk = diskName(view->FileName(), workDir());
        const std::int64_t age = FileAge(onDisk);
        // Any difference counts, not just a later date, so an older copy put back in place is
        // noticed as well.
        if (age == view->FileDate())
            continue;
        view->SetFileDate(age); // asked once per change, whatever the answer
        // The -1 has been stored by now, so the missing file is not looked at again until it
        // reappears; its date then differs and the question is asked.
        if (age < 0)
            continue; // gone from disk: nothing to reload
        // A modified text is never reloaded without asking, and the question says what the
        // reload does to its changes; keeping them is the default.
        const bool modified = view->IsModified();
        // Only a silent check of an unmodified text reloads straight away. A silent check of a
        // modified one still goes through the question.
        bool reload = silent && !modified;
        if (!reload) {
            std::string text = "File Date/Time\r" + kit::extractFileName(view->FileName()) +
                               "\r has changed! Reload File?";
            if (modified)
                text += "\rThe unsaved changes in the editor are then discarded"
                        " (Undo brings them back).";
            reload =
                kit::messageBox(text, "Confirm", kit::MsgButtons::YesNo, kit::MsgIcon::Question,
                                modified ? 1 : 0) == kit::MsgAnswer::Yes;
        }
        if (!reload)
            continue;
        // The view's position is taken before the reload, which replaces the text it refers to.
        const int top = view->FirstVisibleLine();
        const editor::LineColumn caret = view->CaretLineCol();
        const std::string name = view->FileName();
        view->ReloadFromFile(onDisk); // one undo step: the text it replaces can come back
        // The reload was given the path on disk. The window gets back the name it had, which for
        // an untitled text has no directory.
        view->SetFileName(name);
        tellLoadChanges(*view);
        try {
            // Both steps share one try block: if the old top line, say 80, lies beyond a text that
            // now has 50 lines, the caret is not moved either.
            view->ScrollToLine(top);
            view->MoveCaretTo(caret.line, caret.column);
        } catch (const std::exception &) {
            // the text got shorter: the caret stays where loading put it
        }
    }
    UpdateButtons();
}

void TMainForm::InsertIntoEditor(const std::string &text)
{
    if (editor::TTextFileEditorView *pane = ActivePane()) {
        pane->InsertText(text);
        UpdateButtons();
    }
}

void TMainForm::InsertFile1Click()
{
    editor::TTextFileEditorView *pane = ActivePane();
    if (!pane || !Prompts.openFiles)
        return;
    // The last argument is false here and true in Open1Click. Only the first name of the result is
    // used.
    const std::vector<std::string> names =
        Prompts.openFiles("Insert File to Editor", openFilter(), workDir(), false);
    if (names.empty())
        return;
    std::vector<std::string> lines;
    if (!kit::readTextLines(names.front(), lines))
        throw std::runtime_error("Cannot open file " + names.front());
    // The whole file as one insertion: a line the text cannot take refuses all of it, with
    // its error, rather than going missing; one undo takes it back.
    std::string text;
    // The last line gets a line end too, so lines "a" and "b" become "a\r\nb\r\n" and the text
    // that stood after the caret starts on a line of its own. An empty file gives an empty
    // insertion.
    for (const std::string &line : lines)
        text += line + "\r\n";
    const editor::LineColumn caret = pane->CaretLineCol();
    const editor::EditError error = pane->InsertText(text);
    // The caret returns to where the insertion began, so the new text lies after it. The error is
    // raised last, so caret and buttons are in order even when the text was refused.
    pane->MoveCaretTo(caret.line, caret.column);
    UpdateButtons();
    editor::raiseEditorError(error);
}

void TMainForm::SaveBlockItemClick()
{
    editor::TTextFileEditorView *pane = ActivePane();
    int line1, column1, line2, column2;
    // The four numbers have no value until SelectionBounds has filled them in, so they may be read
    // only after it has returned true.
    if (!pane || !pane->SelectionBounds(line1, column1, line2, column2) || !Prompts.saveFile)
        return;
    const std::string chosen = Prompts.saveFile("Save Block As..", openFilter(), "");
    if (chosen.empty())
        return;
    std::vector<std::string> lines;
    for (int line = line1; line <= line2; ++line)
        lines.push_back(pane->LineText(line));
    const std::string full = kit::expandFileName(chosen, workDir());
    if (!kit::writeTextFileAtomic(full, lines))
        throw std::runtime_error("Cannot write file " + full);
}

std::vector<EditorWindowInfo> TMainForm::EditorWindows() const
{
    std::vector<EditorWindowInfo> windows;
    editor::TMDIChild *active = ActiveChild();
    for (editor::TMDIChild *child : Children()) {
        EditorWindowInfo info;
        info.FileName = child->Editor1()->FileName();
        // Name and top line come from the first editor, also when the second half of a split
        // window is in use; SetEditorWindowBounds scrolls the same one.
        info.TopLine = child->Editor1()->FirstVisibleLine();
        // The position is relative to the window area and not to the screen, the form in which
        // SetEditorWindowBounds hands it to setGeometry.
        const QRect r = child->geometry();
        info.Bounds = {r.left(), r.top(), r.width(), r.height()};
        info.Active = child == active;
        windows.push_back(info);
    }
    return windows;
}

void TMainForm::SetEditorWindowBounds(const std::string &fileName, const WindowBounds &bounds,
                                      int topLine)
{
    // The name is expanded as in storeFileDate, so a name from EditorWindows finds its window
    // again, even an untitled one. If that window is gone, nothing happens.
    editor::TMDIChild *child = findChild(diskName(fileName, workDir()));
    if (!child)
        return;
    // A width or height of zero or less means that there are no bounds to restore. The window then
    // keeps its size and state, maximized for instance, and only the top line is set.
    if (bounds.Width > 0 && bounds.Height > 0) {
        child->showNormal();
        child->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    }
    try {
        child->Editor1()->ScrollToLine(topLine);
    } catch (const std::exception &) {
        // a top line beyond the text stays where it is
    }
}

} // namespace kovar
