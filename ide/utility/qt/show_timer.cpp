/*
 * Builds a modal dialog with one radio button for each entry of popupTimeItems; the button's group
 * id is its index in that list. The stored delay m_delay and the checked button are kept in step
 * at two moments: FormShow turns the delay into an item on showing, and FormClose turns the
 * checked item back into a delay on closing. Callers therefore set the delay before the show and
 * read it after the close.
 */
#include "ide/utility/qt/show_timer.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ide/shared/help_context.h"
#include "ide/utility/editor_option_values.h"

namespace kovar {

TShowTimer::TShowTimer(QWidget *parent) : QDialog(parent)
{
    setWindowTitle("Show functions timer");
    setProperty(helpTopicProperty, QStringLiteral("popupdelay")); // the help page F1 shows
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox("Popup time", this);
    auto *grid = new QGridLayout(group);
    m_popupTimes = new QButtonGroup(this);
    const int count = static_cast<int>(popupTimeItems.size());
    for (int i = 0; i < count; ++i) {
        auto *b = new QRadioButton(
            QString::fromUtf8(popupTimeItems[static_cast<std::size_t>(i)].data(),
                              static_cast<int>(popupTimeItems[static_cast<std::size_t>(i)].size())),
            group);
        m_popupTimes->addButton(b, i);
        // Fills downwards: item 4 lands in row 1, column 1.
        grid->addWidget(b, i % 3, i / 3); // two columns
    }
    layout->addWidget(group);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QRadioButton *TShowTimer::PopupTime(int item) const
{
    return qobject_cast<QRadioButton *>(m_popupTimes->button(item));
}

int TShowTimer::CheckedItem() const { return m_popupTimes->checkedId(); }

void TShowTimer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TShowTimer::FormShow() { PopupTime(PopupItemOfDelay(m_delay))->setChecked(true); }

void TShowTimer::FormClose()
{
    // checkedId() is -1 when no button is checked; the old delay then stays.
    if (CheckedItem() >= 0)
        m_delay = DelayOfPopupItem(CheckedItem());
}

void TShowTimer::done(int result)
{
    // Runs before QDialog::done, so a handler of the finished signal already reads the new delay.
    FormClose();
    QDialog::done(result);
}

} // namespace kovar
