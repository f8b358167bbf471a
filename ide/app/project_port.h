// What the main window asks of the project area: the set-up and project the start-up or a
// history entry selects, the project administration dialog, loading a project and saving its
// state. The main window forwards to the project area's service; RecordingProjectPort stands in
// (and records) where no such service is wired.
#pragma once

#include <string>
#include <vector>

namespace kovar {

class ProjectPort {
public:
    virtual ~ProjectPort() = default;
    // The project administration's set-up lists and project lists from the main settings.
    virtual void FillLists() = 0;
    // Selects a set-up and a project name (empty: none) in the project administration.
    virtual void SelectProject(const std::string &setup, const std::string &project) = 0;
    virtual std::string SelectedProject() const = 0;
    // Shows the project administration dialog modally on a page (1: load and delete).
    virtual void ShowProjectAdmin(int page) = 0;
    // Loads the selected project.
    virtual void LoadProject() = 0;
    virtual void SaveProjectState() = 0;
    // The project buttons and the set-up administration.
    virtual void HistoryItemClick(int index) = 0; // into MainState::HistoryList
    // 0 the button, 1 "Load Project", 2 "Edit Project".
    virtual void ProjBtnClick(int tag) = 0;
    virtual void SystemAdminClick() = 0;
    virtual void OpenMainClick() = 0;
    virtual void OpenMapClick() = 0;
};

class RecordingProjectPort : public ProjectPort {
public:
    void FillLists() override { ++ListFills; }
    void SelectProject(const std::string &setup, const std::string &project) override
    {
        Setup = setup;
        Project = project;
    }
    std::string SelectedProject() const override { return Project; }
    void ShowProjectAdmin(int page) override { AdminShown.push_back(page); }
    void LoadProject() override { Loaded.push_back(Setup + "|" + Project); }
    void SaveProjectState() override { ++StateSaves; }
    void HistoryItemClick(int index) override { HistoryClicks.push_back(index); }
    void ProjBtnClick(int tag) override { ProjectButtons.push_back(tag); }
    void SystemAdminClick() override { Commands.push_back("SystemAdmin"); }
    void OpenMainClick() override { Commands.push_back("OpenMain"); }
    void OpenMapClick() override { Commands.push_back("OpenMap"); }

    std::string Setup, Project;
    std::vector<int> AdminShown;
    std::vector<std::string> Loaded;
    int StateSaves = 0, ListFills = 0;
    std::vector<int> HistoryClicks;
    std::vector<int> ProjectButtons;   // the tags of ProjBtnClick
    std::vector<std::string> Commands; // SystemAdmin, OpenMain, OpenMap
};

} // namespace kovar
