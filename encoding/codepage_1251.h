#pragma once

// The settings file keeps its texts in the Windows Cyrillic code page
// (windows-1251), the code page of the Russian-language desktops that other
// writers of the file run on, whatever this machine's locale is. The table is
// the core's (text/codepage_1251.h); these take and give QString.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace encoding {

// One byte per character; a character that the code page cannot hold becomes
// "?", as the desktop's own conversion does.
QByteArray EncodeCp1251(QStringView text);

QString DecodeCp1251(QByteArrayView bytes);

} // namespace encoding
