// TVarListDlg: "Variable and Ram map", the memory map of the compiled program as text, built
// from the project report of the main file each time it is shown, with "print" and "close".
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace kovar {

struct MainState;

class TVarListDlg : public QDialog {
    Q_OBJECT
public:
    explicit TVarListDlg(MainState &state, QWidget *parent = nullptr);

    void FormShow(); // builds the text
    void PrintBtnClick();
    const std::vector<std::string> &Lines() const { return m_lines; }
    QPushButton *PrintBtn() const { return m_printBtn; }
    // The print routine: (title, lines, first and last selected line or -1) with the page
    // header "date  title     page : n". Until one is installed "print" does nothing.
    std::function<void(const std::string &, const std::vector<std::string> &, int, int)> Print;

protected:
    void showEvent(QShowEvent *event) override;

private:
    MainState &m_state;
    std::vector<std::string> m_lines;
    QPlainTextEdit *m_mapList = nullptr;
    QPushButton *m_printBtn = nullptr;
};

} // namespace kovar
