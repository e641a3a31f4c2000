#pragma once

#include <QString>
#include <QUrl>

// The pages of our web site behind the Help menu, on the host of the interface language.
class HelpLinks
{
public:
    enum class Page
    {
        OnlineHelp,
        Support,
        ProductPage
    };

    // The page's address for a language code; "en" and any code that is not two or three
    // lower-case letters use the "www" host.
    static QUrl pageUrl(Page page, const QString &languageCode);
    // Opens the page for the stored interface language; false when the desktop has no handler.
    static bool openPage(Page page);
    // The site's domain, fixed when the program is built.
    static QString domain();
};
