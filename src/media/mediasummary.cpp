#include "media/mediasummary.h"

#include "mediaengine/mediafileinfo.h"

MediaSummary MediaSummary::fromMediaFileInfo(const MediaFileInfo &info)
{
    MediaSummary summary;
    summary.duration = static_cast<qint32>(info.duration);
    summary.width = info.width;
    summary.height = info.height;
    summary.frameRate = static_cast<qint32>(info.frameRate);
    summary.videoBitrate = info.videoBitrate;
    summary.audioBitrate = info.audioBitrate;
    summary.sampleRate = info.sampleRate;
    summary.channels = info.channels;
    return summary;
}
