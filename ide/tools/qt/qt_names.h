// File names and texts between the kit (bytes) and Qt: file names in the system's encoding,
// other texts in Windows-1252.
#pragma once

#include <QFile>
#include <QString>
#include <string>

#include "platform/qt/windows1252.h"

namespace kovar {

inline QString qtFileName(const std::string &name)
{
    return QFile::decodeName(QByteArray::fromStdString(name));
}

inline std::string kitFileName(const QString &name)
{
    return QFile::encodeName(name).toStdString();
}

inline QString qtText(const std::string &text) { return kit::fromWindows1252(text); }

inline std::string kitText(const QString &text) { return kit::toWindows1252(text); }

} // namespace kovar
