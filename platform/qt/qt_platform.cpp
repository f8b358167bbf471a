// The Qt side of the platform layer: real message boxes and beeps when a display is present.
#include "platform/qt/qt_platform.h"

#include "platform/qt/dialog_frames.h"
#include "platform/qt/windows1252.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QString>
#include <clocale>
#include <vector>

namespace kit {
namespace {

// Connects the kit's message-box and beep requests to Qt. installQtPlatform registers qtMessageBox
// and qtBeep as handlers, and each tests for a display and an application at every call. A
// request's bytes are decoded to QString, its answers become Qt buttons through buttonRows, and
// the button pressed is translated back through the same table. allowOffscreenFallback has to run
// before the QApplication exists, because Qt reads the platform variable while creating it.
QString fromBytes(const std::string &text) { return fromWindows1252(text); }

QMessageBox::Icon toQtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// One pairing serves both directions. An answer without a row would add no button to the box, and
// a Qt button without a row reads back as None.
struct ButtonRow {
    QMessageBox::StandardButton button;
    MsgAnswer answer;
};

// clang-format off
constexpr ButtonRow buttonRows[] = {
    {QMessageBox::Ok, MsgAnswer::Ok},         {QMessageBox::Cancel, MsgAnswer::Cancel},
    {QMessageBox::Abort, MsgAnswer::Abort},   {QMessageBox::Retry, MsgAnswer::Retry},
    {QMessageBox::Ignore, MsgAnswer::Ignore}, {QMessageBox::Yes, MsgAnswer::Yes},
    {QMessageBox::No, MsgAnswer::No},
};
// clang-format on

QMessageBox::StandardButton toQtButton(MsgAnswer answer)
{
    for (const ButtonRow &row : buttonRows) {
        if (row.answer == answer)
            return row.button;
    }
    return QMessageBox::NoButton;
}

MsgAnswer fromQtButton(int button)
{
    for (const ButtonRow &row : buttonRows) {
        if (row.button == button)
            return row.answer;
    }
    return MsgAnswer::None;
}

// The answers of the request's buttons, in order (found through the default-answer rule).
std::vector<MsgAnswer> answersOf(const MessageBoxRequest &request)
{
    std::vector<MsgAnswer> answers;
    // Asks which answer is the default at positions 0, 1 and 2. The loop relies on a position past
    // the last button giving the first answer again: Yes, No, Yes ends with two answers, Ok, Ok
    // with one.
    for (int i = 0; i < 3; ++i) {
        MessageBoxRequest probe = request;
        probe.defaultButton = i;
        const MsgAnswer answer = defaultAnswer(probe);
        if (i > 0 && answer == answers.front())
            break;
        answers.push_back(answer);
    }
    return answers;
}

} // namespace

MsgAnswer qtMessageBox(const MessageBoxRequest &request)
{
    if (!hasDisplay() || qApp == nullptr)
        return messageBoxToStderr(request);
    QMessageBox box(toQtIcon(request.icon), fromBytes(request.caption),
                    fromBytes(messageLines(request.text)));
    // Otherwise Qt guesses the format, and text that looks like HTML would lose its tags.
    box.setTextFormat(Qt::PlainText);
    // Wide enough for its title (an empty one shows the program's name): the box sizes itself
    // by its text, and the window manager would cut a longer caption.
    const QString title =
        box.windowTitle().isEmpty() ? QGuiApplication::applicationDisplayName() : box.windowTitle();
    // A plain resize would not last, since QMessageBox sets its size from its layout. A spacer of
    // zero height in a new last row, spanning all columns, makes the layout itself demand the
    // title's width.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(box, title), 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
    QMessageBox::StandardButtons buttons;
    const std::vector<MsgAnswer> answers = answersOf(request);
    for (const MsgAnswer answer : answers)
        buttons |= toQtButton(answer);
    box.setStandardButtons(buttons);
    box.setDefaultButton(toQtButton(defaultAnswer(request)));
    const MsgAnswer answer = fromQtButton(box.exec());
    if (answer != MsgAnswer::None)
        return answer;
    // Closed without a button (Escape): Cancel or No where the box has one, else its default.
    for (const MsgAnswer fallback : {MsgAnswer::Cancel, MsgAnswer::No}) {
        // Only an answer the box offered may be returned, so Cancel is never reported for a Yes/No
        // box; that one gives No.
        for (const MsgAnswer offered : answers) {
            if (offered == fallback)
                return fallback;
        }
    }
    // Reached by Abort/Retry/Ignore, for example, which has neither Cancel nor No.
    return defaultAnswer(request);
}

void qtBeep()
{
    if (hasDisplay() && qApp != nullptr)
        QApplication::beep();
}

void allowOffscreenFallback()
{
    QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    // A platform list set by the user is kept as it is; this guess fills in only when there is
    // none.
    if (platforms.isEmpty())
        platforms = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "wayland;xcb";
    // Qt tries the names in order, so offscreen goes last: "xcb" becomes "xcb;offscreen".
    // Splitting compares whole names and avoids adding a second entry.
    if (!platforms.split(';').contains("offscreen"))
        platforms += ";offscreen";
    qputenv("QT_QPA_PLATFORM", platforms);
}

bool windowSystemOpened()
{
    const QString platform = QGuiApplication::platformName();
    // Without an application the platform name is empty and would pass both name tests, hence the
    // qApp test.
    return qApp != nullptr && platform != QLatin1String("offscreen") &&
           platform != QLatin1String("minimal");
}

void installQtPlatform()
{
    // Has to follow the QApplication constructor, which loads the environment's locale and would
    // undo an earlier call.
    std::setlocale(LC_NUMERIC, "C");
    // Substitutes are tried in the order they are inserted, so Liberation Sans is preferred to
    // DejaVu Sans for Arial.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"));
    setMessageBoxHandler(qtMessageBox);
    setBeepHandler(qtBeep);
}

} // namespace kit
