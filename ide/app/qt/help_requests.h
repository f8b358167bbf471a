// THelpRequests: the help keys everywhere outside the main window's own shortcuts, as an
// application-wide event filter (the place where every window's F1 passes):
// - F1 in an open menu of the main window: the menu's help context;
// - F1 in any other window of the program: that window's help (its help context, else its
//   page), as the main window's FormHelp finds it;
// - Shift+F1: "What's This" (the title-bar help button of the platforms that have one); the
//   next click on a control shows the pop-up text of the nearest help context from the
//   control up to its window.
// The main window's own F1 is its "Help Syntax" entry (the syntax help for the word at the
// caret, or the active form's help).
#pragma once

#include <QObject>

class QWidget;

namespace kovar {

class TMainForm;

class THelpRequests : public QObject {
public:
    explicit THelpRequests(TMainForm &form);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The help context of a widget or the nearest one above it inside its window; 0 for none.
    static int ContextOf(const QWidget &widget);

private:
    bool keyPress(QWidget &widget, int key, int modifiers);
    bool whatsThis(QWidget &widget, bool query);
    // The window whose help F1 on the widget shows; null for the main window and the viewer.
    QWidget *helpWindowOf(QWidget &widget) const;

    TMainForm &m_form;
};

} // namespace kovar
