// Shipped SVG glyphs and theme look-ups. SVG needs Qt's svg image and icon plugins; a glyph
// that cannot be drawn counts as missing, so callers can fall back to something else.
#include "platform/qt/kit_icons.h"

#include "platform/kit_dirs.h"

#include <QFileInfo>
#include <QPixmap>

namespace kit {

QString shippedIconPath(std::string_view name)
{
    return QString::fromStdString(sharedDataDir() + "icons/" + std::string(name) + ".svg");
}

QIcon shippedIcon(std::string_view name)
{
    const QString path = shippedIconPath(name);
    if (!QFileInfo(path).isFile())
        return {};
    QIcon icon(path);
    if (icon.pixmap(16, 16).isNull())
        return {};
    return icon;
}

QIcon themedIcon(std::string_view themeName, std::string_view ownName)
{
    if (!themeName.empty()) {
        const QIcon themed =
            QIcon::fromTheme(QString::fromLatin1(themeName.data(), qsizetype(themeName.size())));
        if (!themed.isNull() && !themed.availableSizes().isEmpty())
            return themed;
    }
    return shippedIcon(ownName);
}

QIcon kitIcon() { return shippedIcon("kovar32"); }

} // namespace kit
