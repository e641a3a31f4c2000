// How a job's input clock becomes the output's: joins and damaged timestamps bridged, what the
// file states of its length weighed against what it holds, progress and its guards.

#include "pipeline.h"

#include "mediaprobe.h"

#include <QDebug>

#include <algorithm>
#include <cstdlib>

namespace mediaengine {
namespace {

// The longest gap in a stream that is filled with its last picture or silence; a longer leap
// ahead of everything else in the file is damage and is bridged.
constexpr int64_t kFillUs = 2 * AV_TIME_BASE;
// How far one stream may run ahead of the other before it is not merely interleaved late.
constexpr int64_t kAheadUs = 5 * AV_TIME_BASE;
// Leaps beyond these are logged only as a count.
constexpr int kLoggedLeaps = 3;

} // namespace

// A header can state anything: a length that the data could not hold even at the leanest speech
// codec's rate (hundreds of thousands of seconds in a few kilobytes) is damage, not a recording.
bool statedLengthPlausible(const AVFormatContext *format)
{
    if (format->duration == AV_NOPTS_VALUE || format->duration <= 0)
        return false;
    const int64_t size = format->pb ? avio_size(format->pb) : -1;
    return size <= 0 || lengthPlausible(format->duration, size);
}

bool lengthPlausible(int64_t lengthUs, int64_t sizeBytes)
{
    constexpr int64_t kFewestBytesPerSecond = 32;
    return sizeBytes >= lengthUs / AV_TIME_BASE * kFewestBytesPerSecond;
}

// Where the streams we convert end by what the file states, 0 when unknown. The container's
// length is the longest stream's: a subtitle running on after the picture, or another sound
// track, may have made it, so it counts only when the file holds no such stream.
int64_t Pipeline::statedEndUs() const
{
    if (m_in->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE || !m_lengthTrusted)
        return 0;
    int64_t end = 0;
    bool othersMayBeLonger = false;
    for (unsigned i = 0; i < m_in->nb_streams; ++i) {
        const AVStream *st = m_in->streams[i];
        const bool ours = int(i) == m_video.inIndex || int(i) == m_audio.inIndex ||
                          std::any_of(m_moreSound.begin(), m_moreSound.end(),
                                      [i](const auto &sc) { return sc->inIndex == int(i); });
        if (!ours) {
            othersMayBeLonger = othersMayBeLonger || !(st->disposition & AV_DISPOSITION_ATTACHED_PIC);
            continue;
        }
        if (st->duration == AV_NOPTS_VALUE || st->duration <= 0)
            continue;
        const int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
        end = std::max(end, av_rescale_q(start + st->duration, st->time_base, AV_TIME_BASE_Q));
    }
    if (end > 0 || othersMayBeLonger || m_in->duration <= 0)
        return end;
    const int64_t origin = m_in->start_time != AV_NOPTS_VALUE ? m_in->start_time : 0;
    return origin + m_in->duration;
}

// Joined recordings (and recorders that restart) start their clock again at each join, or jump
// far ahead: the packets go on from where their stream was. When the other stream's clock jumps
// by as much, it is one join of both, and both move by the same amount so that sound and picture
// keep their places; a stream that jumps alone (a damaged timestamp) moves alone. Set on packets,
// not frames: the decoders still hold frames of the part before.
void Pipeline::bridgeJoin(StreamCtx &sc, AVPacket *pkt)
{
    constexpr int64_t kBackUs = AV_TIME_BASE / 10; // a stream's own clock never runs backwards
    constexpr int64_t kJoinUs = 10 * AV_TIME_BASE; // shorter gaps are kept: signal lost for a while
    const AVRational tb = m_in->streams[sc.inIndex]->time_base;
    StreamCtx &other = &sc == &m_video ? m_audio : m_video;
    if (pkt->dts != AV_NOPTS_VALUE) {
        const int64_t rawUs = av_rescale_q(pkt->dts, tb, AV_TIME_BASE_Q);
        int64_t dtsUs = rawUs + sc.tsOffsetUs;
        if (sc.lastDtsUs != AV_NOPTS_VALUE) {
            // Ahead only when ahead of every stream: one stream's gap is no jump of the clock.
            int64_t latest = sc.nextDtsUs;
            if (other.inIndex >= 0 && other.nextDtsUs != AV_NOPTS_VALUE)
                latest = std::max(latest, other.nextDtsUs);
            if (dtsUs < sc.lastDtsUs - kBackUs || dtsUs > latest + kJoinUs) {
                const int64_t jump = dtsUs - sc.nextDtsUs;
                const bool sameJoin =
                    other.jumpUs != AV_NOPTS_VALUE && std::abs(other.jumpUs - jump) < kJoinUs;
                if (++m_leaps <= kLoggedLeaps)
                    qDebug("timestamps of = [%s] jump by [%lld ms] at [%lld ms]%s", m_job.input.c_str(),
                           static_cast<long long>(jump / 1000),
                           static_cast<long long>((sc.nextDtsUs - m_startUs) / 1000),
                           sameJoin ? ", as the other stream's did" : ": continuing from there");
                if (sameJoin) {
                    sc.tsOffsetUs += other.jumpShiftUs;
                    other.jumpUs = AV_NOPTS_VALUE;
                } else {
                    sc.jumpUs = jump;
                    sc.jumpShiftUs = sc.nextDtsUs - dtsUs;
                    sc.tsOffsetUs += sc.jumpShiftUs;
                }
                dtsUs = rawUs + sc.tsOffsetUs;
            }
        }
        int64_t lengthUs = pkt->duration > 0 ? av_rescale_q(pkt->duration, tb, AV_TIME_BASE_Q) : 0;
        if (lengthUs == 0 && sc.lastDtsUs != AV_NOPTS_VALUE)
            lengthUs = std::max<int64_t>(dtsUs - sc.lastDtsUs, 0);
        sc.lastDtsUs = dtsUs;
        sc.nextDtsUs = dtsUs + std::min(lengthUs, kFillUs);
    }
    if (sc.tsOffsetUs != 0) {
        const int64_t shift = av_rescale_q(sc.tsOffsetUs, AV_TIME_BASE_Q, tb);
        if (pkt->pts != AV_NOPTS_VALUE)
            pkt->pts += shift;
        if (pkt->dts != AV_NOPTS_VALUE)
            pkt->dts += shift;
    }
}

// A frame whose clock leaps ahead, past the other stream (or, with no other stream, past what the
// file can hold), was damaged rather than paused: its stream goes on from where it was, instead
// of the gap being filled with hours of repeated pictures or silence. A gap that the other
// stream's content covers is kept, so that sound and picture stay together across it. A stream
// back on the clock it left (one damaged timestamp) is no longer moved.
int64_t Pipeline::placeFrame(StreamCtx &sc, int64_t us, int64_t durationUs)
{
    const StreamCtx &other = &sc == &m_video ? m_audio : m_video;
    if (sc.nextUs == AV_NOPTS_VALUE) {
        const bool otherStarted = other.inIndex >= 0 && other.nextUs != AV_NOPTS_VALUE;
        if (!otherStarted && m_s.startTime <= 0) {
            // The job's first frame, far after the file's start (beyond what the file can hold
            // after it): that start came from a damaged packet, which gave no frame.
            const int64_t statedEnd = statedEndUs();
            const int64_t limit = statedEnd > 0 ? statedEnd + kAheadUs : m_startUs + kFillUs;
            if (us + sc.leapShiftUs > limit) {
                if (++m_leaps <= kLoggedLeaps)
                    qDebug("frames of = [%s] start [%lld ms] after the file's start: starting there",
                           m_job.input.c_str(), static_cast<long long>((us - m_startUs) / 1000));
                sc.leapShiftUs = m_startUs - us;
            }
        } else if (otherStarted && us > other.nextUs + kAheadUs) {
            // A first frame far ahead of the other stream's content leapt too: with the other
            // stream's clock when it is in step with that clock as it was before its leap, or
            // else alone.
            const bool withOther =
                other.leapShiftUs != 0 && std::abs(us + other.leapShiftUs - other.nextUs) <= kAheadUs;
            sc.leapShiftUs = withOther ? other.leapShiftUs : other.nextUs - us;
            if (++m_leaps <= kLoggedLeaps)
                qDebug("frames of = [%s] start [%lld ms] after the other stream's: continuing from %s",
                       m_job.input.c_str(), static_cast<long long>((us - other.nextUs) / 1000),
                       withOther ? "where it leapt from" : "there");
        }
        sc.heldUs += durationUs;
        return us + sc.leapShiftUs;
    }
    int64_t placed = us + sc.leapShiftUs;
    const bool inStep = std::abs(placed - sc.nextUs) <= kFillUs;
    if (!inStep && sc.leapShiftUs != 0 && std::abs(us - sc.nextUs) <= kFillUs) {
        sc.leapShiftUs = 0;
        placed = us;
    } else if (!inStep && placed > sc.nextUs) {
        int64_t limit = sc.nextUs + kFillUs;
        if (other.inIndex >= 0 && other.nextUs != AV_NOPTS_VALUE)
            limit = std::max(limit, other.nextUs + kAheadUs);
        else if (const int64_t statedEnd = statedEndUs(); statedEnd > 0)
            limit = std::max(limit, statedEnd + kAheadUs);
        if (placed > limit) {
            if (++m_leaps <= kLoggedLeaps)
                qDebug("frames of = [%s] leap by [%lld ms] at [%lld ms]: continuing from there",
                       m_job.input.c_str(), static_cast<long long>((placed - sc.nextUs) / 1000),
                       static_cast<long long>((sc.nextUs - m_startUs) / 1000));
            sc.leapShiftUs += sc.nextUs - placed;
            placed = sc.nextUs;
        }
    }
    // A gap kept is content missing: the decoder skipped what it could not read.
    if (placed - sc.nextUs > AV_TIME_BASE && placed > m_startUs && sc.nextUs < m_endUs)
        sc.gapUs += std::min(placed, m_endUs) - std::max(sc.nextUs, m_startUs);
    const int64_t advance = std::max<int64_t>(placed + durationUs - sc.nextUs, 0);
    sc.heldUs += std::min(advance, durationUs + kFillUs);
    return placed;
}

// The stated length of a file whose clock may restart can be one part's, and a damaged header's
// can be anything: to the file's end, the range is estimated from how far into the file the
// written part reaches, so that progress is the share of the file read and neither stalls nor
// runs back at a join.
void Pipeline::estimateRangeFromPosition()
{
    if (m_endUs != INT64_MAX || !m_in->pb)
        return;
    const int64_t size = avio_size(m_in->pb);
    const int64_t position = avio_tell(m_in->pb);
    const int64_t written = m_job.m_snapshot.writtenUs.load() - m_itemStartUs;
    if (size <= 0 || position <= 0 || written <= 0)
        return;
    m_job.m_snapshot.rangeUs.store(m_itemStartUs +
                                   std::max(written + 1, av_rescale(written, size, position)) +
                                   (m_merge ? m_merge->laterUs : 0));
}

// Timestamps that run backwards or bunch up where the format does not allow a restart make the
// filters drop content silently: a job that wrote much less than it read did not finish.
bool Pipeline::allContentWritten() const
{
    std::vector<const StreamCtx *> streams{&m_video, &m_audio};
    for (const auto &sc : m_moreSound)
        streams.push_back(sc.get());
    for (const StreamCtx *sc : streams) {
        if (sc->inIndex < 0)
            continue;
        if (sc->readUs - sc->writtenUs > std::max<int64_t>(AV_TIME_BASE, sc->readUs / 5)) {
            qDebug("convert = [%s] read [%lld ms] of %s but wrote [%lld ms]: timestamps out of order",
                   m_job.input.c_str(), static_cast<long long>(sc->readUs / 1000),
                   sc == &m_video ? "picture" : "sound", static_cast<long long>(sc->writtenUs / 1000));
            return false;
        }
    }
    return true;
}

// The last guard against a clock that runs away in a way the bridging did not foresee: output far
// longer than everything the input has given so far (or states, when its statement is trusted)
// is filling a gap, not converting.
bool Pipeline::outputOverrun(int64_t writtenUs) const
{
    return outputFarPastContent(writtenUs, std::max({m_video.heldUs, m_audio.heldUs, m_statedRangeUs}));
}

bool outputFarPastContent(int64_t writtenUs, int64_t contentUs)
{
    return writtenUs > 2 * contentUs + 30 * int64_t(AV_TIME_BASE);
}

} // namespace mediaengine
