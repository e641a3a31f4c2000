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

SnapshotWriter::Result SnapshotWriter::take(EnginePlayer *player)
{
    Result result;
    if (!player || (player->state() != EnginePlayer::Playing && player->state() != EnginePlayer::Paused))
        return result;
    VideoUserConfig *config = VideoUserConfig::instance();
    const QString format = config->snapshotFormat();
    // The default folder (Pictures) need not exist yet: it is made on its first use.
    const QString folder = config->snapshotDirectory();
    result.path = nextPath(folder, QString::fromUtf8(player->openedFileName()), format);
    if (!QDir().mkpath(folder))
        return result;
    result.written =
        player->snapshot(result.path.toUtf8().constData(), format == QLatin1String("bmp") ? 1 : 2) != 0;
    return result;
}
