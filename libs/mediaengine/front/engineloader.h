#pragma once

#include "enginebridge.h"

namespace mediaengine::front {

// The module's engine, loading it first when needed (waiting for a load in progress); null when
// it cannot be loaded. Any thread.
bridge::Engine *engine();
// The engine when it is loaded already, else null; never waits.
bridge::Engine *loadedEngine();
// The reason the load failed, "" when it did not.
std::string loadFailure();
// For a program that links the engine library: this engine, no module.
void setLinkedEngine(bridge::Engine *engine);

} // namespace mediaengine::front
