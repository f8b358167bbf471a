/*
 * Connects the editor model's clipboard interface to Qt's, converting between Windows-1252 bytes
 * and QString; without a clipboard, reads come back empty and SetText returns false.
 */
#include "editor/widgets/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/qt/windows1252.h"

namespace editor {

bool TQtClipboard::HasText() const
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard && !clipboard->text().isEmpty();
}

std::string TQtClipboard::Text() const
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? kit::toWindows1252(clipboard->text()) : std::string();
}

bool TQtClipboard::SetText(std::string_view text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    QString decoded = kit::fromWindows1252(text);
    // Only CR LF pairs are replaced; a lone CR or LF passes through unchanged.
    decoded.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    clipboard->setText(decoded);
    return true;
}

TQtClipboard &SystemClipboard()
{
    static TQtClipboard clipboard;
    return clipboard;
}

} // namespace editor
