// The set-up and language administration: names, rows kept over saves, wait flags, keywords.
#include "ide/projects/setup_admin_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

#include "ide/projects/tests/project_test_support.h"
#include "ide/tools/settings_files.h"
#include "tests/support/temp_dir.h"

namespace kovar {
namespace {

class SetupAdminTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kitDir = test::freshKitDir();
        state.MainIniName = kitDir + "Kovar32.ini";
        // A settings file of its own: no shipped set-up or language is listed.
        kit::test::writeFileBytes(state.MainIniName, "[Controls]\r\n[Languages]\r\n");
        model.FillLists();
    }
    // Makes a set-up with all rows filled and loads it.
    void loadFilled(const std::string &name)
    {
        ASSERT_EQ(model.CtrlNameEditExit(name), name);
        reloadFilled(name);
    }
    // Writes the set-up's file with all rows filled and loads it again.
    void reloadFilled(const std::string &name)
    {
        SetupData data;
        for (int i = 0; i < toolSlots; ++i)
            data.Commands[std::size_t(i)] = "tool" + std::to_string(i) + " %Mp%Mb";
        data.Waits.fill(true);
        data.Waits[7] = false; // DisAsmW
        data.ErrorFile = "%Mp%Mb.err";
        data.Template = "skeleton.tmpl";
        data.Language = "Lumex.PAS";
        TSetupFile(name).Write(data);
        model.CtrlSelectText = name;
        model.CtrlLoadBtnClick();
    }

    // Chooses a row and stores a new text into it, as "store" does.
    void storeRow(int row, const std::string &text)
    {
        model.ControlBoxClick(row);
        model.CtrlStoreBtnClick(text);
    }

    std::string kitDir;
    test::States state;
    test::ScriptedMessages messages;
    TSysAdminModel model{state, messages};
};

TEST_F(SetupAdminTest, SetupNamesAreCheckedAndCut)
{
    struct Case {
        const char *typed, *kept, *message;
    };
    // clang-format off
    const Case cases[] = {
        {"AB", "", "Name too short"},
        {"ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOP", nullptr},
        {"abcdefghijklmnop", "", "Control exists"},
        {"Lumex", "Lumex", nullptr},
        {"A|B|C", "", "Name must not hold |"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        test::ScriptedMessages &boxes = messages.Restart();
        EXPECT_EQ(model.CtrlNameEditExit(c.typed), c.kept);
        if (c.message) {
            ASSERT_EQ(boxes.texts.size(), 1u);
            EXPECT_EQ(boxes.texts[0], c.message);
        } else {
            EXPECT_TRUE(boxes.texts.empty());
        }
    }
    EXPECT_EQ(TMainSettings(state.MainIniName).SetupNames(),
              (std::vector<std::string>{"ABCDEFGHIJKLMNOP", "Lumex"}));
}

// One edit saved twice must not empty the other rows of the set-up.
TEST_F(SetupAdminTest, SaveKeepsTheRows)
{
    loadFilled("Lumex");
    ASSERT_TRUE(model.ControlBoxEnabled);
    model.ControlBoxClick(2);
    model.CtrlStoreBtnClick("ld %Mp%Mb");
    model.CtrlSaveBtnClick();
    model.ControlBoxClick(3);
    model.CtrlStoreBtnClick("post");
    model.CtrlSaveBtnClick();
    const SetupData data = TSetupFile("Lumex").Read();
    EXPECT_EQ(data.Commands[1], "tool1 %Mp%Mb");
    EXPECT_EQ(data.Commands[2], "ld %Mp%Mb");
    EXPECT_EQ(data.Commands[3], "post");
    EXPECT_EQ(data.ErrorFile, "%Mp%Mb.err");
    EXPECT_EQ(data.Language, "Lumex.PAS");
    EXPECT_EQ(data.Template, "skeleton.tmpl");
}

// A set-up that cannot be written is not reported as saved: the message names the file, the
// edits stay and still count as changed, and a save once the file can be written stores them.
// The write is blocked by a read-only kit directory (which does not stop root) or by a
// directory in the file's place.
TEST_F(SetupAdminTest, ASetupThatCannotBeWrittenSaysSoAndKeepsTheEdits)
{
    namespace fs = std::filesystem;
    const std::string file = kitDir + "Lumex.Ctrl";
    const fs::perms writable = fs::status(kitDir).permissions();
    struct Case {
        const char *name;
        bool stopsRoot;
        std::function<void()> block, unblock;
    };
    loadFilled("Lumex");
    // clang-format off
    const Case cases[] = {
        {"read-only kit directory", false,
         [&] { fs::permissions(kitDir, fs::perms::owner_read | fs::perms::owner_exec); },
         [&] { fs::permissions(kitDir, writable); }},
        {"a directory in the file's place", true,
         [&] {
             fs::rename(file, file + ".aside");
             fs::create_directory(file);
         },
         [&] {
             fs::remove(file);
             fs::rename(file + ".aside", file);
         }},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.stopsRoot && ::geteuid() == 0)
            continue;
        reloadFilled("Lumex");
        model.ControlBoxClick(2);
        model.CtrlStoreBtnClick("ld %Mp%Mb");
        c.block();
        test::ScriptedMessages &boxes = messages.Restart();
        const bool saved = model.CtrlSaveBtnClick();
        c.unblock();
        EXPECT_FALSE(saved);
        EXPECT_EQ(boxes.texts, std::vector<std::string>{"Cannot write " + file});
        EXPECT_TRUE(model.ControlChanged);
        EXPECT_EQ(model.Rows[2], "ld %Mp%Mb");
        EXPECT_EQ(TSetupFile("Lumex").Read().Commands[2], "tool2 %Mp%Mb");

        boxes.texts.clear();
        EXPECT_TRUE(model.CtrlSaveBtnClick());
        EXPECT_TRUE(boxes.texts.empty());
        EXPECT_FALSE(model.ControlChanged);
        EXPECT_EQ(TSetupFile("Lumex").Read().Commands[2], "ld %Mp%Mb");
    }
}

TEST_F(SetupAdminTest, EachWaitBoxKeepsItsOwnTool)
{
    loadFilled("Lumex");
    // PostPwait, SimWait, DebugWait, DisAsmWait, RomSimWait
    EXPECT_EQ(model.Waits, (std::array<bool, waitBoxes>{true, true, true, false, true}));
    model.PostPwaitClick(1, false); // the simulator
    model.CtrlSaveBtnClick();
    const SetupData data = TSetupFile("Lumex").Read();
    EXPECT_FALSE(data.Waits[4]);
    EXPECT_FALSE(data.Waits[7]);
    EXPECT_TRUE(data.Waits[3]);
    EXPECT_TRUE(data.Waits[5]);
    EXPECT_TRUE(data.Waits[9]);
}

TEST_F(SetupAdminTest, SwitchingSetupsAsksAndSavesTheLoadedOne)
{
    loadFilled("Lumex");
    ASSERT_EQ(model.CtrlNameEditExit("Other"), "Other");
    model.ControlBoxClick(2);
    model.CtrlStoreBtnClick("linker");
    test::ScriptedMessages &boxes = messages.Restart();
    boxes.answers = {kit::MsgAnswer::Yes};
    model.CtrlSelectChange("Other");
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Control Lumex\rchanged. Save?");
    EXPECT_EQ(TSetupFile("Lumex").Read().Commands[2], "linker");
    EXPECT_EQ(TSetupFile("Other").Read().Commands[2], "");
}

// The rows shown always belong to the set-up whose name is shown, and Save writes that one:
// choosing a new set-up shows its own (empty) rows, and its first save writes its own file.
TEST_F(SetupAdminTest, ChoosingASetupShowsItsRowsAndSaveWritesIt)
{
    loadFilled("Lumex");
    ASSERT_EQ(model.CtrlNameEditExit("LumexCopy"), "LumexCopy");
    model.CtrlSelectChange("LumexCopy");
    EXPECT_EQ(model.LoadedSetup, "LumexCopy");
    EXPECT_EQ(model.CtrlSelectText, "LumexCopy");
    EXPECT_TRUE(model.ControlBoxEnabled);
    for (const std::string &row : model.Rows)
        EXPECT_EQ(row, "");
    storeRow(1, "MyLumex %Mp%Mb.%Me");
    EXPECT_TRUE(model.CtrlSaveBtnClick());
    EXPECT_EQ(TSetupFile("LumexCopy").Read().Commands[1], "MyLumex %Mp%Mb.%Me");
    EXPECT_EQ(TSetupFile("LumexCopy").Read().Commands[0], "");
    EXPECT_EQ(TSetupFile("Lumex").Read().Commands[1], "tool1 %Mp%Mb");

    // Back to Lumex: its own rows again.
    model.CtrlSelectChange("Lumex");
    EXPECT_EQ(model.LoadedSetup, "Lumex");
    EXPECT_EQ(model.Rows[1], "tool1 %Mp%Mb");
    EXPECT_EQ(model.Rows[templateRow], "skeleton.tmpl");
    EXPECT_EQ(model.Waits, (std::array<bool, waitBoxes>{true, true, true, false, true}));
}

// Answering No when leaving a changed set-up drops the change: the rows show the chosen
// set-up, and no later save brings the declined edit back into any file.
TEST_F(SetupAdminTest, ADeclinedChangeIsGone)
{
    loadFilled("Dravik");
    loadFilled("LumexCopy");
    storeRow(2, "mylink");
    test::ScriptedMessages &boxes = messages.Restart();
    boxes.answers = {kit::MsgAnswer::No};
    model.CtrlSelectChange("Dravik");
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Control LumexCopy\rchanged. Save?"});
    EXPECT_EQ(model.LoadedSetup, "Dravik");
    EXPECT_FALSE(model.ControlChanged);
    EXPECT_EQ(model.Rows[2], "tool2 %Mp%Mb");
    storeRow(0, "mk");
    EXPECT_TRUE(model.CtrlSaveBtnClick());
    EXPECT_EQ(TSetupFile("LumexCopy").Read().Commands[2], "tool2 %Mp%Mb");
    EXPECT_EQ(TSetupFile("LumexCopy").Read().Commands[0], "tool0 %Mp%Mb");
    EXPECT_EQ(TSetupFile("Dravik").Read().Commands[0], "mk");
    EXPECT_EQ(TSetupFile("Dravik").Read().Commands[2], "tool2 %Mp%Mb");

    // "Load" over edits asks too; No reads the file again.
    storeRow(2, "other");
    boxes.texts.clear();
    boxes.answers = {kit::MsgAnswer::No};
    model.CtrlLoadBtnClick();
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Control Dravik\rchanged. Save?"});
    EXPECT_EQ(model.Rows[2], "tool2 %Mp%Mb");
    EXPECT_FALSE(model.ControlChanged);
}

// Choosing the set-up that is already shown keeps its edits and asks nothing; a set-up whose
// file cannot be written stays shown with its edits when another one is chosen.
TEST_F(SetupAdminTest, ChoosingKeepsEditsThatAreNotDeclined)
{
    loadFilled("Other");
    loadFilled("Lumex");
    storeRow(2, "linker");
    test::ScriptedMessages &boxes = messages.Restart();
    model.CtrlSelectChange("Lumex");
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_TRUE(model.ControlChanged);
    EXPECT_EQ(model.Rows[2], "linker");

    // A directory in the file's place: no one can write it, root neither.
    const std::string file = kitDir + "Lumex.Ctrl";
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    boxes.answers = {kit::MsgAnswer::Yes};
    model.CtrlSelectChange("Other");
    EXPECT_EQ(boxes.texts,
              (std::vector<std::string>{"Control Lumex\rchanged. Save?", "Cannot write " + file}));
    EXPECT_EQ(model.LoadedSetup, "Lumex");
    EXPECT_EQ(model.CtrlSelectText, "Lumex");
    EXPECT_TRUE(model.ControlChanged);
    EXPECT_EQ(model.Rows[2], "linker");
}

// Each showing starts without a set-up: no rows of the one shown before, nothing to save.
TEST_F(SetupAdminTest, ShowingAgainStartsWithoutASetup)
{
    loadFilled("Lumex");
    storeRow(2, "linker");
    test::ScriptedMessages &boxes = messages.Restart();
    boxes.answers = {kit::MsgAnswer::No};
    EXPECT_TRUE(model.FormClose());
    model.FormShow();
    EXPECT_EQ(model.LoadedSetup, "");
    EXPECT_EQ(model.CtrlSelectText, "");
    EXPECT_FALSE(model.ControlBoxEnabled);
    for (const std::string &row : model.Rows)
        EXPECT_EQ(row, "");
    model.PostPwaitClick(0, false); // no set-up: nothing to change
    EXPECT_FALSE(model.ControlChanged);
    boxes.texts.clear();
    EXPECT_TRUE(model.FormClose());
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(TSetupFile("Lumex").Read().Commands[2], "tool2 %Mp%Mb");
}

TEST_F(SetupAdminTest, LanguagesTakeTheFirstFreeOfNineSlots)
{
    test::ScriptedMessages &boxes = messages.Restart();
    EXPECT_EQ(model.LngNameEditExit("ab", ".pas"), "");
    EXPECT_EQ(model.LngNameEditExit("Lumex", "."), "");
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(model.LngNameEditExit("Lang" + std::to_string(i), ".PAS"),
                  "Lang" + std::to_string(i) + ".PAS");
    EXPECT_EQ(model.LngNameEditExit("lang3", ".pas"), ""); // exists, without regard to case
    EXPECT_EQ(model.LngNameEditExit("Tenth", ".PAS"), "");
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Name too short", "File-Extension too short",
                                                     "Language exists", "Language list full"}));
    boxes.answers = {kit::MsgAnswer::Yes};
    model.LangSelectText = "LANG4.PAS";
    model.LngDelBtnClick();
    EXPECT_EQ(model.LngNameEditExit("Fresh", ".ASM"), "Fresh.ASM");
    EXPECT_EQ(TMainSettings(state.MainIniName).Ini().ReadStr("Languages", "Lang4", ""),
              "Fresh.ASM");
}

TEST_F(SetupAdminTest, KeywordsAreStoredReplacedAndSaved)
{
    ASSERT_EQ(model.LngNameEditExit("Demo", ".PAS"), "Demo.PAS");
    kit::test::writeFileBytes(kitDir + "Demo.PAS.lng", "BEGIN | 128\r\nend | 255\r\n");
    model.LangSelectText = "Demo.PAS";
    model.LngLoadBtnClick();
    ASSERT_EQ(model.Syntax.size(), 2u);
    const int i = model.SyntStoreBtnClick("  while ", 255, false, true, true);
    EXPECT_EQ(model.Syntax[std::size_t(i)].Value, 18 * 16777216 + 255);
    model.SyntStoreBtnClick("END", 0x800000, true, false, false); // replaces "end"
    ASSERT_EQ(model.Syntax.size(), 3u);
    EXPECT_EQ(model.Syntax[1].Keyword, "END");
    EXPECT_EQ(model.Syntax[1].Value, 16777216 + 0x800000);
    model.SyntDelBtnClick(model.FindKeyword("begin"));
    model.SyntSaveBtnClick();
    EXPECT_EQ(kit::test::readFileBytes(kitDir + "Demo.PAS.lng"),
              "END | 25165824\r\nwhile | 301990143\r\n");
}

// Keywords that could not be written stay as edited: the question to save is not the end of
// them, and loading a language over them does not happen.
TEST_F(SetupAdminTest, ALanguageThatCannotBeWrittenKeepsItsKeywords)
{
    ASSERT_EQ(model.LngNameEditExit("Demo", ".PAS"), "Demo.PAS");
    const std::string file = kitDir + "Demo.PAS.lng";
    kit::test::writeFileBytes(file, "BEGIN | 128\r\n");
    model.LangSelectText = "Demo.PAS";
    model.LngLoadBtnClick();
    model.SyntStoreBtnClick("while", 255, false, true, false);
    std::filesystem::remove(file);
    std::filesystem::create_directory(file); // no one can write the file, root neither

    test::ScriptedMessages &boxes = messages.Restart();
    boxes.answers = {kit::MsgAnswer::Yes};
    EXPECT_FALSE(model.FormClose());
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Language Demo.PAS\rchanged. Save?",
                                                     "Cannot write Demo.PAS.lng"}));
    EXPECT_TRUE(model.LanguageChanged);
    boxes.answers = {kit::MsgAnswer::Yes};
    model.LngLoadBtnClick();
    EXPECT_EQ(model.Syntax.size(), 2u);

    std::filesystem::remove(file);
    boxes.answers = {kit::MsgAnswer::Yes};
    EXPECT_TRUE(model.FormClose());
    EXPECT_FALSE(model.LanguageChanged);
    EXPECT_EQ(kit::test::readFileBytes(file), "BEGIN | 128\r\nwhile | 33554687\r\n");
}

} // namespace
} // namespace kovar
