// The three settings files: defaults of a missing file, round trips, list sections.
#include "ide/tools/settings_files.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace kovar {
namespace {

using kit::test::TempDir;
using Strings = std::vector<std::string>;

// The values of [Diverse].
struct Diverse {
    // ReadDiverse and WriteDiverse take the options and the editor look as two separate arguments,
    // so the tests keep one of each together here.
    DiverseOptions Options;
    EditorLook Look;
};

TEST(MainSettings, MissingFileGivesEveryDefault)
{
    TempDir dir("kovar-settings");
    TMainSettings settings(dir.file("Kovar32.ini"));
    EXPECT_FALSE(settings.Exists());
    Diverse state;
    // These three fields start out unlike their defaults. If a read left a field alone when its
    // key is missing, the 99 would survive and the check for 10 below would fail.
    state.Look.FontSize = 99;
    state.Options.ShowHints = false;
    state.Options.AutoSave = false;
    settings.ReadDiverse(state.Options, state.Look);
    EXPECT_TRUE(state.Options.ShowHints);
    EXPECT_FALSE(state.Options.ScrollCaret);
    // Both FuncHints flags come from the one key ShowFuncs. With the key missing they read as if
    // it held "C": caret on, mouse off.
    EXPECT_TRUE(state.Options.FuncHintsAtCaret);
    EXPECT_FALSE(state.Options.FuncHintsAtMouse);
    EXPECT_EQ(state.Options.PopupDelay, 2000);
    EXPECT_TRUE(state.Options.ShowCompile);
    EXPECT_TRUE(state.Options.ShowAssemble);
    EXPECT_TRUE(state.Options.AutoSave);
    EXPECT_FALSE(state.Options.SaveWindow);
    EXPECT_TRUE(state.Options.AutoIndent);
    EXPECT_TRUE(state.Options.CreateBackup);
    EXPECT_EQ(state.Look.FontSize, 10);
    EXPECT_EQ(state.Look.ErrLineColor, 65535);
    EXPECT_EQ(state.Look.TextColor, 0);
    EXPECT_EQ(state.Look.TextBack, 16777215);
    EXPECT_EQ(state.Look.HighLightCol, 16777215);
    EXPECT_EQ(state.Look.HighLightBack, 8388608);
    EXPECT_EQ(state.Look.ErrorColor, 255);
    EXPECT_EQ(state.Look.CmtColor, 8388608);
    EXPECT_EQ(state.Look.StringColor, 16711680);
    EXPECT_FALSE(settings.Exists()); // reading wrote nothing
}

// The two FuncHints flags share one letter in the file, so not every pair of flags comes back as
// it went in. The loop writes all four pairs over each other in the same file, while the other
// options must come back unchanged on each pass.
TEST(MainSettings, DiverseRoundTripAndShowFuncsForms)
{
    TempDir dir("kovar-settings");
    TMainSettings settings(dir.file("Kovar32.ini"));
    settings.InitSections();
    Diverse out;
    out.Options.ShowHints = false;
    out.Options.ScrollCaret = true;
    out.Options.PopupDelay = 750;
    out.Options.ShowCompile = false;
    out.Options.SaveWindow = true;
    out.Options.CreateBackup = false;
    out.Look.FontSize = 12;
    out.Look.CmtColor = 32768;
    struct Case {
        bool caret, mouse;
        const char *text;
    };
    // The caret wins when both flags are set: true/true is stored as "C" and comes back as caret
    // true, mouse false. Hence the mouse flag is expected to be c.mouse && !c.caret below. Neither
    // flag is stored as "x", not as an empty value, since a missing key would switch the caret
    // hints on again.
    for (const Case c : {Case{true, false, "C"}, Case{false, true, "M"}, Case{false, false, "x"},
                         Case{true, true, "C"}}) {
        SCOPED_TRACE(c.text);
        out.Options.FuncHintsAtCaret = c.caret;
        out.Options.FuncHintsAtMouse = c.mouse;
        settings.WriteDiverse(out.Options, out.Look);
        EXPECT_EQ(settings.Ini().ReadStr("Diverse", "ShowFuncs", ""), c.text);
        // A fresh object for each pass, so nothing read on an earlier pass can make a check
        // succeed.
        Diverse in;
        settings.ReadDiverse(in.Options, in.Look);
        EXPECT_EQ(in.Options.FuncHintsAtCaret, c.caret);
        EXPECT_EQ(in.Options.FuncHintsAtMouse, c.mouse && !c.caret);
        EXPECT_FALSE(in.Options.ShowHints);
        EXPECT_TRUE(in.Options.ScrollCaret);
        EXPECT_EQ(in.Options.PopupDelay, 750);
        EXPECT_FALSE(in.Options.ShowCompile);
        EXPECT_TRUE(in.Options.SaveWindow);
        EXPECT_FALSE(in.Options.CreateBackup);
        EXPECT_EQ(in.Look.FontSize, 12);
        EXPECT_EQ(in.Look.CmtColor, 32768);
        EXPECT_EQ(in.Look.StringColor, 16711680);
    }
}

TEST(MainSettings, ListSections)
{
    TempDir dir("kovar-settings");
    TMainSettings settings(dir.file("Kovar32.ini"));
    settings.InitSections();
    // InitSections alone is enough to create the file; nothing else has been written yet.
    EXPECT_TRUE(settings.Exists());

    settings.WriteProject("Std", "Demo One", "/p/Demo One.kpro");
    settings.WriteProject("Std", "B", "/q/B.kpro");
    // A key is the set-up and the project joined by a bar, and the list keeps the order of
    // writing. Blanks inside a project name are part of it.
    EXPECT_EQ(settings.ProjectKeys(), (Strings{"Std|Demo One", "Std|B"}));
    EXPECT_EQ(settings.ProjectFileName("Std", "Demo One"), "/p/Demo One.kpro");
    settings.DeleteProject("Std", "B");
    EXPECT_EQ(settings.ProjectKeys(), (Strings{"Std|Demo One"}));
    // Blanks around the bar are dropped, the one inside the name stays: "Std | Demo One" gives
    // "Std" and "Demo One".
    EXPECT_EQ(SetupOfKey("Std | Demo One"), "Std");
    EXPECT_EQ(ProjectOfKey("Std | Demo One"), "Demo One");

    // The shipped set-ups are listed in a new file.
    EXPECT_EQ(settings.SetupNames(), (Strings{"Lumex", "Dravik"}));
    EXPECT_EQ(settings.Languages(), (Strings{"Lumex.PAS", "Dravik.ASM"}));
    // The new file already lists two languages, which would take two of the nine places counted
    // below. Erasing them leaves the set-up names alone, as the next checks show.
    settings.Ini().EraseSection("Languages");
    settings.AddSetup("Other");
    settings.DeleteSetup("Dravik");
    EXPECT_EQ(settings.SetupNames(), (Strings{"Lumex", "Other"}));

    // AddLanguage returns the key it stored the file under, numbered from 1, so the first call
    // gives "Lang1" and the ninth "Lang9".
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(settings.AddLanguage("Lang" + std::to_string(i) + ".PAS"),
                  "Lang" + std::to_string(i));
    // A full list is reported by an empty key, not by replacing an entry.
    EXPECT_EQ(settings.AddLanguage("Tenth.ASM"), ""); // nine at most
    // An entry is deleted by its value, and the others keep their keys. That leaves a hole at
    // Lang3, which the next addition fills, so the count is nine again.
    settings.DeleteLanguage("Lang3.PAS");
    EXPECT_EQ(settings.AddLanguage("New.ASM"), "Lang3"); // the first free key
    EXPECT_EQ(settings.Languages().size(), 9u);

    // Eleven entries written by hand: the next save keeps ten.
    Strings history;
    // The front of the list is what survives: P0 to P9 are kept and P10, the last one given, is
    // dropped.
    for (int i = 0; i < 11; ++i)
        history.push_back("Std|P" + std::to_string(i));
    settings.WriteHistory(history);
    const Strings back = settings.History();
    ASSERT_EQ(back.size(), 10u);
    EXPECT_EQ(back.front(), "Std|P0");
    EXPECT_EQ(back.back(), "Std|P9");
}

TEST(SetupFile, MissingSectionsGiveDefaults)
{
    TempDir dir("kovar-setup");
    TSetupFile setup;
    // The file holds a single key, so everything else read below must come from defaults. The
    // placeholders in the command have to pass through Read and ApplySetup unexpanded.
    setup.SetFileName(dir.write("Std.Ctrl", "[Controls]\r\nCompiler=lumex32 %Mp%Mb.pas\r\n"));
    const SetupData data = setup.Read();
    // The key Compiler belongs to index 1 of Commands, the same index as its slot in ToolsState.
    EXPECT_EQ(data.Commands[1], "lumex32 %Mp%Mb.pas");
    EXPECT_EQ(data.Commands[0], "");
    for (bool wait : data.Waits)
        EXPECT_TRUE(wait); // no [Waits]: every tool is waited for
    EXPECT_EQ(data.TComDel1L, noCommentDelim);
    EXPECT_EQ(data.TComDel2R, noCommentDelim);

    ToolsState state;
    ApplySetup(data, state);
    EXPECT_EQ(state.Tools[1].Command, "lumex32 %Mp%Mb.pas");
    // The file holds no titles: ApplySetup fills them in for every slot checked here, even for
    // slot 9, which has no command.
    EXPECT_EQ(state.Tools[1].Title, "Compiler");
    EXPECT_EQ(state.Tools[9].Title, "RomSim");
    // In the state an unset comment delimiter is a string of one character, code 0x14, and not an
    // empty string. Code that tests it with empty() would take it for a real delimiter.
    EXPECT_EQ(state.TComDel1L, std::string(1, '\x14'));
}

TEST(SetupFile, RoundTripKeepsSystemPaths)
{
    TempDir dir("kovar-setup");
    TSetupFile setup;
    setup.SetFileName(dir.file("Std.Ctrl"));
    // The paths are written first because SetupData is given none here: reading them back at the
    // end shows that Write leaves their section as it was.
    setup.WriteSystemPaths({"/lib/a/", "/lib/b/"});

    SetupData out;
    // The place in this array is the slot number. Slot 0 holds a chain, so the bars in "|2|7" must
    // come through the file unchanged.
    const char *commands[] = {"|2|7", "c", "l", "pp", "sim", "dbg", "asm", "dis", "lib", "rom"};
    for (int i = 0; i < toolSlots; ++i)
        out.Commands[i] = commands[i];
    // Two flags differ from the rest, so a read that just returned the default true for every tool
    // would fail.
    out.Waits.fill(true);
    out.Waits[4] = false; // Simulator
    out.Waits[9] = false; // RomSim
    out.ErrorFile = "%Mp%Mb.err";
    out.HelpFile = "lumex.html";
    out.Template = "lumex.tmpl";
    out.AppWiz = "wizard -x";
    out.Language = "Lumex.PAS";
    out.FileMasks = "Pascal|*.pas|All|*.*";
    out.TLeftDelim = ":"; // outer blanks of INI values are not kept
    out.NLeftDelim = "(";
    out.NRightDelim = ")";
    // Only the first pair of comment delimiters is set. The second stays at its default, to show
    // that an unset delimiter also survives being written and read.
    out.TComDel1L = '{';
    out.TComDel1R = '}';
    setup.Write(out);

    const SetupData in = setup.Read();
    EXPECT_EQ(in.Commands, out.Commands);
    EXPECT_EQ(in.Waits, out.Waits);
    EXPECT_EQ(in.ErrorFile, out.ErrorFile);
    EXPECT_EQ(in.HelpFile, out.HelpFile);
    EXPECT_EQ(in.Template, out.Template);
    EXPECT_EQ(in.AppWiz, out.AppWiz);
    EXPECT_EQ(in.Language, out.Language);
    EXPECT_EQ(in.FileMasks, out.FileMasks);
    EXPECT_EQ(in.TLeftDelim, ":");
    EXPECT_EQ(in.TRightDelim, "");
    EXPECT_EQ(in.NLeftDelim, "(");
    EXPECT_EQ(in.NRightDelim, ")");
    EXPECT_EQ(in.TComDel1L, '{');
    EXPECT_EQ(in.TComDel1R, '}');
    EXPECT_EQ(in.TComDel2L, noCommentDelim);
    EXPECT_EQ(setup.ReadSystemPaths(), (Strings{"/lib/a/", "/lib/b/"}));

    ToolsState state;
    ApplySetup(in, state);
    EXPECT_TRUE(state.Tools[0].Wait);
    EXPECT_FALSE(state.Tools[4].Wait);
    EXPECT_TRUE(state.Tools[6].Wait); // the assembler is always waited for
}

TEST(SetupFile, SystemPathsCloseGapsWhenWritten)
{
    TempDir dir("kovar-setup");
    TSetupFile setup;
    setup.SetFileName(dir.write("S.Ctrl", "[System Paths]\r\nPath0=/a/\r\nPath2=/c/\r\n"));
    // A missing number does not end the list: Path2 is found although there is no Path1.
    EXPECT_EQ(setup.ReadSystemPaths(), (Strings{"/a/", "/c/"}));
    setup.WriteSystemPaths(setup.ReadSystemPaths());
    EXPECT_EQ(setup.Ini().ReadStr("System Paths", "Path1", ""), "/c/");
    // The default "gone" tells a removed key from an empty one. Had the old Path2 stayed behind,
    // the next read would list /c/ twice.
    EXPECT_EQ(setup.Ini().ReadStr("System Paths", "Path2", "gone"), "gone");
}

TEST(ProjectFile, AFileKeyWrittenTwiceByHandGoesWhole)
{
    // Only the first copy was erased, so the second reopened a window that was not open.
    TempDir dir("kovar-project");
    const std::string name = dir.file("Demo.kpro");
    // The two lines share a key but not a value, and the one window written below takes File1. Any
    // File2 left over would therefore show up as a second window.
    ASSERT_TRUE(kit::test::writeFileBytes(name, "[Files]\r\nFile2=d\r\nFile2=unit2.pas\r\n"));
    TProjectFile project(name);
    project.WriteWindows({{1, "/p/a.pas", 1, {}}});
    const std::vector<ProjectWindow> windows = project.ReadWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].File, "/p/a.pas");
}

TEST(ProjectFile, DefaultsAndRoundTrip)
{
    TempDir dir("kovar-project");
    TProjectFile project(dir.file("Demo.kpro"));
    // The project has a name but no file yet, so these first reads show the defaults.
    const ProjectMainParams none = project.ReadMainParams();
    EXPECT_EQ(none.MainFile, "");
    EXPECT_EQ(none.FirstAccess, 0);
    const WindowBounds app = project.ReadAppBounds();
    EXPECT_EQ(app.Width, 800);
    EXPECT_EQ(app.Height, 600);
    EXPECT_TRUE(project.ReadWindows().empty());

    // The fractions are sums of powers of two and have exact binary values, so a difference after
    // the round trip comes from the text form and not from these numbers.
    ProjectMainParams params{"/p/main.pas", "Lumex", 45000.5, 45001.25, 0.125, 2.5};
    project.WriteMainParams(params);
    const ProjectMainParams back = project.ReadMainParams();
    EXPECT_EQ(back.MainFile, params.MainFile);
    EXPECT_EQ(back.Control, params.Control);
    EXPECT_DOUBLE_EQ(back.FirstAccess, 45000.5);
    EXPECT_DOUBLE_EQ(back.LastAccess, 45001.25);
    EXPECT_DOUBLE_EQ(back.CurAccount, 0.125);
    EXPECT_DOUBLE_EQ(back.TotAccount, 2.5);

    project.WriteAppBounds({10, 20, 1024, 700});
    EXPECT_EQ(project.ReadAppBounds().Width, 1024);

    // Three windows, then two: the third File key goes, its bounds stay.
    project.WriteWindows({{1, "/p/a.pas", 5, {1, 2, 3, 4}},
                          {2, "/p/b.pas", 1, {0, 0, 400, 300}},
                          {3, "/p/c.pas", 7, {9, 9, 9, 9}}});
    project.WriteWindows({{1, "/p/a.pas", 6, {1, 2, 3, 4}}, {2, "/p/b.pas", 1, {}}});
    const std::vector<ProjectWindow> windows = project.ReadWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].TopLine, 6);
    EXPECT_EQ(windows[0].Bounds.Height, 4);
    EXPECT_EQ(project.Ini().ReadStr("Files", "height1", ""), "4"); // the key's own case
    // The 9 is from the first save. The number of windows follows the File keys, so bounds left
    // without one do not bring a window back.
    EXPECT_EQ(project.Ini().ReadInt("Files", "Left3", 0), 9);
    project.WriteActiveFile("/p/b.pas");
    EXPECT_EQ(project.ReadActiveFile(), "/p/b.pas");

    project.WriteSearchTexts({"begin", "end"});
    EXPECT_EQ(project.ReadSearchTexts(), (Strings{"begin", "end"}));

    // An empty entry counts: it keeps its number, so "DEBUG" stays second. The default "missing"
    // below shows that the key is there with an empty value.
    project.WriteConditionals({"", "DEBUG"});
    EXPECT_EQ(project.Ini().ReadStr("Conditionals", "0", "missing"), "");
    EXPECT_EQ(project.ReadConditionals(), (Strings{"", "DEBUG"}));
    project.WriteUnitPaths({"/u/1/", "/u/2/"});
    // Paths are numbered from 0, so Path1 is the second one.
    EXPECT_EQ(project.Ini().ReadStr("Unit Paths", "Path1", ""), "/u/2/");
    EXPECT_EQ(project.ReadUnitPaths(), (Strings{"/u/1/", "/u/2/"}));
    project.WriteSystemPaths({"/s/"});
    EXPECT_EQ(project.ReadSystemPaths(), (Strings{"/s/"}));
}

TEST(ProjectFile, NoNameWritesNothing)
{
    TempDir dir("kovar-project");
    TProjectFile project;
    project.WriteSystemPaths({"/s/"});
    project.WriteConditionals({"X"});
    // Without a name the write is dropped silently and is not held in memory either, so the read
    // finds nothing.
    EXPECT_TRUE(project.ReadSystemPaths().empty());
    EXPECT_FALSE(project.Exists());
}

} // namespace
} // namespace kovar
