#pragma once

#include <string>

namespace mediaengine {
// Sends FFmpeg's warnings and errors to the debug output, as bracketed lines, instead of
// standard error; its chatter below warning level is dropped. Safe to call more than once.
void routeFfmpegLog();

// Keeps an error line for the innermost FfmpegErrorCapture of this thread (the log's own use).
void noteFfmpegError(const char *line);

// While one lives, the last error FFmpeg logs on this thread is kept: a call that fails with a
// bare EINVAL often says only in its log which value it refused and what it accepts.
class FfmpegErrorCapture
{
public:
    FfmpegErrorCapture();
    ~FfmpegErrorCapture();
    FfmpegErrorCapture(const FfmpegErrorCapture &) = delete;
    FfmpegErrorCapture &operator=(const FfmpegErrorCapture &) = delete;

    // The last error line, without FFmpeg's "[name @ 0x...]" prefix; empty when none came.
    const std::string &lastError() const { return m_lastError; }

private:
    friend void noteFfmpegError(const char *line);
    std::string m_lastError;
    FfmpegErrorCapture *m_outer;
};
} // namespace mediaengine
