#include "platform/opticaldrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
// SCSI type 5 is a CD/DVD drive; the sr driver only binds those, but a look at the type keeps
// other removable devices out when a kernel names them differently.
bool isOpticalBlockDevice(const QString &sysEntry)
{
    QFile type(sysEntry + QStringLiteral("/device/type"));
    if (!type.open(QIODevice::ReadOnly))
        return QFileInfo(sysEntry).fileName().startsWith(QLatin1String("sr"));
    return type.readAll().trimmed() == "5";
}
} // namespace

QStringList OpticalDrives::list()
{
    return listFrom(QStringLiteral("/sys/block"), QStringLiteral("/dev"));
}

QStringList OpticalDrives::listFrom(const QString &sysBlockDir, const QString &devDir)
{
    QStringList drives;
    const QDir block(sysBlockDir);
    for (const QString &name : block.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        if (!isOpticalBlockDevice(block.filePath(name)))
            continue;
        const QString device = devDir + '/' + name;
        if (QFileInfo::exists(device))
            drives << device;
    }
    // sr2 before sr10.
    std::sort(drives.begin(), drives.end(), [](const QString &a, const QString &b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return drives;
}
