// The main window headless, for tests: a private kit directory and work directory, message
// boxes answered from a queue (and recorded), the file and input prompts answered by fields,
// and a recording stand-in for the project area.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "editor/widgets/mdi_child.h"
#include "ide/app/project_port.h"
#include "ide/app/qt/main_form.h"
#include "platform/kit_dirs.h"
#include "platform/message_box.h"
#include "tests/support/qt/qt_test_app.h"
#include "tests/support/temp_dir.h"

namespace kovar {

// Sets up a real TMainForm for each test and replaces whatever would wait for a user. The message
// box handler and the form's prompts are lambdas that record the request and read the fixture's
// fields when called, so a test can fill Answers, OpenNames, SaveName or Input after SetUp. The
// file helpers work in binary mode, so line ends stay as written; a file that can't be opened
// reads as "".
inline std::string readFile(const std::string &name)
{
    std::ifstream in(name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces any earlier content. The unnamed stream closes at the end of the statement, so the text
// is written out before the function returns.
inline void writeFile(const std::string &name, const std::string &text)
{
    std::ofstream(name, std::ios::binary) << text;
}

// A file written again with a later time stamp.
inline void touchLater(const std::string &name, const std::string &text)
{
    // The pause keeps the new time stamp apart from that of a write just before.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    writeFile(name, text);
}

class MainFormFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is made.
        kit::testing::qtTestApp();
        // Set before the reset and before the form is made, so that both find the private
        // directory; the 1 replaces a value already set.
        setenv("KOVAR32_HOME", m_home.path().c_str(), 1);
        kit::resetKitDirsForTests();
        m_previous = kit::setMessageBoxHandler([this](const kit::MessageBoxRequest &request) {
            Boxes.push_back(request.text);
            // Queued answers are used up in order, one for each box; with the queue empty, a box
            // gets its default answer.
            if (Answers.empty())
                return kit::defaultAnswer(request);
            const kit::MsgAnswer answer = Answers.front();
            Answers.pop_front();
            return answer;
        });
        auto projects = std::make_unique<RecordingProjectPort>();
        // Kept for the tests to read, because the move below leaves the unique_ptr empty.
        Projects = projects.get();
        Form = std::make_unique<TMainForm>(std::move(projects));
        Form->Prompts.openFiles = [this](const std::string &title, const std::string &,
                                         const std::string &, bool) {
            Titles.push_back(title);
            return OpenNames;
        };
        Form->Prompts.saveFile = [this](const std::string &title, const std::string &,
                                        const std::string &) {
            Titles.push_back(title);
            return SaveName;
        };
        Form->Prompts.inputText = [this](const std::string &title, const std::string &prompt,
                                         const std::string &) -> std::optional<std::string> {
            Titles.push_back(title + "/" + prompt);
            return Input;
        };
        // Answers at once as if cancelled, since a modal dialog would wait for a user.
        Form->Prompts.execDialog = [](QDialog &) { return int(QDialog::Rejected); };
    }

    void TearDown() override
    {
        // The form goes first, while boxes are still answered here. The handler uses this fixture,
        // so the previous one must be back before the fixture is gone.
        Form.reset();
        kit::setMessageBoxHandler(m_previous);
    }

    // A running form: the start-up is done and the window shows (offscreen).
    void startRunning()
    {
        Form->State().Starting = false;
        Form->show();
        QApplication::processEvents();
    }

    std::vector<QString> titles() const
    {
        std::vector<QString> result;
        // Creation order stays the same when another window is activated, unlike the stacking
        // order.
        for (QMdiSubWindow *window : Form->MdiArea()->subWindowList(QMdiArea::CreationOrder))
            result.push_back(window->windowTitle());
        return result;
    }

    editor::TTextFileEditorView *activeEditor() const
    {
        return Form->ActiveChild() ? Form->ActiveChild()->Editor1() : nullptr;
    }

    void typeText(const std::string &text)
    {
        // Needs an active editor window, because activeEditor gives null without one.
        activeEditor()->InsertText(text);
        activeEditor()->Changed();
    }

    std::string path(const std::string &name) const { return m_work.path() + "/" + name; }
    std::string iniPath() const { return m_home.path() + "/Kovar32.ini"; }

    kit::test::TempDir m_home;
    kit::test::TempDir m_work;
    kit::MessageBoxHandler m_previous;
    std::unique_ptr<TMainForm> Form;
    // Handed to Form when it is made, so don't use it after Form is reset, as HelpFormsFixture
    // does in its SetUp.
    RecordingProjectPort *Projects = nullptr;
    std::vector<std::string> Boxes;
    std::deque<kit::MsgAnswer> Answers;
    std::vector<std::string> Titles;
    std::vector<std::string> OpenNames;
    std::string SaveName;
    std::optional<std::string> Input;
};

} // namespace kovar
