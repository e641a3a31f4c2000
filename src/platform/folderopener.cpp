/*
 * Turns a local path into a file URL and hands it to the desktop; when nothing opens it, a warning
 * box shows the folder's path.
 */
#include "platform/folderopener.h"

#include "dialogs/appmessagebox.h"
#include "platform/urlopener.h"

#include <QCoreApplication>
#include <QDir>

QUrl FolderOpener::folderUrl(const QString &path)
{
    // An empty path gives an invalid URL, which openFolder refuses without a box.
    if (path.isEmpty())
        return QUrl();
    return QUrl::fromLocalFile(QDir::cleanPath(path));
}

bool FolderOpener::openFolder(const QString &path)
{
    const QUrl url = folderUrl(path);
    qDebug("open folder = [%s]", qPrintable(url.toString()));
    if (!url.isValid())
        return false;
    if (UrlOpener::open(url))
        return true;
    AppMessageBox::warning(
        QCoreApplication::translate("FolderOpener", "Open Folder"),
        QCoreApplication::translate("FolderOpener", "No file manager could be started to show the folder.\n"
                                                    "The folder is: %1")
            .arg(QDir::toNativeSeparators(QDir::cleanPath(path))));
    return false;
}
