// TMaskDlg: "Define Syntax and File Masks": the set-up's syntax language, five file-type
// filters (description and mask) and the two comment-delimiter pairs, each character beside
// its decimal code. The caller fills it (SetDefinition) and reads it back after OK
// (Definition); the dialog reads and writes no file.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "ide/projects/setup_admin_model.h"

class QLineEdit;
class QListWidget;

namespace kovar {

class TMaskDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMaskDlg(QWidget *parent = nullptr);

    void SetLanguages(const std::vector<std::string> &names); // LangPick's items
    void SetDefinition(const SyntaxDefinition &definition);   // then FormShow
    SyntaxDefinition Definition() const;                      // FormClose's values

    void FormShow();  // the mask rows and code fields from FileMasks and the delimiters
    void FormClose(); // FileMasks from the rows
    void LangPickDblClick();

    QLineEdit *Desc[5] = {};
    QLineEdit *Mask[5] = {};
    QListWidget *LangPick = nullptr;
    QLineEdit *LangField = nullptr;
    // TComDel1L, TComDel1R, TComDel2L, TComDel2R and their code fields Mask1L .. Mask2R.
    QLineEdit *ComDel[4] = {};
    QLineEdit *ComCode[4] = {};
    std::string FileMasks;

protected:
    void done(int result) override;

private:
    void charChanged(int i);
    void codeChanged(int i, bool format);
    bool m_syncing = false;
};

} // namespace kovar
