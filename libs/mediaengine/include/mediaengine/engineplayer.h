#pragma once

#include "mediaengine/engineabi.h"
#include "mediaengine/fileprobe.h"
#include "mediaengine/mediafileinfo.h"
#include "mediaengine/rendertarget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mediaengine {
class MpvPlayer;
} // namespace mediaengine

TC_ENGINE_ABI_BEGIN

// Told when the player leaves the window it draws into (it is bound to another window or to
// none, or it is destroyed). Called before the change: EnginePlayer::windowId() still answers
// the window being left, which is passed as well.
class PlayerDestroyObserver
{
public:
    virtual void onPlayerLeavingWindow(uint64_t windowId) = 0;

protected:
    ~PlayerDestroyObserver() = default;
};

// The engine's player. One file is open at a time; all calls come from the main thread.
// Results are nonzero for success unless said otherwise.
//
// Probing (open, fileInfo, isAudioOnly, thumbnail) never starts playback or audio output;
// playback starts with play(). Positions and seeks are milliseconds from the start of the range
// given to setRange, so they run from 0 to the range's length.
class EnginePlayer
{
public:
    enum PlaybackState
    {
        NothingOpen = 0,
        Playing = 1,
        Paused = 2,
        Stopped = 3
    };

    EnginePlayer();
    ~EnginePlayer();
    EnginePlayer(const EnginePlayer &) = delete;
    EnginePlayer &operator=(const EnginePlayer &) = delete;

    // Opens a file (an 8-bit, UTF-8 path); replaces whatever was open and stops its playback.
    // A different file starts without edits and zoom; the volume and muting stay.
    int open(const char *path);
    void close();
    // The open file as given to open, "" when none.
    const char *openedFileName() const;

    // Fills the record from the open file. A source stored with a display rotation (portrait
    // phone video) is described, shown, thumbnailed and edited as seen upright.
    int fileInfo(MediaFileInfo *info);
    // The open file's sound and subtitle tracks, chapters and tags.
    int tracks(MediaTracks *tracks);
    // Nonzero when the open file has no picture (a cover image does not count as one).
    int isAudioOnly();
    // JPEG bytes of the frame at timeMs; *data stays valid until the next call on this player.
    // Returns the byte count, 0 (and *data null) for a file without picture or on failure.
    int thumbnail(unsigned char **data, int64_t timeMs);
    // Plays the sound track a conversion with this choice writes first (none for no sound), and
    // shows the subtitle track chosen to be drawn into the picture.
    int setTrackChoice(const TrackChoice &choice);

    // play starts or resumes; from Stopped it starts at the range start.
    int play();
    int pause();
    // Back to the range start; the file stays open.
    int stop();
    // PlaybackState: Stopped after close, before any file and at the end of the range.
    int state() const;

    // Playback stays within startMs..endMs; endMs < 0 (or past the end) means the file's end.
    int setRange(int64_t startMs, int64_t endMs);
    double position() const;
    int seek(double positionMs);

    // 128 is the file's own level, 256 twice as loud (amplitude), 0 silent.
    int setVolume(int level);
    // Toggles silence.
    int mute();

    // The screen size used while the bound window does not tell its own.
    int setInitialSize(int width, int height);
    // Where the picture is drawn inside the screen (letterboxed); all 0 without picture.
    int displayRect(int *x, int *y, int *width, int *height);
    // mode 0: the picture as an output frame of width x height shows it (fitted inside that
    // frame, keeping its shape; the picture's own shape when either is < 1); 1: fill the
    // screen; 2: 16:9; 3: 4:3; 4: 3:2.
    int setZoom(int mode, int width, int height);

    // Live edits, applied to the playing picture and sound; same meaning as the Transcoder's.
    int setCrop(int off, int x, int y, int width, int height, int reserved1, int reserved2);
    // Returns -1 for a file that cannot be drawn (missing, unreadable, not subtitles, or refused
    // by the player), 1 when set, 0 when switched off. fontStyle: 0 regular, 1 bold, 2 italic.
    int setSubtitle(int off, const char *path, const char *workFolder, int customStyle, const char *fontName,
                    int fontSize, int64_t colour, int horizontalSpace, int verticalSpace, int fontStyle,
                    int reserved);
    // 0 when the picture cannot be read.
    int setImageWatermark(int off, const char *path, int width, int height, int x, int y);
    int setTextWatermark(int off, const char *text, const char *fontFile, int fontSize, int64_t colour, int x,
                         int y, int reserved1, int64_t reserved2);
    int setBrightness(int value);
    int setContrast(int value);
    int setSaturation(int value);
    int setVolumeGain(int value);
    int setBlur(int off);
    int setNegate(int off);
    int setDeshake(int off);
    int setSharpen(int off);
    int setDeinterlace(int off, int mode);
    int addHorizontalFlip(int off);
    int addVerticalFlip(int off);
    // direction as libavfilter's transpose: 0 counter-clockwise and flipped, 1 clockwise,
    // 2 counter-clockwise, 3 clockwise and flipped. Preview only: a conversion turns nothing but
    // a rotated source upright, which the preview does by itself.
    int addTranspose(int off, int direction = 1);

    // Writes the current frame at the picture's own size, edits included; format 1 BMP, 2 JPEG.
    // The file is claimed at once and filled when the frame arrives (a moment later).
    int snapshot(const char *path, int format);

    // The native window frames go to (0 = none); process-wide.
    static uint64_t windowId();
    static void setWindowId(uint64_t windowId);

    void addDestroyObserver(PlayerDestroyObserver *observer);
    void removeDestroyObserver(PlayerDestroyObserver *observer);

private:
#ifdef TC_MEDIAENGINE_IMPLEMENTATION
    friend bool refreshEngineWindow(uint64_t windowId);
    friend class mediaengine::MpvPlayer;
    void leaveWindow(uint64_t windowId);

    FileProbe m_probe;
    std::unique_ptr<mediaengine::MpvPlayer> m_mpv;
    std::string m_path;
    std::vector<PlayerDestroyObserver *> m_observers;
#else
    // The program's side: the player in the engine module, made on first use.
    struct Front;
    friend struct EnginePlayerFrontAccess;
    std::unique_ptr<Front> m_front;
#endif
};

// Binds the player to windowId and returns the window it was bound to before.
uint64_t setEngineWindow(uint64_t windowId);
// Repaints the last frame into windowId's target; true when it did. False when the player is
// bound elsewhere, the window has no registered target, or there is no frame yet.
bool refreshEngineWindow(uint64_t windowId);

TC_ENGINE_ABI_END
