#include "platform/folderopener.h"

#include <QDesktopServices>
#include <QDir>

QUrl FolderOpener::folderUrl(const QString &path)
{
    if (path.isEmpty())
        return QUrl();
    return QUrl::fromLocalFile(QDir::cleanPath(path));
}

bool FolderOpener::openFolder(const QString &path)
{
    const QUrl url = folderUrl(path);
    qDebug("open folder = [%s]", qPrintable(url.toString()));
    return url.isValid() && QDesktopServices::openUrl(url);
}
