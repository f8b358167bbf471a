// TVarListDlg: "Variable and Ram map", the memory map of the compiled program as text, built
// from the project report of the main file each time it is shown, with "print" and "close".
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPushButton;

namespace editor {
class TTextScroller;
}

namespace kovar {

class TPrnDlg;
struct ProjectsState;
struct ToolsState;

class TVarListDlg : public QDialog {
    Q_OBJECT
public:
    TVarListDlg(const ProjectsState &projects, const ToolsState &tools, QWidget *parent = nullptr);
    ~TVarListDlg() override;

    void FormShow(); // builds the text
    void PrintBtnClick();
    const std::vector<std::string> &Lines() const { return m_lines; }
    QPushButton *PrintBtn() const { return m_printBtn; }
    editor::TTextScroller *MapList() const { return m_mapList; }
    // The print options dialog "print" uses (the main window's); without one the window makes
    // its own on first use.
    void SetPrnDlg(TPrnDlg *dialog) { m_prnDlg = dialog; }
    // Replaces the print routine (tests): (title, lines, first and last selected line counted
    // from 0, or -1 when nothing is selected).
    std::function<void(const std::string &, const std::vector<std::string> &, int, int)> Print;

protected:
    void showEvent(QShowEvent *event) override;

private:
    const ProjectsState &m_projects;
    const ToolsState &m_tools;
    std::vector<std::string> m_lines;
    editor::TTextScroller *m_mapList = nullptr;
    QPushButton *m_printBtn = nullptr;
    TPrnDlg *m_prnDlg = nullptr;
    std::unique_ptr<TPrnDlg> m_ownPrnDlg;
};

} // namespace kovar
