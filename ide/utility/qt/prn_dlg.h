// TPrnDlg ("Kovar Printer options"): the print options dialog, and the print command that runs
// it over a line source and prints the laid-out pages. The dialog keeps its choices for the
// life of the process (nothing is stored in a settings file).
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "ide/utility/print_layout.h"

class QCheckBox;
class QLabel;
class QPagedPaintDevice;
class QPrinter;
class QPushButton;

namespace kovar {

class UtilityHost;
class TSpinChoice;

class TPrnDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPrnDlg(QWidget *parent = nullptr);
    ~TPrnDlg() override;

    // Step before showing: the title in FileName; BlockChk checked and enabled with a
    // selection, else unchecked and disabled.
    void Prepare(const std::string &title, bool hasSelection);
    PrintOptions Options() const;
    void SetOptions(const PrintOptions &options);
    QPrinter &Printer(); // the printer the set-up dialog edits and the print command uses

    void PrintBtnClick();   // modal result OK
    void PrSetupBtnClick(); // the platform's printer set-up dialog
    void FontSizSelChanged();

    QLabel *FileName() const { return m_fileName; }
    QCheckBox *BlockChk() const { return m_blockChk; }
    QCheckBox *HeadLnChk() const { return m_headLnChk; }
    QCheckBox *LineNumChk() const { return m_lineNumChk; }
    QCheckBox *SyntaxChk() const { return m_syntaxChk; }
    QCheckBox *ColorChk() const { return m_colorChk; }
    QCheckBox *WrapChk() const { return m_wrapChk; }
    QCheckBox *PortrChk() const { return m_portrChk; }
    TSpinChoice *FontSizSel() const { return m_fontSizSel; }
    TSpinChoice *LeftBordSel() const { return m_leftBordSel; }
    TSpinChoice *TopBordSel() const { return m_topBordSel; }
    TSpinChoice *BottBordSel() const { return m_bottBordSel; }

private:
    QLabel *m_fileName = nullptr;
    QCheckBox *m_blockChk = nullptr, *m_headLnChk = nullptr, *m_lineNumChk = nullptr;
    QCheckBox *m_syntaxChk = nullptr, *m_colorChk = nullptr, *m_wrapChk = nullptr;
    QCheckBox *m_portrChk = nullptr;
    TSpinChoice *m_fontSizSel = nullptr, *m_leftBordSel = nullptr;
    TSpinChoice *m_topBordSel = nullptr, *m_bottBordSel = nullptr;
    std::unique_ptr<QPrinter> m_printer;
};

// Prints the pages of a source on a paged device (a printer, or a PDF writer in tests) with
// the options' font size and orientation; returns the number of pages printed.
int RenderPrint(const PrintSource &source, const PrintOptions &options, QPagedPaintDevice &device,
                const std::string &dateText);

// The print command: prepares and shows the dialog (modally), and on OK prints the source on
// the dialog's printer. False when the dialog was cancelled. A failing print job is reported
// in a message box.
bool RunPrintCommand(const PrintSource &source, TPrnDlg &dialog);

// The main window's print command: the active editor's text, or its selection, under the given
// title (the caller shortens the file name). False without an active editor or on Cancel.
bool PrintItemClick(UtilityHost &host, TPrnDlg &dialog, const std::string &title);

} // namespace kovar
