// The program's FileProbe, Transcoder and HardwareEncoders: each call goes to the engine module,
// which the first one loads (or waits for). Any thread.
#include "frontcalls.h"
#include "mediaengine/fileprobe.h"
#include "mediaengine/hardwareencoders.h"
#include "mediaengine/transcoder.h"

using mediaengine::bridge::Engine;

struct FileProbe::Front
{
    mediaengine::bridge::Probe *get()
    {
        // Lazy runs this once per FileProbe: if the engine cannot be loaded at that moment, the
        // probe stays unmade and every call on this object answers failedValue, even after a later
        // load succeeds.
        return lazy.get([](Engine &engine) { return engine.createProbe(); });
    }
    mediaengine::front::Lazy<mediaengine::bridge::Probe> lazy;
};

// Making the front loads nothing; the first forwarded call is what seeks the engine.
FileProbe::FileProbe() : m_front(std::make_unique<Front>()) {}
// Defaulted here, where Front is complete, so the unique_ptr can delete it.
FileProbe::~FileProbe() = default;

#define TC_FRONT_PROBE_CALL(R, name, params, args) TC_FRONT_FORWARD(FileProbe, , R, name, params, args)
#define TC_FRONT_PROBE_CONST_CALL(R, name, params, args)                                                     \
    TC_FRONT_FORWARD(FileProbe, const, R, name, params, args)
// Each probe call this list names becomes a method that forwards to the module's probe, or answers
// failedValue<R> when there is no probe.
TC_ENGINE_PROBE_CALLS(TC_FRONT_PROBE_CALL, TC_FRONT_PROBE_CONST_CALL)

struct Transcoder::Front
{
    mediaengine::bridge::Transcoder *get()
    {
        // As with the probe, it is made once per Transcoder and never retried.
        return lazy.get([](Engine &engine) { return engine.createTranscoder(); });
    }
    mediaengine::front::Lazy<mediaengine::bridge::Transcoder> lazy;
};

Transcoder::Transcoder() : m_front(std::make_unique<Front>()) {}
Transcoder::~Transcoder() = default;

#define TC_FRONT_TRANSCODER_CALL(R, name, params, args) TC_FRONT_FORWARD(Transcoder, , R, name, params, args)
#define TC_FRONT_TRANSCODER_CONST_CALL(R, name, params, args)                                                \
    TC_FRONT_FORWARD(Transcoder, const, R, name, params, args)
TC_ENGINE_TRANSCODER_CALLS(TC_FRONT_TRANSCODER_CALL, TC_FRONT_TRANSCODER_CONST_CALL)

namespace {

HardwareEncoders::Candidate fromBridge(const mediaengine::bridge::EncoderCandidate &candidate)
{
    // Copied field by field, in the order both aggregates take them.
    return {candidate.codec, candidate.encoder, candidate.device, candidate.failAfterFrames};
}

} // namespace

// Loads the engine if needed, and gives an empty list when it cannot be loaded.
std::vector<HardwareEncoders::Candidate> HardwareEncoders::defaultCandidates()
{
    std::vector<Candidate> candidates;
    if (Engine *engine = mediaengine::front::engine()) {
        for (const auto &candidate : engine->defaultEncoderCandidates())
            candidates.push_back(fromBridge(candidate));
    }
    return candidates;
}

bool HardwareEncoders::probe()
{
    Engine *engine = mediaengine::front::engine();
    // False both when there is no engine and when probeEncoders answers false.
    return engine && engine->probeEncoders();
}

bool HardwareEncoders::isProbed()
{
    // A missing engine has nothing to probe: its answer stands.
    Engine *engine = mediaengine::front::engine();
    return !engine || engine->encodersProbed();
}

HardwareEncoders::Candidate HardwareEncoders::encoderFor(const std::string &codec)
{
    Engine *engine = mediaengine::front::engine();
    // Without an engine, the codec is echoed back with nothing to encode it: encoderFor("hevc")
    // gives {"hevc", {}, {}, 0}.
    return engine ? fromBridge(engine->encoderFor(codec)) : Candidate{codec, {}, {}, 0};
}

bool HardwareEncoders::anyFound()
{
    Engine *engine = mediaengine::front::engine();
    return engine && engine->anyEncoderFound();
}

void HardwareEncoders::setCandidates(const std::vector<Candidate> &candidates)
{
    std::vector<mediaengine::bridge::EncoderCandidate> bridged;
    for (const Candidate &candidate : candidates)
        bridged.push_back({candidate.codec, candidate.encoder, candidate.device, candidate.failAfterFrames});
    // Without an engine, the converted list is dropped and nothing is stored.
    if (Engine *engine = mediaengine::front::engine())
        engine->setEncoderCandidates(bridged);
}
