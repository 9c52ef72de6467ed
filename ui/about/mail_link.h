#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace ui::about {

// The mail link of an address, as the about window hands it to the desktop:
// "mailto:", the address, "?Subject=" and a fixed subject ending in two
// spaces. Nothing in it is escaped.
QString MailLinkText(const QString& address);

// The link text as a URL: spaces and Cyrillic letters percent-encoded, the
// two trailing spaces of the subject kept.
QUrl MailLinkUrl(const QString& linkText);

// Opens a link with the program the desktop has registered for it. Whether
// that works is not looked at: without a mail program nothing happens.
using LinkOpener = std::function<void(const QUrl&)>;

void OpenWithDesktop(const QUrl& link);

} // namespace ui::about
