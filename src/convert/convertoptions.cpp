#include "convert/convertoptions.h"

#include "config/runstate.h"
#include "config/videouserconfig.h"

ConvertOptions ConvertOptions::fromSettings()
{
    const VideoUserConfig *config = VideoUserConfig::instance();
    ConvertOptions options;
    // Every core is no cap at all: each decoder, encoder and filter then picks its own count, as x264
    // does with threads beyond the cores for its look-ahead. Capping at the core count is slower.
    const int cores = config->cpuCoreNumber();
    options.threads = cores < VideoUserConfig::defaultCpuCoreNumber() ? cores : 0;
    options.useGpu = config->useGpu();
    options.soundLanguage = config->soundLanguage();
    const RunState *state = RunState::current();
    options.splitMode = state->splitMode();
    options.splitSizeMb = state->splitSize();
    options.splitMinutes = state->splitTime();
    return options;
}

int ConvertOptions::engineSplitMode() const
{
    if (splitMode == 1 && splitSizeMb > 0)
        return 1;
    if (splitMode == 2 && splitMinutes > 0)
        return 2;
    return 0;
}

long long ConvertOptions::engineSplitValue() const
{
    // A megabyte as disks and discs count it: "700 MB" must fit a CD, "4700 MB" a DVD.
    if (engineSplitMode() == 1)
        return static_cast<long long>(splitSizeMb) * 1000 * 1000;
    if (engineSplitMode() == 2)
        return static_cast<long long>(splitMinutes) * 60 * 1000;
    return 0;
}
