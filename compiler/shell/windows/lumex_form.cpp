// Layout of the information window.
#include "compiler/shell/windows/lumex_form.h"

#include "compiler/shell/lumex_info.h"
#include "components/tool_windows/qt/about_dlg.h"
#include "components/tool_windows/qt/app_icon.h"
#include "components/version/qt/rot_label.h"
#include "platform/qt/dialog_frames.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>

namespace lumex {

using kit::ShowAboutDlg;
using kit::ToolIcon;

// Builds the fixed-size information window and runs its About button. The constructor fills
// AboutDlg and creates the widgets as children of the window, which deletes them; the revision
// text waits for showEvent. A click hides the window, calls showAbout and shows the window again,
// which passes through showEvent once more.
TForm1::TForm1(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      showAbout([](const TVersInfo &info, QWidget *owner) { return ShowAboutDlg(info, owner); }),
      AboutDlg(LumexVersInfo())
{
    // The length is passed because a string_view need not end in a null character.
    setWindowTitle(QString::fromLatin1(lumexFormCaption.data(), lumexFormCaption.size()));
    kit::fixWindowSize(*this, QSize(311, 131));

    auto *icon = new QLabel(this);
    icon->setPixmap(ToolIcon().pixmap(32, 32));
    MakerLabel = new TRotLabel(this);
    MakerLabel->setCaption("Zarvo Computers");
    MakerLabel->setRlAngle(90);
    MakerLabel->setFont(QFont("Arial", 9, QFont::Bold));
    MakerLabel->setFixedSize(30, 120);
    PicLabel = new TRotLabel(this);
    PicLabel->setCaption("PIC");
    PicLabel->setFixedSize(90, 40);
    PascalLabel = new QLabel("Pascal", this);
    QFont big = PascalLabel->font();
    big.setPointSize(14);
    big.setBold(true);
    PascalLabel->setFont(big);
    RevLabel = new QLabel(this);
    AboutBtn = new QPushButton("About", this);
    connect(AboutBtn, &QPushButton::clicked, this, &TForm1::AboutBtnClick);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->addWidget(MakerLabel, 0, 0, 3, 1);
    grid->addWidget(icon, 0, 1, Qt::AlignTop);
    grid->addWidget(PicLabel, 0, 2);
    grid->addWidget(PascalLabel, 1, 2);
    grid->addWidget(RevLabel, 2, 1, 1, 2);
    grid->addWidget(AboutBtn, 2, 3);
    grid->setColumnStretch(2, 1);

    // Without a primary screen the position is left alone. For a 311 by 131 window on a free area
    // of 1920 by 1040 at the origin, 959,519 less 155,65 gives 804,454.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm1::showEvent(QShowEvent *event)
{
    // Read at each show, so a ProductVers changed after construction still appears.
    RevLabel->setText("Rev " + QString::fromStdString(AboutDlg.ProductVers));
    QWidget::showEvent(event);
}

void TForm1::AboutBtnClick()
{
    // This window stays on top and could otherwise cover the about window.
    hide();
    AboutDlg.TimeControl = 0;
    // Must return only after the about window closes, or show() would bring this one back too
    // early.
    showAbout(AboutDlg, nullptr);
    show();
}

} // namespace lumex
