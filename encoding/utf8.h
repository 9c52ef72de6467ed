#pragma once

// The one crossing between the UTF-8 texts of the core and the tables
// (std::string, std::string_view) and Qt's UTF-16 QString.

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace encoding {

inline QString FromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string ToUtf8(QStringView text) {
    return text.toUtf8().toStdString();
}

} // namespace encoding
