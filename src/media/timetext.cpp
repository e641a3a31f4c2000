#include "media/timetext.h"

QString durationText(qint64 milliseconds)
{
    // A negative length (an unprobed range) reads as nothing rather than as "-1" seconds.
    const qint64 total = qMax<qint64>(0, milliseconds / 1000);
    const qint64 hours = total / 3600;
    const qint64 minutes = (total - hours * 3600) / 60;
    const qint64 seconds = total - hours * 3600 - minutes * 60;
    return QStringLiteral("%1:%2:%3")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'));
}
