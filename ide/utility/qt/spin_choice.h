// The print options dialog's selectors: the kit's spin selector over a list of items "first
// suffix" .. "last suffix" whose values are first..last ("9 pts" is 9), stopping at both ends.
#pragma once

#include <QWidget>
#include <string>

namespace kit {
class TTextSpin;
}

namespace kovar {

class TSpinChoice : public QWidget {
    Q_OBJECT
public:
    TSpinChoice(int first, int last, const std::string &suffix, QWidget *parent = nullptr);

    int Value() const;
    void SetValue(int value); // a value outside the items is ignored
    int ItemIndex() const;
    QString ItemText() const;
    void StepUp();
    void StepDown();
    kit::TTextSpin *Spin() const { return m_spin; }

signals:
    void Changed();

private:
    kit::TTextSpin *m_spin = nullptr;
};

} // namespace kovar
