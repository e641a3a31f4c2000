#pragma once

#include "mediaengine/engineabi.h"

#include <string>
#include <vector>

TC_ENGINE_ABI_BEGIN

// The hardware encoders of this computer for H.264 and HEVC. Whether one works is found by
// encoding one small frame with it, never guessed from device or driver names: a device can be
// present and still refuse (no driver, no rights, a codec its chip lacks).
class HardwareEncoders
{
public:
    struct Candidate
    {
        std::string codec;   // "h264" or "hevc"
        std::string encoder; // an FFmpeg encoder name
        std::string device;  // "vaapi:/dev/dri/renderD128", or "" for an encoder that takes plain frames
        // For tests: the encoder fails after this many frames, as a device that goes away does.
        int failAfterFrames = 0;
    };

    // VAAPI on each render node, then NVENC, for H.264 then HEVC.
    static std::vector<Candidate> defaultCandidates();

    // Tries every candidate once per process (or after setCandidates) and keeps the first that
    // works for each codec. Opens devices and encodes: takes a moment, so never call it on the GUI
    // thread. Returns whether any works.
    static bool probe();
    static bool isProbed();
    // The candidate found for "h264" or "hevc" (probing first when not yet done); an empty
    // encoder name when there is none.
    static Candidate encoderFor(const std::string &codec);
    // Whether the probe found any; false before it ran.
    static bool anyFound();

    // Tests: replaces the candidates and forgets what an earlier probe found.
    static void setCandidates(const std::vector<Candidate> &candidates);
};

TC_ENGINE_ABI_END
