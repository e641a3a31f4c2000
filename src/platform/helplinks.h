#pragma once

#include <QCoreApplication>
#include <QString>
#include <QUrl>

// The pages behind the Help menu: our web site on the host of the interface language when the
// build names one, else the user guide installed beside the program, which needs no network.
class HelpLinks
{
    Q_DECLARE_TR_FUNCTIONS(HelpLinks)

public:
    enum class Page
    {
        OnlineHelp,
        Support,
        ProductPage
    };

    // The page's address on a site for a language code; "en" and any code that is not two or
    // three lower-case letters use the "www" host. Without a site, the guide's place for it.
    static QUrl pageUrl(Page page, const QString &languageCode, const QString &site = domain());
    // The user guide's part for a page, in the guide beside the program.
    static QUrl guideUrl(Page page, const QString &programFolder = QCoreApplication::applicationDirPath());
    // Opens the page for the stored interface language; false when the desktop has no handler (a
    // box then says where the page is) or (with an "Error" box) when the guide is not installed.
    static bool openPage(Page page, const QString &programFolder = QCoreApplication::applicationDirPath());
    // The site's domain, fixed when the program is built; empty when the build names none.
    static QString domain();
};
