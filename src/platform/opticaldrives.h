#pragma once

#include <QStringList>

// The optical drives of the machine, as device paths such as "/dev/sr0".
class OpticalDrives
{
public:
    static QStringList list();

    // The same, read from a given block-device folder and device folder (for tests).
    static QStringList listFrom(const QString &sysBlockDir, const QString &devDir);
};
