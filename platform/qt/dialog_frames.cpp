#include "platform/qt/dialog_frames.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace kit {
namespace {

// The window manager's icon and buttons beside the title, and the title's margins.
constexpr int titleBarDecorations = 120;

// Whether the dialog follows its layout (no code gave it a size); decided at its first fit.
constexpr const char *followsLayout = "kitDialogFollowsLayout";
constexpr const char *fitPending = "kitDialogFitPending";

bool keepsOneSize(const QDialog &dialog)
{
    if (!dialog.isWindow() || dialog.property(resizableDialog).toBool())
        return false;
    for (const char *own : {"QMessageBox", "QFileDialog", "QFontDialog", "QColorDialog",
                            "QAbstractPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog"})
        if (dialog.inherits(own))
            return false;
    return true;
}

// A full fit (on showing, on a new title) takes the layout's preferred size again; a fit on a
// layout's request only grows the dialog to what its layout needs at least, so a dialog does
// not change its size while the user works in it.
void fit(QDialog &dialog, bool full)
{
    dialog.setProperty(fitPending, 0);
    QVariant follows = dialog.property(followsLayout);
    if (!follows.isValid()) {
        follows = !dialog.testAttribute(Qt::WA_Resized);
        dialog.setProperty(followsLayout, follows);
    }
    const QSize size = full && follows.toBool() ? dialog.sizeHint() : dialog.size();
    fixWindowSize(dialog, size.expandedTo(dialog.minimumSizeHint()));
}

class DialogFrames : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::WindowTitleChange &&
            type != QEvent::LayoutRequest)
            return false;
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (dialog == nullptr || !keepsOneSize(*dialog))
            return false;
        if (type == QEvent::Show) {
            fit(*dialog, true);
        } else if (dialog->isVisible()) {
            // After the dialog has dealt with the change (a layout takes its request after
            // the filters have seen it); one fit for a burst of changes.
            const int pending = dialog->property(fitPending).toInt();
            const int wanted = type == QEvent::WindowTitleChange ? 2 : 1;
            if (wanted > pending)
                dialog->setProperty(fitPending, wanted);
            if (pending == 0)
                QTimer::singleShot(0, dialog, [dialog] {
                    fit(*dialog, dialog->property(fitPending).toInt() == 2);
                });
        }
        return false;
    }
};

} // namespace

int titleBarWidth(const QWidget &window, const QString &title)
{
    QFont font = window.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + titleBarDecorations;
}

void fixWindowSize(QWidget &window, QSize size)
{
    size.setWidth(std::max(size.width(), titleBarWidth(window, window.windowTitle())));
    if (const QScreen *screen = window.screen())
        size = size.boundedTo(screen->availableSize());
    if (window.minimumSize() != size || window.maximumSize() != size || window.size() != size)
        window.setFixedSize(size);
}

void installDialogFrames()
{
    static QPointer<DialogFrames> frames;
    if (frames || qApp == nullptr)
        return;
    frames = new DialogFrames(qApp);
    qApp->installEventFilter(frames);
}

} // namespace kit
