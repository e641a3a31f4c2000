#include "dialogs/captureaddress.h"

QUrl CaptureAddress::fromUserInput(const QString &text)
{
    const QString typed = text.trimmed();
    // fromUserInput takes a leading '/' for a local file; that is no web address either way.
    if (typed.isEmpty() || typed.startsWith(QLatin1Char('/')))
        return QUrl();
    const QUrl url = QUrl::fromUserInput(typed);
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!url.isValid() || !web || url.host().isEmpty())
        return QUrl();
    return url;
}
