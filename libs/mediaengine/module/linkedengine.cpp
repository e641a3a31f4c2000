// The module's side of the bridge: the engine library's classes behind the bridge's interfaces.
// Compiled with the library's own names (TC_MEDIAENGINE_IMPLEMENTATION).
#include "enginebridge.h"

#include "mediaengine/engineplayer.h"
#include "mediaengine/fileprobe.h"
#include "mediaengine/hardwareencoders.h"
#include "mediaengine/rendertarget.h"
#include "mediaengine/transcoder.h"
#include "mpvplayer.h"

namespace mediaengine::bridge {
namespace {

#define TC_MODULE_CALL(R, name, params, args)                                                                \
    R name params override                                                                                   \
    {                                                                                                        \
        return m_engine.name args;                                                                           \
    }
#define TC_MODULE_CONST_CALL(R, name, params, args)                                                          \
    R name params const override                                                                             \
    {                                                                                                        \
        return m_engine.name args;                                                                           \
    }

class LeavingWindow final : public PlayerDestroyObserver
{
public:
    explicit LeavingWindow(PlayerEvents *events) : m_events(events) {}
    void onPlayerLeavingWindow(uint64_t windowId) override { m_events->leavingWindow(windowId); }

private:
    PlayerEvents *m_events;
};

class PlayerImpl final : public Player
{
public:
    // The player tells its window changes until its very end (its destructor leaves its window):
    // the observer is declared first so that it outlives the player.
    explicit PlayerImpl(PlayerEvents *events) : m_leaving(events) { m_engine.addDestroyObserver(&m_leaving); }
    TC_ENGINE_PLAYER_CALLS(TC_MODULE_CALL, TC_MODULE_CONST_CALL)
    EnginePlayer &engine() { return m_engine; }

private:
    LeavingWindow m_leaving;
    EnginePlayer m_engine;
};

class ProbeImpl final : public Probe
{
public:
    TC_ENGINE_PROBE_CALLS(TC_MODULE_CALL, TC_MODULE_CONST_CALL)

private:
    FileProbe m_engine;
};

class TranscoderImpl final : public Transcoder
{
public:
    TC_ENGINE_TRANSCODER_CALLS(TC_MODULE_CALL, TC_MODULE_CONST_CALL)

private:
    ::Transcoder m_engine;
};

#undef TC_MODULE_CALL
#undef TC_MODULE_CONST_CALL

class TargetImpl final : public EngineRenderTarget
{
public:
    explicit TargetImpl(RenderTarget *target) : m_target(target) {}
    QSize engineTargetSize() const override { return m_target->size(); }
    void engineFrameReady() override { m_target->frameReady(); }
    bool engineDrawFrame(const QImage &frame, const QRect &where) override
    {
        return m_target->draw(frame, where);
    }

private:
    RenderTarget *m_target;
};

EncoderCandidate toBridge(const HardwareEncoders::Candidate &candidate)
{
    return {candidate.codec, candidate.encoder, candidate.device, candidate.failAfterFrames};
}

class LinkedEngine final : public Engine
{
public:
    Player *createPlayer(PlayerEvents *events) override { return new PlayerImpl(events); }
    Probe *createProbe() override { return new ProbeImpl; }
    Transcoder *createTranscoder() override { return new TranscoderImpl; }

    void setPlayerWindow(uint64_t windowId) override { EnginePlayer::setWindowId(windowId); }
    bool refreshWindow(uint64_t windowId) override { return refreshEngineWindow(windowId); }
    void *registerTarget(uint64_t windowId, RenderTarget *target) override
    {
        auto *registered = new TargetImpl(target);
        registerEngineRenderTarget(windowId, registered);
        return registered;
    }
    void unregisterTarget(void *handle) override { delete static_cast<TargetImpl *>(handle); }

    std::vector<EncoderCandidate> defaultEncoderCandidates() override
    {
        std::vector<EncoderCandidate> candidates;
        for (const HardwareEncoders::Candidate &candidate : HardwareEncoders::defaultCandidates())
            candidates.push_back(toBridge(candidate));
        return candidates;
    }
    bool probeEncoders() override { return HardwareEncoders::probe(); }
    bool encodersProbed() override { return HardwareEncoders::isProbed(); }
    EncoderCandidate encoderFor(const std::string &codec) override
    {
        return toBridge(HardwareEncoders::encoderFor(codec));
    }
    bool anyEncoderFound() override { return HardwareEncoders::anyFound(); }
    void setEncoderCandidates(const std::vector<EncoderCandidate> &candidates) override
    {
        std::vector<HardwareEncoders::Candidate> engine;
        for (const EncoderCandidate &candidate : candidates)
            engine.push_back(
                {candidate.codec, candidate.encoder, candidate.device, candidate.failAfterFrames});
        HardwareEncoders::setCandidates(engine);
    }

    std::string playerProperty(Player *player, const char *name) override
    {
        MpvPlayer *mpv = MpvPlayer::of(&static_cast<PlayerImpl *>(player)->engine());
        return mpv ? mpv->propertyText(name).toStdString() : std::string();
    }
};

} // namespace

Engine *linkedEngine()
{
    static LinkedEngine engine;
    return &engine;
}

} // namespace mediaengine::bridge
