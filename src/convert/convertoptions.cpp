#include "convert/convertoptions.h"

#include "config/videouserconfig.h"

ConvertOptions ConvertOptions::fromSettings()
{
    const VideoUserConfig *config = VideoUserConfig::instance();
    ConvertOptions options;
    options.threads = config->cpuCoreNumber();
    options.useGpu = config->useGpu();
    options.splitMode = config->splitMode();
    options.splitSizeMb = config->splitSize();
    options.splitMinutes = config->splitTime();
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
