/*
 * Looks for an updater program under the program folder and starts it detached. A message box
 * tells the user when there is none, or when it will not start. start builds the path with
 * updaterPath, so both always agree on where the updater lies.
 */
#include "platform/updatelauncher.h"

#include "dialogs/appmessagebox.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

QString UpdateLauncher::updaterPath(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("update/update"));
}

bool UpdateLauncher::start(const QString &programFolder)
{
    const QString path = updaterPath(programFolder);
    const QFileInfo updater(path);
    // A missing updater is an expected case, so it is shown as information rather than as an
    // error.
    if (!updater.exists()) {
        qDebug("no updater = [%s]", qPrintable(path));
        AppMessageBox::information(tr("Check for Updates"),
                                   tr("This installation of Tarvane Corvalis has no updater of its own. New "
                                      "versions come with the updates of your system: install them with "
                                      "your package manager."));
        return false;
    }
    // Started by path with an empty argument list: no shell ever reads the name.
    const bool started =
        updater.isFile() && updater.isExecutable() &&
        QProcess::startDetached(updater.absoluteFilePath(), QStringList(), updater.absolutePath());
    qDebug("start updater = [%s] [%d]", qPrintable(path), started);
    // started is false both for a folder or a file that is not executable, where startDetached is
    // never reached, and for a start the system refused; the box does not tell these cases apart.
    if (!started) {
        AppMessageBox::critical(tr("Error"), tr("Start %1 Failed.").arg(QDir::toNativeSeparators(path)));
    }
    return started;
}
