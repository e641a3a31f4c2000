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
void logToDebug(void *context, int level, const char *format, va_list args)
{
    if (level > AV_LOG_WARNING)
        return;
    // FFmpeg logs from its own threads too; each thread keeps its own prefix state.
    thread_local int printPrefix = 1;
    char line[1024];
    av_log_format_line2(context, level, format, args, line, sizeof line, &printPrefix);
    size_t length = std::strlen(line);
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r'))
        line[--length] = '\0';
    if (length > 0)
        qDebug("ffmpeg = [%s]", line);
}
} // namespace

void routeFfmpegLog()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(logToDebug); });
}
} // namespace mediaengine
