// The dialogs' lists and folder rules (see path_lists.h).
#include "ide/tools/path_lists.h"
#include "ide/tools/tool_table.h"

#include <algorithm>
#include <filesystem>

#include "platform/ascii_text.h"
#include "platform/file_names.h"

namespace kovar {

// List, folder and file-name rules on plain strings, so that a dialog only has to carry text
// between its widgets and these functions. The two models load their ComboLists from a settings
// file object and save by handing whole lists back. Add, Delete and the saving of the defines look
// items up here, so they share one rule: case is ignored and the first match counts.
int FindListItem(const std::vector<std::string> &items, std::string_view text)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (kit::equalsNoCase(items[i], text))
            return static_cast<int>(i);
    return -1;
}

void ComboList::AddClick()
{
    if (!Text.empty() && FindListItem(Items, Text) < 0)
        Items.push_back(Text);
}

void ComboList::DeleteClick()
{
    const int at = FindListItem(Items, Text);
    if (at >= 0)
        Items.erase(Items.begin() + at);
    Text.clear();
}

void TSystemPathsModel::Load(const TSetupFile &setup)
{
    Paths.Items = setup.ReadSystemPaths();
    Paths.Text = Paths.Items.empty() ? std::string() : Paths.Items.front();
}

void TSystemPathsModel::Save(TSetupFile &setup, TProjectFile &project) const
{
    setup.WriteSystemPaths(Paths.Items);
    project.WriteSystemPaths(Paths.Items);
}

namespace {

void loadCombo(ComboList &combo, std::vector<std::string> items)
{
    combo.Items = std::move(items);
    combo.Text = combo.Items.empty() ? std::string() : combo.Items.front();
    // The text is taken before the empty item goes: {"", "A"} leaves Text empty and Items {"A"}.
    // Such a front item comes from Save, which writes an empty define text too.
    if (!combo.Items.empty() && combo.Items.front().empty())
        combo.Items.erase(combo.Items.begin());
}

} // namespace

void TProjectOptionsModel::Load(const TProjectFile &project)
{
    loadCombo(Defines, project.ReadConditionals());
    loadCombo(UnitPaths, project.ReadUnitPaths());
}

void TProjectOptionsModel::Save(TProjectFile &project)
{
    // Erasing before inserting keeps the define from being listed twice. With {"A", "B"} and the
    // text "b" the list becomes {"b", "A"}, so the typed spelling replaces the stored one.
    const int at = FindListItem(Defines.Items, Defines.Text);
    if (at >= 0)
        Defines.Items.erase(Defines.Items.begin() + at);
    Defines.Items.insert(Defines.Items.begin(), Defines.Text);
    project.WriteConditionals(Defines.Items);
    project.WriteUnitPaths(UnitPaths.Items);
}

std::string ChosenFolder(std::string path, const std::function<bool()> &askCreate)
{
    if (path.empty())
        return {};
    if (!kit::isPathSeparator(path.back()))
        path += '/';
    const std::string full = kit::expandFileName(path);
    if (!kit::directoryExists(full) && askCreate && askCreate()) {
        std::error_code error;
        std::filesystem::create_directories(full, error);
    }
    // Tested again after the attempt: a refusal, a missing askCreate and a failed creation, which
    // only sets the error code, all end here with an empty result.
    if (!kit::directoryExists(full))
        return {};
    return full.back() == '/' ? full : full + '/';
}

std::string MainFileMask(std::string_view mainFile)
{
    const std::string ext = kit::extractFileExt(mainFile);
    return ext.empty() ? std::string("*.*") : "*" + ext;
}

std::string MainFileChoice(std::string_view newMainFile, std::string_view mainFile)
{
    return std::string(newMainFile.empty() ? mainFile : newMainFile);
}

} // namespace kovar
