#pragma once

#include <string>

namespace mediaengine {

// FFmpeg's text for an error code, for the debug log.
std::string err2str(int code);

// A path as a URL that libavformat reads as a local file: a relative name such as
// "a:b.srt" would otherwise be taken for protocol "a".
std::string localFileUrl(const std::string &path);

} // namespace mediaengine
