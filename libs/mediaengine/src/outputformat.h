#pragma once

#include <string>

struct AVOutputFormat;

namespace mediaengine {

// The muxer for an output extension such as ".mp4" (case ignored); null when none can write it.
const AVOutputFormat *outputFormatForExtension(const std::string &extension);

// The extension of a path, with its dot, lower-cased; empty when it has none.
std::string extensionOf(const std::string &path);

// A codec name with the blanks around it removed.
std::string trimmed(const std::string &text);

} // namespace mediaengine
