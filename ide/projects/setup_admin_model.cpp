// Set-up files and keyword dictionaries as the system administration edits them.
#include "ide/projects/setup_admin_model.h"

#include <algorithm>

#include "editor/model/dictionary.h"
#include "ide/projects/file_mask_codec.h"
#include "ide/projects/project_settings.h"
#include "ide/projects/projects_state.h"
#include "ide/projects/sorted_names.h"
#include "ide/shared/message_host.h"
#include "platform/ascii_text.h"
#include "platform/file_names.h"
#include "platform/kit_dirs.h"
#include "platform/text_file.h"

namespace kovar {

namespace {

// The tool slot of each wait box.
constexpr int waitSlots[waitBoxes] = {3, 4, 5, 7, 9};

// SetupData holds a comment delimiter as one character, so longer text loses the rest and empty
// text becomes noDelimiter.
char firstChar(const std::string &text) { return text.empty() ? noDelimiter : text[0]; }

// Removes each exact match, with regard to case. The item must not be a reference into the list
// itself, because remove moves elements while it still compares with it.
void removeItem(std::vector<std::string> &list, const std::string &item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// The keys count from 1, so the loops over them run from 1 to languageSlots inclusive.
std::string langKey(int n) { return "Lang" + std::to_string(n); }

} // namespace

// Both arguments are kept as references and must outlive the model. The lists stay empty until
// FillLists runs.
TSysAdminModel::TSysAdminModel(const ProjectsState &projects, MessageHost &messages)
    : m_projects(projects), m_messages(messages)
{}

void TSysAdminModel::message(const std::string &text)
{
    m_messages.ShowMessage(text, "", kit::MsgButtons::Ok, kit::MsgIcon::Information);
}

bool TSysAdminModel::ask(const std::string &text)
{
    return m_messages.ShowMessage(text, "", kit::MsgButtons::YesNo, kit::MsgIcon::Question) ==
           kit::MsgAnswer::Yes;
}

void TSysAdminModel::FillLists()
{
    const TMainSettings settings = MainSettingsOf(m_projects);
    CtrlSelectItems = settings.SetupNames();
    // The list must be in NameLess order because CtrlNameEditExit later adds to it by binary
    // search with the same comparison.
    std::sort(CtrlSelectItems.begin(), CtrlSelectItems.end(), NameLess);
    LangSelectItems.clear();
    for (const std::string &name : settings.Languages())
        if (!name.empty())
            InsertSortedName(LangSelectItems, name);
}

// Starts a showing with nothing loaded on either page. Edits left from before are dropped without
// a question, so saving them is the task of FormClose. The name lists stay as FillLists and later
// changes left them.
void TSysAdminModel::FormShow()
{
    LanguageChanged = false;
    Syntax.clear();
    LangSelectText.clear();
    CtrlSelectText.clear();
    // No set-up is shown, so none of the last showing's rows either.
    UnloadSetup();
}

// Drops edits without asking, so a caller that wants to keep them runs SaveControl first. The
// selector's text is left alone, which lets CtrlLoadBtnClick read the wanted name after this call.
void TSysAdminModel::UnloadSetup()
{
    LoadedSetup.clear();
    ControlChanged = false;
    ControlBoxClear();
    ControlBoxEnabled = false;
    ControlEditText.clear();
    ControlEditEnabled = false;
    EditRow = -1;
    Waits.fill(true);
    FileMasks.clear();
    TLeftDelim.clear();
    TRightDelim.clear();
    NLeftDelim.clear();
    NRightDelim.clear();
    TComDel1R.clear();
    TComDel2R.clear();
    TComDel1L.clear();
    TComDel2L.clear();
}

bool TSysAdminModel::FormClose()
{
    // Both results are fetched before they are combined. Joining the calls directly with && would
    // skip the question about the set-up when the language could not be written.
    const bool language = SaveLanguage();
    const bool control = SaveControl(true);
    return language && control;
}

void TSysAdminModel::CtrlLoadBtnClick()
{
    if (CtrlSelectText.empty())
        return;
    // Reading the file again drops the edits: the user says whether they are saved first.
    if (!SaveControl(true)) {
        // The selector goes back to the set-up whose rows are still shown, so the name and the
        // rows agree.
        CtrlSelectText = LoadedSetup;
        return;
    }
    // Must come before the lines below, since it clears the rows and disables the box that they
    // fill and enable.
    UnloadSetup();
    ControlBoxEnabled = true;
    LoadedSetup = CtrlSelectText;
    const SetupData data = TSetupFile(LoadedSetup).Read();
    for (int i = 0; i < toolSlots; ++i)
        Rows[std::size_t(i)] = data.Commands[std::size_t(i)];
    Rows[languageRow] = data.Language;
    Rows[errorFileRow] = data.ErrorFile;
    Rows[helpFileRow] = data.HelpFile;
    Rows[templateRow] = data.Template;
    Rows[appWizRow] = data.AppWiz;
    FileMasks = data.FileMasks;
    // Each box takes the flag of its own tool.
    for (int i = 0; i < waitBoxes; ++i)
        Waits[std::size_t(i)] = data.Waits[std::size_t(waitSlots[i])];
    TLeftDelim = data.TLeftDelim;
    TRightDelim = data.TRightDelim;
    NLeftDelim = data.NLeftDelim;
    NRightDelim = data.NRightDelim;
    // The file's single characters become one-character texts, which is the form the mask dialog
    // exchanges. SaveControl turns them back with firstChar.
    TComDel1R = std::string(1, data.TComDel1R);
    TComDel2R = std::string(1, data.TComDel2R);
    TComDel1L = std::string(1, data.TComDel1L);
    TComDel2L = std::string(1, data.TComDel2L);
}

// True means the caller may go on: nothing had changed, the user declined, or the file was
// written. False comes only from a failed write, and callers then keep the loaded set-up in place.
bool TSysAdminModel::SaveControl(bool askFirst)
{
    if (!ControlChanged)
        return true;
    if (askFirst && !ask("Control " + LoadedSetup + "\rchanged. Save?")) {
        ControlChanged = false; // the user declined: closing does not ask again
        return true;
    }
    if (!LoadedSetup.empty()) {
        // Starts from the defaults of SetupData, not from the file's present content. A field
        // added to the set-up must therefore be copied both here and in CtrlLoadBtnClick, or a
        // load and save would lose its value.
        SetupData data;
        for (int i = 0; i < toolSlots; ++i)
            data.Commands[std::size_t(i)] = Rows[std::size_t(i)];
        data.Language = Rows[languageRow];
        data.ErrorFile = Rows[errorFileRow];
        data.HelpFile = Rows[helpFileRow];
        data.Template = Rows[templateRow];
        data.AppWiz = Rows[appWizRow];
        data.FileMasks = FileMasks;
        // Tools without a wait box are written as waiting. The boxes then overwrite their own
        // slots: box 2 goes to slot 5, box 3 to slot 7.
        data.Waits.fill(true);
        for (int i = 0; i < waitBoxes; ++i)
            data.Waits[std::size_t(waitSlots[i])] = Waits[std::size_t(i)];
        data.TLeftDelim = TLeftDelim;
        data.TRightDelim = TRightDelim;
        data.NLeftDelim = NLeftDelim;
        data.NRightDelim = NRightDelim;
        data.TComDel1R = firstChar(TComDel1R);
        data.TComDel2R = firstChar(TComDel2R);
        data.TComDel1L = firstChar(TComDel1L);
        data.TComDel2L = firstChar(TComDel2L);
        TSetupFile file(LoadedSetup);
        if (!file.Write(data)) {
            // The edits stay and still count as changed, so a later save can try again.
            m_messages.ShowMessage("Cannot write " + file.Ini().IniFilePath(), "",
                                   kit::MsgButtons::Ok, kit::MsgIcon::Error);
            return false;
        }
    }
    // The rows stay: they still are the loaded set-up, so a further edit and save keeps them.
    ControlChanged = false;
    return true;
}

void TSysAdminModel::CtrlSelectChange(const std::string &text)
{
    // The rows shown belong to the name shown: choosing the loaded set-up again keeps its
    // edits, choosing another saves or drops them (as answered) and shows the chosen one.
    if (ControlBoxEnabled && text == LoadedSetup) {
        CtrlSelectText = text;
        return;
    }
    if (!SaveControl(true)) {
        CtrlSelectText = LoadedSetup; // not written: the loaded set-up stays with its edits
        return;
    }
    // Must be set before the load, which takes the name from here. The load calls SaveControl
    // again, but the change flag is already cleared by then, so the user is asked only once.
    CtrlSelectText = text;
    if (text.empty())
        UnloadSetup();
    else
        CtrlLoadBtnClick();
}

std::string TSysAdminModel::CtrlNameEditExit(const std::string &text)
{
    std::string name = text;
    if (int(name.size()) < setupNameMin) {
        message("Name too short");
        return {};
    }
    // The cut comes before the other checks, so they see the name as it would be kept: a
    // 20-character name is refused when its first 16 characters match an existing set-up, and a
    // bar at the 18th place does no harm.
    if (int(name.size()) > setupNameMax)
        name.resize(setupNameMax);
    // A bar would split the "set-up|project" keys of the set-up's projects.
    if (name.find('|') != std::string::npos) {
        message("Name must not hold |");
        return {};
    }
    for (const std::string &item : CtrlSelectItems)
        if (kit::equalsNoCase(item, name)) {
            message("Control exists");
            return {};
        }
    // The list and the settings file are both updated here, so the new name is on offer without
    // another FillLists. It is neither selected nor loaded.
    InsertSortedName(CtrlSelectItems, name);
    MainSettingsOf(m_projects).AddSetup(name);
    return name;
}

void TSysAdminModel::CtrlDelBtnClick()
{
    if (CtrlSelectText.empty())
        return;
    MainSettingsOf(m_projects).DeleteSetup(CtrlSelectText);
    // Only a deleted set-up that is also the loaded one takes its rows along. Unloading clears the
    // change flag too, so closing does not offer to write the deleted set-up again.
    if (CtrlSelectText == LoadedSetup)
        UnloadSetup();
    removeItem(CtrlSelectItems, CtrlSelectText);
    CtrlSelectText.clear();
}

void TSysAdminModel::ControlBoxClear() { Rows.fill(std::string()); }

void TSysAdminModel::ControlBoxClick(int row)
{
    if (!ControlBoxEnabled || row < 0 || row >= controlRows)
        return;
    // EditRow remembers which row the edit belongs to, for CtrlStoreBtnClick. Rows 10 to 13 leave
    // the edit as it was.
    if (row < toolSlots || row == appWizRow) {
        ControlEditText = Rows[std::size_t(row)];
        EditRow = row;
        ControlEditEnabled = true;
    }
}

void TSysAdminModel::CtrlStoreBtnClick(const std::string &text)
{
    if (!ControlEditEnabled || EditRow < 0)
        return;
    Rows[std::size_t(EditRow)] = text;
    ControlEditText = text;
    // Closes the edit until a row is chosen again, so a second store without a new choice does
    // nothing.
    ControlEditEnabled = false;
    ControlChanged = true;
}

SyntaxDefinition TSysAdminModel::SyntaxRow() const
{
    // The values are matched by position with SyntaxDefinition, left delimiter before right. All
    // are strings, so a swapped pair would compile without a warning.
    return {Rows[languageRow], FileMasks, TComDel1L, TComDel1R, TComDel2L, TComDel2R};
}

void TSysAdminModel::SetSyntaxRow(const SyntaxDefinition &d)
{
    Rows[languageRow] = d.Language;
    FileMasks = d.FileMasks;
    TComDel1R = d.TComDel1R;
    TComDel2R = d.TComDel2R;
    TComDel1L = d.TComDel1L;
    TComDel2L = d.TComDel2L;
    // Set without comparing old and new values, so OK with nothing altered still counts as a
    // change.
    ControlChanged = true;
}

ErrorDefinition TSysAdminModel::ErrorRow() const
{
    // Matched by position with ErrorDefinition: the file name, then the N pair, then the T pair.
    return {Rows[errorFileRow], NLeftDelim, NRightDelim, TLeftDelim, TRightDelim};
}

void TSysAdminModel::SetErrorRow(const ErrorDefinition &d)
{
    Rows[errorFileRow] = d.ErrFName;
    NLeftDelim = d.NLeftDelim;
    NRightDelim = d.NRightDelim;
    TLeftDelim = d.TLeftDelim;
    TRightDelim = d.TRightDelim;
    ControlChanged = true;
}

void TSysAdminModel::SetRowFile(int row, const std::string &file)
{
    if (!ControlBoxEnabled || row < 0 || row >= controlRows)
        return;
    // Replaces the whole text of the row, including arguments that stood after the program.
    Rows[std::size_t(row)] = file;
    ControlChanged = true;
}

void TSysAdminModel::PostPwaitClick(int box, bool checked)
{
    if (!ControlBoxEnabled || box < 0 || box >= waitBoxes)
        return;
    // The index is that of the box, not of the tool slot; SaveControl translates it through
    // waitSlots.
    Waits[std::size_t(box)] = checked;
    ControlChanged = true;
}

std::string TSysAdminModel::RowDirectory(int row) const
{
    if (row < 0 || row >= controlRows)
        return {};
    const std::string &text = Rows[std::size_t(row)];
    // For "C:\bin\cc.exe -c" only "C:\bin\cc.exe" is looked at. Without a blank find gives npos,
    // and substr then takes the whole text.
    return kit::extractFilePath(text.substr(0, text.find(' ')));
}

std::string TSysAdminModel::LngNameEditExit(const std::string &name, const std::string &ext)
{
    if (name.size() < 3) {
        message("Name too short");
        return {};
    }
    if (ext.size() < 2) {
        message("File-Extension too short");
        return {};
    }
    // Joined without a separator: "Pas" and ".pas" give "Pas.pas", whose dictionary is
    // "Pas.pas.lng".
    const std::string language = name + ext;
    TMainSettings settings = MainSettingsOf(m_projects);
    kit::TIniEditor &mainIni = settings.Ini();
    int freeKey = 0;
    // Goes through all slots even after a free one is found, because the same language may stand
    // behind a gap. With Lang1 empty and Lang2 holding the name, it is refused and nothing is
    // written.
    for (int n = 1; n <= languageSlots; ++n) {
        const std::string value = mainIni.ReadStr("Languages", langKey(n), "");
        if (value.empty()) {
            if (freeKey == 0)
                freeKey = n;
        } else if (kit::equalsNoCase(value, language)) {
            message("Language exists");
            return {};
        }
    }
    if (freeKey == 0) {
        message("Language list full");
        return {};
    }
    mainIni.WriteStr("Languages", langKey(freeKey), language);
    InsertSortedName(LangSelectItems, language);
    return language;
}

void TSysAdminModel::LngLoadBtnClick()
{
    if (LangSelectText.empty())
        return;
    // Must run before LangFile changes, because SyntSaveBtnClick writes the keywords to the file
    // named there.
    if (!SaveLanguage())
        return; // the edits of the loaded language were not written: they stay
    LangFile = LangSelectText + ".lng"; // beside the program; written to the per-user copy
    LanguageChanged = false;
    Syntax.clear();
    std::vector<std::string> lines;
    const std::string found = kit::findBesideProgram(LangSelectText + ".lng");
    // A missing or unreadable file leaves the language loaded with no keywords. LangFile is
    // already set, so keywords stored afterwards can be saved under that name.
    if (found.empty() || !kit::readTextLines(found, lines)) {
        m_messages.ShowMessage("File not found:\r" + LangSelectText + ".lng", "",
                               kit::MsgButtons::Ok, kit::MsgIcon::Error);
        return;
    }
    for (const std::string &line : lines) {
        SyntaxEntry entry{editor::KeywordOf(line), editor::ValueOf(line)};
        // Lines without a keyword are not kept, so a later save leaves them out of the file.
        if (entry.Keyword.empty())
            continue;
        // Keeps the list in CompareKeywords order whatever the order of the file. An equal keyword
        // goes behind the one already there, so both entries stay.
        const auto at = std::upper_bound(
            Syntax.begin(), Syntax.end(), entry, [](const SyntaxEntry &a, const SyntaxEntry &b) {
                return editor::CompareKeywords(a.Keyword, b.Keyword) < 0;
            });
        Syntax.insert(at, std::move(entry));
    }
}

void TSysAdminModel::LngDelBtnClick()
{
    if (LangSelectText.empty() || !ask("Delete Language ?"))
        return;
    TMainSettings settings = MainSettingsOf(m_projects);
    kit::TIniEditor &mainIni = settings.Ini();
    // Clears the matching keys and leaves the others at their numbers. The gap is used by the next
    // language added. The dictionary file itself is not deleted here.
    for (int n = 1; n <= languageSlots; ++n)
        if (kit::equalsNoCase(mainIni.ReadStr("Languages", langKey(n), ""), LangSelectText))
            mainIni.EraseEntry("Languages", langKey(n));
    Syntax.clear();
    // With no file name SyntSaveBtnClick reports a failed write, so keywords stored now cannot be
    // saved until a language is loaded.
    LangFile.clear();
    LanguageChanged = false;
    removeItem(LangSelectItems, LangSelectText);
    LangSelectText.clear();
}

// Uses the comparison that also orders the list, so what counts as the same keyword here is what
// sorts as equal there. The first match is returned.
int TSysAdminModel::FindKeyword(const std::string &keyword) const
{
    for (std::size_t i = 0; i < Syntax.size(); ++i)
        if (editor::CompareKeywords(Syntax[i].Keyword, keyword) == 0)
            return int(i);
    return -1;
}

int TSysAdminModel::SyntStoreBtnClick(const std::string &text, std::uint32_t color, bool italic,
                                      bool bold, bool caseSensitive)
{
    const std::string keyword = editor::KeywordOf(text);
    if (keyword.empty())
        return -1;
    const int old = FindKeyword(keyword);
    // The old entry goes before the new place is searched, so the keyword is not doubled and the
    // index returned is right for the finished list.
    if (old >= 0)
        Syntax.erase(Syntax.begin() + old);
    // Italic wins when both styles are given. A case-sensitive bold keyword has flags 16 + 2 = 18;
    // with colour 255 the value is 18 * 16777216 + 255 = 301990143, which sets bits 28 and 25
    // above the colour. The mask keeps stray high colour bits out of the flags.
    const std::int32_t flags = (caseSensitive ? 16 : 0) + (italic ? 1 : bold ? 2 : 0);
    const SyntaxEntry entry{keyword, std::int32_t(flags * 16777216 + (color & 0xFFFFFF))};
    const auto at = std::upper_bound(Syntax.begin(), Syntax.end(), entry,
                                     [](const SyntaxEntry &a, const SyntaxEntry &b) {
                                         return editor::CompareKeywords(a.Keyword, b.Keyword) < 0;
                                     });
    const int index = int(at - Syntax.begin());
    Syntax.insert(at, entry);
    LanguageChanged = true;
    return index;
}

void TSysAdminModel::SyntDelBtnClick(int index)
{
    // Also covers the -1 that stands for no keyword.
    if (index < 0 || index >= int(Syntax.size()))
        return;
    Syntax.erase(Syntax.begin() + index);
    LanguageChanged = true;
}

bool TSysAdminModel::SyntSaveBtnClick()
{
    if (!LanguageChanged)
        return true;
    std::vector<std::string> lines;
    // The value is written as a signed decimal number, for example "begin | 33554687" for bold
    // with colour 255.
    for (const SyntaxEntry &e : Syntax)
        lines.push_back(e.Keyword + " | " + std::to_string(e.Value));
    // The file is ordered by DictionaryLineLess, which compares whole lines, not by the comparison
    // of the list. Only this copy is sorted, so the indexes into Syntax stay valid.
    std::stable_sort(lines.begin(), lines.end(), [](const std::string &a, const std::string &b) {
        return editor::DictionaryLineLess(a, b);
    });
    // The empty name is tested first, so no path is built from it. On failure the change flag
    // stays set and a later save tries again.
    if (LangFile.empty() ||
        !kit::writeTextFileAtomic(kit::besideProgramForWrite(LangFile), lines)) {
        m_messages.ShowMessage("Cannot write " + LangFile, "", kit::MsgButtons::Ok,
                               kit::MsgIcon::Error);
        return false;
    }
    LanguageChanged = false;
    return true;
}

bool TSysAdminModel::SaveLanguage()
{
    if (!LanguageChanged)
        return true;
    // The write runs only after Yes. After No the keywords stay in the list but no longer count as
    // changed, so the question is not repeated.
    if (ask("Language " + LangSelectText + "\rchanged. Save?") && !SyntSaveBtnClick())
        return false; // not written: the keywords stay as edited
    LanguageChanged = false;
    return true;
}

} // namespace kovar
