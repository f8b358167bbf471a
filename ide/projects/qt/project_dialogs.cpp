// The project commands' dialogs on the windowed side.
#include "ide/projects/qt/project_dialogs.h"

#include "ide/projects/qt/project_admin.h"
#include "ide/projects/qt/sys_admin.h"

#include <QTabWidget>

#include "ide/projects/projects_host.h"

namespace kovar {

// Both dialogs are built once here and the same objects are run modally on each request, so their
// widgets and models keep their state between showings. The help callback holds the host by
// reference, so the host must outlive this object.
TProjectDialogs::TProjectDialogs(TProjectService &service, const ProjectsState &projects,
                                 ProjectsHost &host, QWidget *parent)
    : m_projectAdmin(std::make_unique<TProjectAdmin>(service, parent)),
      m_sysAdmin(std::make_unique<TSysAdmin>(projects, host, parent))
{
    m_projectAdmin->HelpPopup = [&host](int context) { host.ContextHelpPopup(context); };
}

TProjectDialogs::~TProjectDialogs() = default;

bool TProjectDialogs::ShowProjectAdmin(int page)
{
    m_projectAdmin->SetPage(page);
    return m_projectAdmin->exec() == QDialog::Accepted;
}

void TProjectDialogs::ShowSysAdmin()
{
    m_sysAdmin->Model().FillLists();
    // The reused dialog would otherwise reopen on the tab it was left on.
    m_sysAdmin->NoteBook()->setCurrentIndex(0);
    m_sysAdmin->exec();
}

} // namespace kovar
