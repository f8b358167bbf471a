// TForm1 of the assembler: the small information window shown when the program is started
// without a usable source file. It names the program and its revision and offers the About
// button; the batch run never shows it.
#pragma once

#include "components/version/vers_info.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <string>

namespace kit {
class TRotLabel;
}

namespace dravik {

// The assembler's version information: "Dravik 32", "Pascal Assembler", ProductVers "2.1".
kit::TVersInfo AsmVersInfo();

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    // Shows the about window (auto-close time 0: it stays until the user closes it).
    void AboutBtnClick();

    // The about window's routine; tests replace it.
    std::function<bool(const kit::TVersInfo &, QWidget *)> showAbout;

    kit::TVersInfo AboutDlg;
    QLabel *RevLabel = nullptr;
    QPushButton *AboutBtn = nullptr;
    kit::TRotLabel *MakerLabel = nullptr; // "Zarvo Computers"
    kit::TRotLabel *PicLabel = nullptr;   // "PIC"
    QLabel *AssemblerLabel = nullptr;     // "Assembler"

protected:
    void showEvent(QShowEvent *event) override; // FormShow: RevLabel := ProductVers
};

} // namespace dravik
