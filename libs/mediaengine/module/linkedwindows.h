#pragma once

#include "enginebridge.h"

namespace mediaengine::bridge {

// The window calls of the linked engine (the player and its screens), apart so that a program
// that never plays (the converter) links no libmpv.
class LinkedWindows
{
public:
    virtual Player *createPlayer(PlayerEvents *events) = 0;
    virtual void setPlayerWindow(uint64_t windowId) = 0;
    virtual bool refreshWindow(uint64_t windowId) = 0;
    virtual void *registerTarget(uint64_t windowId, RenderTarget *target) = 0;
    virtual void unregisterTarget(void *handle) = 0;
    virtual std::string playerProperty(Player *player, const char *name) = 0;

protected:
    ~LinkedWindows() = default;
};

LinkedWindows *linkedWindows();

} // namespace mediaengine::bridge
