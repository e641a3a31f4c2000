#include "engine/engineaccess.h"

#include "media/itemprobe.h"
#include "mediaengine/engineplayer.h"

namespace {
// Probing borrows the shared player: the probed file replaces whatever the preview had open.
class PlayerItemProbe : public ItemProbe
{
public:
    explicit PlayerItemProbe(EnginePlayer &player) : m_player(player) {}

    bool open(const QString &path) override
    {
        // It must not draw into the preview's screen.
        EnginePlayer::setWindowId(0);
        return m_player.open(path.toStdString().c_str()) != 0;
    }
    bool fileInfo(MediaFileInfo &info) override { return m_player.fileInfo(&info) != 0; }
    bool isAudioOnly() override { return m_player.isAudioOnly() != 0; }
    QByteArray thumbnail(qint64 timeMs) override
    {
        unsigned char *jpeg = nullptr;
        const int bytes = m_player.thumbnail(&jpeg, timeMs);
        return jpegCopy(jpeg, bytes);
    }
    void close() override { m_player.close(); }

private:
    EnginePlayer &m_player;
};
} // namespace

EnginePlayer *getEnginePlayer()
{
    // Never destroyed: windows may still talk to it while the process ends. From its creation
    // on, items are probed through it.
    static EnginePlayer *player = [] {
        auto *created = new EnginePlayer;
        static PlayerItemProbe probe(*created);
        ItemProbe::install(&probe);
        return created;
    }();
    return player;
}
