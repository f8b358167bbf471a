// TSignon: the splash window the main window shows while it starts: borderless, always on top,
// centred, with the product name "Kovar" that changes its look between raised and lowered every
// 500 ms, ten times. The main window sets the revision text, shows it without modality and
// closes it after 3000 ms when it is still visible.
#pragma once

#include <QWidget>
#include <string>

class QLabel;
class QTimer;

namespace kit {
class TRotLabel;
}

namespace kovar {

class TSignon : public QWidget {
    Q_OBJECT
public:
    explicit TSignon(QWidget *parent = nullptr);

    void SetRevision(const std::string &productVers); // RevLabel
    QLabel *RevLabel() const { return m_revLabel; }
    kit::TRotLabel *RotLabel1() const { return m_rotLabel1; }
    QTimer *Timer1() const { return m_timer1; }
    int BlinkCount() const { return m_blinkCount; }

    void FormActivate(); // blink counter 10, timer on (also run by every show)
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_revLabel = nullptr;
    kit::TRotLabel *m_rotLabel1 = nullptr;
    QTimer *m_timer1 = nullptr;
    int m_blinkCount = 0;
};

} // namespace kovar
