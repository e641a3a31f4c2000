#include "mpvplayer.h"

#include "enginewindows.h"
#include "mediaengine/engineplayer.h"
#include "mediaengine/rendertarget.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtDebug>

#include <mpv/client.h>
#include <mpv/render.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace mediaengine {
namespace {

enum Reply : uint64_t
{
    SeekReply = 10,
    LoadReply = 11,
    VideoFilterReply = 20,
    AudioFilterReply = 21
};

QByteArray seconds(double ms)
{
    return QByteArray::number(ms / 1000.0, 'f', 3);
}

const char *prefixOf(const char *text)
{
    return text ? text : "";
}

// Messages of the filter chain: libmpv keeps playing when a filter cannot be made and says so
// only here.
bool isFilterFailure(const char *prefix, const char *level)
{
    if (std::strcmp(level, "error") != 0 && std::strcmp(level, "fatal") != 0)
        return false;
    return std::strcmp(prefix, "lavfi") == 0 || std::strcmp(prefix, "user_filter_wrapper") == 0 ||
           std::strncmp(prefix, "vf", 2) == 0 || std::strncmp(prefix, "af", 2) == 0;
}

} // namespace

MpvPlayer::MpvPlayer() = default;

MpvPlayer::~MpvPlayer()
{
    destroyCore();
    // Names claimed for stills that never came.
    for (const auto &pending : m_snapshots)
        QFile::remove(pending.second.path);
}

MpvPlayer *MpvPlayer::of(EnginePlayer *player)
{
    return player ? player->m_mpv.get() : nullptr;
}

QByteArray MpvPlayer::propertyText(const char *name) const
{
    if (!m_mpv)
        return {};
    char *text = mpv_get_property_string(m_mpv, name);
    const QByteArray value(text ? text : "");
    mpv_free(text);
    return value;
}

bool MpvPlayer::ensureCore()
{
    if (m_mpv)
        return true;
    // libmpv refuses to start under a locale with a decimal comma; Qt set the user's.
    std::setlocale(LC_NUMERIC, "C");
    m_mpv = mpv_create();
    if (!m_mpv) {
        qDebug("player: libmpv cannot be created");
        return false;
    }
    const char *options[][2] = {
        {"vo", "libmpv"},
        {"hwdec", "no"},
        {"keep-open", "yes"},
        {"idle", "yes"},
        // Tests, CI and machines without sound play silently instead of failing.
        {"audio-fallback-to-null", "yes"},
        // The frame as decoded and filtered, taken without the render thread (ours).
        {"screenshot-sw", "yes"},
        // The buffer is always given the picture's own aspect (see displayRect).
        {"keepaspect", "no"},
        // A rotated source is turned upright by our own filters, ahead of the edits, as a
        // conversion does: crop rectangles and stills are then in the upright picture.
        {"video-rotate", "no"},
        {"volume-max", "160"},
        // swscale takes an untagged picture's colours as the conversion does; zimg differs.
        {"sws-allow-zimg", "no"},
        // The preview shows what a conversion writes: no embedded or nearby subtitles, no
        // cover pictures for audio files.
        {"sid", "no"},
        {"sub-auto", "no"},
        {"audio-file-auto", "no"},
        {"audio-display", "no"},
        {"osd-level", "0"},
        {"config", "no"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"terminal", "no"},
    };
    for (const auto &option : options) {
        if (mpv_set_option_string(m_mpv, option[0], option[1]) < 0)
            qDebug("player: libmpv option = [%s] not taken", option[0]);
    }
    if (mpv_initialize(m_mpv) < 0) {
        qDebug("player: libmpv cannot be initialised");
        mpv_destroy(m_mpv);
        m_mpv = nullptr;
        return false;
    }
    mpv_request_log_messages(m_mpv, "warn");
    mpv_observe_property(m_mpv, TimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(m_mpv, EofReached, "eof-reached", MPV_FORMAT_FLAG);
    mpv_observe_property(m_mpv, VideoOutParams, "video-out-params", MPV_FORMAT_NODE);

    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_SW)},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (mpv_render_context_create(&m_render, m_mpv, params) < 0) {
        qDebug("player: libmpv software renderer cannot be created");
        mpv_terminate_destroy(m_mpv);
        m_mpv = nullptr;
        m_render = nullptr;
        return false;
    }
    mpv_set_wakeup_callback(m_mpv, &MpvPlayer::wakeupCallback, this);
    mpv_render_context_set_update_callback(m_render, &MpvPlayer::renderCallback, this);

    setVolume(m_volume);
    setFlag("mute", m_muted);
    setTracks(m_soundTrack, m_subtitleTrack);
    applyVideoEdits();
    applyAudioEdits();
    return true;
}

void MpvPlayer::destroyCore()
{
    if (!m_mpv)
        return;
    // Both callbacks off first: after that no libmpv thread touches this object. The render
    // context must go before the core it belongs to.
    mpv_set_wakeup_callback(m_mpv, nullptr, nullptr);
    mpv_render_context_set_update_callback(m_render, nullptr, nullptr);
    mpv_render_context_free(m_render);
    m_render = nullptr;
    mpv_terminate_destroy(m_mpv);
    m_mpv = nullptr;
}

// Called on libmpv's threads: only queue a call into ours.
void MpvPlayer::wakeupCallback(void *context)
{
    auto *self = static_cast<MpvPlayer *>(context);
    if (!self->m_eventsQueued.exchange(true))
        QMetaObject::invokeMethod(
            self, [self] { self->drainEvents(); }, Qt::QueuedConnection);
}

void MpvPlayer::renderCallback(void *context)
{
    auto *self = static_cast<MpvPlayer *>(context);
    if (!self->m_renderQueued.exchange(true))
        QMetaObject::invokeMethod(
            self, [self] { self->onRenderUpdate(); }, Qt::QueuedConnection);
}

void MpvPlayer::drainEvents()
{
    m_eventsQueued = false;
    while (m_mpv) {
        mpv_event *event = mpv_wait_event(m_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(event);
    }
}

void MpvPlayer::handleEvent(mpv_event *event)
{
    switch (event->event_id) {
    case MPV_EVENT_LOG_MESSAGE: {
        const auto *msg = static_cast<mpv_event_log_message *>(event->data);
        handleLog(msg->prefix, msg->level, msg->text);
        break;
    }
    case MPV_EVENT_START_FILE:
        m_startedEntry = static_cast<mpv_event_start_file *>(event->data)->playlist_entry_id;
        break;
    case MPV_EVENT_END_FILE: {
        const auto *end = static_cast<mpv_event_end_file *>(event->data);
        // The end of a file we already replaced or stopped is old news.
        if (end->playlist_entry_id != m_entry || m_entry < 0)
            break;
        m_entry = -1;
        m_loaded = false;
        m_fileReady = false;
        m_pendingSeek = -1;
        if (end->reason == MPV_END_FILE_REASON_ERROR) {
            qDebug("player: [%s] cannot be played: [%s]", m_source.path.c_str(),
                   mpv_error_string(end->error));
            m_state = 3;
            m_hasFrame = false;
            announceFrame();
        }
        break;
    }
    case MPV_EVENT_FILE_LOADED:
        // The event names no entry. The file before ours may still report in after our loadfile
        // (a busy thread drains late); a seek sent on its word reaches libmpv between the two
        // files, which refuses it. Ours is known by its reply, which comes before its start.
        if (!m_loaded || m_entry < 0 || m_entry != m_startedEntry)
            break;
        m_fileReady = true;
        if (m_pendingSeek >= 0) {
            const double target = m_pendingSeek;
            m_pendingSeek = -1;
            seekAbsolute(target);
        }
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        if (m_seekReplies == 0)
            m_seeking = false;
        break;
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto *prop = static_cast<mpv_event_property *>(event->data);
        const bool current = m_loaded && m_entry >= 0 && m_entry == m_startedEntry && !m_seeking;
        if (event->reply_userdata == TimePos && prop->format == MPV_FORMAT_DOUBLE) {
            if (current && m_state != 3)
                m_posMs = *static_cast<double *>(prop->data) * 1000.0;
        } else if (event->reply_userdata == EofReached && prop->format == MPV_FORMAT_FLAG) {
            // keep-open holds the last frame; the range is over.
            if (current && *static_cast<int *>(prop->data) && m_state != 3) {
                m_state = 3;
                m_atEnd = true;
            }
        } else if (event->reply_userdata == VideoOutParams) {
            int w = 0, h = 0;
            if (prop->format == MPV_FORMAT_NODE) {
                const auto *node = static_cast<mpv_node *>(prop->data);
                if (node->format == MPV_FORMAT_NODE_MAP) {
                    for (int i = 0; i < node->u.list->num; ++i) {
                        const mpv_node &v = node->u.list->values[i];
                        if (v.format != MPV_FORMAT_INT64)
                            continue;
                        if (std::strcmp(node->u.list->keys[i], "dw") == 0)
                            w = static_cast<int>(v.u.int64);
                        else if (std::strcmp(node->u.list->keys[i], "dh") == 0)
                            h = static_cast<int>(v.u.int64);
                    }
                }
            }
            if (w > 0 && h > 0 && (w != m_videoW || h != m_videoH)) {
                m_videoW = w;
                m_videoH = h;
                if (m_frameWaiting && m_loaded) {
                    m_frameWaiting = false;
                    m_hasFrame = true;
                    renderFrame(false);
                }
                announceFrame();
            }
        }
        break;
    }
    case MPV_EVENT_COMMAND_REPLY:
        if (event->reply_userdata == LoadReply) {
            // Only the reply to the last loadfile names the entry that counts.
            if (--m_loadReplies == 0 && m_loaded && event->error >= 0) {
                const auto *cmd = static_cast<mpv_event_command *>(event->data);
                if (cmd && cmd->result.format == MPV_FORMAT_NODE_MAP) {
                    for (int i = 0; i < cmd->result.u.list->num; ++i) {
                        const mpv_node &v = cmd->result.u.list->values[i];
                        if (v.format == MPV_FORMAT_INT64 &&
                            std::strcmp(cmd->result.u.list->keys[i], "playlist_entry_id") == 0)
                            m_entry = v.u.int64;
                    }
                }
            } else if (m_loadReplies == 0 && event->error < 0 && m_loaded) {
                qDebug("player: [%s] not loaded: [%s]", m_source.path.c_str(),
                       mpv_error_string(event->error));
                m_loaded = false;
                m_state = 3;
            }
            m_loadReplies = std::max(0, m_loadReplies);
        } else if (event->reply_userdata == SeekReply) {
            if (--m_seekReplies <= 0) {
                m_seekReplies = 0;
                if (event->error < 0)
                    m_seeking = false;
            }
        } else if (m_snapshots.count(event->reply_userdata)) {
            auto *cmd = static_cast<mpv_event_command *>(event->data);
            finishSnapshot(event->reply_userdata, event->error, cmd ? &cmd->result : nullptr);
        }
        break;
    case MPV_EVENT_SET_PROPERTY_REPLY:
        if (event->error < 0 &&
            (event->reply_userdata == VideoFilterReply || event->reply_userdata == AudioFilterReply))
            qDebug("player: filters refused: [%s]", mpv_error_string(event->error));
        break;
    default:
        break;
    }
}

void MpvPlayer::handleLog(const char *prefix, const char *level, const char *text)
{
    prefix = prefixOf(prefix);
    if (!isFilterFailure(prefix, level)) {
        // libavfilter's own reason for a failure that follows.
        if (std::strcmp(prefix, "ffmpeg") == 0 && std::strcmp(level, "error") == 0)
            qDebug("player: [%s]", QByteArray(text).trimmed().constData());
        return;
    }
    QByteArray line(text);
    qDebug("player: filter failure = [%s: %s]", prefix, line.trimmed().constData());
    onFilterFailure();
}

void MpvPlayer::onFilterFailure()
{
    ++m_filterFailures;
    // The subtitle is the one edit whose input only libass judges in full: drop it, so the rest
    // of the edits keep showing.
    m_verifiedSubtitle.clear();
    if (m_edits.filters.hasSubtitle()) {
        m_subtitleRefused = true;
        m_edits.filters.setSubtitle(1, {}, 0, {}, 0, 0, 0, 0);
        applyVideoEdits();
    }
}

bool MpvPlayer::applySubtitle()
{
    m_subtitleRefused = false;
    // A file libmpv already drew needs no new verdict when only its style changes (sliders).
    if (!m_mpv || !m_loaded || m_edits.filters.subtitlePath() == m_verifiedSubtitle) {
        applyVideoEdits();
        return true;
    }
    // Waits for libmpv on purpose: the caller needs its verdict. The filters are made while the
    // property is set, and the log lines of a failure are queued by the time it returns.
    MpvFilterList list(m_edits.videoSteps(m_source.width, m_source.height, m_source.upright),
                       [this](const FilterStep &step) { return pictureFile(step); });
    m_sentUpright = m_source.upright;
    const int ret = mpv_set_property(m_mpv, "vf", MPV_FORMAT_NODE, list.node());
    if (ret < 0) {
        qDebug("player: filters refused: [%s]", mpv_error_string(ret));
        m_subtitleRefused = true;
    }
    drainEvents();
    if (m_subtitleRefused && m_edits.filters.hasSubtitle())
        m_edits.filters.setSubtitle(1, {}, 0, {}, 0, 0, 0, 0);
    // Filter lists still queued from earlier edits are set after this one: queue the final list
    // behind them.
    applyVideoEdits();
    // Only a verdict on a picture that is showing counts: before that, no filter was made.
    if (!m_subtitleRefused && m_entry >= 0 && m_entry == m_startedEntry && m_videoW > 0)
        m_verifiedSubtitle = m_edits.filters.subtitlePath();
    return !m_subtitleRefused;
}

void MpvPlayer::setTracks(const QByteArray &sound, const QByteArray &subtitle)
{
    m_soundTrack = sound;
    m_subtitleTrack = subtitle;
    setProperty("aid", sound);
    setProperty("sid", subtitle);
}

void MpvPlayer::applyVideoEdits()
{
    if (!m_mpv)
        return;
    MpvFilterList list(m_edits.videoSteps(m_source.width, m_source.height, m_source.upright),
                       [this](const FilterStep &step) { return pictureFile(step); });
    m_sentUpright = m_source.upright;
    mpv_set_property_async(m_mpv, VideoFilterReply, "vf", MPV_FORMAT_NODE, list.node());
}

void MpvPlayer::applyAudioEdits()
{
    if (!m_mpv)
        return;
    MpvFilterList list(m_edits.audioSteps(), {});
    mpv_set_property_async(m_mpv, AudioFilterReply, "af", MPV_FORMAT_NODE, list.node());
}

bool MpvPlayer::pictureReadable(const std::string &path) const
{
    return QImageReader(QString::fromStdString(path)).canRead();
}

// The overlay's picture reaches libavfilter by file name inside a graph string. It gets a copy
// under a name we choose, read with Qt as a conversion reads it: the user's name never enters
// the graph, and an image demuxer cannot take a '%' in it for a sequence pattern.
std::string MpvPlayer::pictureFile(const FilterStep &step)
{
    if (step.picturePath == m_pictureSource && !m_pictureCopy.empty())
        return m_pictureCopy;
    QImage image(QString::fromStdString(step.picturePath));
    if (image.isNull()) {
        qDebug("player: watermark picture = [%s] cannot be read", step.picturePath.c_str());
        return {};
    }
    if (!m_pictureDir)
        m_pictureDir = std::make_unique<QTemporaryDir>();
    if (!m_pictureDir->isValid())
        return {};
    const QString copy = m_pictureDir->filePath(QStringLiteral("picture%1.png").arg(++m_pictureSerial));
    if (!image.convertToFormat(QImage::Format_RGBA8888).save(copy, "PNG"))
        return {};
    // The previous copy may still be read by the graph being replaced; the one before is free.
    QFile::remove(m_pictureDir->filePath(QStringLiteral("picture%1.png").arg(m_pictureSerial - 2)));
    m_pictureSource = step.picturePath;
    m_pictureCopy = copy.toStdString();
    return m_pictureCopy;
}

void MpvPlayer::setSource(const Source &source)
{
    stop();
    if (source.path != m_source.path)
        resetSession();
    m_source = source;
    if (m_sentUpright != m_source.upright)
        applyVideoEdits();
    m_open = true;
    m_state = 3;
    m_rangeStart = 0;
    m_rangeEnd = -1;
    m_posMs = 0;
    m_atEnd = false;
    m_videoW = m_videoH = 0;
}

void MpvPlayer::clearSource()
{
    stop();
    resetSession();
    m_source = Source();
    m_open = false;
    m_state = 3;
    m_rangeStart = 0;
    m_rangeEnd = -1;
    m_posMs = 0;
}

// Edits and zoom belong to one file on one screen.
void MpvPlayer::resetSession()
{
    const bool hadEdits =
        !m_edits.videoSteps(m_source.width, m_source.height).empty() || !m_edits.audioSteps().empty();
    m_edits = PlayerEdits();
    m_verifiedSubtitle.clear();
    m_pictureSource.clear();
    m_pictureCopy.clear();
    m_zoomMode = m_zoomW = m_zoomH = 0;
    // A choice of tracks is one file's too.
    setTracks("auto", "no");
    if (hadEdits) {
        applyVideoEdits();
        applyAudioEdits();
    }
}

double MpvPlayer::rangeLengthMs() const
{
    const double end = m_rangeEnd >= 0 ? m_rangeEnd : m_source.durationMs;
    return std::max(0.0, end - m_rangeStart);
}

void MpvPlayer::setRange(int64_t startMs, int64_t endMs)
{
    double start = std::max<int64_t>(0, startMs);
    double end = endMs < 0 || (m_source.durationMs > 0 && endMs >= m_source.durationMs) ? -1 : double(endMs);
    if (end >= 0 && start > end)
        start = end;
    if (start == m_rangeStart && end == m_rangeEnd)
        return;
    m_rangeStart = start;
    m_rangeEnd = end;
    if (m_loaded && m_mpv)
        setProperty("file-local-options/end", end >= 0 ? seconds(end) : QByteArray("none"));
    const double length = rangeLengthMs();
    if (m_posMs < m_rangeStart || m_posMs > m_rangeStart + length) {
        if (m_loaded && m_state != 3)
            seekAbsolute(m_rangeStart);
        else
            m_posMs = m_rangeStart;
    }
}

double MpvPlayer::position() const
{
    if (!m_open)
        return 0;
    return std::clamp(m_posMs - m_rangeStart, 0.0, rangeLengthMs());
}

int MpvPlayer::seek(double positionMs)
{
    if (!m_open || std::isnan(positionMs))
        return 0;
    const double target = m_rangeStart + std::clamp(positionMs, 0.0, rangeLengthMs());
    if (m_loaded && m_mpv) {
        seekAbsolute(target);
        if (m_state == 3) {
            // At the end of the range libmpv holds the last frame paused: show the new one there.
            m_state = 2;
            m_atEnd = false;
        }
    } else {
        m_posMs = target;
        m_atEnd = false;
    }
    return 1;
}

void MpvPlayer::seekAbsolute(double ms)
{
    m_posMs = ms;
    // libmpv refuses seeks while the file is still opening: keep it for when it is open.
    if (!m_fileReady) {
        m_pendingSeek = ms;
        m_seeking = true;
        return;
    }
    m_seeking = true;
    ++m_seekReplies;
    const QByteArray secs = seconds(ms);
    const char *cmd[] = {"seek", secs.constData(), "absolute+exact", nullptr};
    mpv_command_async(m_mpv, SeekReply, cmd);
}

void MpvPlayer::loadAt(double ms)
{
    // No per-file pause option: libmpv applies it when the file starts, which would undo a pause
    // asked for while the load was still on its way.
    QByteArray options = "start=" + seconds(ms);
    if (m_rangeEnd >= 0)
        options += ",end=" + seconds(m_rangeEnd);
    const char *cmd[] = {"loadfile", m_source.path.c_str(), "replace", options.constData(), nullptr};
    mpv_command_async(m_mpv, LoadReply, cmd);
    ++m_loadReplies;
    m_loaded = true;
    m_entry = -1;
    m_posMs = ms;
    m_seeking = false;
    m_seekReplies = 0;
    m_fileReady = false;
    m_pendingSeek = -1;
    m_frameWaiting = false;
}

int MpvPlayer::play()
{
    if (!m_open)
        return 0;
    if (m_state == 1)
        return 1;
    if (!ensureCore())
        return 0;
    if (m_state == 3) {
        const double from = m_atEnd ? m_rangeStart : m_posMs;
        m_atEnd = false;
        if (m_loaded)
            seekAbsolute(from);
        else
            loadAt(from);
    }
    setFlag("pause", false);
    m_state = 1;
    return 1;
}

int MpvPlayer::pause()
{
    if (m_state != 1)
        return 0;
    setFlag("pause", true);
    m_state = 2;
    return 1;
}

int MpvPlayer::stop()
{
    if (!m_open)
        return 0;
    if (m_loaded && m_mpv) {
        const char *cmd[] = {"stop", nullptr};
        mpv_command_async(m_mpv, 0, cmd);
    }
    m_loaded = false;
    m_entry = -1;
    m_seeking = false;
    m_seekReplies = 0;
    m_fileReady = false;
    m_pendingSeek = -1;
    m_frameWaiting = false;
    m_state = 3;
    m_atEnd = false;
    m_posMs = m_rangeStart;
    if (m_hasFrame) {
        m_hasFrame = false;
        announceFrame();
    }
    return 1;
}

void MpvPlayer::setProperty(const char *name, const QByteArray &value)
{
    if (!m_mpv)
        return;
    const char *text = value.constData();
    mpv_set_property_async(m_mpv, 0, name, MPV_FORMAT_STRING, &text);
}

void MpvPlayer::setFlag(const char *name, bool value)
{
    if (!m_mpv)
        return;
    int flag = value ? 1 : 0;
    mpv_set_property_async(m_mpv, 0, name, MPV_FORMAT_FLAG, &flag);
}

void MpvPlayer::setVolume(int level)
{
    m_volume = std::clamp(level, 0, 512);
    if (!m_mpv)
        return;
    // libmpv's volume is cubic (gain = (v/100)^3); the program's scale is linear in amplitude.
    double volume = 100.0 * std::cbrt(m_volume / 128.0);
    mpv_set_property_async(m_mpv, 0, "volume", MPV_FORMAT_DOUBLE, &volume);
}

void MpvPlayer::toggleMute()
{
    m_muted = !m_muted;
    setFlag("mute", m_muted);
}

void MpvPlayer::setZoom(int mode, int width, int height)
{
    m_zoomMode = mode;
    m_zoomW = width;
    m_zoomH = height;
    announceFrame();
}

QSize MpvPlayer::screenSize() const
{
    if (EngineRenderTarget *target = findRenderTarget(boundWindow())) {
        const QSize size = target->engineTargetSize();
        if (!size.isEmpty())
            return size;
    }
    if (!m_initialSize.isEmpty())
        return m_initialSize;
    return QSize(m_source.width, m_source.height);
}

QRect MpvPlayer::displayRect() const
{
    if (!m_open || !m_source.hasVideo)
        return {};
    const QSize screen = screenSize();
    if (screen.isEmpty())
        return {};
    const int videoW = m_videoW > 0 ? m_videoW : m_source.width;
    const int videoH = m_videoH > 0 ? m_videoH : m_source.height;
    const double picture = videoW > 0 && videoH > 0 ? double(videoW) / videoH : 0.0;
    double aspect = 0;
    switch (m_zoomMode) {
    case 1:
        return QRect(QPoint(0, 0), screen);
    case 2:
        aspect = 16.0 / 9.0;
        break;
    case 3:
        aspect = 4.0 / 3.0;
        break;
    case 4:
        aspect = 3.0 / 2.0;
        break;
    default:
        if (m_zoomW > 0 && m_zoomH > 0 && picture > 0) {
            // The output frame, and the picture inside it as the conversion fits it there.
            const FitBox frame = fitInside(double(m_zoomW) / m_zoomH, screen.width(), screen.height());
            const FitBox inner = fitInside(picture, frame.width, frame.height);
            return QRect(frame.x + inner.x, frame.y + inner.y, std::max(1, inner.width),
                         std::max(1, inner.height));
        }
        break;
    }
    if (aspect <= 0) {
        if (picture <= 0)
            return QRect(QPoint(0, 0), screen);
        aspect = picture;
    }
    const FitBox box = fitInside(aspect, screen.width(), screen.height());
    return QRect(box.x, box.y, std::max(1, box.width), std::max(1, box.height));
}

void MpvPlayer::onRenderUpdate()
{
    m_renderQueued = false;
    if (!m_render)
        return;
    if (mpv_render_context_update(m_render) & MPV_RENDER_UPDATE_FRAME) {
        // Before the first picture of a file there is nothing worth showing.
        if (m_loaded && m_source.hasVideo && m_videoW > 0) {
            m_hasFrame = true;
            renderFrame(true);
        } else if (m_loaded && m_source.hasVideo) {
            // The frame can come before its size; paused, libmpv will not offer it again.
            m_frameWaiting = true;
        }
    }
}

void MpvPlayer::renderFrame(bool announce)
{
    const QRect rect = displayRect();
    if (!m_render || rect.isEmpty())
        return;
    const int w = rect.width(), h = rect.height();
    size_t stride = (static_cast<size_t>(w) * 4 + 63) & ~size_t(63);
    const size_t bytes = stride * h;
    if (bytes > m_bufferBytes) {
        m_buffer.reset(static_cast<unsigned char *>(std::aligned_alloc(64, bytes)));
        m_bufferBytes = m_buffer ? bytes : 0;
        if (!m_buffer)
            return;
    }
    int size[2] = {w, h};
    int block = 0; // never wait for the frame's display time on the GUI thread
    mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                                 {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char *>("rgb0")},
                                 {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                 {MPV_RENDER_PARAM_SW_POINTER, m_buffer.get()},
                                 {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (mpv_render_context_render(m_render, params) < 0)
        return;
    m_frame = QImage(m_buffer.get(), w, h, static_cast<qsizetype>(stride), QImage::Format_RGBX8888);
    if (announce)
        announceFrame();
}

void MpvPlayer::announceFrame()
{
    if (EngineRenderTarget *target = findRenderTarget(boundWindow()))
        target->engineFrameReady();
}

void MpvPlayer::windowChanged()
{
    resetSession();
    if (m_hasFrame)
        renderFrame(true);
}

bool MpvPlayer::refresh(EngineRenderTarget *target)
{
    if (!m_hasFrame || !target)
        return false;
    const QRect rect = displayRect();
    if (rect.isEmpty())
        return false;
    if (m_frame.size() != rect.size())
        renderFrame(false);
    if (m_frame.size() != rect.size())
        return false;
    return target->engineDrawFrame(m_frame, rect);
}

int MpvPlayer::snapshot(const QString &path, int format)
{
    const char *kind = format == 1 ? "BMP" : format == 2 ? "JPG" : nullptr;
    if (!kind || path.isEmpty() || !m_mpv || !m_loaded || !m_source.hasVideo || !m_hasFrame)
        return 0;
    // Claim the name now: the caller numbers files by which names exist.
    QFile claim(path);
    if (!claim.open(QIODevice::WriteOnly)) {
        qDebug("player: snapshot = [%s] cannot be written", qPrintable(path));
        return 0;
    }
    claim.close();
    const uint64_t id = m_nextReply++;
    m_snapshots[id] = {path, kind};
    const char *cmd[] = {"screenshot-raw", "video", nullptr};
    if (mpv_command_async(m_mpv, id, cmd) < 0) {
        m_snapshots.erase(id);
        QFile::remove(path);
        return 0;
    }
    return 1;
}

void MpvPlayer::finishSnapshot(uint64_t id, int error, void *result)
{
    const PendingSnapshot pending = m_snapshots[id];
    m_snapshots.erase(id);
    QImage image;
    const auto *node = static_cast<mpv_node *>(result);
    if (error >= 0 && node && node->format == MPV_FORMAT_NODE_MAP) {
        int64_t w = 0, h = 0, stride = 0;
        const char *format = "";
        const mpv_byte_array *data = nullptr;
        for (int i = 0; i < node->u.list->num; ++i) {
            const char *key = node->u.list->keys[i];
            const mpv_node &v = node->u.list->values[i];
            if (v.format == MPV_FORMAT_INT64 && !std::strcmp(key, "w"))
                w = v.u.int64;
            else if (v.format == MPV_FORMAT_INT64 && !std::strcmp(key, "h"))
                h = v.u.int64;
            else if (v.format == MPV_FORMAT_INT64 && !std::strcmp(key, "stride"))
                stride = v.u.int64;
            else if (v.format == MPV_FORMAT_STRING && !std::strcmp(key, "format"))
                format = v.u.string;
            else if (v.format == MPV_FORMAT_BYTE_ARRAY && !std::strcmp(key, "data"))
                data = v.u.ba;
        }
        // bgr0 in memory order is Qt's RGB32 on little-endian machines.
        if (!std::strcmp(format, "bgr0") && data && w > 0 && h > 0 && stride >= w * 4 &&
            data->size >= size_t(stride * h) && QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            image =
                QImage(static_cast<const uchar *>(data->data), int(w), int(h), stride, QImage::Format_RGB32)
                    .copy();
        } else {
            qDebug("player: snapshot frame in format = [%s] not taken", format);
        }
    } else {
        qDebug("player: snapshot failed: [%s]", mpv_error_string(error));
    }
    if (image.isNull() || !image.save(pending.path, pending.format)) {
        qDebug("player: snapshot = [%s] not written", qPrintable(pending.path));
        QFile::remove(pending.path);
    }
}

} // namespace mediaengine
