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
    // Started by path with an empty argument list: no shell ever reads the name.
    const bool started =
        updater.isFile() && updater.isExecutable() &&
        QProcess::startDetached(updater.absoluteFilePath(), QStringList(), updater.absolutePath());
    qDebug("start updater = [%s] [%d]", qPrintable(path), started);
    if (!started) {
        AppMessageBox::critical(tr("Error"), tr("Start %1 Failed.").arg(QDir::toNativeSeparators(path)));
    }
    return started;
}
