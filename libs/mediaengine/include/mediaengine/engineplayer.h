#pragma once

#include "mediaengine/mediafileinfo.h"

#include <cstdint>
#include <memory>

namespace mediaengine {
class MediaProbe;
}

// The engine's player. One file is open at a time; all calls come from the main thread.
// Results are nonzero for success.
class EnginePlayer
{
public:
    EnginePlayer();
    ~EnginePlayer();
    EnginePlayer(const EnginePlayer &) = delete;
    EnginePlayer &operator=(const EnginePlayer &) = delete;

    // Opens a file (an 8-bit, UTF-8 path) for probing; replaces whatever was open.
    int open(const char *path);
    void close();

    // Fills the record from the open file.
    int fileInfo(MediaFileInfo *info);
    // Nonzero when the open file has no picture (a cover image does not count as one).
    int isAudioOnly();
    // JPEG bytes of the frame at timeMs; *data stays valid until the next call on this player.
    // Returns the byte count, 0 (and *data null) for a file without picture or on failure.
    int thumbnail(unsigned char **data, int64_t timeMs);

private:
    std::unique_ptr<mediaengine::MediaProbe> m_probe;
};
