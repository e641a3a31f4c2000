/*
 * Refuses every window a page asks for by returning no view, and sends the user to the product
 * page only on the first refusal.
 */
#include "dialogs/extendedwebview.h"

#include "platform/helplinks.h"
#include "platform/urlopener.h"

ExtendedWebView::ExtendedWebView(QWidget *parent) : QWebEngineView(parent) {}

QUrl ExtendedWebView::externalPage()
{
    return HelpLinks::pageUrl(HelpLinks::Page::ProductPage, QStringLiteral("en"));
}

QWebEngineView *ExtendedWebView::createWindow(QWebEnginePage::WebWindowType type)
{
    qDebug("new window refused = [%d]", static_cast<int>(type));
    // Post-increment: the count is tested before it grows, so only request number 0 opens the
    // browser. Every request is still counted.
    if (m_windowRequests++ == 0)
        UrlOpener::open(externalPage());
    return nullptr;
}
