/*
 * Wraps a text spin control so that a run of integers can be chosen by value. The constructor
 * turns the range into item texts, and the getters read the control's current position as a
 * number, an index or a text. User steps arrive through the control's callback, while the methods
 * that change the position from code decide for themselves whether to emit Changed.
 */
#include "ide/utility/qt/spin_choice.h"

#include <QHBoxLayout>

#include "components/spin/qt/text_spin.h"

namespace kovar {

TSpinChoice::TSpinChoice(int first, int last, const std::string &suffix, QWidget *parent)
    : QWidget(parent)
{
    std::vector<std::string> items;
    for (int v = first; v <= last; ++v)
        items.push_back(std::to_string(v) + " " + suffix + "|" + std::to_string(v));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_spin = new kit::TTextSpin(this);
    m_spin->setPosText(items);
    m_spin->setLimiter(true);
    m_spin->setMinimumSize(90, 24);
    // Every step of the arrow buttons, also while one is held.
    m_spin->setOnChanging([this](QWidget &) { emit Changed(); });
    layout->addWidget(m_spin);
}

int TSpinChoice::Value() const { return m_spin->PosInteger(); }

int TSpinChoice::ItemIndex() const { return m_spin->Position(); }

QString TSpinChoice::ItemText() const { return QString::fromStdString(m_spin->PosString()); }

void TSpinChoice::SetValue(int value)
{
    const int before = m_spin->Position();
    m_spin->setPosInteger(value);
    // Comparing positions keeps the signal quiet when the value was already selected or is not in
    // the list.
    if (m_spin->Position() != before)
        emit Changed();
}

void TSpinChoice::StepUp()
{
    // Emits only when the model reports a step, so pressing on at the last item gives no signal.
    if (m_spin->model().step(kit::SpinButton::Up))
        emit Changed();
}

void TSpinChoice::StepDown()
{
    if (m_spin->model().step(kit::SpinButton::Down))
        emit Changed();
}

} // namespace kovar
