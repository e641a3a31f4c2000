#include "manifestcapture.h"

#include "capturefile.h"

// Shared with the media engine: the one error-text helper, the owners of FFmpeg objects and the
// version differences.
#include "averror.h"
#include "ffmpegcompat.h"
#include "ffmpeglog.h"
#include "ffmpegptr.h"

#include <QDebug>

#include <algorithm>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

using mediaengine::err2str;

namespace captureengine {
namespace {

// Only the network: a manifest must never make libavformat read local files or data: URLs.
const char kProtocols[] = "hls,http,https,tls,tcp,crypto";
constexpr int IoBufferSize = 64 * 1024;
constexpr int SpaceCheckMs = 1000;

struct Dictionary
{
    AVDictionary *entries = nullptr;
    ~Dictionary() { av_dict_free(&entries); }
};

struct Sink
{
    QFile *file;
    std::atomic<int64_t> *bytes;
};

int writeToFile(void *opaque, mediaengine::ff::AvioWriteBuffer buffer, int size)
{
    auto *sink = static_cast<Sink *>(opaque);
    if (sink->file->write(reinterpret_cast<const char *>(buffer), size) != size)
        return AVERROR(EIO);
    sink->bytes->store(std::max<int64_t>(sink->bytes->load(), sink->file->pos()));
    return size;
}

int64_t seekInFile(void *opaque, int64_t offset, int whence)
{
    QFile *file = static_cast<Sink *>(opaque)->file;
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE)
        return file->size();
    int64_t target = -1;
    if (whence == SEEK_SET)
        target = offset;
    else if (whence == SEEK_CUR)
        target = file->pos() + offset;
    else if (whence == SEEK_END)
        target = file->size() + offset;
    if (target < 0 || !file->seek(target))
        return AVERROR(EIO);
    return target;
}

// MP4 plays nearly everywhere; Matroska takes any codec MP4 cannot hold.
const char *muxerFor(const AVFormatContext *input, const std::vector<int> &streams)
{
    const AVOutputFormat *mp4 = av_guess_format("mp4", nullptr, nullptr);
    for (int index : streams) {
        if (avformat_query_codec(mp4, input->streams[index]->codecpar->codec_id, FF_COMPLIANCE_NORMAL) != 1)
            return "matroska";
    }
    return "mp4";
}

// A stream that could not fetch a piece (a segment the server lost) goes on after it: the copy
// then lacks that stretch. Sound runs without pauses, so a jump in its clock is a missing piece;
// a picture alone may pause legitimately, so only a jump of several frames counts there.
class GapWatch
{
public:
    explicit GapWatch(bool isSound) : m_isSound(isSound) {}

    void add(int64_t atUs, int64_t durationUs)
    {
        if (m_end != AV_NOPTS_VALUE) {
            const int64_t threshold = m_isSound ? MinGapUs : std::max(MinGapUs, 4 * m_lastDurationUs);
            if (atUs - m_end > threshold) {
                m_missingUs += atUs - m_end;
                if (m_count++ == 0)
                    m_firstAtUs = m_end;
            }
        }
        if (durationUs > 0)
            m_lastDurationUs = durationUs;
        m_end = m_end == AV_NOPTS_VALUE ? atUs + durationUs : std::max(m_end, atUs + durationUs);
    }

    QString warning() const
    {
        if (m_count == 0)
            return QString();
        const QString missing = QString::number(double(m_missingUs) / AV_TIME_BASE, 'f', 1);
        const int64_t at = (m_firstAtUs + AV_TIME_BASE / 2) / AV_TIME_BASE;
        const QString first = QStringLiteral("%1:%2:%3")
                                  .arg(at / 3600, 2, 10, QChar('0'))
                                  .arg(at / 60 % 60, 2, 10, QChar('0'))
                                  .arg(at % 60, 2, 10, QChar('0'));
        if (m_count == 1)
            return QStringLiteral("the stream missed %1 s at %2: the saved file has a gap")
                .arg(missing, first);
        return QStringLiteral("the stream missed %1 s in %2 places, the first at %3: the saved file has gaps")
            .arg(missing)
            .arg(m_count)
            .arg(first);
    }

private:
    static constexpr int64_t MinGapUs = 500000;
    const bool m_isSound;
    int64_t m_end = AV_NOPTS_VALUE;
    int64_t m_lastDurationUs = 0;
    int64_t m_missingUs = 0;
    int64_t m_firstAtUs = 0;
    int m_count = 0;
};

} // namespace

int ManifestCapture::onInterrupt(void *opaque)
{
    return static_cast<const ManifestCapture *>(opaque)->interrupted() ? 1 : 0;
}

bool ManifestCapture::interrupted() const
{
    // Once stalled, always stalled: packets the demuxer still had buffered must not hide it.
    if (m_stallClockRunning && !m_stalled && m_sinceData.elapsed() > m_control.stallTimeoutMs)
        m_stalled = true;
    return m_control.stopped() || m_stalled;
}

CaptureOutcome ManifestCapture::run(const QUrl &url, const QString &stem, QString *savedPath,
                                    QString *message)
{
    mediaengine::routeFfmpegLog();
    const QByteArray address = url.toString(QUrl::FullyEncoded).toUtf8();

    Dictionary options;
    av_dict_set(&options.entries, "protocol_whitelist", kProtocols, 0);
    // While opening, the read timeout alone watches for a silent server. Later the stall clock of
    // the interrupt callback must see the silence first: a read timeout ends a segment quietly and
    // the demuxer goes on to the next one, or takes it for the end.
    av_dict_set_int(&options.entries, "rw_timeout", int64_t(m_control.stallTimeoutMs) * 2000, 0);
    if (m_control.referer.isValid())
        av_dict_set(&options.entries, "referer", m_control.referer.toString(QUrl::FullyEncoded).toUtf8(), 0);
    AVFormatContext *raw = avformat_alloc_context();
    raw->interrupt_callback.callback = &ManifestCapture::onInterrupt;
    raw->interrupt_callback.opaque = this;
    // avformat_open_input frees raw itself when it fails.
    int ret = avformat_open_input(&raw, address.constData(), nullptr, &options.entries);
    if (ret < 0) {
        *message =
            QStringLiteral("the stream cannot be opened: %1").arg(QString::fromStdString(err2str(ret)));
        return m_control.stopped() ? CaptureOutcome::Stopped : CaptureOutcome::Skipped;
    }
    mediaengine::AVFormatContextUPtr input(raw);
    ret = avformat_find_stream_info(input.get(), nullptr);
    if (ret < 0) {
        *message = QStringLiteral("the stream cannot be read: %1").arg(QString::fromStdString(err2str(ret)));
        return m_control.stopped() ? CaptureOutcome::Stopped : CaptureOutcome::Skipped;
    }

    // Of the variants a manifest offers, the best picture and the sound that goes with it.
    const int video = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int audio =
        av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, std::max(video, -1), nullptr, 0);
    std::vector<int> kept;
    for (int index : {video, audio}) {
        if (index >= 0)
            kept.push_back(index);
    }
    if (kept.empty()) {
        *message = QStringLiteral("the stream has neither picture nor sound");
        return CaptureOutcome::Skipped;
    }
    std::vector<int> outIndex(input->nb_streams, -1);
    for (unsigned i = 0; i < input->nb_streams; ++i)
        input->streams[i]->discard = AVDISCARD_ALL;
    for (size_t i = 0; i < kept.size(); ++i) {
        outIndex[size_t(kept[i])] = int(i);
        input->streams[kept[i]]->discard = AVDISCARD_DEFAULT;
    }

    const char *muxer = muxerFor(input.get(), kept);
    const qint64 space = CaptureFile::freeSpace(m_control.folder);
    if (space >= 0 && space < m_control.freeSpaceFloor) {
        *message = QStringLiteral("there is not enough free space in the download folder");
        return CaptureOutcome::Failed;
    }
    CaptureFile file;
    if (!file.create(m_control.folder, stem, QLatin1String(muxer == QByteArray("mp4") ? "mp4" : "mkv"),
                     m_control.maxPathBytes, message))
        return CaptureOutcome::Failed;

    Sink sink{&file.file(), &m_control.bytes};
    auto *buffer = static_cast<unsigned char *>(av_malloc(IoBufferSize));
    mediaengine::AVIOContextUPtr io(
        avio_alloc_context(buffer, IoBufferSize, 1, &sink, nullptr, &writeToFile, &seekInFile));
    if (!io) {
        av_free(buffer);
        *message = QStringLiteral("out of memory");
        return CaptureOutcome::Failed;
    }
    AVFormatContext *outRaw = nullptr;
    avformat_alloc_output_context2(&outRaw, nullptr, muxer, nullptr);
    mediaengine::AVCustomOutputContextUPtr output(outRaw);
    if (!output) {
        *message = QStringLiteral("no %1 muxer").arg(QLatin1String(muxer));
        return CaptureOutcome::Failed;
    }
    output->pb = io.get();
    output->flags |= AVFMT_FLAG_CUSTOM_IO;
    for (int index : kept) {
        const AVStream *in = input->streams[index];
        AVStream *out = avformat_new_stream(output.get(), nullptr);
        if (!out || avcodec_parameters_copy(out->codecpar, in->codecpar) < 0) {
            *message = QStringLiteral("out of memory");
            return CaptureOutcome::Failed;
        }
        out->codecpar->codec_tag = 0;
        out->time_base = in->time_base;
    }
    ret = avformat_write_header(output.get(), nullptr);
    if (ret < 0) {
        *message = QStringLiteral("cannot write the file: %1").arg(QString::fromStdString(err2str(ret)));
        return CaptureOutcome::Failed;
    }

    // The copy starts at 0 whatever the stream's clock said (HLS often starts at 1.4 s).
    const int64_t origin = input->start_time != AV_NOPTS_VALUE ? input->start_time : 0;
    const int64_t duration = input->duration > 0 ? input->duration : 0;
    std::vector<int64_t> lastDts(kept.size(), AV_NOPTS_VALUE);
    const int gapStream = audio >= 0 ? audio : video;
    GapWatch gaps(audio >= 0);
    mediaengine::AVPacketUPtr packet = mediaengine::makePacket();
    QElapsedTimer sinceSpaceCheck;
    sinceSpaceCheck.start();
    // Opening reads a few segments of every variant without showing us a packet: until now only
    // the read timeout watched for a silent server.
    m_sinceData.start();
    m_stallClockRunning = true;
    for (;;) {
        ret = av_read_frame(input.get(), packet.get());
        if (ret == AVERROR_EOF)
            break;
        if (ret < 0) {
            if (m_control.stopped())
                return CaptureOutcome::Stopped;
            *message =
                m_stalled
                    ? QStringLiteral("the stream stalled")
                    : QStringLiteral("the stream broke off: %1").arg(QString::fromStdString(err2str(ret)));
            return CaptureOutcome::Failed;
        }
        m_sinceData.restart();
        const int out =
            packet->stream_index < int(outIndex.size()) ? outIndex[size_t(packet->stream_index)] : -1;
        if (out < 0) {
            av_packet_unref(packet.get());
            continue;
        }
        const AVRational inBase = input->streams[packet->stream_index]->time_base;
        const int64_t shift = av_rescale_q(origin, AV_TIME_BASE_Q, inBase);
        if (packet->pts != AV_NOPTS_VALUE) {
            packet->pts -= shift;
            if (duration > 0) {
                const int64_t at = av_rescale_q(packet->pts, inBase, AV_TIME_BASE_Q);
                m_control.progress.store(std::clamp(100.0 * double(at) / double(duration), 0.0, 99.0));
            }
        }
        if (packet->dts != AV_NOPTS_VALUE)
            packet->dts -= shift;
        if (packet->stream_index == gapStream) {
            const int64_t when = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
            if (when != AV_NOPTS_VALUE)
                gaps.add(av_rescale_q(when, inBase, AV_TIME_BASE_Q),
                         av_rescale_q(packet->duration, inBase, AV_TIME_BASE_Q));
        }
        av_packet_rescale_ts(packet.get(), inBase, output->streams[out]->time_base);
        // Joins between segments may step back by a tick; muxers refuse that.
        int64_t &last = lastDts[size_t(out)];
        if (packet->dts != AV_NOPTS_VALUE) {
            if (last != AV_NOPTS_VALUE && packet->dts <= last)
                packet->dts = last + 1;
            if (packet->pts != AV_NOPTS_VALUE && packet->pts < packet->dts)
                packet->pts = packet->dts;
            last = packet->dts;
        }
        packet->stream_index = out;
        packet->pos = -1;
        ret = av_interleaved_write_frame(output.get(), packet.get());
        if (ret < 0) {
            *message = QStringLiteral("cannot write the file: %1").arg(QString::fromStdString(err2str(ret)));
            return CaptureOutcome::Failed;
        }
        if (sinceSpaceCheck.elapsed() > SpaceCheckMs) {
            sinceSpaceCheck.restart();
            const qint64 left = CaptureFile::freeSpace(m_control.folder);
            if (left >= 0 && left < m_control.freeSpaceFloor) {
                *message = QStringLiteral("there is not enough free space in the download folder");
                return CaptureOutcome::Failed;
            }
        }
        if (m_control.stopped())
            return CaptureOutcome::Stopped;
    }
    // The demuxer takes an interrupted last segment for its end: that is no complete capture.
    if (m_control.stopped())
        return CaptureOutcome::Stopped;
    if (m_stalled) {
        *message = QStringLiteral("the stream stalled");
        return CaptureOutcome::Failed;
    }
    ret = av_write_trailer(output.get());
    avio_flush(io.get());
    if (ret < 0 || io->error < 0) {
        *message = QStringLiteral("cannot finish the file: %1")
                       .arg(QString::fromStdString(err2str(ret < 0 ? ret : io->error)));
        return CaptureOutcome::Failed;
    }
    if (!file.finish()) {
        *message = QStringLiteral("cannot finish the file");
        return CaptureOutcome::Failed;
    }
    *savedPath = file.path();
    *message = gaps.warning();
    m_control.progress.store(100.0);
    qDebug("capture saved = [%s] from stream = [%s]", qUtf8Printable(*savedPath),
           qUtf8Printable(loggable(url)));
    return CaptureOutcome::Saved;
}

} // namespace captureengine
