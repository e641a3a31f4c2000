#include "displayorientation.h"

#include "ffmpegcompat.h"

#include <cstdlib>

namespace mediaengine {

std::vector<FilterStep> DisplayOrientation::steps() const
{
    std::vector<FilterStep> steps;
    if (transpose >= 0)
        steps.push_back(FilterStep{"transpose", {{"dir", std::to_string(transpose)}}, {}, 0, 0});
    if (hflip)
        steps.push_back(FilterStep{"hflip", {}, {}, 0, 0});
    if (vflip)
        steps.push_back(FilterStep{"vflip", {}, {}, 0, 0});
    return steps;
}

DisplayOrientation DisplayOrientation::fromMatrix(const int32_t matrix[9])
{
    // A stored point (x, y) is shown at (a*x + c*y, b*x + d*y), y pointing down.
    const int64_t a = matrix[0], b = matrix[1], c = matrix[3], d = matrix[4];
    DisplayOrientation o;
    if (std::llabs(a) + std::llabs(d) >= std::llabs(b) + std::llabs(c)) {
        o.hflip = a < 0;
        o.vflip = d < 0;
    } else if (b > 0) {
        o.transpose = c > 0 ? 0 : 1; // mirrored on the main diagonal / a clockwise quarter turn
    } else {
        o.transpose = c > 0 ? 2 : 3; // counter-clockwise quarter turn / mirrored on the other diagonal
    }
    return o;
}

DisplayOrientation DisplayOrientation::ofStream(const AVStream *stream)
{
    const int32_t *matrix = stream ? ff::displayMatrix(stream) : nullptr;
    return matrix ? fromMatrix(matrix) : DisplayOrientation();
}

} // namespace mediaengine
