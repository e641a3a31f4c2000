/*
 * Builds an EncodeSettings record with fixed video and audio bitrates and 16-bit samples, then
 * runs one Transcoder job in the order settings, input, run, returning the job's final status.
 */
#pragma once

#include "mediaengine/transcoder.h"

#include <QString>

#include <cstdint>

// An EncodeSettings record as the program builds one.
inline EncodeSettings makeSettings(const char *video, const char *audio, int width = 0, int height = 0,
                                   int frameRateMilli = 0, int64_t startMs = 0, int64_t endMs = 0)
{
    EncodeSettings s{};
    setCodecName(s.videoEncoder, video);
    setCodecName(s.audioEncoder, audio);
    s.width = width;
    s.height = height;
    s.frameRate = frameRateMilli;
    s.startTime = startMs;
    s.endTime = endMs;
    s.videoBitrate = 1000000;
    s.audioBitrate = 128000;
    s.bitsPerSample = 16;
    return s;
}

// Paths go in as UTF-8 bytes, and the result is lastStatus() after run, not run's own return
// value.
inline int runJob(Transcoder &t, const EncodeSettings &s, const QString &input, const QString &output)
{
    t.setEncodeSettings(s);
    t.addInput(input.toUtf8().constData());
    t.run(output.toUtf8().constData());
    return t.lastStatus();
}
