// TForm1 of the assembler: the small information window shown when the program is started
// without a usable source file. It names the program and its revision and offers the About
// button; the batch run never shows it.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

private:
    void createPanels();
    void FormShow();
    void AboutBtnClick();

    QLabel* m_revLabel = nullptr;
    QPushButton* m_aboutBtn = nullptr;
};

// The text of the information window, printed to standard output when there is no display.
const char* asmInformationText();
