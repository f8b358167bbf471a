// TShowTimer ("Show functions timer"): picks the delay after which the function-hint popup
// opens. Showing checks the item of the stored delay ("2.0 sec" for a delay not in the list);
// every close, whatever the button, stores the delay of the checked item.
#pragma once

#include <QDialog>
#include <cstdint>

class QButtonGroup;
class QRadioButton;

namespace kovar {

class TShowTimer : public QDialog {
    Q_OBJECT
public:
    explicit TShowTimer(QWidget *parent = nullptr);

    std::uint16_t Delay() const { return m_delay; }
    void SetDelay(std::uint16_t delayMs) { m_delay = delayMs; }

    void FormShow();         // run by every show
    void FormClose();        // run by every close
    int CheckedItem() const; // 0..5
    QRadioButton *PopupTime(int item) const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::uint16_t m_delay = 2000;
    QButtonGroup *m_popupTimes = nullptr;
};

} // namespace kovar
