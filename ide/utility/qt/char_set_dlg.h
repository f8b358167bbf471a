// TCharSetDlg ("Kovar32 Character table"): the characters 32 to 255 in a grid of 32 x 7 cells,
// the selected character's decimal and hexadecimal code, and a text collected from it that can
// be copied to the clipboard or inserted at the caret of the active editor.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kovar {

class UtilityHost;

class TCharSetDlg : public QDialog {
    Q_OBJECT
public:
    explicit TCharSetDlg(UtilityHost &host, QWidget *parent = nullptr);

    void FormShow(); // empties the collected text (also run by every show)
    void StringGridSelectCell(int column, int row);
    void AddBtnClick();
    void ClearBtnClick();
    void CopyBtnClick();
    void PasteBtnClick();
    // The collected text as kit text (Windows-1252 bytes).
    std::string CollectedText() const;

    QTableWidget *StringGrid() const { return m_grid; }
    QLabel *CharField() const { return m_charField; }
    QLabel *DecField() const { return m_decField; }
    QLabel *HexField() const { return m_hexField; }
    QLineEdit *EditField() const { return m_editField; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    UtilityHost &m_host;
    int m_selected = 32;
    QTableWidget *m_grid = nullptr;
    QLabel *m_charField = nullptr, *m_decField = nullptr, *m_hexField = nullptr;
    QLineEdit *m_editField = nullptr;
};

} // namespace kovar
