// TForm1: Lumex32's information window, shown when the program is started without a source
// to compile: the program's name, "Rev" and its version, and an About button that shows the
// about window until the user closes it.
#pragma once

#include "components/version/vers_info.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>

namespace kit {
class TRotLabel;
} // namespace kit

namespace lumex {

using kit::TRotLabel;
using kit::TVersInfo;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    // Hides the window, shows the about window with TimeControl 0, shows the window again.
    void AboutBtnClick();

    // The about window's routine; tests replace it.
    std::function<bool(const TVersInfo &, QWidget *)> showAbout;

    TVersInfo AboutDlg;
    QLabel *RevLabel = nullptr;
    QPushButton *AboutBtn = nullptr;
    TRotLabel *MakerLabel = nullptr; // "Zarvo Computers"
    TRotLabel *PicLabel = nullptr;   // "PIC"
    QLabel *PascalLabel = nullptr;   // "Pascal"

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace lumex
