/*
 * Routes every address through one replaceable handler, and uses the desktop's opener when no
 * handler is set.
 */
#include "platform/urlopener.h"

#include <QDesktopServices>

namespace {
UrlOpener::Handler &handler()
{
    static UrlOpener::Handler h;
    return h;
}
} // namespace

bool UrlOpener::open(const QUrl &url)
{
    // The logged address leaves out its query and user information.
    qDebug("open url = [%s]", qPrintable(url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)));
    if (handler())
        return handler()(url);
    return QDesktopServices::openUrl(url);
}

void UrlOpener::setHandler(Handler handler)
{
    ::handler() = std::move(handler);
}
