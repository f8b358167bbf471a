// The error list's panel (see error_panel.h).
#include "ide/tools/qt/error_panel.h"

#include <QVBoxLayout>

#include "components/picklist/qt/pick_box.h"
#include "ide/tools/error_list.h"
#include "ide/tools/qt/guarded.h"
#include "ide/tools/qt/qt_names.h"

namespace kovar {

// Shows the messages of a TErrorList and follows it through two callbacks: OnChanged rebuilds the
// whole box, OnSelect moves the current row. In the other direction, a double click hands the
// current row back to the list.
TErrorPanel::TErrorPanel(TErrorList &errors, QWidget *parent) : QFrame(parent), m_errors(errors)
{
    setFrameShape(QFrame::StyledPanel);
    ErrorBox = new kit::TPickBox(this);
    ErrorBox->setBtnCapts({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ErrorBox);
    // Room for three rows and 4 pixels more: an item height of 16 gives 52.
    setMinimumHeight(ErrorBox->ItemHeight() * 3 + 4);

    m_errors.OnChanged = [this] { Refresh(); };
    m_errors.OnSelect = [this](int n) {
        const QSignalBlocker block(ErrorBox);
        ErrorBox->setCurrentRow(n);
    };
    connect(ErrorBox, &QListWidget::itemDoubleClicked, this,
            [this] { guarded([this] { ErrorBoxDblClick(); }); });
    // Picks up messages that were listed before the callbacks were set.
    Refresh();
}

void TErrorPanel::Refresh()
{
    const QSignalBlocker block(ErrorBox);
    ErrorBox->clear();
    // One item per message in the same order, so a row number is also an index into Items().
    for (const std::string &item : m_errors.Items())
        ErrorBox->addItem(qtText(item));
}

void TErrorPanel::ErrorBoxDblClick() { m_errors.ErrorBoxDblClick(ErrorBox->currentRow()); }

} // namespace kovar
