// For a program that links the engine library: the front's calls go straight to it.
#include "engineloader.h"
#include "mediaengine/enginemodule.h"

void mediaengine::useLinkedEngine()
{
    front::setLinkedEngine(bridge::linkedEngine());
}
