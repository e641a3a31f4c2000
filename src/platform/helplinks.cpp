#include "platform/helplinks.h"

#include "config/videouserconfig.h"

#include <QDesktopServices>
#include <QRegularExpression>

namespace {
QString pagePath(HelpLinks::Page page)
{
    switch (page) {
    case HelpLinks::Page::OnlineHelp:
        return QStringLiteral("/help/videoconverter/");
    case HelpLinks::Page::Support:
        return QStringLiteral("/support.php");
    case HelpLinks::Page::ProductPage:
        return QStringLiteral("/product_converter.php");
    }
    return QStringLiteral("/");
}

// The code comes from a settings file anyone can edit; only a plain language code may go
// into the host name, so the link can never point to another site.
QString hostPrefix(const QString &languageCode)
{
    static const QRegularExpression plainCode(QStringLiteral("^[a-z]{2,3}$"));
    if (languageCode == QLatin1String("en") || !plainCode.match(languageCode).hasMatch())
        return QStringLiteral("www");
    return languageCode;
}
} // namespace

QUrl HelpLinks::pageUrl(Page page, const QString &languageCode)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(hostPrefix(languageCode) + QLatin1Char('.') + domain());
    url.setPath(pagePath(page));
    return url;
}

bool HelpLinks::openPage(Page page)
{
    const QUrl url = pageUrl(page, VideoUserConfig::instance()->language());
    qDebug("open page = [%s]", qPrintable(url.toString()));
    return QDesktopServices::openUrl(url);
}

QString HelpLinks::domain()
{
    return QStringLiteral(TC_HELP_DOMAIN);
}
