/*
 * Catches help keys and What's This events before the widgets see them. eventFilter sends keys to
 * keyPress and the other events to whatsThis, and both climb from the widget to find whose help
 * applies. Returning true consumes the event; false lets it travel on, which is how F1 in the main
 * window still reaches its menu entry. Help contexts are read from widget properties, with 0
 * meaning none.
 */
#include "ide/app/qt/help_requests.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWhatsThis>
#include <QWidget>

#include "ide/app/qt/help_viewer.h"
#include "ide/app/qt/main_form.h"
#include "ide/shared/help_context.h"

namespace kovar {

namespace {

int contextProperty(const QObject &object)
{
    const QVariant context = object.property(helpContextProperty);
    return context.isValid() ? context.toInt() : 0;
}

// An open menu's help context: its own, else that of the menu it hangs from.
int menuContext(QWidget *widget)
{
    // Stops at the first parent that isn't a menu, so a submenu can take its parent menu's context
    // but not that of the window below.
    for (; qobject_cast<QMenu *>(widget); widget = widget->parentWidget())
        if (const int context = contextProperty(*widget))
            return context;
    return 0;
}

// A property counts as soon as it exists, even with the value 0; such a window ends the climb in
// helpWindowOf.
bool hasOwnHelp(const QWidget &window)
{
    return window.property(helpContextProperty).isValid() ||
           window.property(helpTopicProperty).isValid();
}

} // namespace

THelpRequests::THelpRequests(TMainForm &form) : QObject(&form), m_form(form) {}

int THelpRequests::ContextOf(const QWidget &widget)
{
    for (const QWidget *w = &widget; w; w = w->parentWidget()) {
        if (const int context = contextProperty(*w))
            return context;
        // The window itself has been checked by now; going further would give a dialog the context
        // of its owner.
        if (w->isWindow())
            break;
    }
    return 0;
}

bool THelpRequests::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag is dropped because keyPress compares the modifiers for equality.
        return keyPress(*widget, key->key(), key->modifiers() & ~Qt::KeypadModifier);
    }
    case QEvent::WhatsThis:
    case QEvent::QueryWhatsThis:
        if (!whatsThis(*widget, event->type() == QEvent::QueryWhatsThis))
            return false;
        // Qt reads the accepted flag of a query to learn whether the widget has help, so returning
        // true isn't enough.
        event->accept();
        return true;
    default: return false;
    }
}

bool THelpRequests::keyPress(QWidget &widget, int key, int modifiers)
{
    if (key != Qt::Key_F1 || (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier))
        return false;
    const bool shift = modifiers == Qt::ShiftModifier;
    if (qobject_cast<QMenu *>(&widget)) {
        const int context = menuContext(&widget);
        if (shift || context == 0)
            return false;
        // An open pop-up holds the mouse and keyboard, so all of them close before help appears.
        // The context is already read, as menus may go away on closing.
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        m_form.AppOnHelp(context);
        return true;
    }
    // The main window's F1 is its menu entry; the help viewer has no help of its own.
    QWidget *window = helpWindowOf(widget);
    if (!window)
        return false;
    if (shift)
        QWhatsThis::enterWhatsThisMode();
    else
        m_form.FormHelp(*window);
    return true;
}

QWidget *THelpRequests::helpWindowOf(QWidget &widget) const
{
    // A window without help of its own (a list that drops down, a file dialog) asks for the
    // help of the window it belongs to.
    QWidget *window = widget.window();
    while (window && window != &m_form && !hasOwnHelp(*window)) {
        QWidget *parent = window->parentWidget();
        window = parent ? parent->window() : nullptr;
    }
    if (!window || window == &m_form || qobject_cast<THelpViewer *>(window))
        return nullptr;
    return window;
}

bool THelpRequests::whatsThis(QWidget &widget, bool query)
{
    QWidget *window = helpWindowOf(widget);
    const int context = ContextOf(widget);
    // Inside the main window there is no help window, so only a non-zero context gives an answer;
    // past this test, a zero context means window is set.
    if (context == 0 && !window)
        return false;
    if (query)
        return true;
    if (context != 0)
        m_form.ContextHelpPopup(context);
    else
        m_form.FormHelp(*window);
    return true;
}

} // namespace kovar
