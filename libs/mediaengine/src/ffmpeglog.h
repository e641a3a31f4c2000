#pragma once

namespace mediaengine {
// Sends FFmpeg's warnings and errors to the debug output, as bracketed lines, instead of
// standard error; its chatter below warning level is dropped. Safe to call more than once.
void routeFfmpegLog();
} // namespace mediaengine
