// The project-information window.
#include "ide/projects/qt/info_dlg.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ide/projects/projects_host.h"
#include "ide/projects/projects_state.h"
#include "ide/projects/qt/var_list_dlg.h"
#include "ide/shared/help_context.h"
#include "ide/tools/tools_state.h"
#include "platform/message_box.h"
#include "platform/qt/windows1252.h"

namespace kovar {

// The dialog keeps references to both states, the host and the RAM map window, so all four must
// outlive it. Only empty value labels are built here; their texts arrive in FormShow, which finds
// them by the object names given below.
TInfoDlg::TInfoDlg(const ProjectsState &projects, const ToolsState &tools, ProjectsHost &host,
                   TVarListDlg &ramMap, QWidget *parent)
    : QDialog(parent), m_projects(projects), m_tools(tools), m_host(host), m_ramMap(ramMap)
{
    setWindowTitle("Project Information");
    setModal(true);
    setProperty(helpContextProperty, 150);          // the help page F1 shows for this window
    setWindowFlag(Qt::WindowContextHelpButtonHint); // "What's This" where the title bar has it
    auto *grid = new QGridLayout(this);
    // Each group has to exist before its values, because addValue copies the help context from the
    // group and adds its row to the group's layout.
    QGroupBox *g = addGroup("GroupBox1", "CPU", 151);
    addValue(g, "CPU Name", "CpuName");
    addValue(g, "CPU Clock", "CPUclock");
    grid->addWidget(g, 0, 0);
    g = addGroup("GroupBox2", "ROM", 152);
    addValue(g, "total", "Rom");
    // The fourth argument names the caption label as well. FormShow needs that name to hide
    // caption and value together; the captions without one stay visible.
    addValue(g, "end adr", "Prog", "EndAdrLbl");
    addValue(g, "Code", "Code");
    grid->addWidget(g, 0, 1);
    g = addGroup("GroupBox3", "Register file", 153);
    addValue(g, "total", "Data");
    addValue(g, "System", "SysData");
    addValue(g, "User", "UsrData");
    grid->addWidget(g, 1, 0);
    g = addGroup("GroupBox5", "Internal RAM", 154);
    addValue(g, "total", "iData");
    addValue(g, "System", "iSysData");
    addValue(g, "User", "iUsrData");
    grid->addWidget(g, 1, 1);
    g = addGroup("GroupBox7", "EEprom", 155);
    addValue(g, "total", "EEprom");
    addValue(g, "User", "UsrEEprom");
    grid->addWidget(g, 2, 0);
    g = addGroup("GroupBox6", "External RAM", 156);
    addValue(g, "total", "xData");
    addValue(g, "System", "xSysData");
    addValue(g, "User", "xUsrData");
    grid->addWidget(g, 2, 1);
    g = addGroup("GroupBox4", "STACK", 157);
    addValue(g, "Stack", "Stack");
    // Both frame rows name their captions for the same reason: FormShow shows or hides the four
    // labels as one unit.
    addValue(g, "Frame end", "FrameEnd", "FrameE");
    addValue(g, "Frame is in", "FrameLoc", "FrameL");
    grid->addWidget(g, 3, 0);
    g = addGroup("GroupBox8", "State", 158);
    addValue(g, "Errors:", "ErrLabel");
    addValue(g, "", "ReadyLabel");
    addValue(g, "Source Lines:", "LinesLabel");
    grid->addWidget(g, 3, 1);
    g = addGroup("GroupBox9", "Compiler", 159);
    addValue(g, "", "CompLbl");
    grid->addWidget(g, 4, 0);
    g = addGroup("GroupBox10", "Assembler", 160);
    addValue(g, "", "AssLbl");
    grid->addWidget(g, 4, 1);

    auto *buttons = new QHBoxLayout;
    auto *close = new QPushButton("close", this);
    auto *ramMapBtn = new QPushButton("RAM map", this);
    close->setObjectName("BitBtn1");
    ramMapBtn->setObjectName("VarListBtn");
    ramMapBtn->setProperty(helpContextProperty, 161);
    buttons->addStretch();
    buttons->addWidget(ramMapBtn);
    buttons->addWidget(close);
    grid->addLayout(buttons, 5, 0, 1, 2);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(ramMapBtn, &QPushButton::clicked, this, [this] { VarListBtnClick(); });
}

QGroupBox *TInfoDlg::addGroup(const char *name, const char *caption, int helpContext)
{
    auto *group = new QGroupBox(caption, this);
    group->setObjectName(name);
    group->setProperty(helpContextProperty, helpContext);
    group->installEventFilter(this);
    // Constructing the layout with the group as parent installs it there. addValue casts
    // group->layout() to QFormLayout without a check, so this type must not change alone.
    new QFormLayout(group);
    return group;
}

void TInfoDlg::addValue(QGroupBox *group, const char *caption, const char *name,
                        const char *captionName)
{
    auto *label = new QLabel(caption, group);
    auto *value = new QLabel(group);
    if (captionName)
        label->setObjectName(captionName);
    value->setObjectName(name);
    // The width is measured from a sample text in the label's own font, so the value column keeps
    // this minimum even while the labels are still empty.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance("00000h..00000hW"));
    for (QLabel *l : {label, value}) {
        // eventFilter reads the property of the very widget that was clicked, so caption and value
        // each carry a copy of the group's help context and need the filter themselves.
        l->setProperty(helpContextProperty, group->property(helpContextProperty));
        l->installEventFilter(this);
    }
    static_cast<QFormLayout *>(group->layout())->addRow(label, value);
}

// The search covers the whole child tree, since the labels sit inside the groups. It gives null
// when no QLabel has that object name.
QLabel *TInfoDlg::Label(const char *name) const { return findChild<QLabel *>(name); }

bool TInfoDlg::eventFilter(QObject *watched, QEvent *event)
{
    // A click on a group or a label in it asks for the group's pop-up help.
    if (event->type() == QEvent::MouseButtonPress) {
        // A widget without the property yields an invalid QVariant, and such a click asks for no
        // help.
        const QVariant context = watched->property(helpContextProperty);
        if (context.isValid())
            m_host.ContextHelpPopup(context.toInt());
    }
    // The press is not swallowed: it goes on to the base class, so the widget still handles it in
    // the usual way.
    return QDialog::eventFilter(watched, event);
}

// The labels are filled before adjustSize, so the window is sized for the new texts and not for
// those of the previous showing.
void TInfoDlg::showEvent(QShowEvent *event)
{
    FormShow();
    adjustSize();
    QDialog::showEvent(event);
}

void TInfoDlg::FormShow()
{
    // ProjName is in Windows-1252, so the whole caption is joined as bytes first and converted
    // once.
    setWindowTitle(kit::fromWindows1252("Project Information [" + m_projects.ProjName + "]"));
    // The report's name is worked out from the current main file and project directory at every
    // showing, so a change of project is picked up without building the dialog again. The result
    // stays in m_info, where Info() hands it out.
    m_info =
        ReadProjectInfo(ReportNameOf(m_tools.MainFile, m_tools.ProjectDir), m_tools.LastErrorTool);
    // The table below pairs label names with pointers into m_info, so m_info must not be
    // reassigned while the table is in use. The names must match those the constructor gave to
    // addValue; a name without a label is passed over.
    const ProjectInfo &i = m_info;
    // clang-format off
    const std::pair<const char *, const std::string *> values[] = {
        {"CpuName", &i.CpuName},     {"CPUclock", &i.CpuClock},   {"Rom", &i.Rom},
        {"Prog", &i.Prog},           {"Code", &i.Code},           {"Data", &i.Data},
        {"SysData", &i.SysData},     {"UsrData", &i.UsrData},     {"iData", &i.IData},
        {"iSysData", &i.ISysData},   {"iUsrData", &i.IUsrData},   {"xData", &i.XData},
        {"xSysData", &i.XSysData},   {"xUsrData", &i.XUsrData},   {"EEprom", &i.EEprom},
        {"UsrEEprom", &i.UsrEEprom}, {"Stack", &i.Stack},         {"FrameEnd", &i.FrameEnd},
        {"FrameLoc", &i.FrameLoc},   {"CompLbl", &i.CompLbl},     {"AssLbl", &i.AssLbl},
        {"LinesLabel", &i.LinesLabel}, {"ErrLabel", &i.ErrLabel}, {"ReadyLabel", &i.ReadyLabel},
    };
    // clang-format on
    for (const auto &[name, text] : values)
        if (QLabel *label = Label(name))
            label->setText(kit::fromWindows1252(*text));
    // These names are used without a null check, unlike in the loop above, so they have to stay in
    // step with the addValue calls of the constructor.
    for (const char *name : {"Prog", "EndAdrLbl"})
        Label(name)->setVisible(i.ProgShown);
    for (const char *name : {"FrameEnd", "FrameE", "FrameLoc", "FrameL"})
        Label(name)->setVisible(i.FrameShown);
}

void TInfoDlg::VarListBtnClick()
{
    // The window is run from a button's slot, and Qt does not support exceptions passing through
    // its signal delivery. An exception is therefore caught here and its text shown in a box.
    try {
        m_ramMap.exec();
    } catch (const std::exception &e) {
        kit::messageBox(e.what(), "", kit::MsgButtons::Ok, kit::MsgIcon::Error);
    }
}

} // namespace kovar
