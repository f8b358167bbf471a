// TCalc ("Kovar32 Programmers Calculator"): the window of the calculator engine: the result in
// four forms, size and format choices, the input, the keypad, the operation buttons, the IEEE
// single view, copying the result to the clipboard and inserting it into the active editor.
// It keeps its state between openings. An error of an operation is shown in a message box and
// the calculator stays open.
#pragma once

#include <QDialog>
#include <map>
#include <string>

#include "ide/utility/calc_engine.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kovar {

class UtilityHost;

class TCalc : public QDialog {
    Q_OBJECT
public:
    explicit TCalc(UtilityHost &host, QWidget *parent = nullptr);

    TCalcEngine &Engine() { return m_engine; }

    void FormShow();
    void SizeBtnsClick(int item);   // 0 "  8-bit", 1 "16-bit", 2 "32-bit"
    void FormatBtnsClick(int item); // 0 "float", 1 "decimal", 2 "hex", 3 "binary"
    void BtnFClick(int digit);
    void BtnPointClick();
    void BtnClearClick();
    void ClrAllClick();
    void EnterBtnClick();
    void OperationClick(CalcOp op); // the eleven operation buttons
    void BtnNegClick();
    void BtnInvClick();
    void BtnSwapClick();
    void BtnSqrClick();
    void CopyBtnClick();
    void PasteBtnClick();
    void FloatEditChange();
    void ExpEditExit();
    void MantEditExit();
    void LongEditExit();
    void SignEditClick();

    QLabel *FloatRes() const { return m_floatRes; }
    QLabel *DecResult() const { return m_decResult; }
    QLabel *HexRes() const { return m_hexRes; }
    QLabel *BinResult() const { return m_binResult; }
    QLabel *InputFld() const { return m_inputFld; }
    QLabel *InpForm() const { return m_inpForm; }
    QLabel *ModeDisplay() const { return m_modeDisplay; }
    QLineEdit *FloatEdit() const { return m_floatEdit; }
    QLineEdit *SignEdit() const { return m_signEdit; }
    QLineEdit *ExpEdit() const { return m_expEdit; }
    QLineEdit *MantEdit() const { return m_mantEdit; }
    QLineEdit *LongEdit() const { return m_longEdit; }
    QPushButton *DigitBtn(int digit) const;
    QPushButton *Button(const std::string &caption) const; // "ADD", "NOT", "Enter", ...
    QButtonGroup *SizeBtns() const { return m_sizeBtns; }
    QButtonGroup *FormatBtns() const { return m_formatBtns; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template <typename F>
    void guarded(F &&action);
    void createResult(QWidget *box);
    void createKeys(QWidget *box);
    void createSingleView(QWidget *box);
    QPushButton *addButton(QWidget *parent, const std::string &caption);
    void refresh();

    UtilityHost &m_host;
    TCalcEngine m_engine;
    QLabel *m_floatRes = nullptr, *m_decResult = nullptr, *m_hexRes = nullptr;
    QLabel *m_binResult = nullptr, *m_inputFld = nullptr, *m_inpForm = nullptr;
    QLabel *m_modeDisplay = nullptr;
    QLineEdit *m_floatEdit = nullptr, *m_signEdit = nullptr, *m_expEdit = nullptr;
    QLineEdit *m_mantEdit = nullptr, *m_longEdit = nullptr;
    QButtonGroup *m_sizeBtns = nullptr, *m_formatBtns = nullptr;
    std::map<std::string, QPushButton *> m_buttons;
};

} // namespace kovar
