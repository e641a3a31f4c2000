#pragma once

#include "ffmpegptr.h"

#include <string>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libavutil/rational.h>
}

struct AVFormatContext;

namespace mediaengine {

// The picture a merge shows while an item without a picture of its own plays: the item's cover,
// else the picture file given (empty: none). Fitted into the output's frame, its shape kept with
// black bars, in the encoder's pixel format; null when there is neither or it cannot be read.
AVFrameUPtr stillPicture(AVFormatContext *input, const std::string &pictureFile, int width, int height,
                         AVRational sampleAspect, AVPixelFormat format);

} // namespace mediaengine
