/*
 * Names, measures and renames the file a stopped job left behind. rename acts only on a regular
 * file: it builds a free name with nameFor and keeps the old path when the rename fails. lengthOf
 * probes the file's header for its duration.
 */
#include "convert/keptpart.h"

#include "media/timetext.h"
#include "mediaengine/fileprobe.h"
#include "mediaengine/mediafileinfo.h"

#include <QFile>
#include <QFileInfo>

namespace KeptPart {

QString nameFor(const QString &path, qint64 keptMs)
{
    const QFileInfo file(path);
    const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    // ':' is no character for a file name on every disk a user may convert to.
    const QString until = durationText(qMax<qint64>(0, keptMs)).replace(QLatin1Char(':'), QLatin1Char('-'));
    const QString stem =
        file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral(" (until %1)").arg(until);
    QString candidate = stem + suffix;
    // Tries "stem(1).ext", then "stem(2).ext" and so on, until no file of that name exists.
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = stem + QStringLiteral("(%1)").arg(n) + suffix;
    return candidate;
}

qint64 lengthOf(const QString &path)
{
    FileProbe probe;
    MediaFileInfo info{};
    // A file that cannot be opened or probed, or that reports a duration of zero or less, gives
    // -1.
    if (!probe.open(path.toUtf8().constData()) || !probe.fileInfo(&info) || info.duration <= 0)
        return -1;
    return qint64(info.duration);
}

QString rename(const QString &path, qint64 keptMs)
{
    // Folders and missing paths are returned untouched.
    if (!QFileInfo(path).isFile())
        return path;
    const QString target = nameFor(path, keptMs);
    return QFile::rename(path, target) ? target : path;
}

} // namespace KeptPart
