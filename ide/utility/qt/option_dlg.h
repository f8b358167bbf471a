// TOptionDlg ("Editor General Options"): the editor font size, the eight colours of the
// editor's text kinds with their samples, and the eight option check boxes. The check boxes
// edit the options they are given (ToolsState::Options) directly, so they act at once and stay
// changed whatever button closes the dialog; the nine values reach the editors only when the
// caller reads them back after OK.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

#include "ide/tools/tools_state.h"
#include "ide/utility/editor_option_values.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kovar {

class UtilityHost;

class TOptionDlg : public QDialog {
    Q_OBJECT
public:
    TOptionDlg(DiverseOptions &options, UtilityHost &host, QWidget *parent = nullptr);

    // The nine values; each setter also updates the samples.
    void SetFontSize(int size); // nothing when equal to the current size or outside 8..12
    void SetTextColor(std::int32_t color);
    void SetTextBack(std::int32_t color);
    void SetHighLightCol(std::int32_t color);
    void SetHighLightBack(std::int32_t color);
    void SetErrorColor(std::int32_t color);
    void SetErrLineColor(std::int32_t color);
    void SetCmtColor(std::int32_t color);
    void SetStringColor(std::int32_t color);
    const EditorLook &Values() const { return m_values; }
    void SetValues(const EditorLook &values); // through the setters

    // The check boxes show the options again (after the main window loaded them).
    void LoadOptions();

    void StandardBtnClick(); // "default": the nine defaults
    // The colour buttons, in the order of the samples: text, text background, highlight text,
    // highlight background, error text, error line, comment, string.
    enum ColorKind {
        ckText,
        ckTextBack,
        ckHighLight,
        ckHighLightBack,
        ckError,
        ckErrLine,
        ckComment,
        ckString,
        ckCount
    };
    void ColorBtnClick(ColorKind kind);
    // Colour dialog seam: returns true and the chosen colour, or false when cancelled.
    using ColorPicker = bool (*)(std::int32_t current, std::int32_t &chosen, QWidget *parent);
    void SetColorPicker(ColorPicker picker) { m_picker = picker; }

    QCheckBox *AutoindentChk() const { return m_autoindentChk; }
    QCheckBox *CreatebackupChk() const { return m_createbackupChk; }
    QCheckBox *AutosaveChk() const { return m_autosaveChk; }
    QCheckBox *SaveWindowposChk() const { return m_saveWindowposChk; }
    QCheckBox *ScrollCaretChk() const { return m_scrollCaretChk; }
    QCheckBox *ShowhintsChk() const { return m_showhintsChk; }
    QCheckBox *FuncsMouseChk() const { return m_funcsMouseChk; }
    QCheckBox *FuncsCaretChk() const { return m_funcsCaretChk; }
    QRadioButton *FontChk(int size) const; // the radio button of 8..12, else null
    QLabel *Sample(int index) const;       // 0 normal, 1 highlight, 2 error, 3 comment, 4 string
    QPushButton *OkBtn() const { return m_okBtn; }
    QPushButton *CancelBtn() const { return m_cancelBtn; }

protected:
    void showEvent(QShowEvent *event) override; // the check boxes show the options again
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createSamples(QWidget *panel);
    void createChecks();
    void bindCheck(QCheckBox *box, bool &option, void (TOptionDlg::*after)());
    void applyToEditors();
    void applyHints();
    void funcsCaretClick();
    void funcsMouseClick();
    void updateSamples();
    // Sets one colour of the values and shows it in the samples.
    void setColor(std::int32_t EditorLook::*field, std::int32_t color);

    DiverseOptions &m_options;
    UtilityHost &m_host;
    EditorLook m_values;
    ColorPicker m_picker;
    QWidget *m_mainPanel = nullptr;
    QWidget *m_textBasics = nullptr;
    std::array<QLabel *, 5> m_samples{};
    std::array<QRadioButton *, 5> m_fontChks{};
    QCheckBox *m_autoindentChk = nullptr, *m_createbackupChk = nullptr;
    QCheckBox *m_autosaveChk = nullptr, *m_saveWindowposChk = nullptr;
    QCheckBox *m_scrollCaretChk = nullptr, *m_showhintsChk = nullptr;
    QCheckBox *m_funcsMouseChk = nullptr, *m_funcsCaretChk = nullptr;
    QPushButton *m_okBtn = nullptr, *m_cancelBtn = nullptr;
};

} // namespace kovar
