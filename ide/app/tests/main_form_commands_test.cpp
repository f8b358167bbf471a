// Every menu entry and button that hands its command to the project area or to a utility
// window reaches it: a command whose wiring got lost would do nothing at all.
#include <QAction>

#include "ide/app/tests/main_form_fixture.h"
#include "ide/app/utility_port.h"

namespace kovar {
namespace {

using Strings = std::vector<std::string>;

class MainFormCommandsTest : public MainFormFixture {
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        auto utility = std::make_unique<RecordingUtilityPort>();
        Utility = utility.get();
        Form->SetUtility(std::move(utility));
    }
    void trigger(const std::string &name)
    {
        QAction *action = Form->Action(name);
        ASSERT_NE(action, nullptr) << name;
        action->setEnabled(true);  // the command itself, whatever the editor's state
        action->trigger();
    }
    RecordingUtilityPort *Utility = nullptr;
};

TEST_F(MainFormCommandsTest, UtilityCommandsOpenTheirWindows)
{
    const struct {
        const char *action;
        const char *opened;
    } cases[] = {
        {"MacroItem", "MacroItem"},   {"CalcBtn", "Calc"},         {"CharTabBtn", "CharTab"},
        {"About1", "About"},          {"PrintItem", "Print"},      {"PrintBtn", "Print"},
        {"InfoBtn", "Info"},          {"ProjectInfo1", "Info"},    {"ProjOpts", "ProjOpts"},
        {"Systemoptions1", "SystemOptions"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        Utility->Opened.clear();
        trigger(c.action);
        EXPECT_EQ(Utility->Opened, Strings{c.opened});
    }
}

TEST_F(MainFormCommandsTest, ProjectCommandsReachTheProjectArea)
{
    const struct {
        const char *action;
        std::vector<int> buttons;  // ProjBtnClick's tags
        Strings commands;
    } cases[] = {
        {"ProjBtn", {0}, {}},          {"LoadProject1", {1}, {}},
        {"EditProject1", {2}, {}},     {"PopupLoadProject", {1}, {}},
        {"SystemAdmin", {}, {"SystemAdmin"}}, {"OpenMain", {}, {"OpenMain"}},
        {"PopupOpenMain", {}, {"OpenMain"}},  {"OpenMap", {}, {"OpenMap"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        Projects->ProjectButtons.clear();
        Projects->Commands.clear();
        trigger(c.action);
        EXPECT_EQ(Projects->ProjectButtons, c.buttons);
        EXPECT_EQ(Projects->Commands, c.commands);
    }
}

} // namespace
} // namespace kovar
