#pragma once

#include <string>
#include <utility>
#include <vector>

namespace mediaengine {

// One libavfilter filter with its options, as values: never parsed out of a graph string.
struct FilterStep
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> options;
    // For "overlay": the picture laid over the stream, scaled to pictureWidth x pictureHeight
    // when both are positive.
    std::string picturePath;
    int pictureWidth = 0;
    int pictureHeight = 0;
};

} // namespace mediaengine
