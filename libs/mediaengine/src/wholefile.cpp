// What a job keeps of its source beside picture and sound: subtitle tracks, chapters, tags and
// each stream's language, title and marks.

#include "pipeline.h"

#include "averror.h"
#include "streamtracks.h"

#include <QDebug>

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavutil/avstring.h>
#include <libavutil/dict.h>
}

namespace mediaengine {
namespace {

// The source's own container and the program that wrote it: not true of the output, whose muxer
// writes its own.
bool describesSourceFile(const char *key)
{
    // Compared without regard to case; `describeOutput` leaves these keys out of the output's
    // tags.
    static const char *const keys[] = {"encoder",           "major_brand", "minor_version",
                                       "compatible_brands", "duration",    "encoded_by_muxer"};
    return std::any_of(std::begin(keys), std::end(keys),
                       [key](const char *k) { return av_strcasecmp(key, k) == 0; });
}

// MP4 and QuickTime keep a track's name only as its handler's name.
OutputWriter::Tags streamTags(const AVStream *st, bool withTitle, const AVOutputFormat *muxer)
{
    const bool handlerNames = std::strcmp(muxer->name, "mp4") == 0 || std::strcmp(muxer->name, "mov") == 0 ||
                              std::strcmp(muxer->name, "ipod") == 0;
    OutputWriter::Tags tags;
    const AVDictionaryEntry *language = av_dict_get(st->metadata, "language", nullptr, 0);
    // An empty language and "und" are not written.
    if (language && language->value && *language->value && std::strcmp(language->value, "und") != 0)
        tags.emplace_back("language", language->value);
    // With `withTitle` false only the language can be carried.
    const AVDictionaryEntry *title = withTitle ? av_dict_get(st->metadata, "title", nullptr, 0) : nullptr;
    if (title && title->value && *title->value)
        tags.emplace_back(handlerNames ? "handler_name" : "title", title->value);
    return tags;
}

// Only these disposition bits pass to the output; any others, such as an attached picture, are
// dropped.
constexpr int kKeptMarks = AV_DISPOSITION_DEFAULT | AV_DISPOSITION_FORCED | AV_DISPOSITION_COMMENT |
                           AV_DISPOSITION_HEARING_IMPAIRED | AV_DISPOSITION_VISUAL_IMPAIRED |
                           AV_DISPOSITION_DESCRIPTIONS | AV_DISPOSITION_ORIGINAL | AV_DISPOSITION_DUB;

// Frees whatever `avcodec_decode_subtitle2` put into the subtitle on every return from
// `writeSubtitle`, the early ones included.
struct SubtitleGuard
{
    AVSubtitle *subtitle;
    ~SubtitleGuard() { avsubtitle_free(subtitle); }
};

std::string baseName(const std::string &path)
{
    // Only '/' separates folders. "/a/b/clip.final.mp4" gives "clip.final", and ".hidden" stays
    // whole because its dot is at position 0.
    const auto slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

} // namespace

// Text goes in as the container's own kind; pictures only where the container takes them as
// they are.
static AVCodecID subtitleTarget(const AVOutputFormat *muxer, AVCodecID source)
{
    const AVCodecDescriptor *desc = avcodec_descriptor_get(source);
    // A codec libavcodec does not describe is left out.
    if (!desc)
        return AV_CODEC_ID_NONE;
    if (desc->props & AV_CODEC_PROP_BITMAP_SUB)
        return avformat_query_codec(muxer, source, FF_COMPLIANCE_NORMAL) == 1 ? source : AV_CODEC_ID_NONE;
    const std::string name = muxer->name;
    if (name == "mp4" || name == "mov" || name == "ipod")
        return AV_CODEC_ID_MOV_TEXT;
    // ASS and SSA keep their styling as ASS; any other text becomes SubRip.
    if (name == "matroska")
        return source == AV_CODEC_ID_ASS || source == AV_CODEC_ID_SSA ? AV_CODEC_ID_ASS : AV_CODEC_ID_SUBRIP;
    if (name == "webm")
        return AV_CODEC_ID_WEBVTT;
    return AV_CODEC_ID_NONE;
}

void Pipeline::planCover()
{
    static const char *const holding[] = {"mp3", "ipod", "mp4", "mov", "flac"};
    // No cover when the output already carries a picture, in a merge, without a sound stream, when
    // tags are not chosen, or for a muxer outside the list.
    if (writesPicture() || m_merge || m_audio.inIndex < 0 || !m_job.tracks.tags ||
        std::none_of(std::begin(holding), std::end(holding),
                     [this](const char *name) { return std::strcmp(m_muxer->name, name) == 0; }))
        return;
    for (unsigned i = 0; i < m_in->nb_streams; ++i) {
        const AVStream *st = m_in->streams[i];
        const AVCodecID id = st->codecpar->codec_id;
        // Only the first attached picture that has data and is MJPEG or PNG is taken.
        if (!(st->disposition & AV_DISPOSITION_ATTACHED_PIC) || st->attached_pic.size <= 0 ||
            (id != AV_CODEC_ID_MJPEG && id != AV_CODEC_ID_PNG))
            continue;
        auto cover = std::make_unique<CarriedStream>();
        cover->inIndex = int(i);
        cover->copied = true;
        // A context without a codec only carries the stream's parameters to the output; nothing is
        // decoded or encoded.
        cover->enc.reset(avcodec_alloc_context3(nullptr));
        if (!cover->enc || avcodec_parameters_to_context(cover->enc.get(), st->codecpar) < 0)
            return;
        // Falls back to 1/90000 where the source's time base is not set.
        cover->enc->time_base = st->time_base.num > 0 ? st->time_base : AVRational{1, 90000};
        cover->enc->codec_tag = 0; // the source container's name for it

        m_cover = std::move(cover);
        return;
    }
}

bool Pipeline::writeCover()
{
    if (!m_cover)
        return true;
    AVPacketUPtr picture = makePacket();
    // The whole picture is stored in `attached_pic`. It is written once, at time 0 and marked as a
    // key frame.
    if (av_packet_ref(picture.get(), &m_in->streams[m_cover->inIndex]->attached_pic) < 0)
        return fail(JobFailure::Internal, {}, "cover picture");
    picture->pts = picture->dts = 0;
    picture->flags |= AV_PKT_FLAG_KEY;
    // A refused write ends in `writerFailed()`'s result.
    return m_writer->write(m_cover->outIndex, picture.get()) || writerFailed();
}

bool Pipeline::planBurnIn()
{
    const int stream = m_job.tracks.burnSubtitleStream;
    // A subtitle file chosen in the editor is drawn instead.
    if (stream < 0 || m_video.inIndex < 0 || m_job.filters.hasSubtitle())
        return true;
    int ordinal = 0;
    // The filter counts only subtitle tracks, so the index over all streams becomes an ordinal
    // among subtitles. For example, with streams video, audio, subtitle, subtitle, stream 3 is
    // ordinal 1.
    for (int i = 0; i < stream && i < int(m_in->nb_streams); ++i)
        ordinal += m_in->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE ? 1 : 0;
    const AVStream *st = stream < int(m_in->nb_streams) ? m_in->streams[stream] : nullptr;
    const AVCodecDescriptor *desc = st ? avcodec_descriptor_get(st->codecpar->codec_id) : nullptr;
    // The job fails rather than being written without the subtitles that were asked for. Picture
    // subtitles are refused because only text is drawn.
    if (!st || st->codecpar->codec_type != AVMEDIA_TYPE_SUBTITLE || !desc ||
        (desc->props & AV_CODEC_PROP_BITMAP_SUB)) {
        qDebug("subtitle stream = [%d] of = [%s] cannot be drawn: [%s]", stream, m_job.input.c_str(),
               !st || st->codecpar->codec_type != AVMEDIA_TYPE_SUBTITLE ? "no such subtitle track"
                                                                        : "only text subtitles are drawn");
        return fail(JobFailure::SubtitleUnreadable, m_job.input,
                    !st || st->codecpar->codec_type != AVMEDIA_TYPE_SUBTITLE
                        ? "no such subtitle track"
                        : "picture subtitles cannot be drawn");
    }
    // The input itself becomes the subtitle source, with the default style.
    m_job.filters.setSubtitle(0, m_job.input, 0, {}, 0, 0, 0, 0);
    m_job.filters.setSubtitleStream(ordinal);
    return true;
}

bool Pipeline::planSubtitles()
{
    // Placed before the early return so that a song still gets its cover.
    planCover();
    // A song, a merge and a DVD (whose subtitles are authored apart) carry none.
    if (m_merge || m_s.isDvd || m_video.inIndex < 0)
        return true;
    // Each chosen track is copied as it is, converted, or left out and counted; only allocation
    // and parameter errors end the job.
    for (int index : chosenSubtitleStreams(m_in.get(), m_job.tracks)) {
        const AVStream *st = m_in->streams[index];
        const AVCodecParameters *par = st->codecpar;
        const AVCodecID target = subtitleTarget(m_muxer, par->codec_id);
        auto leaveOut = [&](const char *why) {
            qDebug("subtitle stream = [%d] (%s) of = [%s] left out: [%s]", index,
                   avcodec_get_name(par->codec_id), m_job.input.c_str(), why);
            ++m_subtitlesLeftOut;
        };
        if (target == AV_CODEC_ID_NONE) {
            leaveOut("the container cannot hold it");
            continue;
        }
        auto sc = std::make_unique<CarriedStream>();
        sc->inIndex = index;
        // The container holds the source's own kind, so packets go through without decoding.
        if (target == par->codec_id) {
            sc->copied = true;
            sc->enc.reset(avcodec_alloc_context3(nullptr));
            if (!sc->enc || avcodec_parameters_to_context(sc->enc.get(), par) < 0)
                return fail(JobFailure::Internal, {}, "subtitle stream");
            sc->enc->time_base = st->time_base;
            sc->enc->codec_tag = 0; // the source container's name for it
            m_subtitles.push_back(std::move(sc));
            continue;
        }
        const AVCodec *decoder = avcodec_find_decoder(par->codec_id);
        const AVCodec *encoder = avcodec_find_encoder(target);
        if (!decoder || !encoder) {
            leaveOut(!decoder ? "no decoder" : "no encoder");
            continue;
        }
        sc->dec.reset(avcodec_alloc_context3(decoder));
        if (!sc->dec || avcodec_parameters_to_context(sc->dec.get(), par) < 0)
            return fail(JobFailure::Internal, {}, "subtitle decoder");
        // Lets the decoder compute timestamps from the stream's time base.
        sc->dec->pkt_timebase = st->time_base;
        int ret = avcodec_open2(sc->dec.get(), decoder, nullptr);
        if (ret < 0) {
            leaveOut(err2str(ret).c_str());
            continue;
        }
        sc->enc.reset(avcodec_alloc_context3(encoder));
        if (!sc->enc)
            return fail(JobFailure::Internal, {}, "subtitle encoder");
        AVCodecContext *enc = sc->enc.get();
        // Timing is handed to this encoder in milliseconds.
        enc->time_base = AVRational{1, 1000};
        enc->width = m_width;
        enc->height = m_height;
        // The styles of the text: every text decoder states them as a header.
        if (sc->dec->subtitle_header && sc->dec->subtitle_header_size > 0) {
            // One extra zeroed byte ends the copied header with a NUL. The buffer belongs to the
            // encoder context and is freed with it.
            enc->subtitle_header =
                static_cast<uint8_t *>(av_mallocz(size_t(sc->dec->subtitle_header_size) + 1));
            if (!enc->subtitle_header)
                return fail(JobFailure::Internal, {}, "subtitle encoder");
            std::memcpy(enc->subtitle_header, sc->dec->subtitle_header,
                        size_t(sc->dec->subtitle_header_size));
            enc->subtitle_header_size = sc->dec->subtitle_header_size;
        }
        if (m_muxer->flags & AVFMT_GLOBALHEADER)
            enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        // An encoder that will not open leaves this track out but keeps the job going.
        ret = avcodec_open2(enc, encoder, nullptr);
        if (ret < 0) {
            leaveOut(err2str(ret).c_str());
            continue;
        }
        m_subtitles.push_back(std::move(sc));
    }
    return true;
}

bool Pipeline::writeSubtitle(CarriedStream &sc, AVPacket *pkt)
{
    const AVRational tb = m_in->streams[sc.inIndex]->time_base;
    int64_t startUs = 0;
    int64_t lengthUs = 0;
    AVSubtitle subtitle{};
    SubtitleGuard guard{&subtitle};
    if (sc.copied) {
        // Copied packets use pts, or dts where pts is missing; a packet with neither is dropped.
        const int64_t ts = pkt->pts != AV_NOPTS_VALUE ? pkt->pts : pkt->dts;
        if (ts == AV_NOPTS_VALUE)
            return true;
        startUs = av_rescale_q(ts, tb, AV_TIME_BASE_Q);
        // A length of 0 means unknown.
        lengthUs = pkt->duration > 0 ? av_rescale_q(pkt->duration, tb, AV_TIME_BASE_Q) : 0;
    } else {
        int got = 0;
        const int ret = avcodec_decode_subtitle2(sc.dec.get(), &subtitle, &got, pkt);
        if (ret < 0) {
            qDebug("subtitle of = [%s] unreadable: [%s]; skipped", m_job.input.c_str(), err2str(ret).c_str());
            return true;
        }
        if (!got || subtitle.num_rects == 0)
            return true;
        // A decoded subtitle's pts is already in AV_TIME_BASE units, and its display times are
        // millisecond offsets from it. For example, pts 10000000 with times 500 and 2500 gives a
        // start of 10.5 s and a length of 2 s.
        int64_t pts = subtitle.pts;
        if (pts == AV_NOPTS_VALUE && pkt->pts != AV_NOPTS_VALUE)
            pts = av_rescale_q(pkt->pts, tb, AV_TIME_BASE_Q);
        if (pts == AV_NOPTS_VALUE)
            return true;
        startUs = pts + int64_t(subtitle.start_display_time) * 1000;
        // UINT32_MAX means the end is unknown, and the packet's duration is used instead.
        if (subtitle.end_display_time != UINT32_MAX &&
            subtitle.end_display_time > subtitle.start_display_time)
            lengthUs = int64_t(subtitle.end_display_time - subtitle.start_display_time) * 1000;
        else if (pkt->duration > 0)
            lengthUs = av_rescale_q(pkt->duration, tb, AV_TIME_BASE_Q);
    }
    // Cut to the range: a cue that began before it shows from its start.
    const int64_t endUs = startUs + lengthUs;
    // A cue is dropped when it ends at or before the range start, when its length is unknown and
    // it starts before the range, or when it starts at or after the range end. For example, with a
    // range of 60–120 s, a cue at 58–62 s is kept as 60–62 s and written at 0–2 s.
    if ((lengthUs > 0 ? endUs <= m_startUs : startUs < m_startUs) || startUs >= m_endUs)
        return true;
    const int64_t fromUs = std::max(startUs, m_startUs);
    // A cue of unknown length stays zero-length.
    const int64_t toUs = lengthUs > 0 ? std::min(endUs, m_endUs) : fromUs;
    if (sc.copied) {
        AVPacketUPtr held = makePacket();
        if (av_packet_ref(held.get(), pkt) < 0)
            return fail(JobFailure::Internal, {}, "subtitle packet");
        // The copied payload is kept as it is; `releaseCues` sets its timing.
        m_heldCues.push_back(HeldCue{sc.outIndex, std::move(held), fromUs - m_startUs, toUs - m_startUs});
        return releaseCues(false);
    }
    // The cue is re-based so that it starts at the packet's pts, and its end display time carries
    // the length in milliseconds.
    subtitle.pts = fromUs - m_startUs;
    subtitle.start_display_time = 0;
    subtitle.end_display_time = uint32_t((toUs - fromUs) / 1000);
    std::vector<uint8_t> buffer(1 << 20);
    const int size = avcodec_encode_subtitle(sc.enc.get(), buffer.data(), int(buffer.size()), &subtitle);
    // A size of 0 writes nothing and is skipped without a log entry.
    if (size <= 0) {
        if (size < 0)
            qDebug("subtitle of = [%s] could not be written as = [%s]: [%s]; skipped", m_job.input.c_str(),
                   sc.enc->codec->name, err2str(size).c_str());
        return true;
    }
    AVPacketUPtr out = makePacket();
    if (av_new_packet(out.get(), size) < 0)
        return fail(JobFailure::Internal, {}, "subtitle packet");
    std::memcpy(out->data, buffer.data(), size_t(size));
    out->flags |= AV_PKT_FLAG_KEY;
    m_heldCues.push_back(HeldCue{sc.outIndex, std::move(out), fromUs - m_startUs, toUs - m_startUs});
    return releaseCues(false);
}

bool Pipeline::releaseCues(bool end)
{
    // A cue longer than this goes on without waiting for its end: the muxers sort what they are
    // given only over a few seconds.
    constexpr int64_t kLongestWaitUs = 5 * AV_TIME_BASE;
    // `reached` is the least, and `contentEnd` the most, that any carried stream has written.
    int64_t reached = INT64_MAX;
    int64_t contentEnd = 0;
    for (StreamCtx *sc : allStreams()) {
        if (sc->inIndex < 0)
            continue;
        reached = std::min(reached, sc->writtenUs);
        contentEnd = std::max(contentEnd, sc->writtenUs);
    }
    while (!m_heldCues.empty()) {
        HeldCue &cue = m_heldCues.front();
        // Cues leave strictly in arrival order, so a held cue also holds back every cue behind it.
        // For example, a cue at 10–14 s waits while the streams stand at 12 s, but a cue at 10–30
        // s goes once they reach 15 s.
        if (!end && cue.endUs > reached && reached - cue.startUs < kLongestWaitUs)
            return true;
        int64_t endUs = cue.endUs;
        // At the end, a cue is cut back to the last written content, and one that starts at or
        // after that point is dropped.
        if (end && endUs > contentEnd)
            endUs = contentEnd;
        if (endUs < cue.startUs || (end && cue.startUs >= contentEnd)) {
            m_heldCues.pop_front();
            continue;
        }
        // Times are rescaled to the output stream's own time base.
        const AVRational tb = m_writer->timeBaseOf(cue.stream);
        AVPacket *packet = cue.packet.get();
        packet->pts = packet->dts = av_rescale_q(cue.startUs, AV_TIME_BASE_Q, tb);
        packet->duration = av_rescale_q(endUs - cue.startUs, AV_TIME_BASE_Q, tb);
        const bool ok = m_writer->write(cue.stream, packet);
        // The cue is removed before `ok` is checked, so a failed write does not leave it queued.
        m_heldCues.pop_front();
        if (!ok)
            return writerFailed();
    }
    return true;
}

void Pipeline::describeOutput()
{
    const TrackChoice &choice = m_job.tracks;
    // A merge's items each have their own: the output takes none of one item's.
    if (choice.tags && !m_merge) {
        OutputWriter::Tags tags;
        const AVDictionaryEntry *entry = nullptr;
        // An empty key with AV_DICT_IGNORE_SUFFIX walks every entry.
        while ((entry = av_dict_get(m_in->metadata, "", entry, AV_DICT_IGNORE_SUFFIX))) {
            if (!describesSourceFile(entry->key) && entry->value)
                tags.emplace_back(entry->key, entry->value);
        }
        m_writer->setTags(std::move(tags));
    }
    for (StreamCtx *sc : allStreams()) {
        if (!sc->enc || sc->inIndex < 0 || sc->outIndex < 0)
            continue;
        const AVStream *st = m_in->streams[sc->inIndex];
        // Every stream except the video counts as sound. The video keeps only its language; in a
        // merge the sound streams do too, and no marks are copied.
        const bool sound = sc != &m_video;
        m_writer->setStreamTags(sc->outIndex, streamTags(st, sound && !m_merge, m_muxer),
                                sound && !m_merge ? (st->disposition & kKeptMarks) : 0);
    }
    for (const auto &sc : m_subtitles) {
        const AVStream *st = m_in->streams[sc->inIndex];
        m_writer->setStreamTags(sc->outIndex, streamTags(st, true, m_muxer), st->disposition & kKeptMarks);
    }
    // Marked as an attached picture so the muxer stores it as cover art and not as a video track.
    if (m_cover)
        m_writer->setStreamTags(m_cover->outIndex, {}, AV_DISPOSITION_ATTACHED_PIC);
    if (!choice.chapters || m_merge)
        return;
    std::vector<MediaChapter> chapters;
    for (unsigned i = 0; i < m_in->nb_chapters; ++i) {
        const AVChapter *ch = m_in->chapters[i];
        const int64_t startUs = av_rescale_q(ch->start, ch->time_base, AV_TIME_BASE_Q);
        const int64_t endUs = av_rescale_q(ch->end, ch->time_base, AV_TIME_BASE_Q);
        // Chapters are cut to the range and shifted to its start, in milliseconds. For example, a
        // chapter at 50–90 s with a range of 60–120 s becomes 0–30000 ms; a chapter wholly outside
        // the range is dropped.
        const int64_t from = std::max(startUs, m_startUs);
        const int64_t to = std::min(endUs, m_endUs);
        if (to <= from)
            continue;
        const AVDictionaryEntry *title = av_dict_get(ch->metadata, "title", nullptr, 0);
        chapters.push_back(MediaChapter{(from - m_startUs) / 1000, (to - m_startUs) / 1000,
                                        title && title->value ? title->value : ""});
    }
    // Set even when the list is empty.
    m_writer->setChapters(std::move(chapters));
}

// A merge's item is one chapter of the output, named after its file.
void Pipeline::addItemChapter()
{
    if (!m_job.tracks.chapters || !m_writer)
        return;
    // `m_merge` is read without a check, so this runs only in a merge. The chapter spans from the
    // item's start to the merge's `doneUs`, and "/v/holiday.mp4" names it "holiday".
    m_writer->addChapter(MediaChapter{m_itemStartUs / 1000, m_merge->doneUs / 1000, baseName(m_job.input)});
}

} // namespace mediaengine
