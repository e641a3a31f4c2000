// The engine module's one exported symbol; everything else in it is hidden.
#include "linkedwindows.h"

extern "C" __attribute__((visibility("default"))) mediaengine::bridge::Engine *
tc_mediaengine_bridge(uint64_t version)
{
    return version == mediaengine::bridge::kBridgeVersion
               ? mediaengine::bridge::linkedEngine(mediaengine::bridge::linkedWindows())
               : nullptr;
}
