// TSearchDlg: the find and replace dialog. It searches nothing itself: the caller sets the
// replace bit (16) of SearchFlags or clears it, may put a text into SearchString, shows the
// dialog, and on the OK result hands SearchString, ReplaceString, SearchFlags and
// PromptOnReplace to the editor (see editor/model/search_run.h).
//
// Flag bits (editor_commands.h, SearchFlag): 2 backward, 4 match case, 8 from the start (the
// end when backward), 16 replace, 32 replace all, 64 whole words, 128 selection only.
// Every close, OK or not, copies the controls back into the fields, so options and texts
// survive a Cancel. Texts are bytes in Windows-1252.
//
// Tests and callers may drive it without exec(): FormShow() (or show()), set the controls,
// then OKBtnClick(), ReplAllBtnClick() or reject(); result() gives the outcome.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace editor {

class TSearchDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int helpContext = 140;

    explicit TSearchDlg(QWidget *parent = nullptr);

    // --- What the caller reads and sets -----------------------------------------------------
    std::uint8_t SearchFlags = 8;
    bool PromptOnReplace = false;
    std::string SearchString;
    std::string ReplaceString;

    // The history lists (the combo boxes' items, sorted). The main window stores the search
    // history with the project and empties it when the project closes.
    std::vector<std::string> SearchHistory() const;
    void SetSearchHistory(const std::vector<std::string> &texts);
    std::vector<std::string> ReplaceHistory() const;
    void SetReplaceHistory(const std::vector<std::string> &texts);
    void ClearHistory();

    // --- Handlers ---------------------------------------------------------------------------
    void FormCreate();      // SearchFlags := 8
    void FormShow();        // fields into the controls (runs on every show)
    void FormClose();       // controls into the fields (runs on every close)
    void OKBtnClick();      // texts into the histories, close with OK
    void ReplAllBtnClick(); // bit 32, then as OK

    // --- Controls ---------------------------------------------------------------------------
    QLabel *FindLabel = nullptr;
    QComboBox *FindCombo = nullptr;
    QLabel *ReplLabel = nullptr;
    QComboBox *ReplCombo = nullptr;
    QGroupBox *OptionsGroup = nullptr;
    QCheckBox *CaseCheck = nullptr;
    QCheckBox *WholeWordCheck = nullptr;
    QCheckBox *PromptCheck = nullptr;
    QGroupBox *DirectionGroup = nullptr;
    QRadioButton *ForwRadio = nullptr;
    QRadioButton *BackwRadio = nullptr;
    QGroupBox *AreaGroup = nullptr;
    QRadioButton *AllText = nullptr;
    QRadioButton *HighLightRadio = nullptr;
    QGroupBox *BeginGroup = nullptr;
    QRadioButton *CursorRadio = nullptr;
    QRadioButton *GlobalRadio = nullptr;
    QPushButton *OkBtn = nullptr;
    QPushButton *ReplAllBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    void done(int result) override;

signals:
    // F1 in the dialog: the caller shows the help of this context (140).
    void helpRequested(int context);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void createLayout();
    static void addToHistory(QComboBox *combo);
};

} // namespace editor
