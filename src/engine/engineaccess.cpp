#include "engine/engineaccess.h"

#include "mediaengine/engineplayer.h"

EnginePlayer *getEnginePlayer()
{
    // Never destroyed: windows may still talk to it while the process ends.
    static EnginePlayer *player = new EnginePlayer;
    return player;
}
