#pragma once

#include "mediaengine/engineabi.h"
#include "playerfilters.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

struct mpv_handle;
struct mpv_render_context;
struct mpv_event;
TC_ENGINE_ABI_BEGIN
class EngineRenderTarget;
class EnginePlayer;
TC_ENGINE_ABI_END

namespace mediaengine {

// The playing half of the engine player on libmpv. The core is made on the first play, so
// probing never starts it. libmpv's callbacks only queue a call into this object's (GUI) thread,
// which drains the events and renders; nothing here waits for libmpv except the subtitle check.
class MpvPlayer : public QObject
{
    Q_OBJECT
public:
    struct Source
    {
        std::string path; // absolute: libmpv must not read a name as a URL or as "-"
        bool hasVideo = false;
        int width = 0; // as seen upright
        int height = 0;
        double durationMs = 0;
        DisplayOrientation upright;
    };

    MpvPlayer();
    ~MpvPlayer() override;

    // For tests: the player behind an EnginePlayer, and libmpv's own view of a property.
    static MpvPlayer *of(EnginePlayer *player);
    bool hasCore() const { return m_mpv != nullptr; }
    QByteArray propertyText(const char *name) const;
    int filterFailures() const { return m_filterFailures; }

    // A newly opened file (stopped); a different file drops the edits and the zoom.
    void setSource(const Source &source);
    void clearSource();

    int play();
    int pause();
    int stop();
    int state() const { return m_state; }
    void setRange(int64_t startMs, int64_t endMs);
    double position() const;
    int seek(double positionMs);

    void setVolume(int level);
    void toggleMute();

    void setInitialSize(int width, int height) { m_initialSize = QSize(width, height); }
    QRect displayRect() const;
    void setZoom(int mode, int width, int height);

    PlayerEdits &edits() { return m_edits; }
    // The sound track played and the subtitle track shown, as libmpv names them: each kind's
    // tracks counted from 1, "no" for none, "auto" for the file's default.
    void setTracks(const QByteArray &sound, const QByteArray &subtitle);
    // Sends the edits to libmpv (when it runs).
    void applyVideoEdits();
    void applyAudioEdits();
    // Applies the subtitle and waits for libmpv's verdict; false when its log shows it failed.
    bool applySubtitle();
    bool pictureReadable(const std::string &path) const;

    int snapshot(const QString &path, int format);

    // After the process-wide window binding changed.
    void windowChanged();
    bool refresh(EngineRenderTarget *target);

private:
    enum Observed : uint64_t
    {
        TimePos = 1,
        EofReached,
        VideoOutParams
    };

    static void wakeupCallback(void *context);
    static void renderCallback(void *context);
    bool ensureCore();
    void destroyCore();
    void drainEvents();
    void handleEvent(mpv_event *event);
    void handleLog(const char *prefix, const char *level, const char *text);
    void onFilterFailure();
    void onRenderUpdate();
    void renderFrame(bool announce);
    void announceFrame();
    QSize screenSize() const;
    double rangeLengthMs() const;
    void seekAbsolute(double ms);
    void loadAt(double ms);
    void setProperty(const char *name, const QByteArray &value);
    void setFlag(const char *name, bool value);
    void resetSession();
    std::string pictureFile(const FilterStep &step);
    void finishSnapshot(uint64_t id, int error, void *result);

    mpv_handle *m_mpv = nullptr;
    mpv_render_context *m_render = nullptr;
    std::atomic<bool> m_eventsQueued{false};
    std::atomic<bool> m_renderQueued{false};

    Source m_source;
    bool m_open = false;
    int m_state = 3;
    double m_rangeStart = 0;
    double m_rangeEnd = -1; // -1: the file's end
    double m_posMs = 0;     // absolute, in the file
    bool m_atEnd = false;

    bool m_loaded = false; // libmpv has (or is loading) our file
    // Events of a file we replaced or stopped still arrive for a while: only those of the entry
    // our last loadfile made count, once it has started.
    int64_t m_entry = -1;
    int64_t m_startedEntry = -1;
    int m_loadReplies = 0;
    bool m_seeking = false; // positions wait for the seek to land
    int m_seekReplies = 0;
    bool m_fileReady = false;       // libmpv has opened the file and takes seeks
    double m_pendingSeek = -1;      // asked for before that, in ms
    int m_videoW = 0, m_videoH = 0; // the picture after the edits, as libmpv reports it

    int m_volume = 128;
    bool m_muted = false;
    QByteArray m_soundTrack = "auto"; // as setTracks names them
    QByteArray m_subtitleTrack = "no";
    QSize m_initialSize;
    int m_zoomMode = 0, m_zoomW = 0, m_zoomH = 0;

    PlayerEdits m_edits;
    DisplayOrientation m_sentUpright; // the turn in the filters libmpv holds
    bool m_subtitleRefused = false;
    int m_filterFailures = 0;
    std::string m_verifiedSubtitle;
    std::unique_ptr<QTemporaryDir> m_pictureDir;
    std::string m_pictureSource, m_pictureCopy;
    int m_pictureSerial = 0;

    std::unique_ptr<unsigned char, void (*)(void *)> m_buffer{nullptr, &std::free};
    size_t m_bufferBytes = 0;
    QImage m_frame;
    bool m_hasFrame = false;
    bool m_frameWaiting = false; // a frame came before the picture's size

    struct PendingSnapshot
    {
        QString path;
        const char *format;
    };
    std::map<uint64_t, PendingSnapshot> m_snapshots;
    uint64_t m_nextReply = 1000;
};

} // namespace mediaengine
