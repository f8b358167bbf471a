// The tools' about window: the product texts of a TVersInfo, the system's version and its
// physical memory. It closes itself after TimeControl milliseconds when that is above 50;
// both tools show it with 0, so it stays until the user closes it.
#pragma once

#include "components/ticks/smart_timer.h"
#include "components/version/vers_info.h"

#include <QDialog>
#include <QLabel>

namespace kit {

class TfrmAboutDlg : public QDialog {
    Q_OBJECT
public:
    // ticks drives the closing timer (the program's tick service unless a test gives one).
    explicit TfrmAboutDlg(QWidget *parent = nullptr, TickService &ticks = TickService::instance());

    // Fills the window from the version information and the system figures, and starts the
    // closing timer when TimeControl is above 50.
    void Fill(const TVersInfo &info, const std::string &memoryText, const std::string &versionText);

    // Closes the dialog (the timer's event).
    void TimerTimerEvent();

    QLabel *imgPro = nullptr;
    QLabel *lPro = nullptr;
    QLabel *lVer = nullptr;
    QLabel *lCop = nullptr;
    QLabel *lPhy = nullptr;
    QLabel *lRAM = nullptr;
    QLabel *lWVe = nullptr;
    TSmartTimer Timer;
};

// Creates the dialog, fills it, shows it modally and frees it; true when it was closed with
// OK.
bool ShowAboutDlg(const TVersInfo &info, QWidget *parent = nullptr);

} // namespace kit
