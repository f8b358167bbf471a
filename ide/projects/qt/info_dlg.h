// TInfoDlg: "Project Information", where the compiled program lies in the device: CPU and
// clock, program memory, register file, internal, external and EEPROM memory, stack and
// frame, the last build's state and the tools' revisions, from the project report of the
// main file. "RAM map" opens TVarListDlg.
#pragma once

#include <QDialog>

#include "ide/projects/project_report.h"

class QLabel;
class QGroupBox;

namespace kovar {

class ProjectsHost;
class TVarListDlg;
struct ProjectsState;
struct ToolsState;

class TInfoDlg : public QDialog {
    Q_OBJECT
public:
    TInfoDlg(const ProjectsState &projects, const ToolsState &tools, ProjectsHost &host,
             TVarListDlg &ramMap, QWidget *parent = nullptr);

    void FormShow();        // fills every label from the report (every showing does)
    void VarListBtnClick(); // the RAM map, modally
    const ProjectInfo &Info() const { return m_info; }
    // The value label of that name ("CpuName", "CPUclock", "Rom", ... "ReadyLabel").
    QLabel *Label(const char *name) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QGroupBox *addGroup(const char *name, const char *caption, int helpContext);
    void addValue(QGroupBox *group, const char *caption, const char *name,
                  const char *captionName = nullptr);

    const ProjectsState &m_projects;
    const ToolsState &m_tools;
    ProjectsHost &m_host;
    TVarListDlg &m_ramMap;
    ProjectInfo m_info;
};

} // namespace kovar
