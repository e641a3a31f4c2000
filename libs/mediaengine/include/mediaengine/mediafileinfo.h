#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// What the engine reports about a probed file. A fixed binary layout shared with the program:
// the program allocates it, EnginePlayer::fileInfo fills it.
struct MediaFileInfo
{
    double duration; // milliseconds
    char engineBlock1[260];
    int32_t videoBitrate; // bits per second
    double frameRate;     // frames per second, as the source states it (29.97 stays 29.97...)
    int32_t width;
    int32_t height;
    char engineBlock2[260];
    int32_t audioBitrate; // bits per second
    int32_t channels;
    int32_t sampleRate;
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

static_assert(std::is_trivial_v<MediaFileInfo>, "MediaFileInfo is zero-filled and copied as bytes");
