// The "Error Definitions" form.
#include "ide/projects/qt/err_def_dlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/qt/windows1252.h"

namespace kovar {

TErrDefDlg::TErrDefDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle("Error Definitions");
    setModal(true);
    setProperty("helpContext", 170); // the help page F1 shows for this window
    auto *layout = new QVBoxLayout(this);
    auto *name = new QGroupBox("Name of ErrorFile", this);
    ErrFNameEdit = new QLineEdit(name);
    (new QVBoxLayout(name))->addWidget(ErrFNameEdit);
    auto *numbers = new QGroupBox("Line number Delimiter", this);
    auto *numberForm = new QFormLayout(numbers);
    NLeftDelim = new QLineEdit(numbers);
    NRightDelim = new QLineEdit(numbers);
    numberForm->addRow("left", NLeftDelim);
    numberForm->addRow("right", NRightDelim);
    auto *texts = new QGroupBox("Errortext Delimiter", this);
    auto *textForm = new QFormLayout(texts);
    TLeftDelim = new QLineEdit(texts);
    TRightDelim = new QLineEdit(texts);
    textForm->addRow("left", TLeftDelim);
    textForm->addRow("right", TRightDelim);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(name);
    layout->addWidget(numbers);
    layout->addWidget(texts);
    layout->addWidget(buttons);
    ErrFNameEdit->setObjectName("ErrFNameEdit");
    NLeftDelim->setObjectName("NLeftDelim");
    NRightDelim->setObjectName("NRightDelim");
    TLeftDelim->setObjectName("TLeftDelim");
    TRightDelim->setObjectName("TRightDelim");
}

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
    return {kit::toWindows1252(ErrFNameEdit->text()), kit::toWindows1252(NLeftDelim->text()),
            kit::toWindows1252(NRightDelim->text()), kit::toWindows1252(TLeftDelim->text()),
            kit::toWindows1252(TRightDelim->text())};
}

} // namespace kovar
