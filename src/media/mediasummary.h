#pragma once

#include <QtGlobal>

struct MediaFileInfo;

// The figures of a probed file, without the engine's record.
struct MediaSummary
{
    qint32 duration = 0; // milliseconds, truncated
    qint32 width = 0;
    qint32 height = 0;
    qint32 frameRate = 0; // frames per second, truncated
    qint32 videoBitrate = 0;
    qint32 audioBitrate = 0;
    qint32 sampleRate = 0;
    qint32 channels = 0;

    static MediaSummary fromMediaFileInfo(const MediaFileInfo &info);
};
