/*
 * Passes the main window's project requests on to a project service and its dialogs, and keeps the
 * selected project's name in the main state that both sides share. Selecting comes before loading,
 * since the selection only records the set-up and the name.
 */
#include "ide/app/qt/project_service_port.h"

#include "ide/app/main_state.h"
#include "ide/projects/project_service.h"
#include "ide/projects/qt/project_dialogs.h"

namespace kovar {

ProjectServicePort::ProjectServicePort(MainState &state, ProjectsHost &host, QWidget *parent,
                                       ProjectDialogs *dialogs)
    : m_state(state), m_service(std::make_unique<TProjectService>(state, state, state, host))
{
    // Dialogs passed in stay the caller's and must outlive this object. Otherwise it makes its
    // own, which need the service to exist already; the service learns of its dialogs last.
    if (dialogs) {
        m_dialogs = dialogs;
    } else {
        m_ownDialogs = std::make_unique<TProjectDialogs>(*m_service, state, host, parent);
        m_dialogs = m_ownDialogs.get();
    }
    m_service->SetDialogs(m_dialogs);
}

// Defaulted here because unique_ptr needs the complete types to delete them.
ProjectServicePort::~ProjectServicePort() = default;

void ProjectServicePort::FillLists() { m_service->Admin().FillProjectLists(); }

void ProjectServicePort::SelectProject(const std::string &setup, const std::string &project)
{
    m_service->Admin().SetProjectGroup(setup);
    m_state.ProjName = project;
}

std::string ProjectServicePort::SelectedProject() const { return m_state.ProjName; }

void ProjectServicePort::ShowProjectAdmin(int page) { m_dialogs->ShowProjectAdmin(page); }

void ProjectServicePort::LoadProject() { m_service->LoadProject(); }

void ProjectServicePort::SaveProjectState() { m_service->SaveProjectState(); }

void ProjectServicePort::HistoryItemClick(int index) { m_service->HistoryItemClick(index); }

void ProjectServicePort::ProjBtnClick(int tag) { m_service->ProjBtnClick(tag); }

void ProjectServicePort::SystemAdminClick() { m_service->SystemAdminClick(); }

void ProjectServicePort::OpenMainClick() { m_service->OpenMainClick(); }

void ProjectServicePort::OpenMapClick() { m_service->OpenMapClick(); }

} // namespace kovar
