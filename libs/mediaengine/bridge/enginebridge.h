#pragma once

// The calls between the engine's public classes in the program (the front, which links neither
// FFmpeg nor libmpv) and the engine library behind them in the engine module. Both sides compile
// this header; it names no public class, so it means the same on either side.
//
// A member added to EnginePlayer, FileProbe or Transcoder is declared in its public header and
// added to its class's list below, once; the front and the module forward it from there. A
// member that is const in the public class goes in as CONST_CALL.

#include "mediaengine/encodesettings.h"
#include "mediaengine/jobfailure.h"
#include "mediaengine/mediafileinfo.h"
#include "mediaengine/mediatracks.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <string>
#include <vector>

// CALL(return type, name, (parameters), (arguments))
#define TC_ENGINE_PLAYER_CALLS(CALL, CONST_CALL)                                                             \
    CALL(int, open, (const char *path), (path))                                                              \
    CALL(void, close, (), ())                                                                                \
    CONST_CALL(const char *, openedFileName, (), ())                                                         \
    CALL(int, fileInfo, (MediaFileInfo * info), (info))                                                      \
    CALL(int, tracks, (MediaTracks * tracks), (tracks))                                                      \
    CALL(int, isAudioOnly, (), ())                                                                           \
    CALL(int, thumbnail, (unsigned char **data, int64_t timeMs), (data, timeMs))                             \
    CALL(int, setTrackChoice, (const TrackChoice &choice), (choice))                                         \
    CALL(int, play, (), ())                                                                                  \
    CALL(int, pause, (), ())                                                                                 \
    CALL(int, stop, (), ())                                                                                  \
    CONST_CALL(int, state, (), ())                                                                           \
    CALL(int, setRange, (int64_t startMs, int64_t endMs), (startMs, endMs))                                  \
    CONST_CALL(double, position, (), ())                                                                     \
    CALL(int, seek, (double positionMs), (positionMs))                                                       \
    CALL(int, setVolume, (int level), (level))                                                               \
    CALL(int, mute, (), ())                                                                                  \
    CALL(int, setInitialSize, (int width, int height), (width, height))                                      \
    CALL(int, displayRect, (int *x, int *y, int *width, int *height), (x, y, width, height))                 \
    CALL(int, setZoom, (int mode, int width, int height), (mode, width, height))                             \
    TC_ENGINE_EDIT_CALLS(CALL)                                                                               \
    CALL(int, addTranspose, (int off, int direction), (off, direction))                                      \
    CALL(int, snapshot, (const char *path, int format), (path, format))

#define TC_ENGINE_PROBE_CALLS(CALL, CONST_CALL)                                                              \
    CALL(int, open, (const char *path), (path))                                                              \
    CALL(void, close, (), ())                                                                                \
    CALL(int, fileInfo, (MediaFileInfo * info), (info))                                                      \
    CALL(int, tracks, (MediaTracks * tracks), (tracks))                                                      \
    CALL(int, isAudioOnly, (), ())                                                                           \
    CALL(int, thumbnail, (unsigned char **data, int64_t timeMs), (data, timeMs))

#define TC_ENGINE_TRANSCODER_CALLS(CALL, CONST_CALL)                                                         \
    CALL(void, setEncodeSettings, (const EncodeSettings &settings), (settings))                              \
    CALL(int, addInput, (const char *path), (path))                                                          \
    CALL(void, setTrackChoice, (const TrackChoice &choice), (choice))                                        \
    TC_ENGINE_EDIT_CALLS(CALL)                                                                               \
    CALL(int, setSplit, (int mode, int64_t value), (mode, value))                                            \
    CALL(int, addMergeItem, (int64_t startMs, int64_t endMs), (startMs, endMs))                              \
    CALL(void, setThreadLimit, (int threads), (threads))                                                     \
    CALL(void, setSoundPicture, (const char *path), (path))                                                  \
    CALL(void, setHardwareEncoding, (int on), (on))                                                          \
    CALL(int, run, (const char *outputPath), (outputPath))                                                   \
    CONST_CALL(void, progress, (double *fraction, double *writtenMs), (fraction, writtenMs))                 \
    CONST_CALL(int64_t, frameCount, (), ())                                                                  \
    CALL(void, stop, (), ())                                                                                 \
    CONST_CALL(int, lastStatus, (), ())                                                                      \
    CONST_CALL(JobFailure, lastFailure, (), ())                                                              \
    CONST_CALL(JobWarning, lastWarning, (), ())                                                              \
    CONST_CALL(int, outputFileCount, (), ())                                                                 \
    CONST_CALL(const char *, outputFile, (int index), (index))                                               \
    CONST_CALL(const char *, lastVideoEncoder, (), ())

// The edits the player and the transcoder share.
#define TC_ENGINE_EDIT_CALLS(CALL)                                                                           \
    CALL(int, setCrop, (int off, int x, int y, int width, int height, int reserved1, int reserved2),         \
         (off, x, y, width, height, reserved1, reserved2))                                                   \
    CALL(int, setSubtitle,                                                                                   \
         (int off, const char *path, const char *workFolder, int customStyle, const char *fontName,          \
          int fontSize, int64_t colour, int horizontalSpace, int verticalSpace, int fontStyle,               \
          int reserved),                                                                                     \
         (off, path, workFolder, customStyle, fontName, fontSize, colour, horizontalSpace, verticalSpace,    \
          fontStyle, reserved))                                                                              \
    CALL(int, setImageWatermark, (int off, const char *path, int width, int height, int x, int y),           \
         (off, path, width, height, x, y))                                                                   \
    CALL(int, setTextWatermark,                                                                              \
         (int off, const char *text, const char *fontFile, int fontSize, int64_t colour, int x, int y,       \
          int reserved1, int64_t reserved2),                                                                 \
         (off, text, fontFile, fontSize, colour, x, y, reserved1, reserved2))                                \
    CALL(int, setBrightness, (int value), (value))                                                           \
    CALL(int, setContrast, (int value), (value))                                                             \
    CALL(int, setSaturation, (int value), (value))                                                           \
    CALL(int, setVolumeGain, (int value), (value))                                                           \
    CALL(int, setBlur, (int off), (off))                                                                     \
    CALL(int, setNegate, (int off), (off))                                                                   \
    CALL(int, setDeshake, (int off), (off))                                                                  \
    CALL(int, setSharpen, (int off), (off))                                                                  \
    CALL(int, setDeinterlace, (int off, int mode), (off, mode))                                              \
    CALL(int, addHorizontalFlip, (int off), (off))                                                           \
    CALL(int, addVerticalFlip, (int off), (off))

namespace mediaengine::bridge {

#define TC_BRIDGE_PURE(R, name, params, args) virtual R name params = 0;
#define TC_BRIDGE_PURE_CONST(R, name, params, args) virtual R name params const = 0;

class Player
{
public:
    virtual ~Player() = default;
    TC_ENGINE_PLAYER_CALLS(TC_BRIDGE_PURE, TC_BRIDGE_PURE_CONST)
};

class Probe
{
public:
    virtual ~Probe() = default;
    TC_ENGINE_PROBE_CALLS(TC_BRIDGE_PURE, TC_BRIDGE_PURE_CONST)
};

class Transcoder
{
public:
    virtual ~Transcoder() = default;
    TC_ENGINE_TRANSCODER_CALLS(TC_BRIDGE_PURE, TC_BRIDGE_PURE_CONST)
};

#undef TC_BRIDGE_PURE
#undef TC_BRIDGE_PURE_CONST

// The front's side of a player: told when the module's player leaves its window.
class PlayerEvents
{
public:
    virtual void leavingWindow(uint64_t windowId) = 0;

protected:
    ~PlayerEvents() = default;
};

// The front's side of a screen the module's players draw into (EngineRenderTarget).
class RenderTarget
{
public:
    virtual QSize size() const = 0;
    virtual void frameReady() = 0;
    virtual bool draw(const QImage &frame, const QRect &where) = 0;

protected:
    ~RenderTarget() = default;
};

struct EncoderCandidate
{
    std::string codec;
    std::string encoder;
    std::string device;
    int failAfterFrames = 0;
};

// What the module hands out: the objects behind the public classes, and the static and free
// functions of the public interface that the program uses (the codec names and the iTunes
// exporter are the converter's and the tests', which link the engine). Window calls come from
// the GUI thread only.
class Engine
{
public:
    virtual Player *createPlayer(PlayerEvents *events) = 0;
    virtual Probe *createProbe() = 0;
    virtual Transcoder *createTranscoder() = 0;

    virtual void setPlayerWindow(uint64_t windowId) = 0;
    virtual bool refreshWindow(uint64_t windowId) = 0;
    // The returned handle unregisters (and is deleted) through unregisterTarget.
    virtual void *registerTarget(uint64_t windowId, RenderTarget *target) = 0;
    virtual void unregisterTarget(void *handle) = 0;

    virtual std::vector<EncoderCandidate> defaultEncoderCandidates() = 0;
    virtual bool probeEncoders() = 0;
    virtual bool encodersProbed() = 0;
    virtual EncoderCandidate encoderFor(const std::string &codec) = 0;
    virtual bool anyEncoderFound() = 0;
    virtual void setEncoderCandidates(const std::vector<EncoderCandidate> &candidates) = 0;

    // Tests: a property of the player's libmpv core, "" without one.
    virtual std::string playerProperty(Player *player, const char *name) = 0;

protected:
    ~Engine() = default;
};

// Changes whenever a call list changes, so a module left from another build is refused rather
// than called with the wrong layout; kEngineRevision counts changes to Engine above.
constexpr uint64_t kEngineRevision = 1;
constexpr uint64_t bridgeHash(const char *text)
{
    uint64_t hash = 14695981039346656037ull;
    for (; *text; ++text)
        hash = (hash ^ static_cast<unsigned char>(*text)) * 1099511628211ull;
    return hash;
}
#define TC_BRIDGE_TEXT(...) #__VA_ARGS__
#define TC_BRIDGE_LISTS(CALL, CONST_CALL)                                                                    \
    TC_ENGINE_PLAYER_CALLS(CALL, CONST_CALL)                                                                 \
    TC_ENGINE_PROBE_CALLS(CALL, CONST_CALL) TC_ENGINE_TRANSCODER_CALLS(CALL, CONST_CALL)
#define TC_BRIDGE_EXPAND_TEXT(...) TC_BRIDGE_TEXT(__VA_ARGS__)
constexpr uint64_t kBridgeVersion =
    bridgeHash(TC_BRIDGE_EXPAND_TEXT(TC_BRIDGE_LISTS(C, K))) + kEngineRevision;

// The module's single exported function: its Engine, or null when `version` is not its own.
using EntryFunction = Engine *(*)(uint64_t version);
constexpr const char *kEntryName = "tc_mediaengine_bridge";

// The engine library's Engine, for a program that links it (the module's entry hands it out).
// Without `windows` it has no player (its window calls fail), and the program links no libmpv.
class LinkedWindows;
Engine *linkedEngine(LinkedWindows *windows = nullptr);

} // namespace mediaengine::bridge
