/*
 * Builds the per-user data folder under the generic data location, and creates it with any missing
 * parents on every call.
 */
#include "platform/userdatafolder.h"

#include <QDir>
#include <QStandardPaths>

QString UserDataFolder::path()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/Tarvane Software/Tarvane Corvalis");
    QDir().mkpath(folder);
    return folder;
}
