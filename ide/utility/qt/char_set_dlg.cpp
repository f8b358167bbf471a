/*
 * Builds the character table window and carries a chosen character from the grid to the editor. A
 * change of the current cell runs StringGridSelectCell, which writes the character and its decimal
 * and hex codes into three white labels. Append takes the text of the character label, not of the
 * cell, and adds it to the input line. Copying and pasting both read that line. The labels have no
 * click signal, so an event filter opens their help. Each show empties the input line but leaves
 * the labels as they were.
 */
#include "ide/utility/qt/char_set_dlg.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "ide/shared/help_context.h"
#include "ide/utility/char_table.h"
#include "ide/utility/qt/guarded_call.h"
#include "ide/utility/utility_host.h"
#include "platform/qt/windows1252.h"

namespace kovar {
namespace {

// Help contexts of the panels.
constexpr int charFieldHelp = 62;
constexpr int decFieldHelp = 63;
constexpr int hexFieldHelp = 64;

// The white is set for the Window role, and a label paints that role only while auto fill is on,
// so the two settings belong together.
QLabel *whitePanel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, Qt::white);
    label->setPalette(p);
    // The style's panel frame: closed on all four sides on any background.
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setMinimumWidth(40);
    return label;
}

// Codes without a picture of their own (DEL, and the undefined ones of Windows-1252) show as a
// middle dot so the cell is still visible and selectable.
QString cellText(int code)
{
    // The code is passed on as one byte: 200 may become a negative char, but its bits stay 0xC8,
    // and those are what gets converted.
    const QString text = kit::fromWindows1252(std::string(1, static_cast<char>(code)));
    if (code == 127 || text.isEmpty() || !text[0].isPrint())
        return QString(QChar(0x00B7));
    return text;
}

} // namespace

TCharSetDlg::TCharSetDlg(UtilityHost &host, QWidget *parent) : QDialog(parent), m_host(host)
{
    // Courier New where it is installed; the caption names the font the table really uses.
    QFont fixed("Courier New");
    fixed.setStyleHint(QFont::TypeWriter);
    // Read before the fallback below can replace the font, so the caption can tell whether Courier
    // New itself was found.
    const QString family = QFontInfo(fixed).family();
    // The style hint is only a wish: the font found can still be proportional and would sit badly
    // in columns of equal width, so the system's fixed font takes its place.
    if (!QFontInfo(fixed).fixedPitch())
        fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setWindowTitle("Kovar32 Character table   [" +
                   (family == "Courier New" ? QString("Courier new") : QFontInfo(fixed).family()) +
                   "]");
    setModal(true);
    setProperty(helpContextProperty, 60);           // the help page F1 shows for this window
    setWindowFlag(Qt::WindowContextHelpButtonHint); // "What's This" where the title bar has it
    auto *layout = new QGridLayout(this);

    m_grid = new QTableWidget(charTableRows, charTableColumns, this);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setFont(fixed);
    // Has to come before the widths: a header makes no section narrower than its minimum, and a
    // style's own minimum can be above 15.
    m_grid->horizontalHeader()->setMinimumSectionSize(15);
    for (int c = 0; c < charTableColumns; ++c)
        m_grid->setColumnWidth(c, 15);
    for (int r = 0; r < charTableRows; ++r) {
        m_grid->setRowHeight(r, 20);
        for (int c = 0; c < charTableColumns; ++c) {
            // The middle dot is for display only. StringGridSelectCell converts the code anew, so
            // appending such a cell does not add a dot in its place.
            auto *item = new QTableWidgetItem(cellText(CharCodeOfCell(c, r)));
            item->setTextAlignment(Qt::AlignCenter);
            m_grid->setItem(r, c, item);
        }
    }
    // With 32 columns and 7 rows this gives 482 x 142 pixels, the cells and two pixels more each
    // way, so the table fits without the scroll bars switched off above.
    m_grid->setFixedSize(15 * charTableColumns + 2, 20 * charTableRows + 2);
    m_grid->setProperty(helpContextProperty, 61);
    // The signal gives the row first, while the handler takes the column first.
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { StringGridSelectCell(column, row); });
    layout->addWidget(m_grid, 0, 0, 1, 6);

    // The three starting texts describe code 32, the space, so append adds a space as long as no
    // cell has been chosen.
    m_charField = whitePanel(" ", this);
    m_charField->setFont(fixed);
    m_decField = whitePanel("32", this);
    m_hexField = whitePanel("$20", this);
    for (QLabel *field : {m_charField, m_decField, m_hexField})
        field->installEventFilter(this);
    m_charField->setProperty(helpContextProperty, charFieldHelp);
    m_decField->setProperty(helpContextProperty, decFieldHelp);
    m_hexField->setProperty(helpContextProperty, hexFieldHelp);
    layout->addWidget(m_charField, 1, 0);
    layout->addWidget(new QLabel("decimal", this), 1, 1);
    layout->addWidget(m_decField, 1, 2);
    layout->addWidget(new QLabel("hex", this), 1, 3);
    layout->addWidget(m_hexField, 1, 4);

    auto *addBtn = new QPushButton("append  >>", this);
    m_editField = new QLineEdit(this);
    m_editField->setFont(fixed);
    layout->addWidget(addBtn, 2, 0, 1, 2);
    layout->addWidget(m_editField, 2, 2, 1, 4);
    auto *clearBtn = new QPushButton("clear", this);
    auto *pasteBtn = new QPushButton("Paste to editor", this);
    auto *copyBtn = new QPushButton("Copy to clipboard", this);
    auto *closeBtn = new QPushButton("close", this);
    layout->addWidget(clearBtn, 3, 0);
    layout->addWidget(pasteBtn, 3, 1, 1, 2);
    layout->addWidget(copyBtn, 3, 3, 1, 2);
    layout->addWidget(closeBtn, 3, 5);
    // Push buttons in a dialog are auto-default, so Enter in the input line would otherwise press
    // one of them.
    for (QPushButton *b : {addBtn, clearBtn, pasteBtn, copyBtn, closeBtn})
        b->setAutoDefault(false);
    // The collected text has no number of its own: the one it would take, 66, is System
    // Administration's; it shows the window's help.
    addBtn->setProperty(helpContextProperty, 65);
    clearBtn->setProperty(helpContextProperty, 67);
    pasteBtn->setProperty(helpContextProperty, 68);
    copyBtn->setProperty(helpContextProperty, 69);
    connect(addBtn, &QPushButton::clicked, this, &TCharSetDlg::AddBtnClick);
    connect(clearBtn, &QPushButton::clicked, this, &TCharSetDlg::ClearBtnClick);
    connect(pasteBtn, &QPushButton::clicked, this, &TCharSetDlg::PasteBtnClick);
    connect(copyBtn, &QPushButton::clicked, this, &TCharSetDlg::CopyBtnClick);
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TCharSetDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

bool TCharSetDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // The numbers are those set as the labels' help property, so a click and F1 lead to the
        // same topic. 0 marks an object that is none of the three labels, and its event passes on.
        const int context = watched == m_charField  ? charFieldHelp
                            : watched == m_decField ? decFieldHelp
                            : watched == m_hexField ? hexFieldHelp
                                                    : 0;
        if (context != 0) {
            guardedCall([&] { m_host.ContextHelpPopup(context); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCharSetDlg::FormShow() { m_editField->clear(); }

void TCharSetDlg::StringGridSelectCell(int column, int row)
{
    const int code = CharCodeOfCell(column, row);
    // With code 0 there is no character to show: the labels keep the previous one, and append goes
    // on using it.
    if (code == 0)
        return;
    m_selected = code;
    m_charField->setText(kit::fromWindows1252(std::string(1, static_cast<char>(code))));
    m_decField->setText(QString::fromStdString(CharDecText(code)));
    m_hexField->setText(QString::fromStdString(CharHexText(code)));
}

void TCharSetDlg::AddBtnClick() { m_editField->setText(m_editField->text() + m_charField->text()); }

void TCharSetDlg::ClearBtnClick() { m_editField->clear(); }

std::string TCharSetDlg::CollectedText() const { return kit::toWindows1252(m_editField->text()); }

// The clipboard gets the Unicode text of the line as it stands; only pasting goes through
// CollectedText and its conversion to Windows-1252.
void TCharSetDlg::CopyBtnClick() { QApplication::clipboard()->setText(m_editField->text()); }

void TCharSetDlg::PasteBtnClick()
{
    // The check and the insertion run under one guard, so a failure in either ends in a message
    // box. Without an editor the click does nothing.
    guardedCall([&] {
        if (m_host.HaveEditor())
            m_host.InsertIntoEditor(CollectedText());
    });
}

} // namespace kovar
