#pragma once

#include "filterstep.h"

#include <cstdint>
#include <vector>

struct AVStream;

namespace mediaengine {

// How a stored picture is turned to be seen as players show it (phones store portrait video as
// landscape frames plus a display matrix). One of the eight quarter turns and mirrors of a
// rectangle: either a transpose or flips, never both.
struct DisplayOrientation
{
    int transpose = -1; // libavfilter's transpose direction, -1 = none
    bool hflip = false;
    bool vflip = false;

    bool isIdentity() const { return transpose < 0 && !hflip && !vflip; }
    // Width and height trade places when turned upright.
    bool swapsSides() const { return transpose >= 0; }
    bool operator==(const DisplayOrientation &o) const
    {
        return transpose == o.transpose && hflip == o.hflip && vflip == o.vflip;
    }
    bool operator!=(const DisplayOrientation &o) const { return !(*this == o); }

    // The filters that turn the stored picture upright.
    std::vector<FilterStep> steps() const;

    // From a display matrix in FFmpeg's layout (16.16 fixed point, QuickTime's y-down axes);
    // an angle between quarter turns is taken as the nearest quarter turn.
    static DisplayOrientation fromMatrix(const int32_t matrix[9]);
    static DisplayOrientation ofStream(const AVStream *stream);
};

} // namespace mediaengine
