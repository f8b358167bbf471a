// A one-line field that takes a hot key: the key pressed with Ctrl and/or Alt (Shift may be
// added) becomes the field's key; a key alone or with Shift alone is refused; Backspace or Del
// alone clears the field. A digit is known by the key's place, as the editor reads it, so
// Ctrl+Shift+3 is recorded on every layout.
#pragma once

#include <QLineEdit>

#include "editor/model/command_table.h"

namespace kovar {

class THotKeyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit THotKeyEdit(QWidget *parent = nullptr);

    editor::KeyChord HotKey() const { return m_key; }
    void SetHotKey(editor::KeyChord key);
    void SetHotKeyText(const std::string &text); // an unknown text clears the field
    std::string HotKeyText() const;

signals:
    void Entered();
    void Exited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    editor::KeyChord m_key;
};

// The editor key of a Qt key event's key and modifiers (key 0 when it has none).
editor::KeyChord KeyChordOfQtKey(int qtKey, Qt::KeyboardModifiers modifiers);

} // namespace kovar
