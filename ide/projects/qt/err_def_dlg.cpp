// The "Error Definitions" form.
#include "ide/projects/qt/err_def_dlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ide/shared/help_context.h"
#include "platform/qt/windows1252.h"

namespace kovar {

namespace {

// A group with the "left" and "right" delimiter edits, one under the other.
QGroupBox *delimiterGroup(const QString &title, QWidget *parent, QLineEdit *&left,
                          QLineEdit *&right)
{
    // The new edits go back to the caller through the two reference parameters. The group is their
    // parent, so Qt deletes them with it and the caller's pointers must not be used after that.
    auto *group = new QGroupBox(title, parent);
    auto *form = new QFormLayout(group);
    left = new QLineEdit(group);
    right = new QLineEdit(group);
    form->addRow("left", left);
    form->addRow("right", right);
    return group;
}

} // namespace

TErrDefDlg::TErrDefDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle("Error Definitions");
    setModal(true);
    setProperty(helpContextProperty, 170); // the help page F1 shows for this window
    auto *layout = new QVBoxLayout(this);
    auto *name = new QGroupBox("Name of ErrorFile", this);
    ErrFNameEdit = new QLineEdit(name);
    (new QVBoxLayout(name))->addWidget(ErrFNameEdit);
    // The last two arguments are the dialog's own members, taken by reference, so this call is
    // what sets them. SetDefinition and Definition use them without a null check.
    QGroupBox *numbers = delimiterGroup("Line number Delimiter", this, NLeftDelim, NRightDelim);
    QGroupBox *texts = delimiterGroup("Errortext Delimiter", this, TLeftDelim, TRightDelim);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(name);
    layout->addWidget(numbers);
    layout->addWidget(texts);
    layout->addWidget(buttons);
    // The object names repeat the member names, so the edits can also be found by name with
    // findChild.
    ErrFNameEdit->setObjectName("ErrFNameEdit");
    NLeftDelim->setObjectName("NLeftDelim");
    NRightDelim->setObjectName("NRightDelim");
    TLeftDelim->setObjectName("TLeftDelim");
    TRightDelim->setObjectName("TRightDelim");
}

// The definition holds Windows-1252 bytes while the edits hold Unicode. Text is converted here on
// the way in and by Definition on the way out.
void TErrDefDlg::SetDefinition(const ErrorDefinition &d)
{
    ErrFNameEdit->setText(kit::fromWindows1252(d.ErrFName));
    NLeftDelim->setText(kit::fromWindows1252(d.NLeftDelim));
    NRightDelim->setText(kit::fromWindows1252(d.NRightDelim));
    TLeftDelim->setText(kit::fromWindows1252(d.TLeftDelim));
    TRightDelim->setText(kit::fromWindows1252(d.TRightDelim));
}

ErrorDefinition TErrDefDlg::Definition() const
{
    // The braces fill ErrorDefinition by position: file name, number left and right, text left and
    // right. Several neighbours are plain strings, so a changed field order in the struct would
    // swap delimiters without a compile error.
    return {kit::toWindows1252(ErrFNameEdit->text()), kit::toWindows1252(NLeftDelim->text()),
            kit::toWindows1252(NRightDelim->text()), kit::toWindows1252(TLeftDelim->text()),
            kit::toWindows1252(TRightDelim->text())};
}

} // namespace kovar
