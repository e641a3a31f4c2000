#pragma once

// Every difference between the FFmpeg versions we build against sits here.
// Debian 12 has FFmpeg 5.1 (libavcodec 59, libavutil 57).

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/version.h>
#include <libavformat/avformat.h>
#include <libavutil/version.h>
}

#if LIBAVUTIL_VERSION_INT < AV_VERSION_INT(57, 24, 100)
#error "the media engine needs the AVChannelLayout API of FFmpeg 5.1 or later"
#endif

// FFmpeg 7.1 replaced the public format lists of AVCodec by avcodec_get_supported_config().
#define TC_FF_HAS_SUPPORTED_CONFIG (LIBAVCODEC_VERSION_INT >= AV_VERSION_INT(61, 13, 100))

// FFmpeg 6.1 moved the key-frame and interlace bits of AVFrame into AVFrame::flags.
#define TC_FF_HAS_FRAME_FLAGS (LIBAVUTIL_VERSION_INT >= AV_VERSION_INT(58, 29, 100))

// FFmpeg 6.1 moved a stream's side data (the display matrix) into its codec parameters.
#define TC_FF_HAS_CODED_SIDE_DATA (LIBAVCODEC_VERSION_INT >= AV_VERSION_INT(60, 29, 100))

namespace mediaengine::ff {

// FFmpeg 7.0 made the buffer of an AVIOContext's write callback const.
#if LIBAVFORMAT_VERSION_MAJOR >= 61
using AvioWriteBuffer = const uint8_t *;
#else
using AvioWriteBuffer = uint8_t *;
#endif

// The stream's display matrix (nine 32-bit values), or null when it has none.
inline const int32_t *displayMatrix(const AVStream *stream)
{
#if TC_FF_HAS_CODED_SIDE_DATA
    const AVPacketSideData *data = av_packet_side_data_get(
        stream->codecpar->coded_side_data, stream->codecpar->nb_coded_side_data, AV_PKT_DATA_DISPLAYMATRIX);
    const uint8_t *bytes = data ? data->data : nullptr;
    const size_t size = data ? data->size : 0;
#else
    size_t size = 0;
    const uint8_t *bytes = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
#endif
    return bytes && size >= 9 * sizeof(int32_t) ? reinterpret_cast<const int32_t *>(bytes) : nullptr;
}

// Lists end with -1 / 0 / a zeroed layout as FFmpeg terminates them; null means "anything".
inline const AVPixelFormat *pixelFormats(const AVCodec *codec)
{
#if TC_FF_HAS_SUPPORTED_CONFIG
    const void *list = nullptr;
    avcodec_get_supported_config(nullptr, codec, AV_CODEC_CONFIG_PIX_FORMAT, 0, &list, nullptr);
    return static_cast<const AVPixelFormat *>(list);
#else
    return codec->pix_fmts;
#endif
}

inline const AVSampleFormat *sampleFormats(const AVCodec *codec)
{
#if TC_FF_HAS_SUPPORTED_CONFIG
    const void *list = nullptr;
    avcodec_get_supported_config(nullptr, codec, AV_CODEC_CONFIG_SAMPLE_FORMAT, 0, &list, nullptr);
    return static_cast<const AVSampleFormat *>(list);
#else
    return codec->sample_fmts;
#endif
}

inline const int *sampleRates(const AVCodec *codec)
{
#if TC_FF_HAS_SUPPORTED_CONFIG
    const void *list = nullptr;
    avcodec_get_supported_config(nullptr, codec, AV_CODEC_CONFIG_SAMPLE_RATE, 0, &list, nullptr);
    return static_cast<const int *>(list);
#else
    return codec->supported_samplerates;
#endif
}

inline const AVRational *frameRates(const AVCodec *codec)
{
#if TC_FF_HAS_SUPPORTED_CONFIG
    const void *list = nullptr;
    avcodec_get_supported_config(nullptr, codec, AV_CODEC_CONFIG_FRAME_RATE, 0, &list, nullptr);
    return static_cast<const AVRational *>(list);
#else
    return codec->supported_framerates;
#endif
}

inline const AVChannelLayout *channelLayouts(const AVCodec *codec)
{
#if TC_FF_HAS_SUPPORTED_CONFIG
    const void *list = nullptr;
    avcodec_get_supported_config(nullptr, codec, AV_CODEC_CONFIG_CHANNEL_LAYOUT, 0, &list, nullptr);
    return static_cast<const AVChannelLayout *>(list);
#else
    return codec->ch_layouts;
#endif
}

} // namespace mediaengine::ff
