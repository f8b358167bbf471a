// Pieces the environment's small dialogs share: the OK and Cancel row, the maker's name beside
// the pickers' lists, and the path list with its "...", "Delete" and "Add" buttons.
#pragma once

#include <QString>
#include <initializer_list>
#include <vector>

class QBoxLayout;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace kovar {

// An editable combo box that adds nothing by itself (its list changes through the buttons).
QComboBox *EditableCombo(QWidget *parent, int minimumChars = 30);

// The OK button (the default) and Cancel, right-aligned in one row.
struct OkCancelRow {
    QPushButton *Ok = nullptr;
    QPushButton *Cancel = nullptr;
    QHBoxLayout *Row = nullptr;
};
OkCancelRow MakeOkCancelRow(QWidget *parent, const QString &okCaption);

// Buttons with their captions and object names, added to a row in this order.
struct NamedButton {
    const char *Caption;
    const char *Name;
};
std::vector<QPushButton *> AddNamedButtons(QBoxLayout *row, QWidget *parent,
                                           std::initializer_list<NamedButton> buttons);

// "Zarvo" and "Computers" turned upright in red, one under the other.
QVBoxLayout *MakeMakerLogo(QWidget *parent);

// The group "Search path for Units": the path box over "..." (the folder picker), "Delete"
// and "Add".
struct PathListGroup {
    QGroupBox *Box = nullptr;
    QComboBox *Paths = nullptr;
    QPushButton *Pick = nullptr;
    QPushButton *Delete = nullptr;
    QPushButton *Add = nullptr;
};
PathListGroup MakePathListGroup(QWidget *parent, int minimumChars);

} // namespace kovar
