#include "media/fileinfotext.h"

#include "media/timetext.h"
#include "media/tracktext.h"

#include <QCoreApplication>

QString fileInfoText(const VideoBasicInfo &info, const MediaSummary &summary, const MediaTracks &tracks)
{
    // '\' is an ordinary file-name character here: only '/' separates folders.
    const QString name = info.filePath.mid(info.filePath.lastIndexOf(QLatin1Char('/')) + 1);
    const QString format = QCoreApplication::translate("FileInfoText", "Name:%1\n"
                                                                       "Duration:%2\n"
                                                                       "Resolution:%3\u00d7%4\n"
                                                                       "Bit Rate:%5 kbps\n"
                                                                       "Frame Rate:%6\n"
                                                                       "Sample Rate:%7 Hz\n"
                                                                       "Bit Rate:%8 kbps\n"
                                                                       "Channel:%9 Channel\n");
    // One pass over all nine: a name holding "%3" must stay as it is.
    const QString figures =
        format.arg(name, durationText(info.endTime - info.startTime), QString::number(summary.width),
                   QString::number(summary.height), QString::number(summary.videoBitrate / 1000),
                   QString::number(summary.frameRate), QString::number(summary.sampleRate),
                   QString::number(summary.audioBitrate / 1000), QString::number(summary.channels));
    const QString listing = TrackText::listing(tracks);
    return listing.isEmpty() ? figures : figures + listing + QLatin1Char('\n');
}
