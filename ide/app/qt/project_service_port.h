// The project area's service and dialogs behind the main window's ProjectPort: the start-up,
// the project menus and buttons and the History submenu reach TProjectService through it.
#pragma once

#include <memory>

#include "ide/app/project_port.h"

class QWidget;

namespace kovar {

class ProjectsHost;
class ProjectDialogs;
class TProjectDialogs;
class TProjectService;
struct MainState;

class ProjectServicePort : public ProjectPort {
public:
    // dialogs: the modal dialogs to use in place of the project area's own (null: its own,
    // made with parent).
    ProjectServicePort(MainState &state, ProjectsHost &host, QWidget *parent,
                       ProjectDialogs *dialogs = nullptr);
    ~ProjectServicePort() override;

    TProjectService &Service() { return *m_service; }
    TProjectDialogs *Dialogs() { return m_ownDialogs.get(); }

    void FillLists() override;
    void SelectProject(const std::string &setup, const std::string &project) override;
    std::string SelectedProject() const override;
    void ShowProjectAdmin(int page) override;
    void LoadProject() override;
    void SaveProjectState() override;
    void HistoryItemClick(int index) override;
    void ProjBtnClick(int tag) override;
    void SystemAdminClick() override;
    void OpenMainClick() override;
    void OpenMapClick() override;

private:
    MainState &m_state;
    std::unique_ptr<TProjectService> m_service;
    std::unique_ptr<TProjectDialogs> m_ownDialogs;
    ProjectDialogs *m_dialogs = nullptr;
};

} // namespace kovar
