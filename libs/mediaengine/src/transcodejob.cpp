#include "transcodejob.h"

#include "averror.h"
#include "ffmpegcompat.h"
#include "ffmpegptr.h"
#include "mediaengine/codecnames.h"
#include "mediaprobe.h"
#include "outputformat.h"

#include <QDebug>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace mediaengine {
namespace {

int interruptCallback(void *opaque)
{
    return static_cast<const std::atomic<bool> *>(opaque)->load() ? 1 : 0;
}

template <size_t N> std::string fieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

// 29970 means NTSC's 30000/1001, not 2997/100: MPEG-2 and most players know only the former.
AVRational rateFromThousandths(int thousandths)
{
    for (int base : {24, 30, 48, 60, 120}) {
        if (std::abs(thousandths - base * 1000000 / 1001) <= 1)
            return AVRational{base * 1000, 1001};
    }
    AVRational r;
    av_reduce(&r.num, &r.den, thousandths, 1000, 1 << 16);
    return r;
}

struct StreamCtx
{
    int inIndex = -1;
    AVCodecContextUPtr dec;
    AVCodecContextUPtr enc;
    AVStream *out = nullptr;
    AVFilterGraphUPtr graph;
    AVFilterContext *src = nullptr;
    AVFilterContext *sink = nullptr;
    bool done = false;
    int64_t packets = 0;
    int64_t nextUs = AV_NOPTS_VALUE;   // where the last frame given to the graph ends, input clock
    int64_t frameUs = 0;               // a video frame's length at the source rate
    AVRational srcTb{1, AV_TIME_BASE}; // time base of the graph's input
};

} // namespace

class Pipeline
{
public:
    explicit Pipeline(TranscodeJob &job) : m_job(job), m_s(job.settings) {}
    int run(const std::string &output);

private:
    bool openInput();
    bool planVideo();
    bool planAudio();
    bool openDecoder(StreamCtx &sc);
    bool buildVideoGraph();
    bool buildAudioGraph();
    AVFilterContext *addFilter(AVFilterGraph *graph, const char *name,
                               const std::vector<std::pair<std::string, std::string>> &options);
    AVFilterContext *addPicture(AVFilterGraph *graph, const FilterStep &step, AVFilterContext *main);
    bool openOutput(const std::string &output);
    bool transcode();
    bool pushFrame(StreamCtx &sc, AVFrame *frame);
    bool drainSink(StreamCtx &sc, bool flush);
    bool encode(StreamCtx &sc, AVFrame *frame);
    bool stopped() const { return m_job.m_stop.load(); }

    TranscodeJob &m_job;
    const EncodeSettings &m_s;
    AVFormatContextUPtr m_in;
    AVOutputContextUPtr m_out;
    const AVOutputFormat *m_muxer = nullptr;
    StreamCtx m_video;
    StreamCtx m_audio;
    const AVCodec *m_videoCodec = nullptr;
    const AVCodec *m_audioCodec = nullptr;
    int m_width = 0, m_height = 0;
    AVRational m_rate{25, 1};
    AVRational m_dvdAspect{0, 1};
    std::vector<AVFrameUPtr> m_pictures;
    std::vector<AVFilterContext *> m_pictureSources;
    int64_t m_startUs = 0; // range in the input's clock
    int64_t m_endUs = INT64_MAX;
    int64_t m_tsOffsetUs = 0; // added to packets after a timestamp reset in a joined MPEG file
    int64_t m_lastDtsUs = AV_NOPTS_VALUE;
    bool m_fileCreated = false;
    int m_readError = 0;
    std::string m_outputPath;
    AVFrameUPtr m_frame = makeFrame();
    AVFrameUPtr m_filtered = makeFrame();
    AVPacketUPtr m_packet = makePacket();
};

int TranscodeJob::run(const std::string &output)
{
    m_stop.store(false);
    m_snapshot.writtenUs.store(0);
    m_snapshot.rangeUs.store(0);
    m_snapshot.frames.store(0);
    m_snapshot.status.store(1);
    int status = 4;
    {
        Pipeline pipeline(*this);
        status = pipeline.run(output);
    }
    qDebug("convert status = [%d] in [%s:%d]", status, __FILE__, __LINE__);
    m_snapshot.status.store(status);
    return status;
}

int Pipeline::run(const std::string &output)
{
    m_outputPath = output;
    bool ok = !output.empty() && openInput() && planVideo() && planAudio() && buildVideoGraph() &&
              buildAudioGraph() && openOutput(output) && transcode();
    if (!ok && stopped() && !m_fileCreated)
        return 3;
    if (m_fileCreated && (ok || stopped())) {
        // A stopped job still gets its trailer, so the part written plays.
        const int ret = av_write_trailer(m_out.get());
        const int ioError = m_out->pb ? m_out->pb->error : 0;
        if (ret < 0 || ioError < 0) {
            qDebug("write trailer of = [%s] failed: [%s]", output.c_str(),
                   err2str(ret < 0 ? ret : ioError).c_str());
            ok = false;
        } else if (!ok) {
            m_out.reset();
            return 3;
        }
    }
    if (m_fileCreated) {
        const int closed = (m_muxer->flags & AVFMT_NOFILE) ? 0 : avio_closep(&m_out->pb);
        if (closed < 0) {
            qDebug("closing = [%s] failed: [%s]", output.c_str(), err2str(closed).c_str());
            ok = false;
        }
        m_out.reset();
        if (!ok && !stopped())
            std::remove(output.c_str());
    }
    if (!ok)
        return stopped() ? 3 : 4;
    return 2;
}

bool Pipeline::openInput()
{
    if (m_job.input.empty()) {
        qDebug("convert failed: no input");
        return false;
    }
    AVFormatContext *raw = avformat_alloc_context();
    raw->interrupt_callback.callback = interruptCallback;
    raw->interrupt_callback.opaque = &m_job.m_stop;
    // avformat_open_input frees raw itself when it fails.
    int ret = avformat_open_input(&raw, localFileUrl(m_job.input).c_str(), nullptr, nullptr);
    if (ret < 0) {
        qDebug("convert input = [%s] cannot be opened: [%s]", m_job.input.c_str(), err2str(ret).c_str());
        return false;
    }
    m_in.reset(raw);
    ret = avformat_find_stream_info(m_in.get(), nullptr);
    if (ret < 0) {
        qDebug("convert input = [%s] unreadable: [%s]", m_job.input.c_str(), err2str(ret).c_str());
        return false;
    }
    m_video.inIndex = findMainStream(m_in.get(), AVMEDIA_TYPE_VIDEO);
    m_audio.inIndex = findMainStream(m_in.get(), AVMEDIA_TYPE_AUDIO);
    if (m_video.inIndex < 0 && m_audio.inIndex < 0) {
        qDebug("convert input = [%s] has neither picture nor sound", m_job.input.c_str());
        return false;
    }

    const int64_t origin = m_in->start_time != AV_NOPTS_VALUE ? m_in->start_time : 0;
    m_startUs = origin + std::max<int64_t>(m_s.startTime, 0) * 1000;
    if (m_s.endTime > m_s.startTime)
        m_endUs = origin + m_s.endTime * 1000;
    int64_t range = m_endUs != INT64_MAX ? m_endUs - m_startUs : 0;
    if (m_endUs == INT64_MAX && m_in->duration > 0)
        range = std::max<int64_t>(m_in->duration + origin - m_startUs, 0);
    if (m_in->duration > 0 && m_endUs != INT64_MAX && !(m_in->iformat->flags & AVFMT_TS_DISCONT))
        range = std::min(range, m_in->duration + origin - m_startUs);
    m_job.m_snapshot.rangeUs.store(range);

    if (m_s.startTime > 0) {
        ret = avformat_seek_file(m_in.get(), -1, INT64_MIN, m_startUs, m_startUs, 0);
        if (ret < 0)
            qDebug("seek to = [%lld] failed: [%s]; reading from the start",
                   static_cast<long long>(m_s.startTime), err2str(ret).c_str());
    }
    return true;
}

bool Pipeline::openDecoder(StreamCtx &sc)
{
    AVStream *st = m_in->streams[sc.inIndex];
    const AVCodec *codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec) {
        qDebug("no decoder for = [%s]", avcodec_get_name(st->codecpar->codec_id));
        return false;
    }
    sc.dec.reset(avcodec_alloc_context3(codec));
    if (!sc.dec || avcodec_parameters_to_context(sc.dec.get(), st->codecpar) < 0)
        return false;
    sc.dec->thread_count = 0;
    sc.dec->pkt_timebase = st->time_base;
    if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
        sc.dec->framerate = av_guess_frame_rate(m_in.get(), st, nullptr);
    const int ret = avcodec_open2(sc.dec.get(), codec, nullptr);
    if (ret < 0) {
        qDebug("decoder = [%s] failed: [%s]", codec->name, err2str(ret).c_str());
        return false;
    }
    return true;
}

bool Pipeline::planVideo()
{
    m_muxer = outputFormatForExtension(extensionOf(m_outputPath));
    if (m_s.isDvd)
        m_muxer = av_guess_format("dvd", nullptr, nullptr);
    if (!m_muxer) {
        qDebug("convert failed: no muxer writes = [%s]", extensionOf(m_outputPath).c_str());
        return false;
    }
    const std::string name = fieldText(m_s.videoEncoder);
    if (m_s.isDvd) {
        m_videoCodec = avcodec_find_encoder_by_name("mpeg2video");
    } else if (!trimmed(name).empty()) {
        const std::string resolved = resolveEncoderName(name, CodecKind::Video);
        m_videoCodec = resolved.empty() ? nullptr : avcodec_find_encoder_by_name(resolved.c_str());
        if (!m_videoCodec) {
            qDebug("convert failed: video codec = [%s] has no encoder here", name.c_str());
            return false;
        }
    }
    if (!m_videoCodec || m_video.inIndex < 0) {
        m_video.inIndex = -1; // blank video codec: no video stream
        return true;
    }
    if (!openDecoder(m_video))
        return false;

    AVStream *st = m_in->streams[m_video.inIndex];
    const AVRational source = av_guess_frame_rate(m_in.get(), st, nullptr);
    if (source.num > 0 && source.den > 0)
        m_video.frameUs = av_rescale_q(1, av_inv_q(source), AV_TIME_BASE_Q);
    if (m_s.frameRate > 0)
        m_rate = rateFromThousandths(m_s.frameRate);
    else if (source.num > 0 && source.den > 0 && av_q2d(source) <= 240.0)
        m_rate = source;
    if (const AVRational *rates = ff::frameRates(m_videoCodec))
        m_rate = rates[av_find_nearest_q_idx(m_rate, rates)];

    // The size after the edits (a crop) is the default output size.
    int w = m_video.dec->width, h = m_video.dec->height;
    for (const FilterStep &step : m_job.filters.videoSteps(w, h)) {
        if (step.name == "crop") {
            for (const auto &[key, value] : step.options) {
                if (key == "w")
                    w = std::stoi(value);
                if (key == "h")
                    h = std::stoi(value);
            }
        }
    }
    int outW = m_s.width, outH = m_s.height;
    if (outW <= 0 && outH <= 0) {
        outW = w;
        outH = h;
    } else if (outW <= 0) {
        outW = static_cast<int>(std::lround(double(outH) * w / h));
    } else if (outH <= 0) {
        outH = static_cast<int>(std::lround(double(outW) * h / w));
    }
    if (m_s.isDvd) {
        const bool pal =
            std::abs(av_q2d(m_rate) - 25.0) < 0.5 || (m_s.frameRate <= 0 && (h == 576 || h == 288));
        m_rate = pal ? AVRational{25, 1} : AVRational{30000, 1001};
        const int lines = pal ? 576 : 480;
        if (!((outW == 720 || outW == 704 || outW == 352) &&
              (outH == lines || (outW == 352 && outH == lines / 2)))) {
            outW = 720;
            outH = lines;
        }
        m_dvdAspect = double(w) / h > 1.5 ? AVRational{16, 9} : AVRational{4, 3};
    }
    // Most encoders need even sizes with 4:2:0; an odd profile size loses its last line/column.
    m_width = std::max(2, outW & ~1);
    m_height = std::max(2, outH & ~1);
    return true;
}

bool Pipeline::planAudio()
{
    if (m_audio.inIndex < 0)
        return true;
    const std::string name = fieldText(m_s.audioEncoder);
    std::string resolved;
    if (m_s.isDvd) {
        resolved = resolveEncoderName(name, CodecKind::Audio);
        if (resolved != "mp2" && resolved != "ac3")
            resolved = "ac3";
    } else if (!trimmed(name).empty()) {
        resolved = resolveEncoderName(name, CodecKind::Audio);
        if (resolved.empty()) {
            qDebug("convert failed: audio codec = [%s] has no encoder here", name.c_str());
            return false;
        }
    } else if (m_muxer->audio_codec != AV_CODEC_ID_NONE) {
        resolved = resolveEncoderName(avcodec_get_name(m_muxer->audio_codec), CodecKind::Audio);
    }
    m_audioCodec = resolved.empty() ? nullptr : avcodec_find_encoder_by_name(resolved.c_str());
    if (!m_audioCodec) {
        m_audio.inIndex = -1;
        return true;
    }
    return openDecoder(m_audio);
}

AVFilterContext *Pipeline::addFilter(AVFilterGraph *graph, const char *name,
                                     const std::vector<std::pair<std::string, std::string>> &options)
{
    const AVFilter *filter = avfilter_get_by_name(name);
    AVFilterContext *ctx = filter ? avfilter_graph_alloc_filter(graph, filter, nullptr) : nullptr;
    if (!ctx) {
        qDebug("filter = [%s] is not in this FFmpeg", name);
        return nullptr;
    }
    // Values go in as values: nothing in a path or a text is parsed as graph syntax.
    for (const auto &[key, value] : options) {
        const int ret = av_opt_set(ctx, key.c_str(), value.c_str(), AV_OPT_SEARCH_CHILDREN);
        if (ret < 0) {
            qDebug("filter = [%s] option = [%s] rejected: [%s]", name, key.c_str(), err2str(ret).c_str());
            return nullptr;
        }
    }
    const int ret = avfilter_init_str(ctx, nullptr);
    if (ret < 0) {
        qDebug("filter = [%s] failed to start: [%s]", name, err2str(ret).c_str());
        return nullptr;
    }
    return ctx;
}

// The watermark picture, read with Qt rather than a movie source: an image demuxer would treat
// a '%' in the file name as a sequence pattern.
AVFilterContext *Pipeline::addPicture(AVFilterGraph *graph, const FilterStep &step, AVFilterContext *main)
{
    QImage image(QString::fromUtf8(step.picturePath.c_str()));
    if (image.isNull()) {
        qDebug("watermark picture = [%s] cannot be read", step.picturePath.c_str());
        return nullptr;
    }
    image = image.convertToFormat(QImage::Format_RGBA8888);
    AVFrameUPtr frame = makeFrame();
    frame->width = image.width();
    frame->height = image.height();
    frame->format = AV_PIX_FMT_RGBA;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(frame->data[0] + y * frame->linesize[0], image.constScanLine(y), image.width() * 4);
    frame->pts = 0;

    char args[128];
    std::snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=1/25:pixel_aspect=1/1",
                  frame->width, frame->height, AV_PIX_FMT_RGBA);
    AVFilterContext *src = nullptr;
    if (avfilter_graph_create_filter(&src, avfilter_get_by_name("buffer"), nullptr, args, nullptr, graph) < 0)
        return nullptr;
    AVFilterContext *last = src;
    if (step.pictureWidth > 0 && step.pictureHeight > 0) {
        AVFilterContext *scale =
            addFilter(graph, "scale",
                      {{"w", std::to_string(step.pictureWidth)}, {"h", std::to_string(step.pictureHeight)}});
        if (!scale || avfilter_link(last, 0, scale, 0) < 0)
            return nullptr;
        last = scale;
    }
    AVFilterContext *overlay = addFilter(graph, "overlay", step.options);
    if (!overlay || avfilter_link(main, 0, overlay, 0) < 0 || avfilter_link(last, 0, overlay, 1) < 0)
        return nullptr;
    m_pictures.push_back(std::move(frame));
    m_pictureSources.push_back(src);
    return overlay;
}

bool Pipeline::buildVideoGraph()
{
    if (m_video.inIndex < 0)
        return true;
    StreamCtx &sc = m_video;
    AVStream *st = m_in->streams[sc.inIndex];
    sc.graph.reset(avfilter_graph_alloc());
    AVFilterGraph *graph = sc.graph.get();

    sc.srcTb = st->time_base;
    const AVRational sar =
        sc.dec->sample_aspect_ratio.num > 0 ? sc.dec->sample_aspect_ratio : AVRational{1, 1};
    char args[256];
    std::snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=%d/%d:pixel_aspect=%d/%d",
                  sc.dec->width, sc.dec->height, sc.dec->pix_fmt, st->time_base.num, st->time_base.den,
                  sar.num, sar.den);
    if (avfilter_graph_create_filter(&sc.src, avfilter_get_by_name("buffer"), "in", args, nullptr, graph) <
            0 ||
        avfilter_graph_create_filter(&sc.sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                     graph) < 0) {
        qDebug("video graph of = [%s] could not start", m_job.input.c_str());
        return false;
    }

    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> tail;
    tail.push_back({"scale", {{"w", std::to_string(m_width)}, {"h", std::to_string(m_height)}}});
    if (m_s.isDvd) {
        const AVRational dvdSar = av_div_q(m_dvdAspect, AVRational{m_width, m_height});
        tail.push_back({"setsar", {{"sar", std::to_string(dvdSar.num) + "/" + std::to_string(dvdSar.den)}}});
    } else {
        tail.push_back({"setsar", {{"sar", "1"}}});
    }
    tail.push_back({"fps", {{"fps", std::to_string(m_rate.num) + "/" + std::to_string(m_rate.den)}}});

    // yuv420p unless the codec cannot take it.
    AVPixelFormat pix = AV_PIX_FMT_YUV420P;
    if (const AVPixelFormat *formats = ff::pixelFormats(m_videoCodec)) {
        bool has420 = false;
        for (const AVPixelFormat *p = formats; *p != AV_PIX_FMT_NONE; ++p)
            has420 = has420 || *p == AV_PIX_FMT_YUV420P;
        if (!has420)
            pix = avcodec_find_best_pix_fmt_of_list(formats, AV_PIX_FMT_YUV420P, 0, nullptr);
    }
    tail.push_back({"format", {{"pix_fmts", av_get_pix_fmt_name(pix)}}});

    AVFilterContext *last = sc.src;
    for (const FilterStep &step : m_job.filters.videoSteps(sc.dec->width, sc.dec->height)) {
        AVFilterContext *next = step.picturePath.empty() ? addFilter(graph, step.name.c_str(), step.options)
                                                         : addPicture(graph, step, last);
        if (!next || (step.picturePath.empty() && avfilter_link(last, 0, next, 0) < 0))
            return false;
        last = next;
    }
    for (const auto &[name, options] : tail) {
        AVFilterContext *next = addFilter(graph, name.c_str(), options);
        if (!next || avfilter_link(last, 0, next, 0) < 0)
            return false;
        last = next;
    }
    if (avfilter_link(last, 0, sc.sink, 0) < 0)
        return false;
    const int ret = avfilter_graph_config(graph, nullptr);
    if (ret < 0) {
        qDebug("video graph config failed: [%s]", err2str(ret).c_str());
        return false;
    }
    for (size_t i = 0; i < m_pictureSources.size(); ++i) {
        if (av_buffersrc_add_frame(m_pictureSources[i], m_pictures[i].get()) < 0 ||
            av_buffersrc_add_frame(m_pictureSources[i], nullptr) < 0)
            return false;
    }

    // The encoder, now that the graph fixes what it receives.
    sc.enc.reset(avcodec_alloc_context3(m_videoCodec));
    AVCodecContext *enc = sc.enc.get();
    enc->width = av_buffersink_get_w(sc.sink);
    enc->height = av_buffersink_get_h(sc.sink);
    enc->pix_fmt = static_cast<AVPixelFormat>(av_buffersink_get_format(sc.sink));
    enc->sample_aspect_ratio = av_buffersink_get_sample_aspect_ratio(sc.sink);
    enc->framerate = m_rate;
    enc->time_base = av_inv_q(m_rate);
    enc->thread_count = 0;
    if (m_s.videoBitrate > 0)
        enc->bit_rate = m_s.videoBitrate;
    if (m_s.isDvd) {
        enc->bit_rate =
            std::clamp<int64_t>(m_s.videoBitrate > 0 ? m_s.videoBitrate : 6000000, 1000000, 8000000);
        enc->rc_max_rate = 9000000;
        enc->rc_min_rate = 0;
        enc->rc_buffer_size = 224 * 1024 * 8;
        enc->gop_size = m_rate.num == 25 ? 15 : 18;
    }
    if (m_muxer->flags & AVFMT_GLOBALHEADER)
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int opened = avcodec_open2(enc, m_videoCodec, nullptr);
    if (opened < 0) {
        qDebug("video encoder = [%s] at [%dx%d] failed: [%s]", m_videoCodec->name, enc->width, enc->height,
               err2str(opened).c_str());
        return false;
    }
    return true;
}

bool Pipeline::buildAudioGraph()
{
    if (m_audio.inIndex < 0)
        return true;
    StreamCtx &sc = m_audio;
    const AVCodec *codec = m_audioCodec;

    sc.enc.reset(avcodec_alloc_context3(codec));
    AVCodecContext *enc = sc.enc.get();
    int rate = m_s.isDvd ? 48000 : (m_s.sampleRate > 0 ? m_s.sampleRate : sc.dec->sample_rate);
    if (const int *rates = ff::sampleRates(codec)) {
        int best = rates[0];
        for (const int *r = rates; *r; ++r) {
            if (std::abs(*r - rate) < std::abs(best - rate))
                best = *r;
        }
        rate = best;
    }
    enc->sample_rate = rate;
    int channels = m_s.channels > 0 ? m_s.channels : sc.dec->ch_layout.nb_channels;
    if (m_s.isDvd && channels > 2 && std::strcmp(codec->name, "mp2") == 0)
        channels = 2;
    channels = std::clamp(channels, 1, 8);
    av_channel_layout_default(&enc->ch_layout, channels);
    if (const AVChannelLayout *layouts = ff::channelLayouts(codec)) {
        const AVChannelLayout *chosen = nullptr;
        for (const AVChannelLayout *l = layouts; l->nb_channels; ++l) {
            if (l->nb_channels == channels) {
                chosen = l;
                break;
            }
        }
        if (!chosen) {
            for (const AVChannelLayout *l = layouts; l->nb_channels; ++l) {
                if (!chosen || std::abs(l->nb_channels - channels) < std::abs(chosen->nb_channels - channels))
                    chosen = l;
            }
        }
        av_channel_layout_uninit(&enc->ch_layout);
        av_channel_layout_copy(&enc->ch_layout, chosen);
    }
    enc->sample_fmt = AV_SAMPLE_FMT_S16;
    if (const AVSampleFormat *formats = ff::sampleFormats(codec)) {
        enc->sample_fmt = formats[0];
        for (const AVSampleFormat *f = formats; *f != AV_SAMPLE_FMT_NONE; ++f) {
            if (*f == sc.dec->sample_fmt)
                enc->sample_fmt = *f;
        }
    }
    enc->time_base = AVRational{1, rate};
    if (m_s.audioBitrate > 0)
        enc->bit_rate = m_s.audioBitrate;
    if (m_s.isDvd)
        enc->bit_rate = std::clamp<int64_t>(m_s.audioBitrate > 0 ? m_s.audioBitrate : 192000, 64000, 448000);
    enc->thread_count = 0;
    if (m_muxer->flags & AVFMT_GLOBALHEADER)
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int ret = avcodec_open2(enc, codec, nullptr);
    if (ret < 0) {
        qDebug("audio encoder = [%s] at [%d Hz, %d ch, %lld bps] failed: [%s]", codec->name, rate,
               enc->ch_layout.nb_channels, static_cast<long long>(enc->bit_rate), err2str(ret).c_str());
        return false;
    }

    sc.graph.reset(avfilter_graph_alloc());
    AVFilterGraph *graph = sc.graph.get();
    char layout[128] = {};
    if (sc.dec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&sc.dec->ch_layout, sc.dec->ch_layout.nb_channels);
    av_channel_layout_describe(&sc.dec->ch_layout, layout, sizeof layout);
    char args[512];
    // Counted in samples: a container's coarse audio clock would make frames overlap.
    sc.srcTb = AVRational{1, sc.dec->sample_rate};
    std::snprintf(args, sizeof args, "time_base=%d/%d:sample_rate=%d:sample_fmt=%s:channel_layout=%s",
                  sc.srcTb.num, sc.srcTb.den, sc.dec->sample_rate, av_get_sample_fmt_name(sc.dec->sample_fmt),
                  layout);
    if (avfilter_graph_create_filter(&sc.src, avfilter_get_by_name("abuffer"), "in", args, nullptr, graph) <
            0 ||
        avfilter_graph_create_filter(&sc.sink, avfilter_get_by_name("abuffersink"), "out", nullptr, nullptr,
                                     graph) < 0) {
        qDebug("audio graph could not start with = [%s]", args);
        return false;
    }
    char outLayout[128] = {};
    av_channel_layout_describe(&enc->ch_layout, outLayout, sizeof outLayout);
    std::vector<FilterStep> steps = m_job.filters.audioSteps();
    // Fills gaps and absorbs jitter of the source clock, so the encoder gets a steady timeline
    // (muxers refuse audio that runs backwards).
    steps.push_back(FilterStep{"aresample", {{"async", "1"}, {"first_pts", "0"}}, {}, 0, 0});
    steps.push_back(FilterStep{"aformat",
                               {{"sample_fmts", av_get_sample_fmt_name(enc->sample_fmt)},
                                {"sample_rates", std::to_string(rate)},
                                {"channel_layouts", outLayout}},
                               {},
                               0,
                               0});
    AVFilterContext *last = sc.src;
    for (const FilterStep &step : steps) {
        AVFilterContext *next = addFilter(graph, step.name.c_str(), step.options);
        if (!next || avfilter_link(last, 0, next, 0) < 0)
            return false;
        last = next;
    }
    if (avfilter_link(last, 0, sc.sink, 0) < 0 || (ret = avfilter_graph_config(graph, nullptr)) < 0) {
        qDebug("audio graph config failed: [%s]", err2str(ret).c_str());
        return false;
    }
    if (!(codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) && enc->frame_size > 0)
        av_buffersink_set_frame_size(sc.sink, enc->frame_size);
    return true;
}

bool Pipeline::openOutput(const std::string &output)
{
    if (m_video.inIndex < 0 && m_audio.inIndex < 0) {
        qDebug("convert failed: nothing to write into = [%s]", output.c_str());
        return false;
    }
    AVFormatContext *raw = nullptr;
    int ret = avformat_alloc_output_context2(&raw, m_muxer, nullptr, output.c_str());
    if (ret < 0 || !raw) {
        qDebug("output context for = [%s] failed: [%s]", output.c_str(), err2str(ret).c_str());
        return false;
    }
    m_out.reset(raw);
    for (StreamCtx *sc : {&m_video, &m_audio}) {
        if (sc->inIndex < 0)
            continue;
        sc->out = avformat_new_stream(raw, nullptr);
        if (!sc->out || avcodec_parameters_from_context(sc->out->codecpar, sc->enc.get()) < 0)
            return false;
        sc->out->time_base = sc->enc->time_base;
        if (sc == &m_video) {
            sc->out->avg_frame_rate = m_rate;
            sc->out->sample_aspect_ratio = sc->enc->sample_aspect_ratio;
        }
    }
    AVDictionary *options = nullptr;
    if (m_s.isDvd) {
        av_dict_set(&options, "muxrate", "10080000", 0);
        av_dict_set(&options, "packetsize", "2048", 0);
    }
    if (!(m_muxer->flags & AVFMT_NOFILE)) {
        ret = avio_open2(&raw->pb, localFileUrl(output).c_str(), AVIO_FLAG_WRITE, nullptr, nullptr);
        if (ret < 0) {
            qDebug("output = [%s] cannot be created: [%s]", output.c_str(), err2str(ret).c_str());
            av_dict_free(&options);
            return false;
        }
    }
    m_fileCreated = true;
    ret = avformat_write_header(raw, &options);
    av_dict_free(&options);
    if (ret < 0) {
        // No trailer for a header that was never written.
        qDebug("output = [%s] header failed: [%s]", output.c_str(), err2str(ret).c_str());
        if (!(m_muxer->flags & AVFMT_NOFILE))
            avio_closep(&raw->pb);
        std::remove(output.c_str());
        m_fileCreated = false;
        return false;
    }
    return true;
}

bool Pipeline::encode(StreamCtx &sc, AVFrame *frame)
{
    int ret = avcodec_send_frame(sc.enc.get(), frame);
    if (ret < 0 && ret != AVERROR_EOF) {
        qDebug("encoder = [%s] refused a frame: [%s]", sc.enc->codec->name, err2str(ret).c_str());
        return false;
    }
    for (;;) {
        ret = avcodec_receive_packet(sc.enc.get(), m_packet.get());
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return true;
        if (ret < 0) {
            qDebug("encoder = [%s] failed: [%s]", sc.enc->codec->name, err2str(ret).c_str());
            return false;
        }
        m_packet->stream_index = sc.out->index;
        av_packet_rescale_ts(m_packet.get(), sc.enc->time_base, sc.out->time_base);
        const int64_t endTs =
            m_packet->pts != AV_NOPTS_VALUE ? m_packet->pts + m_packet->duration : AV_NOPTS_VALUE;
        const AVRational outTb = sc.out->time_base;
        ret = av_interleaved_write_frame(m_out.get(), m_packet.get());
        if (ret < 0 || m_out->pb->error < 0) {
            qDebug("writing = [%s] failed: [%s]", m_outputPath.c_str(),
                   err2str(ret < 0 ? ret : m_out->pb->error).c_str());
            return false;
        }
        ++sc.packets;
        JobSnapshot &snap = m_job.m_snapshot;
        if (&sc == &m_video || m_video.inIndex < 0)
            snap.frames.store(sc.packets);
        if (endTs != AV_NOPTS_VALUE) {
            const int64_t us = av_rescale_q(endTs, outTb, AV_TIME_BASE_Q);
            if (us > snap.writtenUs.load())
                snap.writtenUs.store(us);
        }
    }
}

bool Pipeline::drainSink(StreamCtx &sc, bool flush)
{
    for (;;) {
        if (stopped())
            return false;
        const int ret = av_buffersink_get_frame(sc.sink, m_filtered.get());
        if (ret == AVERROR(EAGAIN))
            return true;
        if (ret == AVERROR_EOF)
            return !flush || encode(sc, nullptr);
        if (ret < 0) {
            qDebug("filtering failed: [%s]", err2str(ret).c_str());
            return false;
        }
        m_filtered->pts =
            av_rescale_q(m_filtered->pts, av_buffersink_get_time_base(sc.sink), sc.enc->time_base);
        m_filtered->pict_type = AV_PICTURE_TYPE_NONE;
        const bool ok = encode(sc, m_filtered.get());
        av_frame_unref(m_filtered.get());
        if (!ok)
            return false;
    }
}

bool Pipeline::pushFrame(StreamCtx &sc, AVFrame *frame)
{
    const AVStream *st = m_in->streams[sc.inIndex];
    int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE)
        pts = frame->pts;
    if (pts == AV_NOPTS_VALUE)
        return true;
    const int64_t us = av_rescale_q(pts, st->time_base, AV_TIME_BASE_Q);
    int64_t durationUs = 0;
    if (&sc == &m_audio && frame->sample_rate > 0)
        durationUs = int64_t(frame->nb_samples) * AV_TIME_BASE / frame->sample_rate;
    else
        durationUs = sc.frameUs;
    if (us + durationUs <= m_startUs)
        return true;
    if (us >= m_endUs) {
        sc.done = true;
        return true;
    }
    frame->pts = av_rescale_q(us - m_startUs, AV_TIME_BASE_Q, sc.srcTb);
    sc.nextUs = std::max(sc.nextUs, us + durationUs);
    const int ret = av_buffersrc_add_frame_flags(sc.src, frame, AV_BUFFERSRC_FLAG_KEEP_REF);
    if (ret < 0) {
        qDebug("filter input refused a frame: [%s]", err2str(ret).c_str());
        return false;
    }
    return drainSink(sc, false);
}

bool Pipeline::transcode()
{
    const bool discont = m_in->iformat->flags & AVFMT_TS_DISCONT;
    int decodeErrors = 0;
    auto decode = [&](StreamCtx &sc, const AVPacket *pkt) {
        int ret = avcodec_send_packet(sc.dec.get(), pkt);
        if (ret < 0 && ret != AVERROR_EOF && ret != AVERROR(EAGAIN)) {
            if (decodeErrors++ == 0)
                qDebug("decoding = [%s] error: [%s]; skipping", m_job.input.c_str(), err2str(ret).c_str());
            return true;
        }
        for (;;) {
            ret = avcodec_receive_frame(sc.dec.get(), m_frame.get());
            if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
                return true;
            if (ret < 0) {
                if (decodeErrors++ == 0)
                    qDebug("decoding = [%s] error: [%s]; skipping", m_job.input.c_str(),
                           err2str(ret).c_str());
                return true;
            }
            const bool ok = sc.done || pushFrame(sc, m_frame.get());
            av_frame_unref(m_frame.get());
            if (!ok)
                return false;
        }
    };

    StreamCtx *streams[] = {&m_video, &m_audio};
    auto allDone = [&] {
        return std::all_of(std::begin(streams), std::end(streams),
                           [](StreamCtx *s) { return s->inIndex < 0 || s->done; });
    };
    int ret = 0;
    while (!allDone()) {
        if (stopped())
            return false;
        ret = av_read_frame(m_in.get(), m_packet.get());
        if (ret < 0)
            break;
        StreamCtx *sc = m_packet->stream_index == m_video.inIndex   ? &m_video
                        : m_packet->stream_index == m_audio.inIndex ? &m_audio
                                                                    : nullptr;
        if (!sc || sc->done) {
            av_packet_unref(m_packet.get());
            continue;
        }
        if (discont && m_packet->dts != AV_NOPTS_VALUE) {
            // Files joined byte for byte start their clock again: continue from where we were.
            const AVRational tb = m_in->streams[sc->inIndex]->time_base;
            const int64_t dtsUs = av_rescale_q(m_packet->dts, tb, AV_TIME_BASE_Q) + m_tsOffsetUs;
            if (m_lastDtsUs != AV_NOPTS_VALUE && dtsUs < m_lastDtsUs - AV_TIME_BASE) {
                m_tsOffsetUs += m_lastDtsUs - dtsUs + 40000;
                qDebug("timestamps of = [%s] start again at [%lld us]: continuing from there",
                       m_job.input.c_str(), static_cast<long long>(m_lastDtsUs));
            } else
                m_lastDtsUs = std::max(m_lastDtsUs == AV_NOPTS_VALUE ? dtsUs : m_lastDtsUs, dtsUs);
        }
        if (m_tsOffsetUs != 0) {
            // On the packet, not the frame: the decoder still holds frames of the part before.
            const int64_t shift =
                av_rescale_q(m_tsOffsetUs, AV_TIME_BASE_Q, m_in->streams[sc->inIndex]->time_base);
            if (m_packet->pts != AV_NOPTS_VALUE)
                m_packet->pts += shift;
            if (m_packet->dts != AV_NOPTS_VALUE)
                m_packet->dts += shift;
        }
        const bool ok = decode(*sc, m_packet.get());
        av_packet_unref(m_packet.get());
        if (!ok)
            return false;
    }
    if (stopped() || (ret < 0 && ret != AVERROR_EOF && ret != AVERROR_EXIT)) {
        if (!stopped())
            qDebug("reading = [%s] failed: [%s]", m_job.input.c_str(), err2str(ret).c_str());
        return false;
    }

    // Flush decoders, then filters, then encoders.
    for (StreamCtx *sc : streams) {
        if (sc->inIndex < 0)
            continue;
        if (!sc->done && !decode(*sc, nullptr))
            return false;
        // Ending the graph at the end of the last frame (or of the range) lets fps fill the last
        // frame's time instead of dropping it.
        const int64_t endUs = sc->nextUs == AV_NOPTS_VALUE ? m_startUs : std::min(sc->nextUs, m_endUs);
        if (av_buffersrc_close(sc->src, av_rescale_q(endUs - m_startUs, AV_TIME_BASE_Q, sc->srcTb), 0) < 0 ||
            !drainSink(*sc, true))
            return false;
    }
    if (m_video.packets + m_audio.packets == 0) {
        qDebug("convert = [%s] produced nothing in the range [%lld..%lld ms]", m_job.input.c_str(),
               static_cast<long long>(m_s.startTime), static_cast<long long>(m_s.endTime));
        return false;
    }

    // A container that states its length but ends well before it is cut off or damaged.
    if (ret == AVERROR_EOF && !discont && m_in->duration > 0 &&
        m_in->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE) {
        const int64_t origin = m_in->start_time != AV_NOPTS_VALUE ? m_in->start_time : 0;
        const int64_t expected = std::min(m_endUs, origin + m_in->duration) - m_startUs;
        const int64_t got = m_job.m_snapshot.writtenUs.load();
        if (expected - got > std::max<int64_t>(AV_TIME_BASE, expected / 10)) {
            qDebug("input = [%s] ends at [%lld ms] of [%lld ms]: truncated or damaged", m_job.input.c_str(),
                   static_cast<long long>(got / 1000), static_cast<long long>(expected / 1000));
            return false;
        }
    }
    return true;
}

} // namespace mediaengine
