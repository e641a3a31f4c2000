#include "media/fileinfotext.h"

#include "media/timetext.h"
#include "media/tracktext.h"

#include <QCoreApplication>
#include <QStringList>

namespace {
// The translators' context of the lines.
struct FileInfoText
{
    Q_DECLARE_TR_FUNCTIONS(FileInfoText)
};
} // namespace

QString fileInfoText(const VideoBasicInfo &info, const MediaSummary &summary, const MediaTracks &tracks)
{
    // Each line takes one value in one pass: a name holding "%2" stays as it is.
    QStringList lines;
    // '\' is an ordinary file-name character here: only '/' separates folders.
    lines << FileInfoText::tr("Name:%1").arg(
        info.filePath.mid(info.filePath.lastIndexOf(QLatin1Char('/')) + 1));
    if (!tracks.container.empty())
        lines << FileInfoText::tr("Container:%1").arg(QString::fromStdString(tracks.container));
    lines << FileInfoText::tr("Duration:%1").arg(durationText(info.endTime - info.startTime));
    // A song has no picture and a silent film no sound: only what the file holds is described.
    const bool picture = !tracks.videoCodec.empty() || summary.width > 0 || summary.height > 0;
    const bool sound = !tracks.audioCodec.empty() || summary.sampleRate > 0 || summary.channels > 0;
    if (picture) {
        if (!tracks.videoCodec.empty())
            lines << FileInfoText::tr("Video Codec:%1").arg(QString::fromStdString(tracks.videoCodec));
        lines << FileInfoText::tr("Resolution:%1\u00d7%2").arg(summary.width).arg(summary.height)
              << FileInfoText::tr("Video Bit Rate:%1 kbps").arg(summary.videoBitrate / 1000)
              << FileInfoText::tr("Frame Rate:%1").arg(summary.frameRate);
    }
    if (sound) {
        if (!tracks.audioCodec.empty())
            lines << FileInfoText::tr("Audio Codec:%1").arg(QString::fromStdString(tracks.audioCodec));
        lines << FileInfoText::tr("Sample Rate:%1 Hz").arg(summary.sampleRate)
              << FileInfoText::tr("Audio Bit Rate:%1 kbps").arg(summary.audioBitrate / 1000)
              << FileInfoText::tr("Channels:%1").arg(summary.channels);
    }
    const QString listing = TrackText::listing(tracks);
    if (!listing.isEmpty())
        lines << listing;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
