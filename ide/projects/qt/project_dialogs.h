// TProjectDialogs: the project commands' dialogs on the windowed side. The main window makes
// one, hands it to TProjectService::SetDialogs, and the project button, the menus and the
// start-up then show the project administration and the set-up administration through it.
#pragma once

#include <memory>

#include "ide/projects/project_service.h"

class QWidget;

namespace kovar {

class ProjectsHost;
class TProjectAdmin;
class TSysAdmin;
struct ProjectsState;

class TProjectDialogs : public ProjectDialogs {
public:
    TProjectDialogs(TProjectService &service, const ProjectsState &projects, ProjectsHost &host,
                    QWidget *parent = nullptr);
    ~TProjectDialogs() override;

    bool ShowProjectAdmin(int page) override;
    void ShowSysAdmin() override;

    TProjectAdmin &ProjectAdmin() { return *m_projectAdmin; }
    TSysAdmin &SysAdmin() { return *m_sysAdmin; }

private:
    std::unique_ptr<TProjectAdmin> m_projectAdmin;
    std::unique_ptr<TSysAdmin> m_sysAdmin;
};

} // namespace kovar
