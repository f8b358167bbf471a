// TMdiAbout ("Zarvo Computers Kovar"): the about box of the help menu: product and version, the
// logo (a double click shows or hides a hidden picture panel), a pair of eyes that follow the
// mouse, a marquee that scrolls a fixed text one character per tick, and a sound when the hidden
// picture or the eyes are clicked.
#pragma once

#include <QDialog>
#include <string>

#include "components/ticks/smart_timer.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kovar {

// The marquee's texts: the start text, and the 34 characters that follow it round and round.
inline constexpr const char *kMarqueeStart = "Kovar32 - the programmers editor for PIC 16Cxx   ";
inline constexpr const char *kMarqueeLoop = "Lumex32 * Dravik32 * Kovar32 ***  ";

// The seams to the sound and eyes controls: what the about box asks of them.
class AboutSound {
public:
    virtual ~AboutSound() = default;
    virtual void Play(const std::string &waveFile) = 0;  // starts playing, never waits
};

class TMdiAbout : public QDialog {
    Q_OBJECT
public:
    explicit TMdiAbout(QWidget *parent = nullptr);
    ~TMdiAbout() override;

    void SetProductVers(const std::string &productVers) { m_productVers = productVers; }
    void SetSound(AboutSound *sound);  // null: the built-in player

    void FormShow();
    void FormClose();
    void Image1DblClick();
    void Image2Click();
    void SpyClick();
    void SmartTimerTimerEvent();

    QLabel *RevLabel() const { return m_revLabel; }
    QLineEdit *FiFo() const { return m_fifo; }
    QWidget *Panel() const { return m_panel; }
    QWidget *Image1() const { return m_image1; }
    QWidget *Image2() const { return m_image2; }
    QWidget *Spy() const { return m_spy; }
    kit::TSmartTimer &SmartTimer() { return m_smartTimer; }
    int MarqueePosition() const { return m_position; }
    bool EyesFollowing() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void appendToMarquee(char c);

    std::string m_productVers;
    QLabel *m_revLabel = nullptr;
    QLineEdit *m_fifo = nullptr;
    QWidget *m_panel = nullptr;
    QWidget *m_image1 = nullptr;
    QWidget *m_image2 = nullptr;
    QWidget *m_spy = nullptr;
    QPushButton *m_exitBtn = nullptr;
    kit::TSmartTimer m_smartTimer;
    AboutSound *m_sound = nullptr;
    AboutSound *m_ownSound = nullptr;
    int m_position = 1;
    bool m_firstTick = true;
};

} // namespace kovar
