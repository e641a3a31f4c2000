/*
 * Opens a media file with FFmpeg and reports what it holds: its streams, its length, picture size
 * and rate, bit rates, and JPEG thumbnails at chosen times. MediaProbe::open turns away sources
 * that are not files and reads stream information, skipping picture decoding when the header
 * already describes a single picture stream. It then picks the main picture and sound streams and
 * works out how the picture must be turned upright. fill chooses the length from a measured length
 * for formats with timestamp jumps, from a stated length checked against the file size, or from
 * the stream durations. thumbnail decodes a frame near the asked time, turns it upright through a
 * filter graph and encodes it as MJPEG. These steps read and seek on the one shared format
 * context, so each of them moves its read position.
 */
#include "mediaprobe.h"

#include "averror.h"
#include "mediaengine/sourcekind.h"
#include "streamtracks.h"

#include <QDebug>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

namespace mediaengine {
namespace {

// A new frame holding the picture turned upright; null on failure.
AVFrameUPtr turnedUpright(const AVFrame *frame, const DisplayOrientation &orientation)
{
    // When no turn is needed, a plain clone is enough and no filter graph is built.
    if (orientation.isIdentity())
        return AVFrameUPtr(av_frame_clone(frame));
    AVFilterGraphUPtr graph(avfilter_graph_alloc());
    if (!graph)
        return nullptr;
    char args[160];
    // Only one frame with pts 0 passes through, so the time base just has to be valid.
    std::snprintf(args, sizeof args, "video_size=%dx%d:pix_fmt=%d:time_base=1/25:pixel_aspect=1/1",
                  frame->width, frame->height, frame->format);
    AVFilterContext *src = nullptr, *sink = nullptr;
    if (avfilter_graph_create_filter(&src, avfilter_get_by_name("buffer"), "in", args, nullptr, graph.get()) <
            0 ||
        avfilter_graph_create_filter(&sink, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr,
                                     graph.get()) < 0)
        return nullptr;
    AVFilterContext *last = src;
    // Chains one filter for each orientation step from the source to the sink. An unknown filter
    // name, a failed init or a failed link abandons the graph, which its owning pointer then
    // frees.
    for (const FilterStep &step : orientation.steps()) {
        const AVFilter *filter = avfilter_get_by_name(step.name.c_str());
        AVFilterContext *next = filter ? avfilter_graph_alloc_filter(graph.get(), filter, nullptr) : nullptr;
        if (!next)
            return nullptr;
        for (const auto &[key, value] : step.options)
            av_opt_set(next, key.c_str(), value.c_str(), AV_OPT_SEARCH_CHILDREN);
        if (avfilter_init_str(next, nullptr) < 0 || avfilter_link(last, 0, next, 0) < 0)
            return nullptr;
        last = next;
    }
    int ret = avfilter_link(last, 0, sink, 0);
    if (ret >= 0)
        ret = avfilter_graph_config(graph.get(), nullptr);
    // Feeding the frame and then null flushes the graph, so filters that hold frames until the end
    // still give up their one output.
    AVFrameUPtr in(av_frame_clone(frame));
    if (ret >= 0 && in) {
        in->pts = 0;
        ret = av_buffersrc_add_frame(src, in.get());
    }
    if (ret >= 0)
        ret = av_buffersrc_add_frame(src, nullptr);
    AVFrameUPtr out = makeFrame();
    if (ret >= 0)
        ret = av_buffersink_get_frame(sink, out.get());
    // Any failure from the final link to fetching the output is logged once here with the last
    // error code.
    if (ret < 0) {
        qDebug("turning a picture upright failed: [%s]", err2str(ret).c_str());
        return nullptr;
    }
    return out;
}

// Whether the container's header states what the probe reports of the pictures (length, size
// and a constant rate, as MP4 mostly does): decoding pictures to learn it again costs more than
// the rest of the probe. Files whose picture streams compete, or whose header leaves anything
// open, are analysed in full.
bool headerDescribesPictures(const AVFormatContext *fmt)
{
    // Formats that add streams while reading (NOHEADER), or that state no positive duration, need
    // full analysis.
    if ((fmt->ctx_flags & AVFMTCTX_NOHEADER) || fmt->duration == AV_NOPTS_VALUE || fmt->duration <= 0)
        return false;
    int pictures = 0;
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        const AVStream *s = fmt->streams[i];
        // Cover art (attached pictures) is not counted as a picture stream.
        if (s->codecpar->codec_type != AVMEDIA_TYPE_VIDEO || (s->disposition & AV_DISPOSITION_ATTACHED_PIC))
            continue;
        ++pictures;
        // Needs a codec, a positive size and a real frame rate equal to the average rate: 30/1
        // with an average of 30/1 passes, while 30/1 with 2997/100 does not.
        const bool stated = s->codecpar->codec_id != AV_CODEC_ID_NONE && s->codecpar->width > 0 &&
                            s->codecpar->height > 0 && s->r_frame_rate.num > 0 && s->r_frame_rate.den > 0 &&
                            av_cmp_q(s->r_frame_rate, s->avg_frame_rate) == 0;
        if (!stated)
            return false;
    }
    // Zero picture streams also gives false, so sound-only files get full analysis as well.
    return pictures == 1;
}
} // namespace

namespace {

struct ClockPoint
{
    // Byte offset of the packet in the file.
    int64_t pos;
    // The packet's dts in AV_TIME_BASE microseconds.
    int64_t us;
};

// The first timestamp of `stream` at or after byte `pos`, with where its packet lies.
bool clockAt(AVFormatContext *format, int stream, int64_t pos, AVPacket *pkt, ClockPoint &point)
{
    // Seeks by byte across all streams. At most 4096 packets are read, so a stream absent from
    // this part of the file does not read on to the end.
    if (av_seek_frame(format, -1, pos, AVSEEK_FLAG_BYTE) < 0)
        return false;
    const AVRational tb = format->streams[stream]->time_base;
    for (int read = 0; read < 4096 && av_read_frame(format, pkt) >= 0; ++read) {
        // A packet counts only with both a dts and a byte position, because later points are
        // ordered and measured by that position.
        const bool found = pkt->stream_index == stream && pkt->dts != AV_NOPTS_VALUE && pkt->pos >= 0;
        if (found)
            point = ClockPoint{pkt->pos, av_rescale_q(pkt->dts, tb, AV_TIME_BASE_Q)};
        av_packet_unref(pkt);
        if (found)
            return true;
    }
    return false;
}

// The length of `stream` from the point `from` to the packet at byte `to` (to the end when
// negative), packet by packet: where its clock runs back or leaps, a packet counts for its own
// length.
int64_t lengthBetween(AVFormatContext *format, int stream, const ClockPoint &from, int64_t to, AVPacket *pkt)
{
    // A shorter leap ahead is a gap the conversion keeps (a stretch that could not be read).
    constexpr int64_t kLongestStepUs = 10 * AV_TIME_BASE;
    // When the seek fails, the stretch adds no length.
    if (av_seek_frame(format, -1, from.pos, AVSEEK_FLAG_BYTE) < 0)
        return 0;
    AVStream *st = format->streams[stream];
    const AVRational tb = st->time_base;
    const AVRational rate = av_guess_frame_rate(format, st, nullptr);
    int64_t length = 0, last = from.us;
    // The first step is one frame at the guessed rate: 25/1 gives 40000 us. With no rate known it
    // is 0 until a timed packet sets it.
    int64_t lastStep = rate.num > 0 && rate.den > 0 ? av_rescale_q(1, av_inv_q(rate), AV_TIME_BASE_Q) : 0;
    int untimed = 0; // packets since the last with a timestamp: the parser's last ones have none
    bool started = false, reached = false;
    while (!reached && av_read_frame(format, pkt) >= 0) {
        const bool ours = pkt->stream_index == stream;
        const int64_t us =
            ours && pkt->dts != AV_NOPTS_VALUE ? av_rescale_q(pkt->dts, tb, AV_TIME_BASE_Q) : AV_NOPTS_VALUE;
        // A byte seek may give packets from before the point first.
        const bool isPoint = ours && us == from.us;
        // Counting starts at the point's own packet, or at the first packet of the stream past its
        // byte position; earlier packets from the seek are ignored.
        started = started || isPoint || (ours && pkt->pos > from.pos);
        // Untimed packets since the last timed one are counted so that a stretch running to the
        // end adds one step for each of them. With 2 untimed packets and a 40 ms step, the end
        // adds 120 ms, which includes the last timed packet's own length.
        if (started && ours && us == AV_NOPTS_VALUE)
            ++untimed;
        // The point's own packet starts the count but adds nothing, since its time is the starting
        // time.
        if (started && us != AV_NOPTS_VALUE && !isPoint) {
            untimed = 0;
            // Reading stops after the first packet at or past `to`, and that packet is still
            // counted, because its step covers the time since the one before it.
            reached = to >= 0 && pkt->pos >= to;
            const int64_t own =
                pkt->duration > 0 ? av_rescale_q(pkt->duration, tb, AV_TIME_BASE_Q) : lastStep;
            const int64_t step = us - last;
            // A forward step of up to ten seconds counts as it is, with any gap in it. A step
            // back, a zero step or a longer leap is replaced by the packet's own duration, or by
            // the last step when it has none. For example, if the clock restarts from 100 s to 2 s
            // and the packet lasts 40 ms, then 40 ms is added.
            lastStep = step > 0 && step <= kLongestStepUs ? step : own;
            length += lastStep;
            last = us;
        }
        av_packet_unref(pkt);
    }
    // The last packets' own lengths, when the stretch runs to the end.
    return to < 0 ? length + (untimed + 1) * lastStep : length;
}

} // namespace

DisplayOrientation uprightOrientation(AVFormatContext *format, int stream)
{
    // No picture stream means no turn.
    if (stream < 0)
        return DisplayOrientation();
    const AVStream *st = format->streams[stream];
    const DisplayOrientation stated = DisplayOrientation::ofStream(st);
    // A turn that the container states is used as it is; the stream is decoded only for H.264 with
    // no stated turn.
    if (!stated.isIdentity() || st->codecpar->codec_id != AV_CODEC_ID_H264)
        return stated;
    // H.264 can carry the turn in the stream itself (a display orientation message), which the
    // decoder gives with the first picture.
    const AVCodec *codec = avcodec_find_decoder(st->codecpar->codec_id);
    AVCodecContextUPtr dec(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!dec || avcodec_parameters_to_context(dec.get(), st->codecpar) < 0 ||
        avcodec_open2(dec.get(), codec, nullptr) < 0)
        return stated;
    // Read from a second opening of the file, so that this one is left where it was (a seek back
    // to the start is unsure in a file cut off or joined).
    AVFormatContext *raw = nullptr;
    // Opens the same URL with the same demuxer; if that fails, the stated orientation is kept.
    if (avformat_open_input(&raw, format->url, format->iformat, nullptr) < 0)
        return stated;
    AVFormatContextUPtr second(raw);
    // The second opening must have the same codec at the same index, or its packets could not be
    // fed to this decoder.
    if (unsigned(stream) >= second->nb_streams ||
        second->streams[stream]->codecpar->codec_id != st->codecpar->codec_id)
        return stated;
    DisplayOrientation found;
    AVPacketUPtr pkt = makePacket();
    AVFrameUPtr frame = makeFrame();
    bool decoded = false;
    // Decodes until the first frame comes out and gives up after 1024 packets; a decoder that
    // still wants input simply gets the next packet.
    for (int read = 0; !decoded && read < 1024 && av_read_frame(second.get(), pkt.get()) >= 0; ++read) {
        if (pkt->stream_index == stream && avcodec_send_packet(dec.get(), pkt.get()) >= 0)
            decoded = avcodec_receive_frame(dec.get(), frame.get()) >= 0;
        av_packet_unref(pkt.get());
    }
    if (decoded) {
        // A display matrix is nine 32-bit values; a smaller block of side data is ignored.
        if (const AVFrameSideData *matrix = av_frame_get_side_data(frame.get(), AV_FRAME_DATA_DISPLAYMATRIX);
            matrix && matrix->size >= 9 * sizeof(int32_t))
            found = DisplayOrientation::fromMatrix(reinterpret_cast<const int32_t *>(matrix->data));
    }
    // A frame without a usable matrix, or no frame at all, leaves the identity orientation.
    return found;
}

int64_t measuredLengthUs(AVFormatContext *format, int stream)
{
    // Only formats with timestamp discontinuities, a byte-seekable input and a chosen stream are
    // measured; 0 tells fill that nothing was measured.
    if (!(format->iformat->flags & AVFMT_TS_DISCONT) || !format->pb || stream < 0 ||
        (format->iformat->flags & AVFMT_NO_BYTE_SEEK))
        return 0;
    // The size is zero or negative for an empty file or one whose size is unknown.
    const int64_t size = avio_size(format->pb);
    if (size <= 0)
        return 0;
    // The clock at points spread over the file; the stretch after the last point is read whole.
    constexpr int kPoints = 48;
    AVPacketUPtr pkt = makePacket();
    std::vector<ClockPoint> points;
    // Looks at every 1/48 of the file: with 4,800,000 bytes the seeks go to 0, 100,000, 200,000
    // and so on. A point is kept only if it lies past the previous one, so two seeks that land on
    // the same packet give one point.
    for (int i = 0; i < kPoints; ++i) {
        ClockPoint point{};
        if (clockAt(format, stream, size * i / kPoints, pkt.get(), point) &&
            (points.empty() || point.pos > points.back().pos))
            points.push_back(point);
    }
    if (points.empty())
        return 0;
    // The part after the last point is measured packet by packet to the end; the stretches between
    // points are added below.
    int64_t length = lengthBetween(format, stream, points.back(), -1, pkt.get());
    // A stretch whose clock runs on at the file's pace counts as its clock says; one where it
    // runs back or leaps (a join) is read packet by packet.
    std::vector<double> paces;
    // Each forward stretch gives a pace in microseconds of clock per byte. The median of these
    // resists the few stretches that contain a join.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const int64_t step = points[i + 1].us - points[i].us;
        if (step > 0)
            paces.push_back(double(step) / double(points[i + 1].pos - points[i].pos));
    }
    std::sort(paces.begin(), paces.end());
    const double pace = paces.empty() ? 0.0 : paces[paces.size() / 2];
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const int64_t step = points[i + 1].us - points[i].us;
        const double expected = pace * double(points[i + 1].pos - points[i].pos);
        // A stretch counts by its clock difference when that moves forward by no more than three
        // times the expected time plus one second; otherwise it is read packet by packet. At 2 us
        // per byte over 100,000 bytes, 200,000 us is expected, so a step of up to 1,600,000 us is
        // taken as it is.
        if (step > 0 && step <= 3 * expected + AV_TIME_BASE)
            length += step;
        else
            length += lengthBetween(format, stream, points[i], points[i + 1].pos, pkt.get());
    }
    // Puts the read position back at the start for later reads.
    av_seek_frame(format, -1, 0, AVSEEK_FLAG_BYTE);
    return length;
}

int64_t heldLengthUs(const AVFormatContext *format, std::initializer_list<int> streams, int64_t bitsPerSecond)
{
    // The size is -1 when there is no I/O context.
    const int64_t size = format->pb ? avio_size(format->pb) : -1;
    int64_t longest = 0;
    for (int index : streams) {
        const AVStream *st = index >= 0 ? format->streams[index] : nullptr;
        // Only streams with a positive stated duration count; a negative index is skipped.
        if (!st || st->duration == AV_NOPTS_VALUE || st->duration <= 0)
            continue;
        const int64_t us = av_rescale_q(st->duration, st->time_base, AV_TIME_BASE_Q);
        // A stream's duration is used when the size is unknown or when lengthPlausible accepts it
        // for this size; the longest such duration wins.
        if (size <= 0 || lengthPlausible(us, size))
            longest = std::max(longest, us);
    }
    if (longest > 0 || size <= 0 || bitsPerSecond <= 0)
        return longest;
    // Otherwise the length comes from the size and the bit rate: 10,000,000 bytes at 8,000,000
    // bit/s give 10,000,000 us, that is 10 s.
    return av_rescale(size, 8 * int64_t(AV_TIME_BASE), bitsPerSecond);
}

int findStreamInfoSkippingPictures(AVFormatContext *format, bool readPicturesAfter)
{
    std::vector<AVStream *> pictures, unstated;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVStream *s = format->streams[i];
        if (s->codecpar->codec_type != AVMEDIA_TYPE_VIDEO)
            continue;
        // Discarding every picture stream keeps the analysis from decoding them.
        s->discard = AVDISCARD_ALL;
        pictures.push_back(s);
        // A pixel format said for the time being keeps the analysis from warning that it could
        // not learn the one of a stream it was told to skip.
        if (s->codecpar->format == AV_PIX_FMT_NONE) {
            s->codecpar->format = AV_PIX_FMT_YUV420P;
            unstated.push_back(s);
        }
    }
    const int ret = avformat_find_stream_info(format, nullptr);
    // The pixel formats set above are put back to none, so no format that the file never stated is
    // reported.
    for (AVStream *s : unstated)
        s->codecpar->format = AV_PIX_FMT_NONE;
    // With readPicturesAfter, the pictures can be read again later; otherwise they stay discarded.
    if (readPicturesAfter) {
        for (AVStream *s : pictures)
            s->discard = AVDISCARD_DEFAULT;
    }
    return ret;
}

int findMainStream(AVFormatContext *format, AVMediaType type)
{
    // The best stream wins unless it is cover art; otherwise the first stream of this type that is
    // not cover art is used, and -1 when there is none.
    int index = av_find_best_stream(format, type, -1, -1, nullptr, 0);
    if (index >= 0 && !(format->streams[index]->disposition & AV_DISPOSITION_ATTACHED_PIC))
        return index;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream *s = format->streams[i];
        if (s->codecpar->codec_type == type && !(s->disposition & AV_DISPOSITION_ATTACHED_PIC))
            return static_cast<int>(i);
    }
    return -1;
}

bool MediaProbe::open(const std::string &path)
{
    // Any earlier file is released first, so after any failed open the probe is empty.
    close();
    // Sources that refusedUnopened rejects are turned away before FFmpeg opens anything.
    if (const SourceKind kind = sourceKind(path.c_str()); refusedUnopened(kind)) {
        qDebug("probe open = [%s] refused: a %s, not a file", path.c_str(), sourceKindName(kind));
        return false;
    }
    AVFormatContext *raw = nullptr;
    int ret = avformat_open_input(&raw, localFileUrl(path).c_str(), nullptr, nullptr);
    if (ret < 0) {
        qDebug("probe open = [%s] failed: [%s] in [%s:%d]", path.c_str(), err2str(ret).c_str(), __FILE__,
               __LINE__);
        return false;
    }
    AVFormatContextUPtr format(raw);
    // Thumbnails read the pictures afterwards.
    ret = headerDescribesPictures(format.get()) ? findStreamInfoSkippingPictures(format.get(), true)
                                                : avformat_find_stream_info(format.get(), nullptr);
    if (ret < 0) {
        qDebug("probe stream info = [%s] failed: [%s]", path.c_str(), err2str(ret).c_str());
        return false;
    }
    int video = findMainStream(format.get(), AVMEDIA_TYPE_VIDEO);
    const int audio = findMainStream(format.get(), AVMEDIA_TYPE_AUDIO);
    if (video < 0 && audio < 0) {
        qDebug("probe = [%s] has neither picture nor sound", path.c_str());
        return false;
    }
    // A picture stream with no size is dropped when there is sound; a file whose only picture
    // stream has no size is refused.
    if (video >= 0 &&
        (format->streams[video]->codecpar->width <= 0 || format->streams[video]->codecpar->height <= 0)) {
        qDebug("probe = [%s] video stream without a size", path.c_str());
        // Its description was lost: the file is what else it holds, and the conversion says
        // that the picture is left out.
        if (audio < 0)
            return false;
        video = -1;
    }
    // The probe takes over the state only after every check has passed.
    m_format = std::move(format);
    m_path = path;
    m_video = video;
    m_audio = audio;
    // Found last, because for H.264 it reads through a second opening of the file.
    m_upright = uprightOrientation(m_format.get(), video);
    return true;
}

void MediaProbe::close()
{
    m_format.reset();
    m_path.clear();
    m_video = m_audio = -1;
    m_upright = DisplayOrientation();
}

bool MediaProbe::tracks(MediaTracks &tracks) const
{
    // A closed probe gives false and leaves tracks untouched.
    if (!m_format)
        return false;
    const AVFormatContext *fmt = m_format.get();
    tracks = readTracks(fmt);
    tracks.container = containerName(fmt);
    if (m_video >= 0)
        tracks.videoCodec = avcodec_get_name(fmt->streams[m_video]->codecpar->codec_id);
    if (m_audio >= 0)
        tracks.audioCodec = avcodec_get_name(fmt->streams[m_audio]->codecpar->codec_id);
    return true;
}

bool MediaProbe::fill(MediaFileInfo &info)
{
    if (!m_format)
        return false;
    AVFormatContext *fmt = m_format.get();

    int64_t videoBps = m_video >= 0 ? fmt->streams[m_video]->codecpar->bit_rate : 0;
    int64_t audioBps = m_audio >= 0 ? fmt->streams[m_audio]->codecpar->bit_rate : 0;
    // Estimated when either chosen stream has no stated bit rate; only rates that are not positive
    // are filled in.
    if ((m_video >= 0 && videoBps <= 0) || (m_audio >= 0 && audioBps <= 0))
        estimateBitrates(videoBps, audioBps);

    double durationMs = 0.0;
    // Byte-joined recordings state one part's length, or a span across a leap of their clock.
    const int64_t measured = measuredLengthUs(fmt, m_video >= 0 ? m_video : m_audio);
    // A measured length replaces the stated one when none is stated or the two differ by more than
    // half a second: 600 s stated and 1,800.4 s measured gives 1,800,400 ms.
    if (measured > 0 && (fmt->duration <= 0 || std::abs(measured - fmt->duration) > AV_TIME_BASE / 2)) {
        qDebug("probe = [%s] states [%lld ms], holds [%lld ms]", m_path.c_str(),
               static_cast<long long>(fmt->duration / 1000), static_cast<long long>(measured / 1000));
        durationMs = measured / 1000.0;
    } else if (fmt->duration != AV_NOPTS_VALUE && fmt->duration > 0 && !statedLengthPlausible(fmt)) {
        const int64_t held = heldLengthUs(fmt, {m_video, m_audio}, videoBps + audioBps);
        qDebug("probe = [%s] states [%lld s] in [%lld bytes]: holds about [%lld ms]", m_path.c_str(),
               static_cast<long long>(fmt->duration / AV_TIME_BASE),
               static_cast<long long>(fmt->pb ? avio_size(fmt->pb) : -1),
               static_cast<long long>(held / 1000));
        durationMs = held / 1000.0;
    } else if (fmt->duration != AV_NOPTS_VALUE && fmt->duration > 0) {
        durationMs = fmt->duration / 1000.0;
    } else {
        // With no overall length, the longer of the two streams' own durations is used; it stays 0
        // when neither states one.
        for (int index : {m_video, m_audio}) {
            if (index >= 0 && fmt->streams[index]->duration != AV_NOPTS_VALUE)
                durationMs = std::max(durationMs, fmt->streams[index]->duration *
                                                      av_q2d(fmt->streams[index]->time_base) * 1000.0);
        }
    }

    // Value-initialised so that the fields of an absent stream stay zero; each strncpy stops one
    // byte short, so the strings stay terminated.
    MediaFileInfo filled{};
    filled.duration = durationMs;
    std::strncpy(filled.engineBlock1, m_path.c_str(), sizeof filled.engineBlock1 - 1);
    if (m_video >= 0) {
        AVStream *s = fmt->streams[m_video];
        const AVRational rate = av_guess_frame_rate(fmt, s, nullptr);
        filled.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
        // When the upright turn swaps sides, width and height are exchanged so that the size
        // reported is the upright one.
        filled.width = m_upright.swapsSides() ? s->codecpar->height : s->codecpar->width;
        filled.height = m_upright.swapsSides() ? s->codecpar->width : s->codecpar->height;
        // Bit rates above INT32_MAX are clamped to fit the 32-bit fields.
        filled.videoBitrate = static_cast<int32_t>(std::min<int64_t>(videoBps, INT32_MAX));
        // The picture codec name goes in the first 128 bytes and the sound codec name at offset
        // 128, each at most 127 characters.
        std::strncpy(filled.engineBlock2, avcodec_get_name(s->codecpar->codec_id), 127);
    }
    if (m_audio >= 0) {
        AVStream *s = fmt->streams[m_audio];
        filled.audioBitrate = static_cast<int32_t>(std::min<int64_t>(audioBps, INT32_MAX));
        filled.channels = s->codecpar->ch_layout.nb_channels;
        filled.sampleRate = s->codecpar->sample_rate;
        std::strncpy(filled.engineBlock2 + 128, avcodec_get_name(s->codecpar->codec_id), 127);
    }
    // info is written only on success.
    info = filled;
    return true;
}

// Containers such as Matroska state no bit rate: measure the packets of the first part of the
// file instead (reading it all would make probing a long file slow).
void MediaProbe::estimateBitrates(int64_t &videoBps, int64_t &audioBps)
{
    AVFormatContext *fmt = m_format.get();
    // Reading stops after 32 MiB of the two streams' packets, or once 30 s of picture is covered
    // (of sound in a sound-only file).
    constexpr int64_t kMaxBytes = 32 << 20;
    constexpr double kMaxSeconds = 30.0;
    int64_t bytes[2] = {0, 0};
    double first[2] = {-1, -1}, last[2] = {0, 0};
    int64_t total = 0;
    AVPacketUPtr pkt = makePacket();
    while (total < kMaxBytes && av_read_frame(fmt, pkt.get()) >= 0) {
        // Slot 0 collects picture packets and slot 1 sound packets; packets of other streams are
        // ignored.
        const int which = pkt->stream_index == m_video ? 0 : (pkt->stream_index == m_audio ? 1 : -1);
        if (which >= 0) {
            const AVStream *s = fmt->streams[pkt->stream_index];
            const int64_t ts = pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts;
            bytes[which] += pkt->size;
            total += pkt->size;
            if (ts != AV_NOPTS_VALUE) {
                // A packet ends at its timestamp plus its duration, so the span runs through its
                // last packet; first keeps the start of the first timed packet.
                const double sec = (ts + std::max<int64_t>(pkt->duration, 0)) * av_q2d(s->time_base);
                if (first[which] < 0)
                    first[which] = ts * av_q2d(s->time_base);
                last[which] = std::max(last[which], sec);
            }
        }
        av_packet_unref(pkt.get());
        if (first[0] >= 0 && last[0] - first[0] > kMaxSeconds)
            break;
        if (m_video < 0 && first[1] >= 0 && last[1] - first[1] > kMaxSeconds)
            break;
    }
    // Seeks back to the start so that later reads begin there.
    avformat_seek_file(fmt, -1, INT64_MIN, 0, 0, 0);
    for (int which = 0; which < 2; ++which) {
        // The span runs from the first timestamp (0 if none was seen) to the latest end: 3,750,000
        // bytes over 30 s give 1,000,000 bit/s. A stated positive rate is never overwritten.
        const double span = last[which] - std::max(first[which], 0.0);
        int64_t &target = which == 0 ? videoBps : audioBps;
        if (target <= 0 && span > 0.0)
            target = static_cast<int64_t>(bytes[which] * 8 / span);
    }
}

bool MediaProbe::decodeFrameAt(int64_t timeMs, AVFrameUPtr &out)
{
    // Needs an open probe with a picture stream; thumbnail checks both before calling.
    AVFormatContext *fmt = m_format.get();
    AVStream *stream = fmt->streams[m_video];
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return false;
    AVCodecContextUPtr dec(avcodec_alloc_context3(codec));
    if (!dec || avcodec_parameters_to_context(dec.get(), stream->codecpar) < 0 ||
        avcodec_open2(dec.get(), codec, nullptr) < 0)
        return false;

    const int64_t start = fmt->start_time != AV_NOPTS_VALUE ? fmt->start_time : 0;
    // The target is in AV_TIME_BASE units from the file's start time, and negative times count as
    // 0. The seek to it, or else to 0, lands at or before it, and decoding then runs forward.
    const int64_t target = start + std::max<int64_t>(timeMs, 0) * 1000;
    if (avformat_seek_file(fmt, -1, INT64_MIN, target, target, 0) < 0)
        avformat_seek_file(fmt, -1, INT64_MIN, 0, 0, 0);
    const int64_t targetPts = av_rescale_q(target, AV_TIME_BASE_Q, stream->time_base);

    AVPacketUPtr pkt = makePacket();
    AVFrameUPtr frame = makeFrame();
    bool eof = false;
    bool have = false;
    int packets = 0;
    int ret = 0;
    for (;;) {
        if (!eof) {
            ret = av_read_frame(fmt, pkt.get());
            if (ret < 0) {
                eof = true;
                // At end of input a null packet flushes the decoder, so the frames it still holds
                // come out.
                avcodec_send_packet(dec.get(), nullptr);
            } else if (pkt->stream_index == m_video) {
                avcodec_send_packet(dec.get(), pkt.get());
                ++packets;
            }
            av_packet_unref(pkt.get());
        }
        // Each decoded frame replaces `out`, so the last one is kept when no frame reaches the
        // target.
        while ((ret = avcodec_receive_frame(dec.get(), frame.get())) >= 0) {
            out.reset(av_frame_clone(frame.get()));
            have = true;
            const int64_t pts = frame->best_effort_timestamp;
            av_frame_unref(frame.get());
            // Returns on the first frame at or past the target, or on a frame without a timestamp.
            if (pts == AV_NOPTS_VALUE || pts >= targetPts)
                return true;
        }
        // A time past the end gives the last frame; a file that never decodes gives up.
        if (ret != AVERROR(EAGAIN) || (!have && packets > 500))
            return have;
    }
}

std::vector<unsigned char> &MediaProbe::thumbnail(int64_t timeMs)
{
    // The buffer is a member, so the returned reference stays valid until the next call; an empty
    // buffer means no thumbnail.
    m_jpeg.clear();
    if (!m_format || m_video < 0)
        return m_jpeg;
    AVFrameUPtr decoded;
    if (!decodeFrameAt(timeMs, decoded) || !decoded) {
        qDebug("thumbnail at = [%lld] of [%s] not decoded", static_cast<long long>(timeMs), m_path.c_str());
        return m_jpeg;
    }
    // Turned upright so the JPEG shows the picture the way it is displayed.
    AVFrameUPtr frame = turnedUpright(decoded.get(), m_upright);
    if (!frame)
        return m_jpeg;

    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    AVCodecContextUPtr enc(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!enc)
        return m_jpeg;
    enc->width = frame->width;
    enc->height = frame->height;
    // yuvj420p, though deprecated, is the one way swscale is told to expand to JPEG's full range
    // when the size stays the same.
    enc->pix_fmt = AV_PIX_FMT_YUVJ420P;
    enc->time_base = AVRational{1, 25};
    // A fixed quantiser: global_quality is given in lambda units, here quantiser 3.
    enc->flags |= AV_CODEC_FLAG_QSCALE;
    enc->global_quality = FF_QP2LAMBDA * 3;
    if (avcodec_open2(enc.get(), codec, nullptr) < 0)
        return m_jpeg;

    // Converts only the pixel format, at the same size, into full-range 4:2:0 for JPEG.
    SwsContextUPtr sws(sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                      frame->width, frame->height, AV_PIX_FMT_YUVJ420P, SWS_BICUBIC, nullptr,
                                      nullptr, nullptr));
    AVFrameUPtr yuv = makeFrame();
    yuv->width = frame->width;
    yuv->height = frame->height;
    yuv->format = AV_PIX_FMT_YUVJ420P;
    if (!sws || av_frame_get_buffer(yuv.get(), 0) < 0)
        return m_jpeg;
    sws_scale(sws.get(), frame->data, frame->linesize, 0, frame->height, yuv->data, yuv->linesize);
    yuv->pts = 0;

    AVPacketUPtr pkt = makePacket();
    // Sending the frame and then null flushes the encoder, so its single packet can be received.
    if (avcodec_send_frame(enc.get(), yuv.get()) < 0 || avcodec_send_frame(enc.get(), nullptr) < 0)
        return m_jpeg;
    // If no packet comes out, the buffer stays empty.
    if (avcodec_receive_packet(enc.get(), pkt.get()) >= 0)
        m_jpeg.assign(pkt->data, pkt->data + pkt->size);
    return m_jpeg;
}

} // namespace mediaengine
