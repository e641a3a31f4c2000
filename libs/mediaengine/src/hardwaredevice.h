#pragma once

#include "ffmpegptr.h"

#include <string>

namespace mediaengine {

// The device of a hardware encoder ("vaapi:/dev/dri/renderD128"), opened; null for an encoder
// that takes plain frames ("") and when the device cannot be opened (then *failed is set).
AVBufferRefUPtr openHardwareDevice(const std::string &device, bool *failed);

// The frames such a device's encoder takes, in its memory, at the given size: null on failure.
AVBufferRefUPtr makeHardwareFrames(AVBufferRef *device, int width, int height);

} // namespace mediaengine
