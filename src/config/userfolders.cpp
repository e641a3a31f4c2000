/*
 * Picks the program's default folders from the desktop's standard locations. prepare() creates
 * only those defaults, and writeProblem() turns a folder check into a sentence the user can read.
 */
#include "config/userfolders.h"

#include "platform/folderaccess.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

namespace {
QString desktopFolder(QStandardPaths::StandardLocation location)
{
    const QString folder = QStandardPaths::writableLocation(location);
    // An empty location means the desktop names no such folder, so the home folder is used
    // instead.
    return folder.isEmpty() ? QDir::homePath() : QDir::cleanPath(folder);
}
} // namespace

QString UserFolders::defaultOutput()
{
    return desktopFolder(QStandardPaths::MoviesLocation);
}

QString UserFolders::defaultSnapshots()
{
    return desktopFolder(QStandardPaths::PicturesLocation);
}

QString UserFolders::defaultDownloads()
{
    return desktopFolder(QStandardPaths::DownloadLocation);
}

QString UserFolders::defaultOpen()
{
    const QString videos = defaultOutput();
    return QFileInfo(videos).isDir() ? videos : QDir::homePath();
}

bool UserFolders::isDefault(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString clean = QDir::cleanPath(path);
    return clean == defaultOutput() || clean == defaultSnapshots() || clean == defaultDownloads();
}

bool UserFolders::prepare(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).isDir())
        return true;
    // A missing folder is created, with its parents, only when it matches a default; any other
    // missing path returns false.
    return isDefault(path) && QDir().mkpath(QDir::cleanPath(path));
}

QString UserFolders::fromUserInput(const QString &text)
{
    QString path = text.trimmed();
    // Only "~" and "~/…" are expanded; for example "~/Clips" becomes the home path plus "/Clips".
    // "~name" is left as typed.
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    return path.isEmpty() ? path : QDir::cleanPath(path);
}

QString UserFolders::writeProblem(const QString &path)
{
    if (path.trimmed().isEmpty())
        return tr("No folder is given.");
    // The checks run from cheapest to most specific, so each path gets exactly one message.
    if (QDir::isRelativePath(path))
        return tr("%1 is not a full path: it must begin with /.").arg(path);
    const QFileInfo info(path);
    if (!info.exists())
        return tr("The folder %1 does not exist.").arg(path);
    if (!info.isDir())
        return tr("%1 is not a folder.").arg(path);
    // writeError returns an errno value, where 0 means writing works; each errno value listed gets
    // its own wording.
    switch (const int error = FolderAccess::writeError(path)) {
    case 0:
        return {};
    case EACCES:
    case EPERM:
        return tr("You have no permission to write into the folder %1.").arg(path);
    case EROFS:
        return tr("The folder %1 is on a disk that cannot be written to.").arg(path);
    case ENOSPC:
    case EDQUOT:
        return tr("The disk of the folder %1 is full.").arg(path);
    default:
        // Any other errno is reported with the system's text for it.
        return tr("Files cannot be written into the folder %1: %2.")
            .arg(path, QString::fromLocal8Bit(std::strerror(error)));
    }
}
