/*
 * Writes encoded packets into one output file or, when the split plan is active, into a run of
 * part files named by partPath. Streams are added first, with their tags, and open() then starts
 * part 0. Each packet goes through write, which picks its part from the boundaries that
 * startsPartAt records; noteSubmitted lets predictedSize estimate the newest part's final size for
 * size-based splitting. An earlier part stays open until every stream has moved past it. Only the
 * first failure is kept, and finish either closes the parts or deletes every file created.
 */
#include "outputwriter.h"

#include "averror.h"
#include "ffmpeglog.h"

#include <QDebug>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace mediaengine {
namespace {

bool exists(const std::string &path)
{
    return QFileInfo::exists(QString::fromStdString(path));
}

// Bytes a container adds to what it is given, as a share of it: MPEG transport and program
// streams pad every packet; the others index what they hold in a trailer (counted apart).
double containerOverhead(const AVOutputFormat *muxer, bool dvd)
{
    // A null muxer counts as an unnamed one and gets the smaller share.
    const char *name = muxer ? muxer->name : "";
    if (dvd || std::strcmp(name, "mpegts") == 0 || std::strcmp(name, "mpeg") == 0 ||
        std::strcmp(name, "vob") == 0 || std::strcmp(name, "dvd") == 0)
        return 1.08;
    return 1.03;
}

} // namespace

// The suffix goes before the extension, and a dot counts only after the last slash. For
// "/v/clip.mp4" and part 2 this gives "/v/clip_part2.mp4", or "/v/clip_part2(1).mp4", "(2)" and so
// on while those exist. For "/a.b/clip" it gives "/a.b/clip_part2".
std::string partPath(const std::string &output, int number)
{
    const auto slash = output.rfind('/');
    auto dot = output.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        dot = output.size();
    const std::string base = output.substr(0, dot) + "_part" + std::to_string(number);
    const std::string extension = output.substr(dot);
    std::string candidate = base + extension;
    for (int n = 1; exists(candidate); ++n)
        candidate = base + "(" + std::to_string(n) + ")" + extension;
    return candidate;
}

OutputWriter::OutputWriter(const AVOutputFormat *muxer, std::string path, const SplitPlan &plan, bool dvd)
    : m_muxer(muxer), m_path(std::move(path)), m_plan(plan), m_dvd(dvd)
{}

OutputWriter::~OutputWriter() = default;

// The order of the calls fixes each stream's index for setStreamTags, write and the output. The
// encoder is read again for every part and packet, so it must stay valid while the writer lives.
void OutputWriter::addStream(const AVCodecContext *encoder, AVRational frameRate)
{
    StreamInfo info;
    info.encoder = encoder;
    info.frameRate = frameRate;
    m_streams.push_back(std::move(info));
}

// An index outside the added streams is ignored.
void OutputWriter::setStreamTags(int stream, Tags tags, int disposition)
{
    if (stream < 0 || size_t(stream) >= m_streams.size())
        return;
    m_streams[size_t(stream)].tags = std::move(tags);
    m_streams[size_t(stream)].disposition = disposition;
}

bool OutputWriter::open()
{
    if (m_streams.empty())
        return fail(JobFailure::Internal, {}, "nothing to write");
    // Boundary 0 is pts 0 in the first stream's time base, so m_boundaries is never empty once
    // open has run. The streams must all be added by now, because openPart builds each part's
    // streams from them.
    m_boundaries.push_back(Boundary{0, m_streams.front().encoder->time_base});
    return openPart(0);
}

// Later failures do not replace the first reason; returning false lets callers return this call
// directly.
bool OutputWriter::fail(JobFailure::Reason reason, const std::string &subject, const std::string &detail)
{
    if (!m_failure.failed())
        m_failure = JobFailure{reason, subject, detail};
    return false;
}

// Space and quota errors become DiskFull and EFBIG becomes FileTooLarge. Otherwise a missing
// parent folder is reported by the folder's path, and anything else as a file that cannot be
// written.
bool OutputWriter::ioFailure(int error, const std::string &path)
{
    qDebug("output = [%s] failed: [%s]", path.c_str(), err2str(error).c_str());
    if (error == AVERROR(ENOSPC) || error == AVERROR(EDQUOT))
        return fail(JobFailure::DiskFull, path);
    if (error == AVERROR(EFBIG))
        return fail(JobFailure::FileTooLarge, path);
    const QString folder = QFileInfo(QString::fromStdString(path)).absolutePath();
    if (!QFileInfo(folder).isDir())
        return fail(JobFailure::OutputFolderMissing, folder.toStdString());
    return fail(JobFailure::OutputNotWritable, path, err2str(error));
}

bool OutputWriter::openPart(size_t boundary)
{
    // Part numbers in file names count from 1, while boundary and part indices count from 0.
    const std::string path = m_plan.active() ? partPath(m_path, int(boundary) + 1) : m_path;
    AVFormatContext *raw = nullptr;
    int ret = avformat_alloc_output_context2(&raw, m_muxer, nullptr, path.c_str());
    if (ret < 0 || !raw)
        return fail(JobFailure::Internal, path, "output context: " + err2str(ret));
    Part part;
    part.context.reset(raw);
    part.path = path;
    part.index = boundary;
    part.passed.assign(m_streams.size(), false);
    for (const StreamInfo &info : m_streams) {
        AVStream *stream = avformat_new_stream(raw, nullptr);
        if (!stream || avcodec_parameters_from_context(stream->codecpar, info.encoder) < 0)
            return fail(JobFailure::Internal, path, "output stream");
        // The muxer may change this while writing the header, which is why write rescales packets
        // to the stream's own time base.
        stream->time_base = info.encoder->time_base;
        stream->disposition = info.disposition;
        for (const auto &[key, value] : info.tags)
            av_dict_set(&stream->metadata, key.c_str(), value.c_str(), 0);
        if (info.encoder->codec_type == AVMEDIA_TYPE_VIDEO) {
            stream->avg_frame_rate = info.frameRate;
            stream->sample_aspect_ratio = info.encoder->sample_aspect_ratio;
            // Apple's players take HEVC in MP4 only under the "hvc1" tag; the muxer's default is "hev1".
            const std::string muxer = m_muxer->name;
            if (stream->codecpar->codec_id == AV_CODEC_ID_HEVC &&
                (muxer == "mp4" || muxer == "mov" || muxer == "ipod"))
                stream->codecpar->codec_tag = MKTAG('h', 'v', 'c', '1');
        }
    }
    for (const auto &[key, value] : m_tags)
        av_dict_set(&raw->metadata, key.c_str(), value.c_str(), 0);
    AVDictionary *options = nullptr;
    // The options exist only for DVD output; they reach the header write and are freed on every
    // path after it.
    if (m_dvd) {
        av_dict_set(&options, "muxrate", "10080000", 0);
        av_dict_set(&options, "packetsize", "2048", 0);
    }
    // Muxers flagged AVFMT_NOFILE do their own I/O, so no file is opened or closed for them.
    if (!(m_muxer->flags & AVFMT_NOFILE)) {
        ret = avio_open2(&raw->pb, localFileUrl(path).c_str(), AVIO_FLAG_WRITE, nullptr, nullptr);
        if (ret < 0) {
            av_dict_free(&options);
            return ioFailure(ret, path);
        }
    }
    // The path is recorded before the header, so removeAll can delete it; if the header fails, the
    // file is deleted and the path removed again here.
    m_paths.push_back(path);
    // The capture keeps FFmpeg's last logged error, which usually explains a refusal better than
    // the error code does.
    FfmpegErrorCapture capture;
    ret = avformat_write_header(raw, &options);
    av_dict_free(&options);
    if (ret < 0) {
        // No trailer for a header that was never written.
        qDebug("output = [%s] header failed: [%s]", path.c_str(), err2str(ret).c_str());
        part.context.reset();
        std::remove(path.c_str());
        m_paths.pop_back();
        // Header errors caused by space go to ioFailure; any other header error means the
        // container refused the streams.
        if (ret == AVERROR(ENOSPC) || ret == AVERROR(EFBIG) || ret == AVERROR(EDQUOT))
            return ioFailure(ret, path);
        return fail(JobFailure::ContainerRefused, m_muxer->name,
                    capture.lastError().empty() ? err2str(ret) : capture.lastError());
    }
    if (m_plan.active())
        qDebug("output part = [%zu] starts = [%s]", boundary + 1, path.c_str());
    // Parts are appended in boundary order, so m_open stays sorted by index and partFor can treat
    // back() as the newest.
    m_open.push_back(std::move(part));
    return true;
}

bool OutputWriter::closePart(Part &part)
{
    // A null context means the part was already closed or dropped.
    if (!part.context)
        return true;
    AVFormatContext *context = part.context.get();
    // Added as the file ends, when every item's length is known; the muxers that hold chapters
    // write them with the index.
    if (!m_plan.active() && !m_chapters.empty() && !addChapters(context))
        return fail(JobFailure::Internal, part.path, "chapters");
    // A trailer error is reported before a stream I/O error, and a close error only when neither
    // came first; the context is released either way.
    const int ret = av_write_trailer(context);
    const int ioError = context->pb ? context->pb->error : 0;
    bool ok = true;
    if (ret < 0 || ioError < 0)
        ok = ioFailure(ret < 0 ? ret : ioError, part.path);
    if (!(m_muxer->flags & AVFMT_NOFILE)) {
        const int closed = avio_closep(&context->pb);
        if (closed < 0 && ok)
            ok = ioFailure(closed, part.path);
    }
    part.context.reset();
    return ok;
}

bool OutputWriter::addChapters(AVFormatContext *context) const
{
    const AVRational ms{1, 1000};
    for (const MediaChapter &chapter : m_chapters) {
        // Items of no length are skipped. Ids count on from the chapters the context already
        // holds, starting at 1.
        if (chapter.endMs <= chapter.startMs)
            continue;
        auto **grown = static_cast<AVChapter **>(
            av_realloc_array(context->chapters, context->nb_chapters + 1, sizeof(AVChapter *)));
        // Chapters already attached stay in the context when an allocation fails.
        if (!grown)
            return false;
        context->chapters = grown;
        auto *added = static_cast<AVChapter *>(av_mallocz(sizeof(AVChapter)));
        if (!added)
            return false;
        added->id = context->nb_chapters + 1;
        added->time_base = ms;
        added->start = chapter.startMs;
        added->end = chapter.endMs;
        if (!chapter.title.empty())
            av_dict_set(&added->metadata, "title", chapter.title.c_str(), 0);
        context->chapters[context->nb_chapters++] = added;
    }
    return true;
}

int64_t OutputWriter::startIn(size_t boundary, AVRational timeBase) const
{
    // at() throws for an index with no recorded boundary.
    const Boundary &b = m_boundaries.at(boundary);
    return av_rescale_q(b.pts, b.timeBase, timeBase);
}

OutputWriter::Part *OutputWriter::partFor(int stream, const AVPacket *packet)
{
    const AVRational tb = m_streams[size_t(stream)].encoder->time_base;
    // A packet with no pts is placed by its dts. One with neither keeps index 0 and lands in the
    // earliest open part.
    const int64_t ts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    size_t index = 0;
    // The index is the last boundary at or before the packet. With boundaries at 0 and 10 s, a
    // packet at 12 s gets index 1.
    while (ts != AV_NOPTS_VALUE && index + 1 < m_boundaries.size() && startIn(index + 1, tb) <= ts)
        ++index;
    // A new part opens only past the newest one, so a stream that lags keeps writing into an older
    // part that is still open.
    if (m_open.empty() || index > m_open.back().index) {
        if (!openPart(index))
            return nullptr;
    }
    // Earlier parts this stream has left behind end once every stream has left them.
    Part *target = &m_open.front();
    for (Part &part : m_open) {
        if (part.index <= index)
            target = &part;
        if (part.index < index)
            part.passed[size_t(stream)] = true;
    }
    if (target->index != index)
        qDebug("packet of stream = [%d] at = [%lld] comes after its part ended", stream,
               static_cast<long long>(ts));
    const size_t targetIndex = target->index;
    bool ok = true;
    // Parts before the target that every stream has passed are closed and erased. All of them are
    // closed even after one fails, and the failures are combined in ok.
    for (auto it = m_open.begin(); it != m_open.end();) {
        const bool done = it->index < targetIndex &&
                          std::all_of(it->passed.begin(), it->passed.end(), [](bool p) { return p; });
        if (done) {
            ok = closePart(*it) && ok;
            it = m_open.erase(it);
        } else {
            ++it;
        }
    }
    if (!ok)
        return nullptr;
    // The target is looked up again by index because erasing from m_open may have invalidated the
    // pointer.
    for (Part &part : m_open) {
        if (part.index == targetIndex)
            return &part;
    }
    return nullptr;
}

bool OutputWriter::write(int stream, AVPacket *packet)
{
    Part *part = partFor(stream, packet);
    if (!part) {
        // The packet is released here because it never reaches a muxer.
        av_packet_unref(packet);
        return false;
    }
    StreamInfo &info = m_streams[size_t(stream)];
    const AVRational tb = info.encoder->time_base;
    if (packet->pts != AV_NOPTS_VALUE) {
        // The end is kept in absolute time, before the part's offset is taken off, for
        // predictedSize to compare with what was submitted.
        const int64_t endUs = av_rescale_q(packet->pts + packet->duration, tb, AV_TIME_BASE_Q);
        info.writtenEndUs = std::max(info.writtenEndUs, endUs);
    }
    // Each part's timestamps start from its own boundary. With a boundary at 10 s and a 1/1000
    // time base, pts 12000 becomes 2000.
    const int64_t offset = startIn(part->index, tb);
    if (offset != 0) {
        if (packet->pts != AV_NOPTS_VALUE)
            packet->pts -= offset;
        if (packet->dts != AV_NOPTS_VALUE)
            packet->dts -= offset;
    }
    // Video key frames are left out of the run rate because predictedSize models only the pictures
    // between them.
    const bool counted = !(packet->flags & AV_PKT_FLAG_KEY) || info.encoder->codec_type != AVMEDIA_TYPE_VIDEO;
    int64_t lengthUs = packet->duration > 0 ? av_rescale_q(packet->duration, tb, AV_TIME_BASE_Q) : 0;
    if (lengthUs == 0 && info.frameRate.num > 0)
        lengthUs = av_rescale_q(1, av_inv_q(info.frameRate), AV_TIME_BASE_Q);
    AVStream *out = part->context->streams[stream];
    packet->stream_index = stream;
    av_packet_rescale_ts(packet, tb, out->time_base);
    // The size is read before the write, which may leave the packet empty.
    const int size = packet->size;
    FfmpegErrorCapture capture;
    const int ret = av_interleaved_write_frame(part->context.get(), packet);
    const int ioError = part->context->pb ? part->context->pb->error : 0;
    // Stream errors and errors of space, size or I/O go to ioFailure; any other refusal is blamed
    // on the container.
    if (ioError < 0 || ret == AVERROR(ENOSPC) || ret == AVERROR(EFBIG) || ret == AVERROR(EIO))
        return ioFailure(ioError < 0 ? ioError : ret, part->path);
    if (ret < 0)
        return fail(JobFailure::ContainerRefused, m_muxer->name,
                    capture.lastError().empty() ? err2str(ret) : capture.lastError());
    part->bytes += size;
    ++part->packets;
    info.bytes += size;
    if (counted) {
        info.runBytes += size;
        info.runUs += lengthUs;
    }
    return true;
}

void OutputWriter::noteSubmitted(int stream, int64_t endUs)
{
    StreamInfo &info = m_streams[size_t(stream)];
    // The end, in µs, of what the encoder has been given so far; only the largest value is kept.
    info.submittedEndUs = std::max(info.submittedEndUs, endUs);
}

int64_t OutputWriter::predictedSize() const
{
    const Part *current = nullptr;
    for (const Part &part : m_open) {
        // Only the part of the latest boundary counts. When it is not open, the estimate starts
        // from zero bytes.
        if (part.index + 1 == m_boundaries.size())
            current = &part;
    }
    double bytes = current ? double(current->bytes) : 0.0;
    const double packets = current ? double(current->packets) : 0.0;
    const int64_t partStartUs =
        av_rescale_q(m_boundaries.back().pts, m_boundaries.back().timeBase, AV_TIME_BASE_Q);
    for (const StreamInfo &info : m_streams) {
        // Bytes per microsecond of what the encoder holds: pictures between key frames (each part
        // starts with a key frame, many times larger), leaning on the rate asked for while little
        // has come out.
        const double priorUs = 0.1 * AV_TIME_BASE;
        // The prior adds 0.1 s at the asked rate. At 8,000,000 bit/s it is 1 byte/µs × 100000 µs =
        // 100000 bytes, so with nothing written yet the rate is 1 byte/µs and one stream adds
        // 200000 bytes.
        const double prior = info.encoder->bit_rate > 0 ? info.encoder->bit_rate / 8e6 * priorUs : 0.0;
        const double rate = (double(info.runBytes) + prior) / (double(info.runUs) + priorUs);
        // The time held runs from the later of what was written and where the part starts; a
        // negative value counts as zero.
        const int64_t heldUs = info.submittedEndUs - std::max(info.writtenEndUs, partStartUs);
        // What the encoder still holds, and a fifth of a second more for the frame now coming.
        bytes += rate * double(std::max<int64_t>(heldUs, 0) + AV_TIME_BASE / 5);
    }
    // Besides the container's share, each written packet adds 24 bytes and the part adds 4096.
    return int64_t(bytes * containerOverhead(m_muxer, m_dvd) + packets * 24 + 4096);
}

bool OutputWriter::startsPartAt(int stream, int64_t pts)
{
    // With the plan inactive, no boundary recorded or no pts, no part ever starts here.
    if (!m_plan.active() || m_boundaries.empty() || pts == AV_NOPTS_VALUE)
        return false;
    const AVRational tb = m_streams[size_t(stream)].encoder->time_base;
    // Only a pts past the latest boundary can start a part, so no two boundaries share a time.
    if (pts <= startIn(m_boundaries.size() - 1, tb))
        return false;
    bool due = false;
    if (m_plan.mode == SplitPlan::ByTime)
        due = av_rescale_q(pts, tb, AV_TIME_BASE_Q) >= int64_t(m_boundaries.size()) * m_plan.durationUs;
    else
        due = predictedSize() >= m_plan.bytes - m_plan.bytes / 32; // a little room for what is guessed
    if (due)
        m_boundaries.push_back(Boundary{pts, tb});
    return due;
}

bool OutputWriter::finish(bool keep, bool stopped)
{
    bool ok = true;
    // Kept parts get their trailers; discarded ones are dropped without a trailer.
    for (Part &part : m_open) {
        if (keep)
            ok = closePart(part) && ok;
        else
            part.context.reset();
    }
    m_open.clear();
    // Files are deleted when discarded, or when closing failed, unless the job was stopped, which
    // keeps what was written.
    if (!keep || (!ok && !stopped))
        removeAll();
    return ok;
}

void OutputWriter::removeAll()
{
    // Parts still open are dropped without trailers. Every file recorded in m_paths is then
    // deleted, including parts closed earlier.
    for (Part &part : m_open)
        part.context.reset();
    m_open.clear();
    for (const std::string &path : m_paths)
        std::remove(path.c_str());
    m_paths.clear();
}

} // namespace mediaengine
