#include "ffmpeglog.h"

#include <QDebug>

#include <cstdarg>
#include <cstring>
#include <mutex>

extern "C" {
#include <libavutil/log.h>
}

namespace mediaengine {
namespace {
thread_local FfmpegErrorCapture *t_capture = nullptr;

void logToDebug(void *context, int level, const char *format, va_list args)
{
    if (level > AV_LOG_WARNING)
        return;
    // FFmpeg logs from its own threads too; each thread keeps its own prefix state.
    thread_local int printPrefix = 1;
    char line[1024];
    va_list copy;
    va_copy(copy, args);
    av_log_format_line2(context, level, format, args, line, sizeof line, &printPrefix);
    size_t length = std::strlen(line);
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r'))
        line[--length] = '\0';
    if (length > 0)
        qDebug("ffmpeg = [%s]", line);
    if (level <= AV_LOG_ERROR && t_capture) {
        // The message alone: the prefix names an address, which tells a user nothing.
        char bare[1024];
        std::vsnprintf(bare, sizeof bare, format, copy);
        noteFfmpegError(bare);
    }
    va_end(copy);
}
} // namespace

void noteFfmpegError(const char *line)
{
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    // One line: it is shown as one, under the stated text of a failure.
    for (char &c : text) {
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    }
    if (!text.empty() && t_capture)
        t_capture->m_lastError = text;
}

FfmpegErrorCapture::FfmpegErrorCapture() : m_outer(t_capture)
{
    routeFfmpegLog();
    t_capture = this;
}

FfmpegErrorCapture::~FfmpegErrorCapture()
{
    t_capture = m_outer;
}

void routeFfmpegLog()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(logToDebug); });
}
} // namespace mediaengine
