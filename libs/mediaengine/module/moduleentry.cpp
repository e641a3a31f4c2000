// The engine module's one exported symbol; everything else in it is hidden.
#include "enginebridge.h"

extern "C" __attribute__((visibility("default"))) mediaengine::bridge::Engine *
tc_mediaengine_bridge(uint64_t version)
{
    return version == mediaengine::bridge::kBridgeVersion ? mediaengine::bridge::linkedEngine() : nullptr;
}
