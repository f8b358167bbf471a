// A small up-down selector over a list of items, each an item text and a value ("9 pts" is 9),
// used by the print options dialog for its sizes and margins.
#pragma once

#include <QWidget>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QToolButton;

namespace kovar {

class TSpinChoice : public QWidget {
    Q_OBJECT
public:
    // Items "first suffix" .. "last suffix" with the values first..last.
    TSpinChoice(int first, int last, const std::string &suffix, QWidget *parent = nullptr);

    int Value() const;
    void SetValue(int value);  // a value outside the items is ignored
    int ItemIndex() const { return m_index; }
    QString ItemText() const;
    void StepUp();
    void StepDown();

signals:
    void Changed();

private:
    void show(int index);

    std::vector<std::pair<QString, int>> m_items;
    int m_index = 0;
    QLabel *m_text = nullptr;
};

} // namespace kovar
