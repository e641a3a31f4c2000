/*
 * Moves encoder and container values to the nearest one accepted: one shared nearest-value search
 * picks from fixed lists for MPEG audio layer II bit rates and DV sample rates, and `dvSystemFor`
 * chooses between the PAL and NTSC pictures. Every change is reported through `logFitted`.
 */
#include "valuefit.h"

#include <QDebug>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace mediaengine {
namespace {

template <class T> T nearest(T value, std::initializer_list<T> accepted)
{
    // The list must not be empty. Only a strictly closer candidate replaces `best`, so a tie goes
    // to the earlier one.
    T best = *accepted.begin();
    for (T candidate : accepted) {
        if (std::llabs(static_cast<long long>(candidate - value)) <
            std::llabs(static_cast<long long>(best - value)))
            best = candidate;
    }
    return best;
}

} // namespace

void logFitted(const char *what, const std::string &from, const std::string &to, const char *forWhom)
{
    qDebug("%s = [%s] fitted to [%s] for [%s]", what, from.c_str(), to.c_str(), forWhom);
}

int64_t fitAudioBitrate(const AVCodec *codec, int sampleRate, int64_t bitrate)
{
    // A bit rate of 0 or below, or any encoder other than MP2, passes through unchanged.
    if (bitrate <= 0 || !codec || (codec->id != AV_CODEC_ID_MP2))
        return bitrate;
    int64_t fitted = 0;
    // For example, 100000 at 44100 Hz gives 96000, since it lies 4000 away against 12000 for
    // 112000.
    if (sampleRate >= 32000)
        fitted = nearest<int64_t>(bitrate, {32000, 48000, 56000, 64000, 80000, 96000, 112000, 128000, 160000,
                                            192000, 224000, 256000, 320000, 384000});
    else
        fitted = nearest<int64_t>(bitrate, {8000, 16000, 24000, 32000, 40000, 48000, 56000, 64000, 80000,
                                            96000, 112000, 128000, 144000, 160000});
    if (fitted != bitrate)
        logFitted("audio bit rate", std::to_string(bitrate), std::to_string(fitted), codec->name);
    return fitted;
}

DvSystem dvSystemFor(AVRational rate, bool rateChosen, int height)
{
    const DvSystem pal{720, 576, AVRational{25, 1}, AV_PIX_FMT_YUV420P};
    const DvSystem ntsc{720, 480, AVRational{30000, 1001}, AV_PIX_FMT_YUV411P};
    // When the rate decides, 24 fps gives PAL (1 away from 25, against 5.97 from 29.97).
    if (rateChosen || height <= 0)
        return std::abs(av_q2d(rate) - 25.0) < std::abs(av_q2d(rate) - 29.97) ? pal : ntsc;
    // When the line count decides, 540 lines gives PAL (36 from 576, against 60 from 480); a tie
    // also goes to PAL.
    return std::abs(height - 576) <= std::abs(height - 480) ? pal : ntsc;
}

int fitDvSampleRate(int sampleRate)
{
    const int fitted = nearest(sampleRate, {48000, 44100, 32000});
    if (fitted != sampleRate)
        logFitted("sample rate", std::to_string(sampleRate), std::to_string(fitted), "dv");
    return fitted;
}

} // namespace mediaengine
