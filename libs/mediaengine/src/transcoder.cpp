/*
 * Wraps one TranscodeJob that it owns and creates at construction. The setters copy encode
 * settings, filters, the split plan, the track choice and merge items into that job, `run` hands
 * it an output path and blocks until it ends, and the getters read the job's atomic snapshot and
 * its last results. `setEncodeSettings` begins a new job: it drops the split plan, the setup
 * failure and the merge items and clears the stop flag, so a split or merge item set before it is
 * lost. `progress`, `frameCount`, `stop` and `lastStatus` touch only atomics, so another thread
 * can call them while `run` blocks.
 */
#include "mediaengine/transcoder.h"

#include "ffmpeglog.h"
#include "transcodejob.h"

#include <QFileInfo>

#include <algorithm>

extern "C" {
#include <libavformat/avformat.h>
}

using mediaengine::TranscodeJob;

Transcoder::Transcoder() : m_job(std::make_unique<TranscodeJob>())
{
    mediaengine::routeFfmpegLog();
}

Transcoder::~Transcoder() = default;

void Transcoder::setEncodeSettings(const EncodeSettings &settings)
{
    m_job->settings = settings;
    m_job->split = mediaengine::SplitPlan();
    m_job->setupFailure = JobFailure();
    m_job->items.clear();
    m_job->clearStop();
}

void Transcoder::setTrackChoice(const TrackChoice &choice)
{
    m_job->tracks = choice;
}

int Transcoder::addInput(const char *path)
{
    // A null or empty path returns 0 and keeps the earlier input; a second path replaces the first
    // and is only logged.
    if (!path || !*path)
        return 0;
    if (!m_job->input.empty())
        qDebug("transcoder input = [%s] replaces [%s]", path, m_job->input.c_str());
    m_job->input = path;
    return 1;
}

// The last two arguments are accepted and ignored.
int Transcoder::setCrop(int off, int x, int y, int width, int height, int, int)
{
    m_job->filters.setCrop(off, x, y, width, height);
    return 1;
}

int Transcoder::setSubtitle(int off, const char *path, const char *, int customStyle, const char *fontName,
                            int fontSize, int64_t colour, int horizontalSpace, int verticalSpace,
                            int fontStyle, int)
{
    const std::string file = path ? path : "";
    // A nonzero `off`, or no file, turns the subtitle off and returns 0 without probing anything.
    if (off != 0 || file.empty()) {
        m_job->filters.setSubtitle(1, {}, 0, {}, 0, 0, 0, 0);
        return 0;
    }
    // Refuse a file that libavformat cannot read as subtitles now, not halfway through a job.
    AVFormatContext *probe = nullptr;
    bool readable = false;
    // The "file:" prefix makes libavformat read the name as a local file, so a path that contains
    // a colon is not taken for another protocol.
    if (QFileInfo(QString::fromUtf8(path)).isFile() &&
        avformat_open_input(&probe, ("file:" + file).c_str(), nullptr, nullptr) >= 0) {
        // The file counts as readable only when its first stream is a subtitle stream.
        readable = avformat_find_stream_info(probe, nullptr) >= 0 && probe->nb_streams > 0 &&
                   probe->streams[0]->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE;
        avformat_close_input(&probe);
    }
    if (!readable) {
        qDebug("subtitle file = [%s] holds no readable subtitles", path);
        m_job->filters.setSubtitle(1, {}, 0, {}, 0, 0, 0, 0);
        // Converting without the subtitles the user chose would be a result reported wrongly.
        m_job->setupFailure = JobFailure{JobFailure::SubtitleUnreadable, file, {}};
        // The failure stays in the job until `setEncodeSettings` clears it, and `run` then fails
        // with it.
        return -1;
    }
    m_job->filters.setSubtitle(0, file, customStyle, fontName ? fontName : "", fontSize, colour,
                               horizontalSpace, verticalSpace, fontStyle);
    return 1;
}

int Transcoder::setImageWatermark(int off, const char *path, int width, int height, int x, int y)
{
    // A null or empty path turns the watermark off, whatever `off` says.
    m_job->filters.setImageWatermark(path && *path ? off : 1, path ? path : "", width, height, x, y);
    return 1;
}

int Transcoder::setTextWatermark(int off, const char *text, const char *fontFile, int fontSize,
                                 int64_t colour, int x, int y, int, int64_t)
{
    m_job->filters.setTextWatermark(off, text ? text : "", fontFile ? fontFile : "", fontSize, colour, x, y);
    return 1;
}

int Transcoder::setBrightness(int value)
{
    m_job->filters.setBrightness(value);
    return 1;
}

int Transcoder::setContrast(int value)
{
    m_job->filters.setContrast(value);
    return 1;
}

int Transcoder::setSaturation(int value)
{
    m_job->filters.setSaturation(value);
    return 1;
}

int Transcoder::setVolumeGain(int value)
{
    m_job->filters.setVolumeGain(value);
    return 1;
}

int Transcoder::setBlur(int off)
{
    m_job->filters.setBlur(off);
    return 1;
}

int Transcoder::setNegate(int off)
{
    m_job->filters.setNegate(off);
    return 1;
}

int Transcoder::setDeshake(int off)
{
    m_job->filters.setDeshake(off);
    return 1;
}

int Transcoder::setSharpen(int off)
{
    m_job->filters.setSharpen(off);
    return 1;
}

int Transcoder::setDeinterlace(int off, int mode)
{
    m_job->filters.setDeinterlace(off, mode);
    return 1;
}

int Transcoder::addHorizontalFlip(int off)
{
    m_job->filters.setHorizontalFlip(off);
    return 1;
}

int Transcoder::addVerticalFlip(int off)
{
    m_job->filters.setVerticalFlip(off);
    return 1;
}

int Transcoder::setSplit(int mode, int64_t value)
{
    mediaengine::SplitPlan plan;
    // Any other mode, or a value of 0 or below, leaves a default plan that still replaces the
    // previous one. For a time split the value is in milliseconds: 60000 becomes 60000000 µs.
    if (mode == mediaengine::SplitPlan::BySize && value > 0) {
        plan.mode = mode;
        plan.bytes = value;
    } else if (mode == mediaengine::SplitPlan::ByTime && value > 0) {
        plan.mode = mode;
        plan.durationUs = value * 1000;
    }
    m_job->split = plan;
    return plan.active() ? 1 : 0;
}

int Transcoder::addMergeItem(int64_t startMs, int64_t endMs)
{
    // An item is made from the current input, so one must have been added first; otherwise 0 is
    // returned and nothing changes.
    if (m_job->input.empty())
        return 0;
    m_job->addMergeItem(startMs, endMs);
    return 1;
}

void Transcoder::setThreadLimit(int threads)
{
    // Negative values become 0.
    m_job->threads = std::max(0, threads);
}

void Transcoder::setSoundPicture(const char *path)
{
    m_job->soundPicture = path ? path : "";
}

void Transcoder::setHardwareEncoding(int on)
{
    m_job->hardware = on != 0;
}

int Transcoder::run(const char *outputPath)
{
    const int status = m_job->run(outputPath ? outputPath : "");
    // Both a stopped and a failed job give 0; `lastStatus` and `lastFailure` tell them apart.
    return status == Finished ? 1 : 0;
}

void Transcoder::progress(double *fraction, double *writtenMs) const
{
    const auto &snap = m_job->snapshot();
    const int64_t written = snap.writtenUs.load();
    const int64_t range = snap.rangeUs.load();
    // Until the status is Finished the fraction stops at 0.999, so a full bar shows only once the
    // output is done. For example, 30 s written of a 60 s range gives 0.5, and a range of 0 gives
    // 0.
    if (fraction) {
        if (snap.status.load() == Finished)
            *fraction = 1.0;
        else
            *fraction = range > 0 ? std::min(0.999, double(written) / double(range)) : 0.0;
    }
    if (writtenMs)
        *writtenMs = written / 1000.0;
}

int64_t Transcoder::frameCount() const
{
    return m_job->snapshot().frames.load();
}

void Transcoder::stop()
{
    m_job->requestStop();
}

int Transcoder::lastStatus() const
{
    return m_job->snapshot().status.load();
}

JobFailure Transcoder::lastFailure() const
{
    return m_job->failure();
}

JobWarning Transcoder::lastWarning() const
{
    return m_job->warning();
}

int Transcoder::outputFileCount() const
{
    return static_cast<int>(m_job->outputFiles().size());
}

const char *Transcoder::outputFile(int index) const
{
    const auto &files = m_job->outputFiles();
    // An index out of range gives an empty string, never a null pointer.
    return index >= 0 && size_t(index) < files.size() ? files[size_t(index)].c_str() : "";
}

const char *Transcoder::lastVideoEncoder() const
{
    return m_job->videoEncoder().c_str();
}
