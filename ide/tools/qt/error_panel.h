// TErrorPanel: the error list above the status bar. ErrorBox is a list with the numbered
// buttons "0" to "9", one item per listed message; it follows the error list (new items, the
// selected error) and a double click leads to the error. The main window places the panel and
// shows or hides it when the error list asks (ToolsHost::SetErrorPanelVisible).
#pragma once

#include <QFrame>

namespace kit {
class TPickBox;
}

namespace kovar {

class TErrorList;

class TErrorPanel : public QFrame {
    Q_OBJECT
public:
    // Takes the list's OnChanged and OnSelect (the panel is their one listener).
    explicit TErrorPanel(TErrorList &errors, QWidget *parent = nullptr);

    // Fills the items from the error list.
    void Refresh();
    // A double click on an item.
    void ErrorBoxDblClick();

    kit::TPickBox *ErrorBox = nullptr;

private:
    TErrorList &m_errors;
};

} // namespace kovar
