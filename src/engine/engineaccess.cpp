#include "engine/engineaccess.h"

#include "media/itemprobe.h"
#include "mediaengine/engineplayer.h"

namespace {
// Probing borrows the shared player: the probed file replaces whatever the preview had open.
class PlayerItemProbe : public EngineItemProbe<EnginePlayer>
{
public:
    using EngineItemProbe::EngineItemProbe;
    bool open(const QString &path) override
    {
        // It must not draw into the preview's screen.
        EnginePlayer::setWindowId(0);
        return EngineItemProbe::open(path);
    }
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
