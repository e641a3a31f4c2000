#pragma once

#include "mediaengine/engineabi.h"

#include <cstdint>
#include <vector>

TC_ENGINE_ABI_BEGIN
class EngineRenderTarget;
class EnginePlayer;
TC_ENGINE_ABI_END

namespace mediaengine {

// The process-wide window binding: which native id the players draw into, and the screens
// registered under their ids. GUI thread only.
uint64_t boundWindow();
void setBoundWindow(uint64_t windowId);
EngineRenderTarget *findRenderTarget(uint64_t windowId);
// Every live player, so that a static rebinding can reach them.
std::vector<EnginePlayer *> &livePlayers();

} // namespace mediaengine
