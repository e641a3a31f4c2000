#include "mediaengine/engineplayer.h"

#include "mediaprobe.h"

EnginePlayer::EnginePlayer() : m_probe(std::make_unique<mediaengine::MediaProbe>()) {}

EnginePlayer::~EnginePlayer() = default;

int EnginePlayer::open(const char *path)
{
    return path && m_probe->open(path) ? 1 : 0;
}

void EnginePlayer::close()
{
    m_probe->close();
}

int EnginePlayer::fileInfo(MediaFileInfo *info)
{
    return info && m_probe->fill(*info) ? 1 : 0;
}

int EnginePlayer::isAudioOnly()
{
    return m_probe->isOpen() && !m_probe->hasVideo() ? 1 : 0;
}

int EnginePlayer::thumbnail(unsigned char **data, int64_t timeMs)
{
    if (!data)
        return 0;
    std::vector<unsigned char> &jpeg = m_probe->thumbnail(timeMs);
    *data = jpeg.empty() ? nullptr : jpeg.data();
    return static_cast<int>(jpeg.size());
}
