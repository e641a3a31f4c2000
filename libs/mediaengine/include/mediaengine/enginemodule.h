#pragma once

#include "mediaengine/engineabi.h"

#include <QByteArray>

#include <functional>
#include <string>

TC_ENGINE_ABI_BEGIN
class EnginePlayer;
TC_ENGINE_ABI_END

// The program's hold on the engine module. The engine's public classes load it the first time
// anything needs it; a call that comes while it loads waits for it. A module that cannot be
// loaded makes the engine's calls fail (as with a file that cannot be read) and is reported once
// through the failure handler. The command-line converter links the engine instead.
namespace mediaengine {

// Starts loading the module on a thread of its own, unless it is loaded or loading already.
void loadEngineInBackground();
// Whether the module is loaded and ready; never waits.
bool engineLoaded();
// Called once, on whichever thread found it, when the module cannot be loaded; reason is
// English text such as the system's own.
void setEngineLoadFailureHandler(std::function<void(const std::string &reason)> handler);

// For a program that links the engine library (with mediaengine_linked) instead of loading it;
// call before any engine object is used.
void useLinkedEngine();

// Tests: the background load waits until a call needs the engine, so that a test can make a
// call meet a load that is still going on. Returns how many calls have waited for a load.
void holdBackgroundLoadUntilNeeded();
int callsThatWaitedForTheLoad();
// Tests: forgets a load that failed and loads from `modulePath` next time. Refused (false) once a
// module is loaded.
bool retryEngineLoadFrom(const std::string &modulePath);
// Tests: a property of the player's libmpv core ("" without one).
QByteArray enginePlayerProperty(EnginePlayer &player, const char *name);

} // namespace mediaengine
