// The assembler's information window; see asm_main_form.h.
#include "assembler/shell/windows/asm_main_form.h"

#include "assembler/asm_version.h"
#include "components/tool_windows/qt/about_dlg.h"
#include "components/tool_windows/qt/app_icon.h"
#include "components/version/qt/rot_label.h"
#include "platform/qt/dialog_frames.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>

namespace dravik {

namespace {

// Builds the fixed-size information window and ties it to the shared about dialog. AsmVersInfo
// gathers the version texts into one record, which the constructor stores in AboutDlg; showEvent
// takes the revision label from that record, and AboutBtnClick passes it to showAbout. The text
// helper converts by pointer and length, so its views need no terminating zero.
QString text(std::string_view s)
{
    return QString::fromLatin1(s.data(), static_cast<int>(s.size()));
}

} // namespace

kit::TVersInfo AsmVersInfo()
{
    kit::TVersInfo info;
    info.Title = "About Dravik32";
    info.NameProduct = std::string(asmNameProduct);
    info.NameProd2 = std::string(asmNameProd2);
    info.ProductVers = std::string(asmProductVersion);
    info.Copyright = "Zarvo Computers";
    info.TimeControl = 0;
    return info;
}

TForm1::TForm1(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      showAbout([](const kit::TVersInfo &info, QWidget *owner) {
          return kit::ShowAboutDlg(info, owner);
      }),
      AboutDlg(AsmVersInfo())
{
    setWindowTitle(text(asmFormCaption));

    auto *icon = new QLabel(this);
    icon->setPixmap(kit::ToolIcon().pixmap(32, 32));
    MakerLabel = new kit::TRotLabel(this);
    MakerLabel->setCaption("Zarvo Computers");
    MakerLabel->setRlAngle(90);
    MakerLabel->setFont(QFont("Arial", 9, QFont::Bold));
    MakerLabel->setFixedSize(30, 120);
    PicLabel = new kit::TRotLabel(this);
    PicLabel->setCaption("PIC");
    PicLabel->setFontColor(Qt::darkGreen);
    PicLabel->setFixedSize(90, 40);
    AssemblerLabel = new QLabel("Assembler", this);
    QFont big = AssemblerLabel->font();
    big.setPointSize(14);
    big.setBold(true);
    AssemblerLabel->setFont(big);
    auto *revCaption = new QLabel("Rev", this);
    RevLabel = new QLabel(this);
    AboutBtn = new QPushButton("About", this);
    connect(AboutBtn, &QPushButton::clicked, this, &TForm1::AboutBtnClick);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    // Spans all four rows, so the tall, turned maker name stands to the left of everything else.
    grid->addWidget(MakerLabel, 0, 0, 4, 1);
    grid->addWidget(icon, 0, 1, Qt::AlignTop);
    grid->addWidget(PicLabel, 0, 2);
    grid->addWidget(AssemblerLabel, 1, 2);
    grid->addWidget(revCaption, 2, 1);
    grid->addWidget(RevLabel, 3, 1);
    grid->addWidget(AboutBtn, 3, 3);
    grid->setColumnStretch(2, 1);
    // Has to come before fixWindowSize, which freezes the size computed here from the layout; the
    // centring below relies on it too.
    adjustSize();
    kit::fixWindowSize(*this, size()); // a fixed-size form: no resize handle
    // Without a screen the position is left to the window system. A 400 by 200 window on a free
    // area of 1920 by 1080 at 0,0 moves to 959-199, 539-99, that is 760,440.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm1::showEvent(QShowEvent *event)
{
    // Read at every show, so a ProductVers changed after construction appears the next time the
    // window is shown.
    RevLabel->setText(QString::fromStdString(AboutDlg.ProductVers));
    QWidget::showEvent(event);
}

void TForm1::AboutBtnClick()
{
    // Set again on each click, because AboutDlg is public and may have been given another time
    // since construction.
    AboutDlg.TimeControl = 0;
    showAbout(AboutDlg, this);
}

} // namespace dravik
