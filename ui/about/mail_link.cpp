#include "ui/about/mail_link.h"

#include <QDesktopServices>

namespace ui::about {

QString MailLinkText(const QString& address) {
    return QStringLiteral("mailto:") + address + QStringLiteral("?Subject=") +
           QStringLiteral("Трубы алюминиевые ") + QStringLiteral(" ");
}

QUrl MailLinkUrl(const QString& linkText) {
    // QUrl's parser would drop the trailing spaces; the parts are set one by
    // one instead, and the query keeps every character it is given.
    const qsizetype colon = linkText.indexOf(QLatin1Char(':'));
    const qsizetype question = linkText.indexOf(QLatin1Char('?'), colon + 1);
    QUrl url;
    url.setScheme(linkText.left(colon));
    url.setPath(linkText.mid(colon + 1, question < 0 ? -1 : question - colon - 1));
    if (question >= 0)
        url.setQuery(linkText.mid(question + 1), QUrl::DecodedMode);
    return url;
}

void OpenWithDesktop(const QUrl& link) {
    QDesktopServices::openUrl(link);
}

} // namespace ui::about
