// The main window's actions: each one made once with its name, keys and hints, and every
// menu entry and button that hands its command to the project area or to a utility window
// reaching it (a command whose wiring got lost would do nothing at all).
#include <QAction>
#include <QKeySequence>
#include <QToolButton>

#include "ide/app/main_actions.h"
#include "ide/app/tests/main_form_fixture.h"
#include "ide/app/utility_port.h"

namespace kovar {
namespace {

using enum MainAction;
using Strings = std::vector<std::string>;

// Triggers the main window's actions directly and looks at what two recording ports received.
// SetUp adds a recording utility port to the form that the base fixture made with a recording
// project port. Each test walks a table of actions, and the command tests clear the records before
// every trigger, so a case sees only its own calls. Names, keys and buttons are compared with the
// form's QAction objects.
class MainFormCommandsTest : public MainFormFixture {
protected:
    void SetUp() override
    {
        // The base makes Form, so it has to run before SetUtility is called on it.
        MainFormFixture::SetUp();
        auto utility = std::make_unique<RecordingUtilityPort>();
        // The plain pointer is taken before the move hands the port to the form; afterwards the
        // unique_ptr is empty.
        Utility = utility.get();
        Form->SetUtility(std::move(utility));
    }
    void trigger(MainAction id)
    {
        QAction *action = Form->Action(id);
        // A failed ASSERT leaves only this helper. The calling test goes on and then also fails on
        // its empty records.
        ASSERT_NE(action, nullptr) << id;
        // QAction::trigger does nothing on a disabled action, which would look like lost wiring.
        action->setEnabled(true); // the command itself, whatever the editor's state
        action->trigger();
    }
    // Not owned here: the port was handed to the form, so use it only while Form lives.
    RecordingUtilityPort *Utility = nullptr;
};

TEST_F(MainFormCommandsTest, EveryActionIsMadeOnceWithItsNameAndKeys)
{
    const QList<QAction *> all = Form->findChildren<QAction *>();
    for (const MainActionInfo &info : MainActions()) {
        SCOPED_TRACE(std::string(info.Name));
        QAction *action = Form->Action(info.Id);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->objectName().toStdString(), info.Name);
        // findChildren searches the whole tree below the form, so the action must be owned by the
        // form or something in it.
        EXPECT_EQ(all.count(action), 1);
        // Checks both directions: a button action must have its button, and any other action must
        // have none.
        EXPECT_EQ(Form->Button(info.Id) != nullptr, IsButton(info.Id));
    }
    // An empty list, as for New1, demands that the action has no key at all.
    const struct {
        MainAction action;
        QList<QKeySequence> keys;
    } keys[] = {
        {SaveItem, {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {Exit1, {QKeySequence(Qt::ALT | Qt::Key_F4)}},
        {Undo1, {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {Undo2, {QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
        {Redo1, {QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z)}},
        {Redo2, {QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace)}},
        {Cut1, {QKeySequence(Qt::CTRL | Qt::Key_X)}},
        {Cut2, {QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
        {Copy1, {QKeySequence(Qt::CTRL | Qt::Key_C)}},
        {Copy2, {QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
        {Paste1, {QKeySequence(Qt::CTRL | Qt::Key_V)}},
        {Paste2, {QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
        {Delete1, {QKeySequence(Qt::Key_Delete)}},
        {FindItem, {QKeySequence(Qt::CTRL | Qt::Key_F)}},
        {Replace, {QKeySequence(Qt::CTRL | Qt::Key_R)}},
        {Findnext1, {QKeySequence(Qt::Key_F3)}},
        {Gotoline1, {QKeySequence(Qt::Key_F4)}},
        {HelpIDE, {QKeySequence(Qt::CTRL | Qt::Key_F1)}},
        {HelpSyntax, {QKeySequence(Qt::Key_F1)}},
        {New1, {}},
        {MakeBtn, {}},
    };
    // Compares the complete list of shortcuts, so an additional key fails as well as a missing
    // one.
    for (const auto &k : keys)
        EXPECT_EQ(Form->Action(k.action)->shortcuts(), k.keys) << k.action;
    // The second keys of the edit commands work without a menu: the window holds them.
    for (MainAction id : {Undo2, Redo2, Cut2, Copy2, Paste2})
        EXPECT_TRUE(Form->actions().contains(Form->Action(id))) << id;
}

TEST_F(MainFormCommandsTest, UtilityCommandsOpenTheirWindows)
{
    const struct {
        MainAction action;
        const char *opened;
    } cases[] = {
        {MacroItem, "MacroItem"}, {CalcBtn, "Calc"},
        {CharTabBtn, "CharTab"},  {About1, "About"},
        {PrintItem, "Print"},     {PrintBtn, "Print"},
        {InfoBtn, "Info"},        {ProjectInfo1, "Info"},
        {ProjOpts, "ProjOpts"},   {Systemoptions1, "SystemOptions"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(InfoOf(c.action).Name);
        Utility->Opened.clear();
        trigger(c.action);
        // The list must hold exactly one entry, so a command that opens its window twice fails
        // too.
        EXPECT_EQ(Utility->Opened, Strings{c.opened});
    }
}

TEST_F(MainFormCommandsTest, ProjectCommandsReachTheProjectArea)
{
    // An action is expected to reach the project area in one of two ways: as a button click with a
    // tag, or as a named command. The other list stays empty.
    const struct {
        MainAction action;
        std::vector<int> buttons; // ProjBtnClick's tags
        Strings commands;
    } cases[] = {
        {ProjBtn, {0}, {}},
        {LoadProject1, {1}, {}},
        {EditProject1, {2}, {}},
        {PopupLoadProject, {1}, {}},
        {SystemAdmin, {}, {"SystemAdmin"}},
        {OpenMain, {}, {"OpenMain"}},
        {PopupOpenMain, {}, {"OpenMain"}},
        {OpenMap, {}, {"OpenMap"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(InfoOf(c.action).Name);
        Projects->ProjectButtons.clear();
        Projects->Commands.clear();
        trigger(c.action);
        // Both records are compared for each case, so a command that arrives by the wrong way, or
        // by both, is noticed.
        EXPECT_EQ(Projects->ProjectButtons, c.buttons);
        EXPECT_EQ(Projects->Commands, c.commands);
    }
}

} // namespace
} // namespace kovar
