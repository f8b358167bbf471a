// Fuzz target: the IDE's three settings files over one arbitrary INI text, read as the main
// settings (Kovar32.ini), a set-up (Fuzz.Ctrl) and a project file (fuzz.kpro). The input is
// the file.
//
// Everything each view reads must read back the same after the view writes it again (the
// options and colours of [Diverse], the history, the set-up's tools, waits, delimiters and
// system paths, the project's main parameters, windows, search texts, paths and conditional
// defines); a language added is listed and gone again when deleted; InitSections empties the
// main sections. A set-up read is also put into a main window's state, and its file masks and
// comment delimiters go through the mask dialog's fields and back.
#include "ide/app/main_state.h"
#include "ide/projects/file_mask_codec.h"
#include "ide/tools/settings_files.h"
#include "platform/ini_document.h"
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kovar::MainState;

// Reals pass through text when written, so a relative error of 1e-13 is allowed: 1000 and
// 1000.00000000001 differ by 1e-11, within the 1e-10 allowed, and count as the same. The exact
// comparison comes first for equal infinities, whose difference is NaN and would fail the
// tolerance. A NaN matches nothing, not even another NaN.
bool sameReal(double a, double b)
{
    return a == b || std::fabs(a - b) <= 1e-13 * std::max(std::fabs(a), std::fabs(b));
}

// Only ASCII letters are folded; other bytes must match exactly. The sizes are compared first
// because this form of std::equal reads as many characters of b as a has.
bool sameKey(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y);
           });
}

// The first count keys as writing them leaves them: a key listed twice (in any case) once, a
// key the INI store cannot write ("[x" reads as a key) not at all.
std::vector<std::string> firstKeys(const std::vector<std::string> &keys, std::size_t count)
{
    std::vector<std::string> out;
    // The limit counts places in the incoming list, not keys kept: with a count of 3, the keys A,
    // a, B, C give A, B. The first spelling of a repeated key is the one that stays.
    for (std::size_t i = 0; i < keys.size() && i < count; ++i)
        if (kit::IniDocument::validKeyName(keys[i]) &&
            std::none_of(out.begin(), out.end(),
                         [&](const std::string &k) { return sameKey(k, keys[i]); }))
            out.push_back(keys[i]);
    return out;
}

// Each step reads, writes through the same object and reads again, so the first read is the
// reference, whatever the input held. InitSections has to stay last, since it empties the sections
// the earlier steps work on.
void mainSettings(const std::string &path)
{
    kovar::TMainSettings main(path);
    FUZZ_CHECK(main.Exists(), "Kovar32.ini does not exist");
    MainState state;
    main.ReadDiverse(state.Options, state.Look);
    // The names found are dropped; the loop only sends every key of the input through SetupOfKey,
    // ProjectOfKey and the lookup.
    for (const std::string &key : main.ProjectKeys())
        main.ProjectFileName(kovar::SetupOfKey(key), kovar::ProjectOfKey(key));
    main.SetupNames();

    main.WriteDiverse(state.Options, state.Look);
    // A fresh state, so nothing from the first read can hide a value that was not written.
    MainState again;
    main.ReadDiverse(again.Options, again.Look);
    const kovar::DiverseOptions &a = state.Options, &b = again.Options;
    // FuncHintsAtMouse is compared only when FuncHintsAtCaret is off; with it on, the mouse option
    // may read back differently without a finding.
    FUZZ_CHECK(a.ShowHints == b.ShowHints && a.ScrollCaret == b.ScrollCaret &&
                   a.ShowCompile == b.ShowCompile && a.ShowAssemble == b.ShowAssemble &&
                   a.AutoSave == b.AutoSave && a.SaveWindow == b.SaveWindow &&
                   a.AutoIndent == b.AutoIndent && a.CreateBackup == b.CreateBackup &&
                   a.PopupDelay == b.PopupDelay && a.FuncHintsAtCaret == b.FuncHintsAtCaret &&
                   (a.FuncHintsAtCaret || a.FuncHintsAtMouse == b.FuncHintsAtMouse),
               "[Diverse] options read back otherwise");
    FUZZ_CHECK(state.Look == again.Look, "[Diverse] colours read back otherwise");

    // The input may list more entries than maxHistory, or the same one twice, so the list is
    // compared with what firstKeys leaves of it and not with itself.
    const std::vector<std::string> history = main.History();
    main.WriteHistory(history);
    FUZZ_CHECK(main.History() == firstKeys(history, kovar::maxHistory),
               "the history read back otherwise");

    const std::vector<std::string> languages = main.Languages();
    // An empty key means there is no new entry to look for, so only the listing check is skipped.
    // The deletion goes by file name and is checked either way, which also covers an input that
    // already lists Fuzz.PAS.
    const std::string key = main.AddLanguage("Fuzz.PAS");
    const std::vector<std::string> added = main.Languages();
    if (!key.empty())
        FUZZ_CHECK(std::find(added.begin(), added.end(), "Fuzz.PAS") != added.end(),
                   "the language added under " + key + " is not listed");
    main.DeleteLanguage("Fuzz.PAS");
    const std::vector<std::string> deleted = main.Languages();
    FUZZ_CHECK(std::find(deleted.begin(), deleted.end(), "Fuzz.PAS") == deleted.end(),
               "a deleted language is still listed");

    // The input may already hold this project: the write must then win over the old entry, and the
    // lookup after the deletion must still come back empty.
    main.WriteProject("Lumex", "Fuzz", "/tmp/fuzz.kpro");
    FUZZ_CHECK(main.ProjectFileName("Lumex", "Fuzz") == "/tmp/fuzz.kpro", "WriteProject");
    main.DeleteProject("Lumex", "Fuzz");
    FUZZ_CHECK(main.ProjectFileName("Lumex", "Fuzz").empty(), "DeleteProject");

    main.InitSections();
    FUZZ_CHECK(main.ProjectKeys().empty() && main.SetupNames().empty() &&
                   main.Languages().empty() && main.History().empty(),
               "InitSections left entries");
}

// A field added to SetupData has to be added here too, or its loss in a write goes unnoticed.
bool sameSetup(const kovar::SetupData &a, const kovar::SetupData &b)
{
    return a.Commands == b.Commands && a.Waits == b.Waits && a.ErrorFile == b.ErrorFile &&
           a.HelpFile == b.HelpFile && a.Template == b.Template && a.AppWiz == b.AppWiz &&
           a.Language == b.Language && a.FileMasks == b.FileMasks && a.TLeftDelim == b.TLeftDelim &&
           a.TRightDelim == b.TRightDelim && a.NLeftDelim == b.NLeftDelim &&
           a.NRightDelim == b.NRightDelim && a.TComDel1L == b.TComDel1L &&
           a.TComDel1R == b.TComDel1R && a.TComDel2L == b.TComDel2L && a.TComDel2R == b.TComDel2R;
}

void setupFile(const std::string &path)
{
    kovar::TSetupFile setup;
    setup.SetFileName(path);
    FUZZ_CHECK(setup.Exists(), "the set-up does not exist");
    // This first reading is the reference for the rest of the function: it is applied to the
    // state, written back, and supplies the masks and delimiters.
    const kovar::SetupData data = setup.Read();
    MainState state;
    kovar::ApplySetup(data, state);
    // The set-up holds each comment delimiter as a single character and the state holds a string,
    // so the string must have exactly one character whatever the character is.
    FUZZ_CHECK(state.ErrorFileTemplate == data.ErrorFile && state.NLeftDelim == data.NLeftDelim &&
                   state.TComDel1L.size() == 1,
               "ApplySetup");
    setup.Write(data);
    FUZZ_CHECK(sameSetup(setup.Read(), data), "the set-up read back otherwise");

    // The mask dialog's fields: joined up to the first empty one and split again, the same.
    kovar::FileMaskFields fields = kovar::SplitFileMasks(data.FileMasks);
    const std::string joined = kovar::JoinFileMasks(fields);
    // Joining stops at the first empty field, so the expected fields are cleared from there on:
    // "*.pas", "", "*.inc" must come back as "*.pas", "", "". The join is done before this loop,
    // so it still sees the later fields.
    bool ended = false;
    for (std::string &field : fields) {
        ended = ended || field.empty();
        if (ended)
            field.clear();
    }
    FUZZ_CHECK(kovar::SplitFileMasks(joined) == fields, "the file masks split otherwise");
    // The filter text is not checked; the call only has to survive arbitrary masks.
    kovar::FileMasksToQtFilter(data.FileMasks);
    // std::string(1, c) keeps even a zero byte as a one-character string, so every value a
    // delimiter can take goes through the code text and back.
    for (char c : {data.TComDel1L, data.TComDel1R, data.TComDel2L, data.TComDel2R})
        FUZZ_CHECK(kovar::DelimiterFromCode(kovar::DelimiterCodeText(std::string(1, c))) == c,
                   "a comment delimiter's code");

    const std::vector<std::string> paths = setup.ReadSystemPaths();
    setup.WriteSystemPaths(paths);
    FUZZ_CHECK(setup.ReadSystemPaths() == paths, "the set-up's system paths read back otherwise");
}

// Windows are compared by position, so a changed order is a difference too.
bool sameWindows(const std::vector<kovar::ProjectWindow> &a,
                 const std::vector<kovar::ProjectWindow> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Number != b[i].Number || a[i].File != b[i].File || a[i].TopLine != b[i].TopLine ||
            a[i].Bounds.Left != b[i].Bounds.Left || a[i].Bounds.Top != b[i].Bounds.Top ||
            a[i].Bounds.Width != b[i].Bounds.Width || a[i].Bounds.Height != b[i].Bounds.Height)
            return false;
    return true;
}

void projectFile(const std::string &path)
{
    kovar::TProjectFile project(path);
    FUZZ_CHECK(project.Exists(), "the project file does not exist");

    // Main file and control must come back exactly; the access and account values are reals and
    // get the tolerance of sameReal.
    const kovar::ProjectMainParams params = project.ReadMainParams();
    project.WriteMainParams(params);
    const kovar::ProjectMainParams read = project.ReadMainParams();
    FUZZ_CHECK(read.MainFile == params.MainFile && read.Control == params.Control &&
                   sameReal(read.FirstAccess, params.FirstAccess) &&
                   sameReal(read.LastAccess, params.LastAccess) &&
                   sameReal(read.CurAccount, params.CurAccount) &&
                   sameReal(read.TotAccount, params.TotAccount),
               "[MainParams] read back otherwise");

    const kovar::WindowBounds bounds = project.ReadAppBounds();
    project.WriteAppBounds(bounds);
    const kovar::WindowBounds boundsRead = project.ReadAppBounds();
    FUZZ_CHECK(boundsRead.Left == bounds.Left && boundsRead.Top == bounds.Top &&
                   boundsRead.Width == bounds.Width && boundsRead.Height == bounds.Height,
               "the main window's place read back otherwise");

    // Both values are read before either is written, so the active file compared below is the
    // input's, whatever WriteWindows does.
    const std::vector<kovar::ProjectWindow> windows = project.ReadWindows();
    const std::string active = project.ReadActiveFile();
    project.WriteWindows(windows);
    FUZZ_CHECK(sameWindows(project.ReadWindows(), windows), "the windows read back otherwise");
    project.WriteActiveFile(active);
    FUZZ_CHECK(project.ReadActiveFile() == active, "the active file read back otherwise");

    // This list and those below are compared whole: a lost duplicate, a dropped empty entry or a
    // changed order is a finding.
    const std::vector<std::string> searches = project.ReadSearchTexts();
    project.WriteSearchTexts(searches);
    FUZZ_CHECK(project.ReadSearchTexts() == searches, "the search texts read back otherwise");

    const std::vector<std::string> paths = project.ReadSystemPaths();
    project.WriteSystemPaths(paths);
    FUZZ_CHECK(project.ReadSystemPaths() == paths, "the system paths read back otherwise");

    const std::vector<std::string> defines = project.ReadConditionals();
    project.WriteConditionals(defines);
    FUZZ_CHECK(project.ReadConditionals() == defines, "the defines read back otherwise");

    const std::vector<std::string> units = project.ReadUnitPaths();
    project.WriteUnitPaths(units);
    FUZZ_CHECK(project.ReadUnitPaths() == units, "the unit paths read back otherwise");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    kit::fuzz::startTarget();
    // This runs after startTarget and before the first input, so no settings object is made while
    // the kit directories still point at the user's own.
    kit::fuzz::useScratchKitDirs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kit::fuzz::clearWorkDir();
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    // All three files get the same bytes, each under its own name, so what one step writes back
    // does not change the input of the next.
    mainSettings(kit::fuzz::writeWorkFile("Kovar32.ini", bytes));
    setupFile(kit::fuzz::writeWorkFile("Fuzz.Ctrl", bytes));
    projectFile(kit::fuzz::writeWorkFile("fuzz.kpro", bytes));
    return 0;
}
