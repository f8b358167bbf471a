// The assembler's information window; see asm_main_form.h.
#include "assembler/shell/asm_main_form.h"

#include "assembler/asm_version.h"
#include "assembler/shell/asm_about.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a small dialog of two stacked frames and fills in the revision. The constructor runs
// createPanels before FormShow, because FormShow writes through m_revLabel, which stays null until
// the panels exist. A click on the button reaches AboutBtnClick, which opens the about window with
// this dialog as its parent. asmInformationText stands apart from the class and returns similar
// content as plain text.
TForm1::TForm1(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QString::fromLatin1(dravik::asmFormCaption.data(),
                                       static_cast<int>(dravik::asmFormCaption.size())));
    createPanels();
    FormShow();
}

void TForm1::createPanels()
{
    // Widgets made here have the dialog or one of its frames as parent, so Qt deletes them with
    // the dialog.
    auto* upper = new QFrame(this);
    upper->setFrameShape(QFrame::StyledPanel);
    auto* maker = new QLabel(QStringLiteral("Zarvo Computers"), upper);
    maker->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-family: Arial;"));
    auto* upperLayout = new QHBoxLayout(upper);
    upperLayout->addWidget(maker);

    auto* lower = new QFrame(this);
    lower->setFrameShape(QFrame::StyledPanel);
    auto* pic = new QLabel(QStringLiteral("PIC"), lower);
    pic->setStyleSheet(QStringLiteral("color: green; font-weight: bold;"));
    auto* assembler = new QLabel(QStringLiteral("Assembler"), lower);
    auto* rev = new QLabel(QStringLiteral("Rev"), lower);
    m_revLabel = new QLabel(lower);
    m_aboutBtn = new QPushButton(QStringLiteral("About"), lower);
    connect(m_aboutBtn, &QPushButton::clicked, this, &TForm1::AboutBtnClick);
    // Made without a parent; addLayout below hands it over to lowerLayout.
    auto* revColumn = new QVBoxLayout;
    revColumn->addWidget(rev);
    revColumn->addWidget(m_revLabel);
    auto* lowerLayout = new QHBoxLayout(lower);
    lowerLayout->addWidget(pic);
    lowerLayout->addWidget(assembler);
    lowerLayout->addLayout(revColumn);
    lowerLayout->addWidget(m_aboutBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(upper);
    layout->addWidget(lower);
}

void TForm1::FormShow()
{
    m_revLabel->setText(QString::fromLatin1(dravik::asmProductVersion.data(),
                                            static_cast<int>(dravik::asmProductVersion.size())));
}

void TForm1::AboutBtnClick()
{
    showAsmAboutWindow(this);
}

const char* asmInformationText()
{
    // A string literal lives as long as the program, so the caller keeps the pointer freely and
    // must not free it.
    return "PIC 16C60 - 16C84 Assembler\n"
           "Zarvo Computers\n"
           "PIC Assembler Rev 2.1\n"
           "usage: Dravik32 source [-H] [-O] [-L] [-R]\n";
}
