#include "media/snapshotwriter.h"

#include "config/videouserconfig.h"
#include "mediaengine/engineplayer.h"

#include <QDir>
#include <QFileInfo>

QString SnapshotWriter::nextPath(const QString &folder, const QString &sourcePath, const QString &format)
{
    // '\' is an ordinary file-name character here, as in the output names.
    const QString base = QFileInfo(sourcePath).completeBaseName();
    const QDir dir(folder);
    for (int n = 0;; ++n) {
        const QString candidate = dir.filePath(QStringLiteral("%1_%2.%3").arg(base).arg(n).arg(format));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

QString SnapshotWriter::take(EnginePlayer *player)
{
    if (!player || player->state() != EnginePlayer::Playing)
        return QString();
    VideoUserConfig *config = VideoUserConfig::instance();
    const QString format = config->snapshotFormat();
    const QString path =
        nextPath(config->snapshotDirectory(), QString::fromUtf8(player->openedFileName()), format);
    player->snapshot(path.toUtf8().constData(), format == QLatin1String("bmp") ? 1 : 2);
    return path;
}
