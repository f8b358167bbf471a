// TMdiAbout ("Zarvo Computers Kovar"): the about box of the help menu: product and version, the
// logo (a double click shows or hides a hidden picture panel), a pair of eyes that follow the
// mouse, a marquee that scrolls a fixed text one character per tick, and a sound when the hidden
// picture or the eyes are clicked.
#pragma once

#include <QDialog>
#include <string>

#include "components/eyes/play_sound.h"
#include "components/ticks/smart_timer.h"

class QLabel;
class QPushButton;

namespace kit {
class TFiFo;
class TRotLabel;
class TSpy;
} // namespace kit

namespace kovar {

// The marquee's texts: the start text, and the 34 characters that follow it round and round.
inline constexpr const char *marqueeStart = "Kovar32 - the programmers editor for PIC 16Cxx   ";
inline constexpr const char *marqueeLoop = "Lumex32 * Dravik32 * Kovar32 ***  ";
inline constexpr int marqueeLoopLength = 34;

class TMdiAbout : public QDialog {
    Q_OBJECT
public:
    // The sounds play through the given player (the system's one by default).
    explicit TMdiAbout(QWidget *parent = nullptr,
                       kit::WavePlayer &player = kit::systemWavePlayer());
    ~TMdiAbout() override;

    void SetProductVers(const std::string &productVers) { m_productVers = productVers; }

    void FormShow();  // run by every show
    void FormClose(); // run by every close
    void Image1DblClick();
    void Image2Click();
    void SpyClick();
    void SmartTimerTimerEvent();

    QLabel *RevLabel() const { return m_revLabel; }
    kit::TFiFo *FiFo() const { return m_fifo; }
    QWidget *Panel() const { return m_panel; }
    QLabel *Image1() const { return m_image1; }
    QLabel *Image2() const { return m_image2; }
    kit::TSpy *Spy() const { return m_spy; }
    kit::TSmartTimer &SmartTimer() { return m_smartTimer; }
    kit::TPlaySound &PlaySound() { return m_playSound; }
    int MarqueePosition() const { return m_position; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createLabels();
    void createPictures();

    std::string m_productVers;
    QLabel *m_revLabel = nullptr;
    kit::TFiFo *m_fifo = nullptr;
    QWidget *m_panel = nullptr;
    QLabel *m_image1 = nullptr;
    QLabel *m_image2 = nullptr;
    kit::TSpy *m_spy = nullptr;
    QPushButton *m_exitBtn = nullptr;
    kit::TSmartTimer m_smartTimer;
    kit::TPlaySound m_playSound;
    int m_position = 1; // 1..34 in the loop text
    bool m_firstTick = true;
};

} // namespace kovar
