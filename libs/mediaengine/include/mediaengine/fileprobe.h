#pragma once

#include "mediaengine/engineabi.h"
#include "mediaengine/mediafileinfo.h"
#include "mediaengine/mediatracks.h"

#include <cstdint>
#include <memory>

namespace mediaengine {
class MediaProbe;
} // namespace mediaengine

TC_ENGINE_ABI_BEGIN

// Probing without a player, for a process that never previews: the same measurements and
// thumbnails as EnginePlayer's probing calls, and nothing of the playback libraries.
// Results are nonzero for success.
class FileProbe
{
public:
    FileProbe();
    ~FileProbe();
    FileProbe(const FileProbe &) = delete;
    FileProbe &operator=(const FileProbe &) = delete;

    // An 8-bit, UTF-8 path; replaces whatever was open.
    int open(const char *path);
    void close();
    int fileInfo(MediaFileInfo *info);
    // The open file's sound and subtitle tracks, chapters and tags.
    int tracks(MediaTracks *tracks);
    // Nonzero when the open file has no picture (a cover image does not count as one).
    int isAudioOnly();
    // JPEG bytes of the frame at timeMs, valid until the next call; 0 without a picture.
    int thumbnail(unsigned char **data, int64_t timeMs);

#ifdef TC_MEDIAENGINE_IMPLEMENTATION
    // The engine's own view of the open file (for the player, which probes through this).
    const mediaengine::MediaProbe &measurements() const
    {
        return *m_probe;
    }

private:
    std::unique_ptr<mediaengine::MediaProbe> m_probe;
#else
private:
    struct Front;
    std::unique_ptr<Front> m_front;
#endif
};

TC_ENGINE_ABI_END
