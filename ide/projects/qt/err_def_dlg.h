// TErrDefDlg: "Error Definitions", the error file's name template and the delimiters that
// cut its lines into line number and message. A form without logic of its own: the set-up
// administration fills it and reads it back after OK.
#pragma once

#include <QDialog>

#include "ide/projects/setup_admin_model.h"

class QLineEdit;

namespace kovar {

class TErrDefDlg : public QDialog {
    Q_OBJECT
public:
    explicit TErrDefDlg(QWidget *parent = nullptr);

    void SetDefinition(const ErrorDefinition &definition);
    ErrorDefinition Definition() const;

    QLineEdit *ErrFNameEdit = nullptr;
    QLineEdit *NLeftDelim = nullptr, *NRightDelim = nullptr;
    QLineEdit *TLeftDelim = nullptr, *TRightDelim = nullptr;
};

} // namespace kovar
