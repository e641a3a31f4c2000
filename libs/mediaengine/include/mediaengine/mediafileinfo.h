#pragma once

#include <cstddef>
#include <cstdint>

// What the engine reports about a probed file. A fixed binary layout shared with the program:
// the program allocates it, EnginePlayer::fileInfo fills it.
struct MediaFileInfo
{
    double duration = 0.0; // milliseconds
    char engineBlock1[260] = {};
    int32_t videoBitrate = 0; // bits per second
    double frameRate = 0.0;   // frames per second, as the source states it (29.97 stays 29.97...)
    int32_t width = 0;
    int32_t height = 0;
    char engineBlock2[260] = {};
    int32_t audioBitrate = 0; // bits per second
    int32_t channels = 0;
    int32_t sampleRate = 0;
};

static_assert(sizeof(MediaFileInfo) == 560, "MediaFileInfo layout");
static_assert(offsetof(MediaFileInfo, duration) == 0, "MediaFileInfo layout");
static_assert(offsetof(MediaFileInfo, engineBlock1) == 8, "MediaFileInfo layout");
static_assert(offsetof(MediaFileInfo, videoBitrate) == 268, "MediaFileInfo layout");
static_assert(offsetof(MediaFileInfo, frameRate) == 272, "MediaFileInfo layout");
static_assert(offsetof(MediaFileInfo, width) == 280, "MediaFileInfo layout");
static_assert(offsetof(MediaFileInfo, height) == 284, "MediaFileInfo layout");
static_assert(offsetof(MediaFileInfo, engineBlock2) == 288, "MediaFileInfo layout");
static_assert(offsetof(MediaFileInfo, audioBitrate) == 548, "MediaFileInfo layout");
static_assert(offsetof(MediaFileInfo, channels) == 552, "MediaFileInfo layout");
static_assert(offsetof(MediaFileInfo, sampleRate) == 556, "MediaFileInfo layout");
