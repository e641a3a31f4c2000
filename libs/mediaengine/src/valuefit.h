#pragma once

#include <cstdint>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace mediaengine {

// Values an encoder or a container refuses, fitted to the nearest one it accepts. Every change
// is written to the debug log: what, from, to, and for whom.
void logFitted(const char *what, const std::string &from, const std::string &to, const char *forWhom);

// The bit rate nearest to `bitrate` that the encoder takes at this sample rate: MPEG audio layer
// II knows the bit rates of its table only (up to 384 kbit/s, 160 at the low sample rates).
int64_t fitAudioBitrate(const AVCodec *codec, int sampleRate, int64_t bitrate);

// DV25 knows two pictures: PAL, 720x576 at 25 fps in 4:2:0, and NTSC, 720x480 at 29.97 fps in
// 4:1:1. The frame rate chooses, as for a DVD; the number of lines where the rate is the source's.
struct DvSystem
{
    int width;
    int height;
    AVRational rate;
    AVPixelFormat pixelFormat;
};
DvSystem dvSystemFor(AVRational rate, bool rateChosen, int height);

// The DV container takes two channels of sound at 48, 44.1 or 32 kHz.
int fitDvSampleRate(int sampleRate);

} // namespace mediaengine
