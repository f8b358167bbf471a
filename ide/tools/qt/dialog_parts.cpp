// The dialogs' shared pieces (see dialog_parts.h).
#include "ide/tools/qt/dialog_parts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/version/qt/rot_label.h"

namespace kovar {

// Builds the widget groups that several dialogs share and hands back bare pointers. No signal is
// connected here, so each dialog wires up what it gets. The widgets belong to the parent passed
// in, but the returned logo and button row are layouts without a parent until the caller adds them
// to its own layout.
QComboBox *EditableCombo(QWidget *parent, int minimumChars)
{
    auto *box = new QComboBox(parent);
    box->setEditable(true);
    // Pressing Enter in an editable combo would otherwise append the typed text to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(minimumChars);
    return box;
}

OkCancelRow MakeOkCancelRow(QWidget *parent, const QString &okCaption)
{
    OkCancelRow row;
    row.Ok = new QPushButton(okCaption, parent);
    row.Ok->setDefault(true);
    row.Cancel = new QPushButton("Cancel", parent);
    row.Row = new QHBoxLayout;
    row.Row->addStretch();
    row.Row->addWidget(row.Ok);
    row.Row->addWidget(row.Cancel);
    return row;
}

std::vector<QPushButton *> AddNamedButtons(QBoxLayout *row, QWidget *parent,
                                           std::initializer_list<NamedButton> buttons)
{
    std::vector<QPushButton *> made;
    for (const NamedButton &b : buttons) {
        auto *button = new QPushButton(b.Caption, parent);
        button->setObjectName(b.Name);
        row->addWidget(button);
        // Kept in the order of the initializer list, so a caller can pick its buttons by index.
        made.push_back(button);
    }
    return made;
}

QVBoxLayout *MakeMakerLogo(QWidget *parent)
{
    auto *logo = new QVBoxLayout;
    for (const char *text : {"Zarvo", "Computers"}) {
        auto *label = new kit::TRotLabel(parent);
        label->setCaption(text);
        label->setRlAngle(90);
        label->setFontColor(Qt::red);
        label->setMinimumSize(28, 160);
        logo->addWidget(label);
    }
    return logo;
}

PathListGroup MakePathListGroup(QWidget *parent, int minimumChars)
{
    PathListGroup group;
    // The combo and buttons are children of the group box, not of parent, so disabling or hiding
    // the box takes them along.
    group.Box = new QGroupBox("Search path for Units", parent);
    group.Paths = EditableCombo(group.Box, minimumChars);
    group.Pick = new QPushButton("...", group.Box);
    group.Delete = new QPushButton("Delete", group.Box);
    group.Add = new QPushButton("Add", group.Box);
    auto *layout = new QGridLayout(group.Box);
    // The grid has four columns: the combo spans 0 to 2, "..." takes 3, and the two buttons sit
    // below in 1 and 2.
    layout->addWidget(group.Paths, 0, 0, 1, 3);
    layout->addWidget(group.Pick, 0, 3);
    layout->addWidget(group.Delete, 1, 1);
    layout->addWidget(group.Add, 1, 2);
    return group;
}

} // namespace kovar
