#include "ide/utility/qt/spin_choice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kovar {

TSpinChoice::TSpinChoice(int first, int last, const std::string &suffix, QWidget *parent)
    : QWidget(parent)
{
    for (int v = first; v <= last; ++v)
        m_items.emplace_back(QString::number(v) + " " + QString::fromStdString(suffix), v);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    m_text = new QLabel(this);
    m_text->setFrameShape(QFrame::Panel);
    m_text->setFrameShadow(QFrame::Sunken);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setMinimumWidth(60);
    layout->addWidget(m_text, 1);
    auto *arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    auto *up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    up->setAutoRepeat(true);
    auto *down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    down->setAutoRepeat(true);
    for (QToolButton *b : {up, down})
        b->setFixedSize(16, 11);
    arrows->addWidget(up);
    arrows->addWidget(down);
    layout->addLayout(arrows);
    connect(up, &QToolButton::clicked, this, &TSpinChoice::StepUp);
    connect(down, &QToolButton::clicked, this, &TSpinChoice::StepDown);
    show(0);
}

int TSpinChoice::Value() const
{
    return m_items.empty() ? 0 : m_items[static_cast<std::size_t>(m_index)].second;
}

QString TSpinChoice::ItemText() const
{
    return m_items.empty() ? QString() : m_items[static_cast<std::size_t>(m_index)].first;
}

void TSpinChoice::SetValue(int value)
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].second == value && static_cast<int>(i) != m_index) {
            show(static_cast<int>(i));
            emit Changed();
        }
    }
}

void TSpinChoice::StepUp()
{
    if (m_index + 1 < static_cast<int>(m_items.size())) {
        show(m_index + 1);
        emit Changed();
    }
}

void TSpinChoice::StepDown()
{
    if (m_index > 0) {
        show(m_index - 1);
        emit Changed();
    }
}

void TSpinChoice::show(int index)
{
    m_index = index;
    m_text->setText(ItemText());
}

} // namespace kovar
