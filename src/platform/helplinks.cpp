#include "platform/helplinks.h"

#include "config/videouserconfig.h"
#include "dialogs/appmessagebox.h"
#include "platform/urlopener.h"

#include <QDir>
#include <QFileInfo>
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

// The guide's section that stands in for each page of the site.
QString guideSection(HelpLinks::Page page)
{
    switch (page) {
    case HelpLinks::Page::OnlineHelp:
        return QString();
    case HelpLinks::Page::Support:
        return QStringLiteral("help");
    case HelpLinks::Page::ProductPage:
        return QStringLiteral("about");
    }
    return QString();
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

QUrl HelpLinks::pageUrl(Page page, const QString &languageCode, const QString &site)
{
    if (site.isEmpty())
        return guideUrl(page);
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(hostPrefix(languageCode) + QLatin1Char('.') + site);
    url.setPath(pagePath(page));
    return url;
}

QUrl HelpLinks::guideUrl(Page page, const QString &programFolder)
{
    QUrl url = QUrl::fromLocalFile(QDir(programFolder).absoluteFilePath(QStringLiteral("guide/index.html")));
    url.setFragment(guideSection(page));
    return url;
}

bool HelpLinks::openPage(Page page, const QString &programFolder)
{
    const QString site = domain();
    const QUrl url = site.isEmpty() ? guideUrl(page, programFolder)
                                    : pageUrl(page, VideoUserConfig::instance()->language(), site);
    qDebug("open page = [%s]", qPrintable(url.toString()));
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        AppMessageBox::critical(
            tr("Error"),
            tr("The user guide %1 is not installed.").arg(QDir::toNativeSeparators(url.toLocalFile())));
        return false;
    }
    if (UrlOpener::open(url))
        return true;
    // Without a browser the user can still go there: the box says where.
    const QString where = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
    AppMessageBox::warning(tr("Help"), tr("No web browser could be started to show the page.\n"
                                          "The page is: %1")
                                           .arg(where));
    return false;
}

QString HelpLinks::domain()
{
    return QStringLiteral(TC_HELP_DOMAIN);
}
