/*
 * Runs one conversion job. TranscodeJob::run builds a Pipeline with hardware encoding allowed and,
 * when only the hardware caused the failure, runs once more in software; it then publishes the
 * result and clears the request. Pipeline::run chains input opening, planning of picture, sound,
 * subtitles and burn-in, graph building, output opening and transcoding, and stops at the first
 * step that returns false; fail keeps only the first failure given. In transcode each packet is
 * read, checked for repeats or bridged across joins, and decoded. pushFrame then places each frame
 * on the output clock, trims it to the range and feeds the filters; drainSink passes filtered
 * frames to submit, which handles part splits and held sound, and encode hands packets to the
 * OutputWriter. Progress goes to the job's atomic snapshot.
 */
#include "transcodejob.h"

#include "pipeline.h"

#include "averror.h"
#include "ffmpegcompat.h"
#include "ffmpeglog.h"
#include "ffmpegptr.h"
#include "hardwaredevice.h"
#include "joinedflv.h"
#include "mediaengine/codecnames.h"
#include "mediaengine/sourcekind.h"
#include "mediaprobe.h"
#include "outputformat.h"
#include "streamtracks.h"
#include "valuefit.h"

#include <QDebug>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/hwcontext.h>
#include <libavutil/samplefmt.h>
}

namespace mediaengine {
namespace {

// A nonzero return makes FFmpeg abort a blocking read. opaque is the job's stop flag, which
// openInput installs.
int interruptCallback(void *opaque)
{
    return static_cast<const std::atomic<bool> *>(opaque)->load() ? 1 : 0;
}

// A fixed char array in the settings may fill its whole length with no terminator, so strnlen
// bounds the copy to N.
template <size_t N> std::string fieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

// 29970 means NTSC's 30000/1001, not 2997/100: MPEG-2 and most players know only the former.
AVRational rateFromThousandths(int thousandths)
{
    // The tolerance is ±1 thousandth. For example, 30 * 1000000 / 1001 = 29970 in integer
    // division, so 29970 gives 30000/1001; 23976 gives 24000/1001; 59940 gives 60000/1001.
    for (int base : {24, 30, 48, 60, 120}) {
        if (std::abs(thousandths - base * 1000000 / 1001) <= 1)
            return AVRational{base * 1000, 1001};
    }
    AVRational r;
    // Other rates are reduced as thousandths/1000, with numerator and denominator at most 65536.
    // For example, 25000 gives 25/1 and 12500 gives 25/2.
    av_reduce(&r.num, &r.den, thousandths, 1000, 1 << 16);
    return r;
}

} // namespace

// Only these per-job request fields are reset after each run, so the next request starts without
// the last one's input, edits, merge items, split or track choice.
void TranscodeJob::clearJob()
{
    input.clear();
    filters.clear();
    items.clear();
    split = SplitPlan();
    tracks = TrackChoice();
    setupFailure = JobFailure();
}

int TranscodeJob::run(const std::string &output)
{
    m_failure = JobFailure();
    m_warning = JobWarning();
    m_outputFiles.clear();
    m_videoEncoder.clear();
    // 4 is the status Pipeline::run returns on failure.
    int status = 4;
    // At most two attempts. The second runs only when `again` is set, which needs allowHardware,
    // so a job without hardware runs once.
    for (bool allowHardware : {hardware, false}) {
        // The snapshot is reset for each attempt, so progress restarts instead of continuing from
        // a failed hardware attempt.
        m_snapshot.writtenUs.store(0);
        m_snapshot.rangeUs.store(0);
        m_snapshot.frames.store(0);
        m_snapshot.status.store(1);
        bool again = false;
        if (!items.empty()) {
            bool hardwareFailed = false;
            status = runMerge(output, allowHardware, &hardwareFailed);
            // A merge's warning is kept only when its status is 2, which is the status of a
            // finished conversion.
            if (status != 2)
                m_warning = JobWarning();
            // A retry happens only when the attempt failed and runMerge reported that the hardware
            // caused it.
            again = allowHardware && status == 4 && hardwareFailed;
        } else {
            // A fresh Pipeline is built for each attempt and destroyed at the end of this block,
            // which closes its input, decoders and encoders before any retry.
            Pipeline pipeline(*this, allowHardware);
            status = pipeline.run(output);
            m_failure = pipeline.failure();
            m_warning = status == 2 ? pipeline.warning() : JobWarning();
            m_outputFiles = pipeline.outputFiles();
            m_videoEncoder = pipeline.videoEncoderName();
            again = allowHardware && status == 4 && pipeline.hardwareFailed();
        }
        if (!again)
            break;
        qDebug("hardware encoding of = [%s] failed: [%s]; converting again with the software encoder",
               input.c_str(), m_failure.text().c_str());
        // The hardware failure is cleared, so a successful software run reports none.
        m_failure = JobFailure();
    }
    qDebug("convert status = [%d] in [%s:%d]", status, __FILE__, __LINE__);
    if (status == 4)
        qDebug("convert failed: [%s]", m_failure.text().c_str());
    if (m_warning.warns())
        qDebug("convert finished: [%s]", m_warning.text().c_str());
    // The final status is stored only after the failure, warning and output fields are set.
    m_snapshot.status.store(status);
    clearJob();
    return status;
}

// A merge item's clock starts where earlier items ended (doneUs). DVD jobs ignore the split plan.
Pipeline::Pipeline(TranscodeJob &job, bool allowHardware, MergeOutput *merge)
    : m_job(job), m_merge(merge), m_itemStartUs(merge ? merge->doneUs : 0), m_s(job.settings),
      m_allowHardware(allowHardware), m_split(job.settings.isDvd ? SplitPlan() : job.split)
{}

Pipeline::~Pipeline() = default;

std::string Pipeline::videoEncoderName() const
{
    // Empty when no video encoder was opened, as for a sound-only job.
    return m_video.enc && m_videoCodec ? m_videoCodec->name : std::string();
}

bool Pipeline::fail(JobFailure::Reason reason, const std::string &subject, const std::string &detail)
{
    // The first failure wins, because later ones usually follow from it. Returning false lets
    // callers write `return fail(...)`.
    if (!m_failure.failed())
        m_failure = JobFailure{reason, subject, detail};
    return false;
}

bool Pipeline::writerFailed()
{
    // Always false, so it can end a failing `&&`/`||` chain while copying the writer's reason.
    if (m_writer && m_writer->failure().failed() && !m_failure.failed())
        m_failure = m_writer->failure();
    return false;
}

int Pipeline::run(const std::string &output)
{
    m_outputPath = output;
    // A failure found while the job was set up is reported without opening anything.
    if (m_job.setupFailure.failed()) {
        m_failure = m_job.setupFailure;
        return 4;
    }
    if (output.empty()) {
        fail(JobFailure::Internal, {}, "no output path");
        return 4;
    }
    // The chain stops at the first false step. The comma operator discards adoptMerged's result,
    // so it never stops the chain.
    bool ok = openInput() && planVideo() && planAudio() && planSubtitles() && planBurnIn() &&
              (adoptMerged(), true) && buildVideoGraph() && buildAudioGraph() && openOutput() && transcode();
    // A merge item that is not the last hands its state on and reports 2 without finishing the
    // writer, which the next item goes on writing.
    if (ok && m_merge && !m_merge->lastItem) {
        handOn();
        return 2;
    }
    const bool written = m_writer && m_writer->created();
    // Stopped before any output file was created: status 3, with nothing to finish.
    if (!ok && stopped() && !written)
        return 3;
    if (written) {
        // A stopped job still gets its trailers, so the part written plays.
        if (!m_writer->finish(ok || stopped(), stopped())) {
            // The writer's reason is recorded only if the conversion itself succeeded; otherwise
            // the earlier failure stands.
            if (ok)
                writerFailed();
            ok = false;
        }
        m_outputFiles = m_writer->paths();
    }
    if (!ok) {
        // A stop outranks a failure it may have caused: status 3.
        if (stopped())
            return 3;
        // Every status 4 carries a reason, even one no step recorded.
        if (!m_failure.failed())
            fail(JobFailure::Internal, {}, "the conversion stopped without a reason");
        return 4;
    }
    return 2;
}

bool Pipeline::openInput()
{
    if (m_job.input.empty())
        return fail(JobFailure::NoInput);
    // Kinds that refusedUnopened rejects are reported by their kind's name and are never passed to
    // FFmpeg.
    if (const SourceKind kind = sourceKind(m_job.input.c_str()); refusedUnopened(kind)) {
        qDebug("convert input = [%s] is a %s, not a file", m_job.input.c_str(), sourceKindName(kind));
        return fail(JobFailure::SourceNotFile, m_job.input, sourceKindName(kind));
    }
    AVFormatContext *raw = avformat_alloc_context();
    // With this callback, setting the stop flag ends even a blocked read of the input.
    raw->interrupt_callback.callback = interruptCallback;
    raw->interrupt_callback.opaque = &m_job.m_stop;
    // A byte-joined FLV is read without the headers inside it, through to its last part.
    auto joined = std::make_unique<JoinedFlvReader>();
    // When the joined-FLV reader accepts the file, the demuxer reads through its I/O context.
    // AVFMT_FLAG_CUSTOM_IO tells libavformat that the caller owns pb and that it must not be
    // closed with the context.
    if (joined->open(m_job.input)) {
        m_joinedFlv = std::move(joined);
        raw->pb = m_joinedFlv->io();
        raw->flags |= AVFMT_FLAG_CUSTOM_IO;
    }
    // avformat_open_input frees raw itself when it fails.
    int ret = avformat_open_input(&raw, localFileUrl(m_job.input).c_str(), nullptr, nullptr);
    if (ret < 0) {
        qDebug("convert input = [%s] cannot be opened: [%s]", m_job.input.c_str(), err2str(ret).c_str());
        // The cause is worked out from the file itself: a missing file, EACCES or an unreadable
        // file, invalid data (not media), and anything else reported as unreadable with FFmpeg's
        // text.
        const QFileInfo file(QString::fromStdString(m_job.input));
        if (!file.exists())
            return fail(JobFailure::SourceMissing, m_job.input);
        if (ret == AVERROR(EACCES) || !file.isReadable())
            return fail(JobFailure::SourceUnreadable, m_job.input, err2str(ret));
        if (ret == AVERROR_INVALIDDATA)
            return fail(JobFailure::SourceNotMedia, m_job.input);
        return fail(JobFailure::SourceUnreadable, m_job.input, err2str(ret));
    }
    // m_in takes ownership only once the open has succeeded.
    m_in.reset(raw);
    // A picture the job does not write is neither analysed nor read: a sound-only job of a video
    // costs what its sound costs.
    ret = writesPicture() ? avformat_find_stream_info(m_in.get(), nullptr)
                          : findStreamInfoSkippingPictures(m_in.get(), false);
    if (ret < 0) {
        qDebug("convert input = [%s] unreadable: [%s]", m_job.input.c_str(), err2str(ret).c_str());
        return fail(JobFailure::SourceDamaged, m_job.input, err2str(ret));
    }
    // Each is -1 when the file has no stream of that type.
    m_video.inIndex = findMainStream(m_in.get(), AVMEDIA_TYPE_VIDEO);
    m_audio.inIndex = findMainStream(m_in.get(), AVMEDIA_TYPE_AUDIO);
    if (m_video.inIndex < 0 && m_audio.inIndex < 0) {
        qDebug("convert input = [%s] has neither picture nor sound", m_job.input.c_str());
        return fail(JobFailure::SourceNotMedia, m_job.input);
    }

    // Learnt before reading to the range's start: it may read the first picture.
    if (m_video.inIndex >= 0 && writesPicture())
        m_upright = uprightOrientation(m_in.get(), m_video.inIndex);

    const int64_t origin = m_in->start_time != AV_NOPTS_VALUE ? m_in->start_time : 0;
    // startTime is in milliseconds from the file's own origin, and negative values count as 0. For
    // example, origin 1.4 s and startTime 5000 give m_startUs = 6400000.
    m_startUs = origin + std::max<int64_t>(m_s.startTime, 0) * 1000;
    // Where the clock may restart (joined recordings), the stated length is the span of the
    // timestamps, often one part's: a range that ends there (the probed end, in whole
    // milliseconds) runs to the file's end.
    // A length the data cannot hold is not believed either: a range to it runs to the file's end.
    m_lengthTrusted = statedLengthPlausible(m_in.get());
    // Only logged: the flag already changes how the range end and progress are worked out below.
    if (!m_lengthTrusted && m_in->duration > 0)
        qDebug("input = [%s] states [%lld s] in [%lld bytes]: length not trusted", m_job.input.c_str(),
               static_cast<long long>(m_in->duration / AV_TIME_BASE),
               static_cast<long long>(m_in->pb ? avio_size(m_in->pb) : -1));
    // The probe gave such a file the length it holds instead: a range to there runs to the end too.
    int64_t heldUs = 0;
    // The probe runs only when the stated length is disbelieved and an end was asked for, because
    // only then does the held length matter.
    if (!m_lengthTrusted && m_in->duration > 0 && m_s.endTime > m_s.startTime) {
        MediaProbe probe;
        MediaFileInfo held{};
        if (probe.open(m_job.input) && probe.fill(held))
            heldUs = static_cast<int64_t>(held.duration) * 1000;
    }
    // endTime * 1000 is in microseconds, so 2000 is 2 ms. For example, with a stated length of
    // 3600 s, a restarting clock and an endTime of 3600000, the end counts as the file's end. An
    // end within 2 ms of an untrusted length, or of the probed held length, also counts.
    const bool toStatedEnd =
        m_in->duration > 0 && ((clockMayRestart() && std::abs(m_s.endTime * 1000 - m_in->duration) < 2000) ||
                               (!m_lengthTrusted && (m_s.endTime * 1000 > m_in->duration - 2000 ||
                                                     (heldUs > 0 && m_s.endTime * 1000 > heldUs - 2000))));
    // Otherwise m_endUs keeps INT64_MAX, which the code treats as no end.
    if (m_s.endTime > m_s.startTime && !toStatedEnd)
        m_endUs = origin + m_s.endTime * 1000;
    // With no end, the range is the trusted length left after the start; with an end, it is
    // clamped to that length. For example, a 60 s file with start 10 s and end 90 s gives 80 s,
    // clamped to 50 s.
    int64_t range = m_endUs != INT64_MAX ? m_endUs - m_startUs : 0;
    if (m_endUs == INT64_MAX && m_in->duration > 0 && m_lengthTrusted)
        range = std::max<int64_t>(m_in->duration + origin - m_startUs, 0);
    if (m_in->duration > 0 && m_endUs != INT64_MAX && !clockMayRestart() && m_lengthTrusted)
        range = std::min(range, m_in->duration + origin - m_startUs);
    // The progress range also counts earlier merge items (m_itemStartUs) and later ones (laterUs).
    m_job.m_snapshot.rangeUs.store(m_itemStartUs + range + (m_merge ? m_merge->laterUs : 0));
    // outputOverrun uses this range only when the length is trusted.
    m_statedRangeUs = m_lengthTrusted ? range : 0;

    if (m_s.startTime > 0) {
        // max_ts = m_startUs makes the seek land at or before the start. Frames before it are
        // dropped in pushFrame. A failed seek only logs, and reading starts from the beginning.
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
    const AVCodecParameters *par = st->codecpar;
    const bool picture = par->codec_type == AVMEDIA_TYPE_VIDEO;
    // A damaged description names no codec, or lacks what any decoder needs to start.
    const bool described = par->codec_id != AV_CODEC_ID_NONE &&
                           (picture ? par->width > 0 && par->height > 0
                                    : par->sample_rate > 0 && par->ch_layout.nb_channels > 0);
    if (!described) {
        qDebug("%s stream = [%d] of = [%s] is not described: codec = [%s]", picture ? "video" : "audio",
               sc.inIndex, m_job.input.c_str(), avcodec_get_name(par->codec_id));
        // leaveOut lets the job go on with the other stream unless the picture is required.
        return leaveOut(
            sc, JobFailure{JobFailure::SourceDamaged, m_job.input,
                           picture ? "its picture cannot be decoded" : "its sound cannot be decoded"});
    }
    const AVCodec *codec = avcodec_find_decoder(par->codec_id);
    if (!codec) {
        qDebug("no decoder for = [%s]", avcodec_get_name(par->codec_id));
        return leaveOut(sc, JobFailure{JobFailure::NoDecoder, avcodec_get_name(par->codec_id), {}});
    }
    sc.dec.reset(avcodec_alloc_context3(codec));
    if (!sc.dec || avcodec_parameters_to_context(sc.dec.get(), par) < 0)
        return fail(JobFailure::Internal, codec->name, "decoder parameters");
    // pkt_timebase keeps decoded timestamps in the stream's time base, which pushFrame rescales
    // from.
    sc.dec->thread_count = m_job.threads;
    sc.dec->pkt_timebase = st->time_base;
    if (picture)
        sc.dec->framerate = av_guess_frame_rate(m_in.get(), st, nullptr);
    const int ret = avcodec_open2(sc.dec.get(), codec, nullptr);
    if (ret < 0) {
        qDebug("decoder = [%s] failed: [%s]", codec->name, err2str(ret).c_str());
        return leaveOut(sc, JobFailure{JobFailure::NoDecoder, codec->name, err2str(ret)});
    }
    return true;
}

bool Pipeline::leaveOut(StreamCtx &sc, const JobFailure &why)
{
    // A video DVD is not authored without its picture.
    if (&sc == &m_video && m_s.isDvd)
        return fail(why.reason, why.subject, why.detail);
    qDebug("%s of = [%s] left out: [%s]", &sc == &m_video ? "picture" : "sound", m_job.input.c_str(),
           why.text().c_str());
    // inIndex -1 makes every later step skip this stream. A later stream that is left out replaces
    // the warning and reason recorded here.
    sc.dec.reset();
    sc.inIndex = -1;
    m_leftOut = &sc == &m_video ? JobWarning::PictureLeftOut : JobWarning::SoundLeftOut;
    m_leftOutReason = why;
    return true;
}

bool Pipeline::writesPicture() const
{
    // A blank video encoder name in the profile means a sound-only output; a DVD always has a
    // picture.
    return m_s.isDvd || !trimmed(fieldText(m_s.videoEncoder)).empty();
}

bool Pipeline::planVideo()
{
    // The output's extension chooses the muxer; a DVD always uses the "dvd" muxer.
    m_muxer = outputFormatForExtension(extensionOf(m_outputPath));
    if (m_s.isDvd)
        m_muxer = av_guess_format("dvd", nullptr, nullptr);
    if (!m_muxer) {
        qDebug("convert failed: no muxer writes = [%s]", extensionOf(m_outputPath).c_str());
        return fail(JobFailure::NoContainer, extensionOf(m_outputPath));
    }
    const std::string name = fieldText(m_s.videoEncoder);
    if (m_s.isDvd) {
        // A DVD's picture is always MPEG-2, whatever the profile names.
        m_videoCodec = avcodec_find_encoder_by_name("mpeg2video");
    } else if (writesPicture()) {
        const std::string resolved = resolveEncoderName(name, CodecKind::Video);
        m_videoCodec = resolved.empty() ? nullptr : avcodec_find_encoder_by_name(resolved.c_str());
        if (!m_videoCodec) {
            qDebug("convert failed: video codec = [%s] has no encoder here", name.c_str());
            return fail(JobFailure::NoEncoder, trimmed(name));
        }
    }
    // No picture is written when there is no video encoder or the input has no video.
    if (!m_videoCodec || m_video.inIndex < 0) {
        m_video.inIndex = -1; // blank video codec: no video stream
        return true;
    }
    if (!openDecoder(m_video))
        return false;
    // openDecoder may have left the picture out, which is not a failure.
    if (m_video.inIndex < 0)
        return true;

    AVStream *st = m_in->streams[m_video.inIndex];
    AVRational source = av_guess_frame_rate(m_in.get(), st, nullptr);
    // Less than a picture a second from a header whose length is not believed either is a
    // damaged rate: the profile's rate (or 25) times the pictures instead.
    const bool rateKnown = source.num > 0 && source.den > 0 && (m_lengthTrusted || av_q2d(source) >= 1.0);
    if (!rateKnown)
        source = AVRational{0, 1};
    // The profile's rate comes first, then the source's rate up to 240; otherwise m_rate keeps the
    // value set before.
    if (m_s.frameRate > 0)
        m_rate = rateFromThousandths(m_s.frameRate);
    else if (rateKnown && av_q2d(source) <= 240.0)
        m_rate = source;
    // One frame's length in microseconds. For example, 25/1 gives 40000.
    m_video.frameUs = av_rescale_q(1, av_inv_q(rateKnown ? source : m_rate), AV_TIME_BASE_Q);
    // The shorter of the two frame lengths, so that content read is never overstated.
    m_readFrameUs = rateKnown ? m_video.frameUs : 0;
    // The average rate can be higher than the guessed one. Taking the shorter frame keeps readUs
    // from exceeding what was really read.
    if (rateKnown && st->avg_frame_rate.num > 0 && st->avg_frame_rate.den > 0) {
        const int64_t average = av_rescale_q(1, av_inv_q(st->avg_frame_rate), AV_TIME_BASE_Q);
        m_readFrameUs = std::min(m_readFrameUs, average);
    }
    // Encoders that accept only a list of rates get the nearest one, and the change is logged.
    if (const AVRational *rates = ff::frameRates(m_videoCodec)) {
        const AVRational asked = m_rate;
        m_rate = rates[av_find_nearest_q_idx(m_rate, rates)];
        if (av_cmp_q(asked, m_rate) != 0)
            logFitted("frame rate", std::to_string(asked.num) + "/" + std::to_string(asked.den),
                      std::to_string(m_rate.num) + "/" + std::to_string(m_rate.den), m_videoCodec->name);
    }

    // The size after turning upright and the edits (a crop) is the default output size.
    int w = m_video.dec->width, h = m_video.dec->height;
    if (m_upright.swapsSides())
        std::swap(w, h);
    const int sourceW = w, sourceH = h;
    // Only crop steps change the size; a later crop's w or h replaces an earlier one.
    for (const FilterStep &step : m_job.filters.videoSteps(w, h, m_upright)) {
        if (step.name == "crop") {
            for (const auto &[key, value] : step.options) {
                if (key == "w")
                    w = std::stoi(value);
                if (key == "h")
                    h = std::stoi(value);
            }
        }
    }
    // The shape the picture is seen in: pixels of a recording made for a wide screen are wider
    // than tall, and turning it upright turns its pixels too.
    AVRational sar = m_video.dec->sample_aspect_ratio;
    if (sar.num <= 0 || sar.den <= 0)
        sar = AVRational{1, 1};
    if (m_upright.swapsSides())
        sar = av_inv_q(sar);
    // For example, 720x576 with SAR 16/15 gives 720 * 16/15 / 576 ≈ 1.333.
    m_pictureAspect = double(w) * av_q2d(sar) / h;

    int outW = m_s.width, outH = m_s.height;
    // The source's own frame keeps the source's pixel shape; any other size has square pixels.
    m_frameSar = (outW <= 0 && outH <= 0) || (outW == sourceW && outH == sourceH) ? sar : AVRational{1, 1};
    // A missing side follows the picture's aspect. For example, height 720 with aspect 16/9 gives
    // width 1280.
    if (outW <= 0 && outH <= 0) {
        outW = w;
        outH = h;
    } else if (outW <= 0) {
        outW = static_cast<int>(std::lround(outH * m_pictureAspect));
    } else if (outH <= 0) {
        outH = static_cast<int>(std::lround(outW / m_pictureAspect));
    }
    if (m_s.isDvd) {
        // PAL is chosen when the rate is within 0.5 of 25, or when no rate was asked for and the
        // height is 576 or 288; NTSC otherwise.
        const bool pal =
            std::abs(av_q2d(m_rate) - 25.0) < 0.5 || (m_s.frameRate <= 0 && (h == 576 || h == 288));
        m_rate = pal ? AVRational{25, 1} : AVRational{30000, 1001};
        const int lines = pal ? 576 : 480;
        // A DVD accepts 720 or 704 by the full line count, and 352 by the full or half count. Any
        // other size becomes 720 by the line count.
        if (!((outW == 720 || outW == 704 || outW == 352) &&
              (outH == lines || (outW == 352 && outH == lines / 2)))) {
            outW = 720;
            outH = lines;
        }
        // A display aspect over 1.5 is flagged as 16:9, anything else as 4:3.
        m_dvdAspect = m_pictureAspect > 1.5 ? AVRational{16, 9} : AVRational{4, 3};
    }
    // H.263 knows five picture sizes only: take the nearest by area.
    if (m_videoCodec->id == AV_CODEC_ID_H263) {
        static const int sizes[][2] = {{128, 96}, {176, 144}, {352, 288}, {704, 576}, {1408, 1152}};
        const auto *best = &sizes[0];
        for (const auto &size : sizes) {
            // The comparison is by the absolute log of the area ratio, so halving and doubling the
            // area weigh the same. For example, 640x480 picks 704x576 (log ratio 0.28) over
            // 352x288 (−1.11).
            if (std::abs(std::log(double(size[0]) * size[1] / (double(outW) * outH))) <
                std::abs(std::log(double((*best)[0]) * (*best)[1] / (double(outW) * outH))))
                best = &size;
        }
        if (outW != (*best)[0] || outH != (*best)[1])
            qDebug("picture size [%dx%d] fitted to [%dx%d] for [%s]", outW, outH, (*best)[0], (*best)[1],
                   m_videoCodec->name);
        outW = (*best)[0];
        outH = (*best)[1];
    }
    if (m_videoCodec->id == AV_CODEC_ID_DVVIDEO) {
        // DV dictates size, rate and pixel format from its system, so the profile's values are
        // replaced and the change is logged.
        const DvSystem dv = dvSystemFor(m_rate, m_s.frameRate > 0, outH);
        if (outW != dv.width || outH != dv.height)
            logFitted("picture size", std::to_string(outW) + "x" + std::to_string(outH),
                      std::to_string(dv.width) + "x" + std::to_string(dv.height), m_videoCodec->name);
        if (av_cmp_q(m_rate, dv.rate) != 0)
            logFitted("frame rate", std::to_string(m_rate.num) + "/" + std::to_string(m_rate.den),
                      std::to_string(dv.rate.num) + "/" + std::to_string(dv.rate.den), m_videoCodec->name);
        outW = dv.width;
        outH = dv.height;
        m_rate = dv.rate;
        m_pixelFormat = dv.pixelFormat;
    }
    // Most encoders need even sizes with 4:2:0; an odd profile size loses its last line/column.
    m_width = std::max(2, outW & ~1);
    m_height = std::max(2, outH & ~1);
    if (m_s.isDvd)
        m_frameSar = av_div_q(m_dvdAspect, AVRational{m_width, m_height});
    // Chosen last, because it can replace m_videoCodec, which the size fitting above reads.
    chooseHardwareEncoder();
    return true;
}

// A hardware encoder for H.264 and HEVC when the job may use one and the computer has one that
// works; the software encoder otherwise.
void Pipeline::chooseHardwareEncoder()
{
    // Skipped for DVDs, for a merge whose video encoder is already open, and for codecs other than
    // H.264 and HEVC.
    if (!m_allowHardware || m_s.isDvd || (m_merge && m_merge->videoEnc) ||
        (m_videoCodec->id != AV_CODEC_ID_H264 && m_videoCodec->id != AV_CODEC_ID_HEVC))
        return;
    const HardwareEncoders::Candidate candidate =
        HardwareEncoders::encoderFor(m_videoCodec->id == AV_CODEC_ID_H264 ? "h264" : "hevc");
    const AVCodec *codec =
        candidate.encoder.empty() ? nullptr : avcodec_find_encoder_by_name(candidate.encoder.c_str());
    if (!codec) {
        qDebug("no hardware encoder for = [%s]; the software encoder writes it", m_videoCodec->name);
        return;
    }
    bool failed = false;
    // If the device fails, m_videoCodec stays the software encoder.
    m_hardwareDevice = openHardwareDevice(candidate.device, &failed);
    if (failed) {
        qDebug("hardware device = [%s] failed; the software encoder writes it", candidate.device.c_str());
        return;
    }
    qDebug("hardware encoder = [%s] replaces = [%s]", codec->name, m_videoCodec->name);
    m_hardware = candidate;
    // Replacing m_videoCodec makes the graph and encoder setup use the hardware encoder, and
    // encode uses m_hardware to upload frames.
    m_videoCodec = codec;
}

bool Pipeline::holdsSeveralSoundTracks() const
{
    // A song, a merge and a device's player take one track; films' containers take several.
    if (m_merge || !writesPicture() || m_video.inIndex < 0 || m_job.tracks.oneSound)
        return false;
    static const char *const several[] = {"mp4", "mov", "matroska", "webm", "mpegts",
                                          "avi", "dvd", "vob",      "mpeg"};
    // Compared with the muxer's short name, so each entry must match it exactly.
    return std::any_of(std::begin(several), std::end(several),
                       [this](const char *name) { return std::strcmp(m_muxer->name, name) == 0; });
}

bool Pipeline::planAudio()
{
    if (m_audio.inIndex < 0)
        return true;
    std::vector<int> chosen = chosenSoundStreams(m_in.get(), m_job.tracks, holdsSeveralSoundTracks());
    // A DVD holds up to eight.
    if (m_s.isDvd && chosen.size() > 8)
        chosen.resize(8);
    if (chosen.empty()) {
        qDebug("sound of = [%s] left out as chosen", m_job.input.c_str());
        m_audio.inIndex = -1;
        return true;
    }
    const std::string name = fieldText(m_s.audioEncoder);
    std::string resolved;
    // A DVD takes MP2 or AC-3 only; any other name becomes ac3.
    if (m_s.isDvd) {
        resolved = resolveEncoderName(name, CodecKind::Audio);
        if (resolved != "mp2" && resolved != "ac3")
            resolved = "ac3";
    } else if (!trimmed(name).empty()) {
        resolved = resolveEncoderName(name, CodecKind::Audio);
        if (resolved.empty()) {
            qDebug("convert failed: audio codec = [%s] has no encoder here", name.c_str());
            return fail(JobFailure::NoEncoder, trimmed(name));
        }
    } else if (m_muxer->audio_codec != AV_CODEC_ID_NONE) {
        resolved = resolveEncoderName(avcodec_get_name(m_muxer->audio_codec), CodecKind::Audio);
    }
    m_audioCodec = resolved.empty() ? nullptr : avcodec_find_encoder_by_name(resolved.c_str());
    // No encoder means no sound, not a failure; openOutput fails only if nothing at all is left.
    if (!m_audioCodec) {
        m_audio.inIndex = -1;
        return true;
    }
    // The first track that can be decoded leads; a track that cannot is left out.
    size_t next = 0;
    // Each chosen track is tried in turn as the lead. leaveOut sets inIndex to -1 for one that
    // cannot be decoded, and the loop moves to the next. If none can be decoded, m_audio stays
    // unused.
    while (next < chosen.size()) {
        m_audio.inIndex = chosen[next++];
        if (!openDecoder(m_audio))
            return false;
        if (m_audio.inIndex >= 0)
            break;
    }
    // The remaining tracks become extra sound streams, and undecodable ones are dropped.
    for (; next < chosen.size(); ++next) {
        auto sc = std::make_unique<StreamCtx>();
        sc->inIndex = chosen[next];
        if (!openDecoder(*sc))
            return false;
        if (sc->inIndex >= 0)
            m_moreSound.push_back(std::move(sc));
    }
    return true;
}

std::vector<StreamCtx *> Pipeline::soundStreams()
{
    std::vector<StreamCtx *> sound;
    // m_audio comes first, so it is the lead sound in every loop over the sound streams.
    if (m_audio.inIndex >= 0)
        sound.push_back(&m_audio);
    for (const auto &sc : m_moreSound)
        sound.push_back(sc.get());
    return sound;
}

std::vector<StreamCtx *> Pipeline::allStreams()
{
    std::vector<StreamCtx *> streams = soundStreams();
    // The video context comes first even when unused (inIndex -1), so callers check inIndex.
    streams.insert(streams.begin(), &m_video);
    return streams;
}

bool Pipeline::openOutput()
{
    if (m_video.inIndex < 0 && m_audio.inIndex < 0) {
        qDebug("convert failed: nothing to write into = [%s]", m_outputPath.c_str());
        // Then the stream that could not be decoded is why.
        if (m_leftOut != JobWarning::NothingLeftOut) {
            m_failure = m_leftOutReason;
            return false;
        }
        return fail(JobFailure::NothingToWrite, m_job.input);
    }
    // Maps input stream indices to their contexts; unused indices stay null.
    m_byInput.assign(m_in->nb_streams, nullptr);
    for (StreamCtx *sc : allStreams()) {
        if (sc->inIndex >= 0)
            m_byInput[size_t(sc->inIndex)] = sc;
    }
    // What the job does not write is not read either: the demuxer skips its packets.
    for (unsigned i = 0; i < m_in->nb_streams; ++i) {
        const bool carried = std::any_of(m_subtitles.begin(), m_subtitles.end(),
                                         [i](const auto &sub) { return sub->inIndex == int(i); });
        // Streams neither converted nor carried as subtitles are discarded, so the demuxer does
        // not deliver their packets.
        if (!m_byInput[i] && !carried)
            m_in->streams[i]->discard = AVDISCARD_ALL;
    }
    // A later merge item reuses the writer and output indices of the first.
    if (m_writer) {
        m_video.outIndex = m_merge->videoOut;
        m_audio.outIndex = m_merge->audioOut;
        return true;
    }
    // Output indices follow allStreams order (picture, then sound), then subtitles, then the
    // cover, skipping streams with no encoder.
    m_writer = std::make_unique<OutputWriter>(m_muxer, m_outputPath, m_split, m_s.isDvd != 0);
    int next = 0;
    for (StreamCtx *sc : allStreams()) {
        if (!sc->enc)
            continue;
        sc->outIndex = next++;
        // The frame rate is given for the picture only; other streams get 0/1.
        m_writer->addStream(sc->enc.get(), sc == &m_video ? m_rate : AVRational{0, 1});
    }
    for (const auto &sc : m_subtitles) {
        sc->outIndex = next++;
        m_writer->addStream(sc->enc.get(), AVRational{0, 1});
    }
    if (m_cover) {
        m_cover->outIndex = next++;
        m_writer->addStream(m_cover->enc.get(), AVRational{0, 1});
    }
    describeOutput();
    // The cover comes first: some muxers hold the sound back until it has.
    return (m_writer->open() && writeCover()) || writerFailed();
}

bool Pipeline::encode(StreamCtx &sc, AVFrame *frame)
{
    AVFrame *given = frame;
    const bool hardware = &sc == &m_video && !m_hardware.encoder.empty();
    if (frame && hardware) {
        // A candidate that sets failAfterFrames fails once that many frames have been sent, and
        // the failure is marked as the hardware's.
        if (m_hardware.failAfterFrames > 0 && m_hardwareFramesSent >= m_hardware.failAfterFrames) {
            qDebug("hardware encoder = [%s] stopped taking frames", m_hardware.encoder.c_str());
            m_hardwareFailed = true;
            return fail(JobFailure::EncoderRefused, sc.enc->codec->name, "the hardware stopped working");
        }
        ++m_hardwareFramesSent;
        // With a hardware frame pool, each frame is copied into a hardware surface, and its
        // properties (pts included) are copied too.
        if (m_hardwareFrames) {
            av_frame_unref(m_upload.get());
            if (av_hwframe_get_buffer(m_hardwareFrames.get(), m_upload.get(), 0) < 0 ||
                av_hwframe_transfer_data(m_upload.get(), frame, 0) < 0 ||
                av_frame_copy_props(m_upload.get(), frame) < 0) {
                m_hardwareFailed = true;
                return fail(JobFailure::EncoderRefused, sc.enc->codec->name,
                            "the picture could not reach the hardware");
            }
            given = m_upload.get();
        }
    }
    // Catches FFmpeg's logged error text while the capture lives, which is often more precise than
    // the return code.
    FfmpegErrorCapture capture;
    int ret = avcodec_send_frame(sc.enc.get(), given);
    // EOF means the encoder has already been flushed, which is not an error.
    if (ret < 0 && ret != AVERROR_EOF) {
        qDebug("encoder = [%s] refused a frame: [%s]", sc.enc->codec->name, err2str(ret).c_str());
        m_hardwareFailed = m_hardwareFailed || hardware;
        return fail(JobFailure::EncoderRefused, sc.enc->codec->name,
                    capture.lastError().empty() ? err2str(ret) : capture.lastError());
    }
    for (;;) {
        // Draining an encoder's look-ahead at the end can take seconds: stop must still be prompt.
        if (stopped())
            return false;
        ret = avcodec_receive_packet(sc.enc.get(), m_packet.get());
        // EAGAIN means more input is needed and EOF means fully drained; both end this call
        // successfully.
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return true;
        if (ret < 0) {
            qDebug("encoder = [%s] failed: [%s]", sc.enc->codec->name, err2str(ret).c_str());
            m_hardwareFailed = m_hardwareFailed || hardware;
            return fail(JobFailure::EncoderRefused, sc.enc->codec->name,
                        capture.lastError().empty() ? err2str(ret) : capture.lastError());
        }
        const AVRational tb = sc.enc->time_base;
        // One frame's length in the encoder's time base lets decodeTimes repair packet decode
        // times for encoders with B-frames.
        if (sc.enc->codec_type == AVMEDIA_TYPE_VIDEO && sc.enc->framerate.num > 0)
            sc.decodeTimes.repair(m_packet.get(), av_rescale_q(1, av_inv_q(sc.enc->framerate), tb),
                                  sc.enc->has_b_frames);
        const int64_t endTs =
            m_packet->pts != AV_NOPTS_VALUE ? m_packet->pts + m_packet->duration : AV_NOPTS_VALUE;
        if (!m_writer->write(sc.outIndex, m_packet.get()))
            return writerFailed();
        ++sc.packets;
        JobSnapshot &snap = m_job.m_snapshot;
        // The frame count follows the picture, or the lead sound when there is no picture.
        if (&sc == &m_video || (m_video.inIndex < 0 && &sc == &m_audio))
            snap.frames.store(sc.packets);
        if (endTs != AV_NOPTS_VALUE) {
            const int64_t us = av_rescale_q(endTs, tb, AV_TIME_BASE_Q);
            // Per-stream written length is kept outside merges only; allContentWritten compares it
            // with readUs.
            if (!m_merge)
                sc.writtenUs = std::max(sc.writtenUs, us);
            if (us > snap.writtenUs.load())
                snap.writtenUs.store(us);
            // The check uses the item's own output length, so earlier merge items do not count
            // against this one.
            if (outputOverrun(us - m_itemStartUs)) {
                qDebug("convert = [%s] wrote [%lld ms] of %s from [%lld ms] of content: stopped",
                       m_job.input.c_str(), static_cast<long long>(us / 1000),
                       &sc == &m_video ? "picture" : "sound",
                       static_cast<long long>(std::max(m_video.heldUs, m_audio.heldUs) / 1000));
                return fail(JobFailure::SourceDamaged, m_job.input,
                            "its timestamps run far past its content");
            }
        }
        // Held subtitle cues are released as encoded time advances.
        if (!m_heldCues.empty() && !releaseCues(false))
            return false;
    }
}

bool Pipeline::submit(StreamCtx &sc, AVFrame *frame)
{
    if (m_merge)
        return submitMerged(sc, frame);
    // Without part splitting, frames go straight to the encoder.
    if (!splits())
        return encode(sc, frame);
    StreamCtx &lead = m_video.inIndex >= 0 ? m_video : m_audio;
    const AVRational tb = sc.enc->time_base;
    // A frame's own length is not kept through the filters in every FFmpeg: reckon it.
    int64_t length = 0;
    // For example, 1024 samples at 48000 Hz in a 1/48000 time base gives 1024.
    if (isSound(sc) && frame->sample_rate > 0)
        length = av_rescale_q(frame->nb_samples, AVRational{1, frame->sample_rate}, tb);
    else if (&sc == &m_video)
        length = av_rescale_q(1, av_inv_q(m_rate), tb);
    const int64_t endUs = av_rescale_q(frame->pts + length, tb, AV_TIME_BASE_Q);
    if (&sc != &lead) {
        // Once the lead stream has ended, sound no longer waits.
        if (lead.flushed) {
            m_writer->noteSubmitted(sc.outIndex, endUs);
            return encode(sc, frame);
        }
        // Sound waits until the picture has reached it: a part may end at the next picture.
        AVFrameUPtr held = makeFrame();
        if (av_frame_ref(held.get(), frame) < 0)
            return fail(JobFailure::Internal, {}, "holding sound");
        sc.held.push_back(std::move(held));
        // A picture that stopped long before the sound (a still or a short clip over music) would
        // keep it all: past a few seconds the sound goes on without waiting.
        constexpr int64_t kLongestWaitUs = 10 * AV_TIME_BASE;
        // Releases held frames that start before the picture's submitted end, or before 10 s
        // before this frame's end, whichever is later. For example, a picture that stopped at 3 s
        // with sound reaching 20 s releases frames that start before 10 s.
        return releaseHeldSound(std::max(lead.submittedUs, endUs - kLongestWaitUs));
    }
    // A part that starts at this frame needs a keyframe there.
    if (m_writer->startsPartAt(sc.outIndex, frame->pts))
        frame->pict_type = AV_PICTURE_TYPE_I;
    m_writer->noteSubmitted(sc.outIndex, endUs);
    sc.submittedUs = endUs;
    if (!encode(sc, frame))
        return false;
    // Each picture releases the sound held up to its end.
    return &sc == &m_video ? releaseHeldSound(endUs) : true;
}

bool Pipeline::releaseHeldSound(int64_t untilUs)
{
    for (StreamCtx *sc : soundStreams()) {
        while (!sc->held.empty()) {
            AVFrame *frame = sc->held.front().get();
            const AVRational tb = sc->enc->time_base;
            // Held frames are in time order, so the first one not yet due stops this stream's
            // release.
            if (av_rescale_q(frame->pts, tb, AV_TIME_BASE_Q) >= untilUs)
                break;
            const int64_t endUs = av_rescale_q(frame->pts + frame->nb_samples, tb, AV_TIME_BASE_Q);
            m_writer->noteSubmitted(sc->outIndex, endUs);
            const bool ok = encode(*sc, frame);
            // The frame is popped even when encoding fails, so none stays queued for a second try.
            sc->held.pop_front();
            if (!ok)
                return false;
        }
    }
    return true;
}

bool Pipeline::drainSink(StreamCtx &sc, bool flush)
{
    for (;;) {
        if (stopped())
            return false;
        const int ret = av_buffersink_get_frame(sc.sink, m_filtered.get());
        // EAGAIN means the filters need more input.
        if (ret == AVERROR(EAGAIN))
            return true;
        if (ret == AVERROR_EOF) {
            // EOF during normal feeding is left for the final flush to handle.
            if (!flush)
                return true;
            // The picture has ended: the sound held for it goes on.
            sc.flushed = true;
            if (!releaseHeldSound(INT64_MAX))
                return false;
            // A merge's encoders go on with the next item.
            return m_merge || encode(sc, nullptr);
        }
        if (ret < 0) {
            qDebug("filtering failed: [%s]", err2str(ret).c_str());
            return fail(JobFailure::Internal, {}, "filtering: " + err2str(ret));
        }
        m_filtered->pts =
            av_rescale_q(m_filtered->pts, av_buffersink_get_time_base(sc.sink), sc.enc->time_base);
        m_filtered->pict_type = AV_PICTURE_TYPE_NONE;
        const bool ok = submit(sc, m_filtered.get());
        av_frame_unref(m_filtered.get());
        if (!ok)
            return false;
    }
}

bool Pipeline::pushFrame(StreamCtx &sc, AVFrame *frame)
{
    const AVStream *st = m_in->streams[sc.inIndex];
    if (isSound(sc) && !sc.soundFormat.fits(frame)) {
        // A change of sound format is logged once per stream; every later mismatched frame is
        // still resampled.
        if (!sc.formatChanged)
            qDebug("sound of = [%s] changes to [%d Hz, %d ch, %s] at [%lld ms]: resampled",
                   m_job.input.c_str(), frame->sample_rate, frame->ch_layout.nb_channels,
                   av_get_sample_fmt_name(static_cast<AVSampleFormat>(frame->format)),
                   static_cast<long long>((sc.nextUs == AV_NOPTS_VALUE ? m_startUs : sc.nextUs) - m_startUs) /
                       1000);
        sc.formatChanged = true;
        const int ret = sc.soundFormat.convert(frame, sc.resampled.get());
        // A frame that cannot be brought to the graph's format is a damaged one: left out.
        if (ret < 0 || sc.resampled->nb_samples <= 0) {
            if (ret < 0) {
                qDebug("sound frame of = [%s] cannot be resampled: [%s]; skipped", m_job.input.c_str(),
                       err2str(ret).c_str());
                sc.lost = true;
            }
            return true;
        }
        frame = sc.resampled.get();
    }
    // Frames with no timestamp at all are dropped.
    int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE)
        pts = frame->pts;
    if (pts == AV_NOPTS_VALUE)
        return true;
    int64_t durationUs = 0;
    // For example, 1152 samples at 48000 Hz gives 24000 µs. Pictures use frameUs.
    if (isSound(sc) && frame->sample_rate > 0)
        durationUs = int64_t(frame->nb_samples) * AV_TIME_BASE / frame->sample_rate;
    else
        durationUs = sc.frameUs;
    const int64_t us = placeFrame(sc, av_rescale_q(pts, st->time_base, AV_TIME_BASE_Q), durationUs);
    // Frames ending at or before the start are dropped. For example, with the start at 10 s, a 40
    // ms frame at 9.98 s is kept.
    if (us + durationUs <= m_startUs)
        return true;
    // The first frame at or past the end marks the stream done; transcode ignores its packets
    // after that.
    if (us >= m_endUs) {
        sc.done = true;
        return true;
    }
    // A gap after lost frames is filled with silence from where the sound reached, but not before
    // the start.
    if (isSound(sc) && sc.lost && sc.nextUs != AV_NOPTS_VALUE && us > sc.nextUs &&
        !fillLostSound(sc, std::max(sc.nextUs, m_startUs), us))
        return false;
    sc.lost = false;
    // Filter timestamps count from the range's start, in the filter source's time base.
    frame->pts = av_rescale_q(us - m_startUs, AV_TIME_BASE_Q, sc.srcTb);
    sc.nextUs = std::max(sc.nextUs, us + durationUs);
    // Pictures count m_readFrameUs each, the shorter of the guessed and average frame lengths.
    sc.readUs += isSound(sc) ? durationUs : m_readFrameUs;
    // KEEP_REF leaves the frame with the caller, who unreferences it. The resampled frame is
    // released here.
    const int ret = av_buffersrc_add_frame_flags(sc.src, frame, AV_BUFFERSRC_FLAG_KEEP_REF);
    av_frame_unref(sc.resampled.get());
    if (ret < 0) {
        qDebug("filter input refused a frame: [%s]", err2str(ret).c_str());
        return fail(JobFailure::Internal, {}, "filter input: " + err2str(ret));
    }
    return drainSink(sc, false);
}

// The resampler fills a gap in the sound only from a tenth of a second on, so that the jitter of
// a container's clock makes no clicks: after a shorter stretch lost to damage, the sound would
// run early by up to that much. Such a gap is filled with silence here.
bool Pipeline::fillLostSound(StreamCtx &sc, int64_t fromUs, int64_t toUs)
{
    const int rate = sc.dec->sample_rate;
    // At most 2 s of silence. For example, 50 ms at 48000 Hz gives 2400 samples.
    const int64_t samples =
        av_rescale(std::min<int64_t>(toUs - fromUs, 2 * AV_TIME_BASE), rate, AV_TIME_BASE);
    if (samples <= 0)
        return true;
    AVFrameUPtr silence = makeFrame();
    silence->format = sc.dec->sample_fmt;
    silence->sample_rate = rate;
    silence->nb_samples = static_cast<int>(samples);
    if (av_channel_layout_copy(&silence->ch_layout, &sc.dec->ch_layout) < 0 ||
        av_frame_get_buffer(silence.get(), 0) < 0)
        return fail(JobFailure::Internal, {}, "filling lost sound");
    av_samples_set_silence(silence->extended_data, 0, silence->nb_samples, silence->ch_layout.nb_channels,
                           sc.dec->sample_fmt);
    // Placed at the gap's start on the same clock pushFrame uses.
    silence->pts = av_rescale_q(fromUs - m_startUs, AV_TIME_BASE_Q, sc.srcTb);
    const int ret = av_buffersrc_add_frame(sc.src, silence.get());
    if (ret < 0) {
        qDebug("filter input refused silence: [%s]", err2str(ret).c_str());
        return fail(JobFailure::Internal, {}, "filter input: " + err2str(ret));
    }
    return drainSink(sc, false);
}

bool Pipeline::transcode()
{
    const bool discont = clockMayRestart();
    int decodeErrors = 0;
    // Decoding errors never fail the job. They are counted, only the first is logged, and the
    // stream is marked lost so later sound gaps get silence. A done stream's frames are dropped.
    auto decode = [&](StreamCtx &sc, const AVPacket *pkt) {
        int ret = avcodec_send_packet(sc.dec.get(), pkt);
        if (ret < 0 && ret != AVERROR_EOF && ret != AVERROR(EAGAIN)) {
            if (decodeErrors++ == 0)
                qDebug("decoding = [%s] error: [%s]; skipping", m_job.input.c_str(), err2str(ret).c_str());
            sc.lost = true;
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
                sc.lost = true;
                return true;
            }
            const bool ok = sc.done || pushFrame(sc, m_frame.get());
            av_frame_unref(m_frame.get());
            if (!ok)
                return false;
        }
    };

    const std::vector<StreamCtx *> streams = allStreams();
    std::vector<CarriedStream *> subtitleByInput(m_in->nb_streams, nullptr);
    for (const auto &sub : m_subtitles)
        subtitleByInput[size_t(sub->inIndex)] = sub.get();
    // Reading ends once every stream in use has passed the range's end.
    auto allDone = [&] {
        return std::all_of(streams.begin(), streams.end(),
                           [](StreamCtx *s) { return s->inIndex < 0 || s->done; });
    };
    int ret = 0;
    // Repeat detection keeps per-stream state sized to the input's streams.
    m_repeats.reset(m_in->nb_streams);
    while (!allDone()) {
        if (stopped())
            return false;
        ret = av_read_frame(m_in.get(), m_packet.get());
        if (ret < 0) {
            // Reading stops at EOF, on an interrupt, on stop, or when readPastDamage declines to
            // go on; otherwise it tries again past the error.
            if (ret == AVERROR_EOF || ret == AVERROR_EXIT || stopped() || !readPastDamage(ret))
                break;
            continue;
        }
        // Packets that noteRead rejects are dropped before any stream sees them.
        if (!noteRead(m_packet.get())) {
            av_packet_unref(m_packet.get());
            continue;
        }
        const auto streamIndex = size_t(m_packet->stream_index);
        // Carried subtitles are written without decoding.
        if (streamIndex < subtitleByInput.size() && subtitleByInput[streamIndex]) {
            const bool ok = writeSubtitle(*subtitleByInput[streamIndex], m_packet.get());
            av_packet_unref(m_packet.get());
            if (!ok)
                return false;
            continue;
        }
        StreamCtx *sc = streamIndex < m_byInput.size() ? m_byInput[streamIndex] : nullptr;
        if (!sc || sc->done) {
            av_packet_unref(m_packet.get());
            continue;
        }
        // Where the clock may restart, a run back is a join, bridged below.
        const AVRational tb = m_in->streams[sc->inIndex]->time_base;
        // Only the first repeat is logged with its time; the total is logged after reading.
        if (!discont && m_repeats.repeats(m_packet.get(), tb)) {
            if (m_repeats.count() == 1) {
                const int64_t ts = m_packet->dts != AV_NOPTS_VALUE ? m_packet->dts : m_packet->pts;
                qDebug("packets of = [%s] repeat those read before at [%lld ms]: dropped",
                       m_job.input.c_str(),
                       static_cast<long long>(av_rescale_q(ts, tb, AV_TIME_BASE_Q) / 1000));
            }
            av_packet_unref(m_packet.get());
            continue;
        }
        if (discont)
            bridgeJoin(*sc, m_packet.get());
        // Every 64th packet (count & 63 == 0), the range is estimated again from the file position
        // when the stated length cannot be relied on.
        if ((discont || !m_lengthTrusted) && (++m_packetsRead & 63) == 0)
            estimateRangeFromPosition();
        const bool ok = decode(*sc, m_packet.get());
        av_packet_unref(m_packet.get());
        if (!ok)
            return false;
    }
    if (stopped())
        return false;
    if (m_repeats.count() > 0)
        qDebug("input = [%s] repeated [%lld] packets", m_job.input.c_str(),
               static_cast<long long>(m_repeats.count()));
    // The rest of the file could not be read: what was read is converted, and kept if the file
    // says how much is missing.
    const bool unreadableRest = ret < 0 && ret != AVERROR_EOF && ret != AVERROR_EXIT;
    if (unreadableRest)
        qDebug("reading = [%s] failed: [%s]", m_job.input.c_str(), err2str(ret).c_str());

    // Flush decoders, then filters, then encoders.
    for (StreamCtx *sc : streams) {
        if (sc->inIndex < 0)
            continue;
        // A null packet flushes the decoder; done streams skip this step.
        if (!sc->done && !decode(*sc, nullptr))
            return false;
        // Ending the graph at the end of the last frame (or of the range) lets fps fill the last
        // frame's time instead of dropping it.
        const int64_t endUs = sc->nextUs == AV_NOPTS_VALUE ? m_startUs : std::min(sc->nextUs, m_endUs);
        if (av_buffersrc_close(sc->src, av_rescale_q(endUs - m_startUs, AV_TIME_BASE_Q, sc->srcTb), 0) < 0)
            return fail(JobFailure::Internal, {}, "closing the filters");
        if (!drainSink(*sc, true))
            return false;
    }
    if (!releaseCues(true))
        return false;
    // A merge item counts its own frames and samples; otherwise the encoded packets of the picture
    // and the lead sound are counted.
    if (m_merge ? m_itemFrames + itemSamples() == 0 : m_video.packets + m_audio.packets == 0) {
        qDebug("convert = [%s] produced nothing in the range [%lld..%lld ms]", m_job.input.c_str(),
               static_cast<long long>(m_s.startTime), static_cast<long long>(m_s.endTime));
        if (unreadableRest)
            return fail(JobFailure::SourceDamaged, m_job.input, err2str(ret));
        return fail(JobFailure::NothingInRange, m_job.input);
    }
    if (!allContentWritten())
        return fail(JobFailure::SourceDamaged, m_job.input, "its timestamps run out of order");
    // Of a merge item, its own part of the output.
    const int64_t got =
        m_merge ? std::max(m_video.writtenUs, m_audio.writtenUs) : m_job.m_snapshot.writtenUs.load();
    if (m_merge && !finishItem())
        return false;

    m_warning.leftOut = m_leftOut;
    m_warning.subtitlesLeftOut = m_subtitlesLeftOut;
    // A container that states its length but ends well before it was cut off (a download or a
    // recording interrupted): all it holds is saved, and the user is told how much that is.
    const int64_t statedEnd = statedEndUs();
    // For example, an expected 600 s with 500 s written differs by 100 s, which is more than max(1
    // s, 60 s), so the job succeeds with a SourceEndsEarly warning.
    if ((ret == AVERROR_EOF || unreadableRest) && !discont && statedEnd > 0) {
        const int64_t expected = std::min(m_endUs, statedEnd) - m_startUs;
        if (expected - got > std::max<int64_t>(AV_TIME_BASE, expected / 10)) {
            qDebug("input = [%s] ends at [%lld ms] of [%lld ms]: cut off", m_job.input.c_str(),
                   static_cast<long long>(got / 1000), static_cast<long long>(expected / 1000));
            m_warning.kind = JobWarning::SourceEndsEarly;
            m_warning.convertedMs = got / 1000;
            m_warning.statedMs = expected / 1000;
            return true;
        }
    }
    // Without a statement to measure it by, a file whose rest cannot be read has not been
    // converted.
    if (unreadableRest && (discont || statedEnd <= 0))
        return fail(JobFailure::SourceDamaged, m_job.input, err2str(ret));
    // Stretches the decoders could not read leave gaps in the sound (the picture may pause on its
    // own where its rate varies).
    const int64_t missing = (m_audio.inIndex >= 0 ? m_audio : m_video).gapUs;
    if (missing > 0) {
        qDebug("input = [%s] has gaps of [%lld ms] in all", m_job.input.c_str(),
               static_cast<long long>(missing / 1000));
        m_warning.kind = JobWarning::SourceHasGaps;
        m_warning.convertedMs = got / 1000;
        m_warning.missingMs = missing / 1000;
        m_warning.statedMs = got / 1000;
    }
    return true;
}

} // namespace mediaengine
