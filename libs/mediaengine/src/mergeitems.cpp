// Several items into one output in one pass: each item is read, edited and fitted by its own
// run, and all runs feed the same encoders and writer, the timeline going on from item to item.

#include "pipeline.h"

#include "averror.h"
#include "mediaengine/sourcekind.h"
#include "mediaprobe.h"
#include "stillpicture.h"

#include <QDebug>

#include <algorithm>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavutil/imgutils.h>
#include <libavutil/samplefmt.h>
}

namespace mediaengine {

void TranscodeJob::addMergeItem(int64_t startMs, int64_t endMs)
{
    MergeItem item;
    item.input = std::move(input);
    item.filters = filters;
    item.tracks = tracks;
    item.setupFailure = setupFailure;
    item.startMs = startMs;
    item.endMs = endMs;
    items.push_back(std::move(item));
    input.clear();
    filters.clear();
    tracks = TrackChoice();
    setupFailure = JobFailure();
}

namespace {

struct ItemShape
{
    bool picture = false;
    bool sound = false;
    int64_t lengthUs = 0; // what the item keeps, 0 when its file does not say
};

ItemShape shapeOf(const MergeItem &item)
{
    ItemShape shape;
    // The item's own run says what is wrong with it.
    if (refusedUnopened(sourceKind(item.input.c_str())))
        return shape;
    AVFormatContext *raw = nullptr;
    if (avformat_open_input(&raw, localFileUrl(item.input).c_str(), nullptr, nullptr) < 0)
        return shape;
    AVFormatContextUPtr in(raw);
    if (avformat_find_stream_info(in.get(), nullptr) < 0)
        return shape;
    shape.picture = findMainStream(in.get(), AVMEDIA_TYPE_VIDEO) >= 0;
    shape.sound = findMainStream(in.get(), AVMEDIA_TYPE_AUDIO) >= 0;
    const int64_t startUs = std::max<int64_t>(item.startMs, 0) * 1000;
    if (item.endMs > item.startMs)
        shape.lengthUs = (item.endMs - item.startMs) * 1000;
    else if (in->duration > 0)
        shape.lengthUs = std::max<int64_t>(in->duration - startUs, 0);
    return shape;
}

// A frame of the encoder's sound format with room for `samples`; null when out of memory.
AVFrameUPtr soundFrame(const AVCodecContext *enc, int samples)
{
    AVFrameUPtr frame = makeFrame();
    frame->nb_samples = samples;
    frame->format = enc->sample_fmt;
    frame->sample_rate = enc->sample_rate;
    if (av_channel_layout_copy(&frame->ch_layout, &enc->ch_layout) < 0 ||
        av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    return frame;
}

AVAudioFifo *soundQueue(MergeOutput &merge, const AVCodecContext *enc)
{
    if (!merge.fifo)
        merge.fifo.reset(av_audio_fifo_alloc(enc->sample_fmt, enc->ch_layout.nb_channels, enc->sample_rate));
    return merge.fifo.get();
}

} // namespace

int TranscodeJob::runMerge(const std::string &output, bool allowHardware, bool *hardwareFailed)
{
    std::vector<ItemShape> shapes;
    int64_t totalUs = 0;
    for (const MergeItem &item : items) {
        shapes.push_back(shapeOf(item));
        totalUs += shapes.back().lengthUs;
    }
    m_snapshot.rangeUs.store(totalUs);
    const int64_t keptStart = settings.startTime;
    const int64_t keptEnd = settings.endTime;
    auto select = [this](size_t i) {
        input = items[i].input;
        filters = items[i].filters;
        tracks = items[i].tracks;
        setupFailure = items[i].setupFailure;
        settings.startTime = items[i].startMs;
        settings.endTime = items[i].endMs;
    };

    MergeOutput merge;
    int status = 2;
    // The output is opened with every stream any item has: an encoder the first item cannot open
    // is opened from the first item that has that stream.
    for (bool picture : {true, false}) {
        auto has = [picture](const ItemShape &s) { return picture ? s.picture : s.sound; };
        const auto other = std::find_if(shapes.begin(), shapes.end(), has);
        if (has(shapes.front()) || other == shapes.end() || status != 2)
            continue;
        select(size_t(other - shapes.begin()));
        Pipeline pipeline(*this, allowHardware, &merge);
        if (!pipeline.prepareEncoders(output)) {
            m_failure = pipeline.failure();
            *hardwareFailed = pipeline.hardwareFailed();
            status = m_stop.load() ? 3 : 4;
        }
    }
    for (size_t i = 0; i < items.size() && status == 2; ++i) {
        if (m_stop.load()) {
            status = 3;
            break;
        }
        select(i);
        merge.lastItem = i + 1 == items.size();
        merge.laterUs = 0;
        for (size_t j = i + 1; j < shapes.size(); ++j)
            merge.laterUs += shapes[j].lengthUs;
        Pipeline pipeline(*this, allowHardware, &merge);
        status = pipeline.run(output);
        m_failure = pipeline.failure();
        if (status == 2 && !m_warning.warns())
            m_warning = pipeline.warning();
        m_outputFiles = pipeline.outputFiles();
        if (!pipeline.videoEncoderName().empty())
            m_videoEncoder = pipeline.videoEncoderName();
        if (status != 2) {
            qDebug("merge item = [%zu] of [%zu] ended with status = [%d]", i + 1, items.size(), status);
            *hardwareFailed = pipeline.hardwareFailed();
        }
    }
    // An item that ended before it took the output over: the output ends with it, as one job's
    // would (a stopped one keeps what was written).
    if (merge.writer) {
        merge.writer->finish(status == 3, status == 3);
        m_outputFiles = merge.writer->paths();
    }
    settings.startTime = keptStart;
    settings.endTime = keptEnd;
    return status;
}

bool Pipeline::prepareEncoders(const std::string &output)
{
    m_outputPath = output;
    const bool ok = openInput() && planVideo() && planAudio() && planBurnIn() && (adoptMerged(), true) &&
                    buildVideoGraph() && buildAudioGraph();
    if (ok)
        handOn();
    return ok;
}

void Pipeline::adoptMerged()
{
    if (!m_merge)
        return;
    MergeOutput &m = *m_merge;
    if (m.videoEnc) {
        m_video.enc = std::move(m.videoEnc);
        m_videoCodec = m.videoCodec;
        m_rate = m.rate;
        m_width = m.width;
        m_height = m.height;
        m_frameSar = m.frameSar;
        m_hardware = m.hardware;
        m_hardwareDevice = std::move(m.hardwareDevice);
        m_hardwareFrames = std::move(m.hardwareFrames);
        m_hardwareFramesSent = m.hardwareFramesSent;
    }
    if (m.audioEnc) {
        m_audio.enc = std::move(m.audioEnc);
        m_audioCodec = m_audio.enc->codec;
    }
    m_writer = std::move(m.writer);
    m_itemStartSamples = m.samplesEncoded + (m.fifo ? av_audio_fifo_size(m.fifo.get()) : 0);
}

void Pipeline::handOn()
{
    MergeOutput &m = *m_merge;
    if (m_video.sink)
        m.pixelFormat = static_cast<AVPixelFormat>(av_buffersink_get_format(m_video.sink));
    if (m_video.enc) {
        m.videoEnc = std::move(m_video.enc);
        m.videoCodec = m_videoCodec;
        m.rate = m_rate;
        m.width = m_width;
        m.height = m_height;
        m.frameSar = m_frameSar;
        m.hardware = m_hardware;
        m.hardwareDevice = std::move(m_hardwareDevice);
        m.hardwareFrames = std::move(m_hardwareFrames);
        m.hardwareFramesSent = m_hardwareFramesSent;
    }
    if (m_audio.enc)
        m.audioEnc = std::move(m_audio.enc);
    if (m_writer) {
        m.writer = std::move(m_writer);
        m.videoOut = m_video.outIndex;
        m.audioOut = m_audio.outIndex;
    }
}

int64_t Pipeline::itemSamples() const
{
    const int64_t queued = m_merge->fifo ? av_audio_fifo_size(m_merge->fifo.get()) : 0;
    return m_merge->samplesEncoded + queued - m_itemStartSamples;
}

// Pictures are numbered on from the items before; sound is queued and given on in the
// encoder's frame size, whatever the item's frames were.
bool Pipeline::submitMerged(StreamCtx &sc, AVFrame *frame)
{
    if (&sc == &m_video) {
        const int64_t index = frame->pts;
        if (index < m_itemFrames)
            return true;
        m_itemFrames = index + 1;
        frame->pts = m_merge->videoFrames + index;
        av_frame_unref(m_lastPicture.get());
        if (av_frame_ref(m_lastPicture.get(), frame) < 0)
            return fail(JobFailure::Internal, {}, "keeping a picture");
        sc.writtenUs = av_rescale_q(m_itemFrames, sc.enc->time_base, AV_TIME_BASE_Q);
        return encode(sc, frame);
    }
    AVCodecContext *enc = sc.enc.get();
    AVAudioFifo *fifo = soundQueue(*m_merge, enc);
    if (!fifo || av_audio_fifo_write(fifo, reinterpret_cast<void **>(frame->extended_data),
                                     frame->nb_samples) < frame->nb_samples)
        return fail(JobFailure::Internal, {}, "queueing sound");
    sc.writtenUs = av_rescale(itemSamples(), AV_TIME_BASE, enc->sample_rate);
    return encodeQueuedSound(false);
}

// Half a second stays queued until the item's end, so that sound running past its picture can
// still be cut there.
bool Pipeline::encodeQueuedSound(bool all)
{
    AVAudioFifo *fifo = m_merge->fifo.get();
    AVCodecContext *enc = m_audio.enc.get();
    if (!fifo || !enc)
        return true;
    const bool anySize =
        (enc->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) || enc->frame_size <= 0;
    const int size = anySize ? 1024 : enc->frame_size;
    const int reserve = all ? 0 : size + enc->sample_rate / 2;
    while (av_audio_fifo_size(fifo) > reserve) {
        const int n = std::min(size, av_audio_fifo_size(fifo));
        AVFrameUPtr out = soundFrame(enc, n);
        if (!out || av_audio_fifo_read(fifo, reinterpret_cast<void **>(out->extended_data), n) < n)
            return fail(JobFailure::Internal, {}, "queueing sound");
        out->pts = m_merge->samplesEncoded;
        m_merge->samplesEncoded += n;
        if (!encode(m_audio, out.get()))
            return false;
    }
    return true;
}

bool Pipeline::queueSilence(int64_t samples)
{
    const AVCodecContext *enc = m_audio.enc.get();
    AVAudioFifo *fifo = soundQueue(*m_merge, enc);
    AVFrameUPtr silence = soundFrame(enc, 4096);
    if (!fifo || !silence)
        return fail(JobFailure::Internal, {}, "queueing sound");
    av_samples_set_silence(silence->extended_data, 0, silence->nb_samples, enc->ch_layout.nb_channels,
                           enc->sample_fmt);
    while (samples > 0) {
        const int n = int(std::min<int64_t>(samples, silence->nb_samples));
        if (av_audio_fifo_write(fifo, reinterpret_cast<void **>(silence->extended_data), n) < n)
            return fail(JobFailure::Internal, {}, "queueing sound");
        samples -= n;
    }
    return true;
}

// The item's length is its picture's (its sound's when it has no picture): the other stream is
// filled (black, silence) or cut to it, so that the next item starts in step.
bool Pipeline::finishItem()
{
    MergeOutput &m = *m_merge;
    AVCodecContext *venc = m_video.enc.get();
    AVCodecContext *aenc = m_audio.enc.get();
    int64_t frames = m_itemFrames;
    const int64_t soundFrames =
        venc && aenc ? av_rescale_q(itemSamples(), AVRational{1, aenc->sample_rate}, venc->time_base) : 0;
    // Sound that runs on past the picture (a short clip over music) keeps the last picture on
    // screen; sound without a picture (a song) shows its cover or the sound picture, else black.
    // A few hundredths of a second more (an encoder's padding) are cut from the sound instead,
    // well within what stays queued.
    const int64_t heldBack = venc ? av_rescale_q(AV_TIME_BASE / 4, AV_TIME_BASE_Q, venc->time_base) : 0;
    if (soundFrames > frames + heldBack || (m_video.inIndex < 0 && soundFrames > frames)) {
        if (!m_lastPicture->buf[0] && m_video.inIndex < 0) {
            if (AVFrameUPtr still = stillPicture(m_in.get(), m_job.soundPicture, m.width, m.height,
                                                 venc->sample_aspect_ratio, m.pixelFormat))
                av_frame_move_ref(m_lastPicture.get(), still.get());
        }
        if (!m_lastPicture->buf[0]) {
            AVFrame *black = m_lastPicture.get();
            black->width = m.width;
            black->height = m.height;
            black->format = m.pixelFormat;
            black->sample_aspect_ratio = venc->sample_aspect_ratio;
            if (m.pixelFormat == AV_PIX_FMT_NONE || av_frame_get_buffer(black, 0) < 0)
                return fail(JobFailure::Internal, {}, "a black picture");
            ptrdiff_t lines[4];
            for (int i = 0; i < 4; ++i)
                lines[i] = black->linesize[i];
            av_image_fill_black(black->data, lines, m.pixelFormat,
                                m.pixelFormat == AV_PIX_FMT_YUVJ420P ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG,
                                m.width, m.height);
        }
        for (; frames < soundFrames; ++frames) {
            m_lastPicture->pts = m.videoFrames + frames;
            if (!encode(m_video, m_lastPicture.get()))
                return false;
        }
    }
    if (venc) {
        m.videoFrames += frames;
        m.doneUs = av_rescale_q(m.videoFrames, venc->time_base, AV_TIME_BASE_Q);
        if (aenc) {
            const int64_t target =
                av_rescale_q(m.videoFrames, venc->time_base, AVRational{1, aenc->sample_rate});
            const int queued = m.fifo ? av_audio_fifo_size(m.fifo.get()) : 0;
            const int64_t have = m.samplesEncoded + queued;
            if (have < target && !queueSilence(target - have))
                return false;
            if (have > target && queued > 0) {
                const int keep = int(std::max<int64_t>(queued - (have - target), 0));
                AVFrameUPtr kept = soundFrame(aenc, std::max(keep, 1));
                if (!kept || av_audio_fifo_read(m.fifo.get(), reinterpret_cast<void **>(kept->extended_data),
                                                keep) < keep)
                    return fail(JobFailure::Internal, {}, "queueing sound");
                av_audio_fifo_reset(m.fifo.get());
                if (av_audio_fifo_write(m.fifo.get(), reinterpret_cast<void **>(kept->extended_data), keep) <
                    keep)
                    return fail(JobFailure::Internal, {}, "queueing sound");
            }
        }
    } else if (aenc) {
        const int queued = m.fifo ? av_audio_fifo_size(m.fifo.get()) : 0;
        m.doneUs = av_rescale(m.samplesEncoded + queued, AV_TIME_BASE, aenc->sample_rate);
    }
    addItemChapter();
    if (!m.lastItem)
        return encodeQueuedSound(false);
    return encodeQueuedSound(true) && (!venc || encode(m_video, nullptr)) &&
           (!aenc || encode(m_audio, nullptr));
}

} // namespace mediaengine
