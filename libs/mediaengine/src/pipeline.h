#pragma once

#include "decodetimes.h"
#include "displayorientation.h"
#include "ffmpegptr.h"
#include "joinedflv.h"
#include "mediaengine/hardwareencoders.h"
#include "outputwriter.h"
#include "packetrepeats.h"
#include "soundformatkeeper.h"
#include "transcodejob.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavutil/audio_fifo.h>
}

namespace mediaengine {

struct StreamCtx
{
    int inIndex = -1;
    int outIndex = -1; // the stream's number in the output files
    AVCodecContextUPtr dec;
    AVCodecContextUPtr enc;
    AVFilterGraphUPtr graph;
    AVFilterContext *src = nullptr;
    AVFilterContext *sink = nullptr;
    bool done = false;
    int64_t packets = 0;
    int64_t nextUs = AV_NOPTS_VALUE;   // where the last frame given to the graph ends, input clock
    int64_t frameUs = 0;               // a video frame's length at the source rate
    AVRational srcTb{1, AV_TIME_BASE}; // time base of the graph's input
    // Packet clock after bridging restarts, for files whose timestamps may restart: the offset
    // added to this stream's packets, and the last jump of its clock not yet matched by the other
    // stream's (with the offset it added).
    int64_t lastDtsUs = AV_NOPTS_VALUE;
    int64_t nextDtsUs = AV_NOPTS_VALUE;
    int64_t tsOffsetUs = 0;
    int64_t jumpUs = AV_NOPTS_VALUE;
    int64_t jumpShiftUs = 0;
    // Added to frames after their clock leapt past what the file holds (input clock).
    int64_t leapShiftUs = 0;
    // The stretch of the input this stream's frames cover, each gap counted no longer than the
    // longest one filled: what the output may hold of it.
    int64_t heldUs = 0;
    // Gaps of more than a second kept in the output (filled): stretches that could not be read.
    int64_t gapUs = 0;
    // Content given to the graph and written, to notice what the filters dropped.
    int64_t readUs = 0;
    int64_t writtenUs = 0;
    int64_t submittedUs = 0; // where the frames given to the encoder end, output clock
    bool flushed = false;    // the graph has given its last frame
    bool lost = false;       // damage lost frames since the last one given to the graph
    DecodeTimes decodeTimes;
    // Sound: the format its graph was built for, frames brought to it, and frames held back until
    // the picture has reached them (a part may end at the next picture).
    SoundFormatKeeper soundFormat;
    AVFrameUPtr resampled = makeFrame();
    bool formatChanged = false;
    std::deque<AVFrameUPtr> held;
};

// A stream carried into the output beside picture and sound: a subtitle track (its packets copied,
// or decoded and written as the container's own kind of text), or a song's cover picture.
struct CarriedStream
{
    int inIndex = -1;
    int outIndex = -1;
    AVCodecContextUPtr dec; // null when copied
    // The encoder, or for a copied track a context that only describes it to the writer.
    AVCodecContextUPtr enc;
    bool copied = false;
};

struct AVAudioFifoDeleter
{
    void operator()(AVAudioFifo *fifo) const { av_audio_fifo_free(fifo); }
};

// What one output holds across the items merged into it: each item's run takes the encoders and
// the writer, and hands them on to the next.
struct MergeOutput
{
    AVCodecContextUPtr videoEnc;
    AVCodecContextUPtr audioEnc;
    std::unique_ptr<OutputWriter> writer;
    int videoOut = -1;
    int audioOut = -1;
    const AVCodec *videoCodec = nullptr;
    AVRational rate{25, 1};
    int width = 0, height = 0;
    AVRational frameSar{1, 1};
    AVPixelFormat pixelFormat = AV_PIX_FMT_NONE; // what the picture's filters give the encoder
    HardwareEncoders::Candidate hardware;
    AVBufferRefUPtr hardwareDevice;
    AVBufferRefUPtr hardwareFrames;
    int64_t hardwareFramesSent = 0;
    // Sound passes through here so that every frame but the very last has the encoder's size.
    std::unique_ptr<AVAudioFifo, AVAudioFifoDeleter> fifo;
    int64_t videoFrames = 0;    // pictures of the items before, in the encoder's time base
    int64_t samplesEncoded = 0; // samples given to the encoder
    int64_t doneUs = 0;         // the items before, in the output
    int64_t laterUs = 0;        // the items after, as far as known beforehand
    bool lastItem = false;
};

// One run of a TranscodeJob: demux, decode, one filter graph per stream, encode, mux.
class Pipeline
{
public:
    Pipeline(TranscodeJob &job, bool allowHardware, MergeOutput *merge = nullptr);
    ~Pipeline();
    int run(const std::string &output);
    // Of a merge: opens the encoders for this item's streams and leaves them to the merge.
    bool prepareEncoders(const std::string &output);

    const JobFailure &failure() const { return m_failure; }
    // What a finished run could not save of its source.
    const JobWarning &warning() const { return m_warning; }
    const std::vector<std::string> &outputFiles() const { return m_outputFiles; }
    std::string videoEncoderName() const;
    // The hardware encoder failed (to open or mid-way): the job may run again in software.
    bool hardwareFailed() const { return m_hardwareFailed && !stopped(); }

private:
    bool openInput();
    // Whether the job writes a picture at all (a blank video codec means sound only).
    bool writesPicture() const;
    bool planVideo();
    void chooseHardwareEncoder();
    bool planAudio();
    bool openDecoder(StreamCtx &sc);
    // A stream that cannot be decoded at all is left out while another is written; `why` is the
    // job's failure when none is.
    bool leaveOut(StreamCtx &sc, const JobFailure &why);
    bool buildVideoGraph();
    bool openVideoEncoder();
    bool buildAudioGraph();
    bool buildAudioGraph(StreamCtx &sc);
    bool openAudioEncoder(StreamCtx &sc);
    // Every sound stream the job writes: the first, then the others.
    std::vector<StreamCtx *> soundStreams();
    std::vector<StreamCtx *> allStreams();
    bool isSound(const StreamCtx &sc) const { return sc.dec && sc.dec->codec_type == AVMEDIA_TYPE_AUDIO; }
    // Whether the output holds more than one sound track.
    bool holdsSeveralSoundTracks() const;
    bool planSubtitles();
    // A subtitle track of the source chosen to be drawn into the picture.
    bool planBurnIn();
    // A sound file's cover picture, for outputs that hold one.
    void planCover();
    bool writeCover();
    bool writeSubtitle(CarriedStream &sc, AVPacket *pkt);
    // Writes the cues the content has passed; at the end, all, cut to where the content ends.
    bool releaseCues(bool end);
    // Tags, chapters and each stream's language, title and marks, given to the writer.
    void describeOutput();
    void addItemChapter();
    AVFilterContext *addFilter(AVFilterGraph *graph, const char *name,
                               const std::vector<std::pair<std::string, std::string>> &options);
    AVFilterContext *addPicture(AVFilterGraph *graph, const FilterStep &step, AVFilterContext *main);
    bool openOutput();
    bool transcode();
    // After a packet could not be read: whether reading goes on (past the damage, if the
    // demuxer keeps failing at the same place).
    bool readPastDamage(int error);
    // Whether a packet read is new, not one read before a skip.
    bool noteRead(const AVPacket *pkt);
    void bridgeJoin(StreamCtx &sc, AVPacket *pkt);
    // Where a frame starting at `us` (input clock) goes, after leaps of its clock are bridged.
    int64_t placeFrame(StreamCtx &sc, int64_t us, int64_t durationUs);
    void estimateRangeFromPosition();
    bool allContentWritten() const;
    int64_t statedEndUs() const;
    // The output has grown far past what the input read so far can hold.
    bool outputOverrun(int64_t writtenUs) const;
    bool pushFrame(StreamCtx &sc, AVFrame *frame);
    bool fillLostSound(StreamCtx &sc, int64_t fromUs, int64_t toUs);
    bool drainSink(StreamCtx &sc, bool flush);
    // Gives a filtered frame to its encoder: starts a new part there when one is due, and holds
    // sound back while the picture has not caught up, so a cut never finds sound ahead of it.
    bool submit(StreamCtx &sc, AVFrame *frame);
    bool releaseHeldSound(int64_t untilUs);
    bool encode(StreamCtx &sc, AVFrame *frame);
    bool stopped() const { return m_job.m_stop.load(); }
    // Of a merge: takes what the items before opened, gives it on after this item.
    void adoptMerged();
    void handOn();
    bool submitMerged(StreamCtx &sc, AVFrame *frame);
    bool encodeQueuedSound(bool all);
    bool queueSilence(int64_t samples);
    bool finishItem();
    int64_t itemSamples() const;
    // Joined recordings may start their clock again: transport and program streams, and FLV
    // parts joined byte by byte.
    bool clockMayRestart() const { return (m_in->iformat->flags & AVFMT_TS_DISCONT) || m_joinedFlv; }
    bool splits() const { return m_split.active(); }
    bool fail(JobFailure::Reason reason, const std::string &subject = {}, const std::string &detail = {});
    bool writerFailed();

    TranscodeJob &m_job;
    MergeOutput *m_merge = nullptr;
    int64_t m_itemStartUs = 0;      // where this item begins in the merged output
    int64_t m_itemFrames = 0;       // pictures of this item given to the encoder
    int64_t m_itemStartSamples = 0; // sound of the items before, in samples
    const EncodeSettings &m_s;
    const bool m_allowHardware;
    SplitPlan m_split;
    JobFailure m_failure;
    JobWarning m_warning;
    JobWarning::LeftOut m_leftOut = JobWarning::NothingLeftOut;
    JobFailure m_leftOutReason;
    std::vector<std::string> m_outputFiles;
    // Outlives m_in, which reads through it.
    std::unique_ptr<JoinedFlvReader> m_joinedFlv;
    AVFormatContextUPtr m_in;
    std::unique_ptr<OutputWriter> m_writer;
    const AVOutputFormat *m_muxer = nullptr;
    StreamCtx m_video;
    StreamCtx m_audio;
    const AVCodec *m_videoCodec = nullptr;
    const AVCodec *m_audioCodec = nullptr;
    int m_width = 0, m_height = 0;
    // The picture's shape after turning upright and cropping (width / height as seen), and the
    // pixel shape of the frame it is fitted into.
    double m_pictureAspect = 1.0;
    AVRational m_frameSar{1, 1};
    DisplayOrientation m_upright;
    int64_t m_readFrameUs = 0; // a video frame's length when counting what was read
    AVRational m_rate{25, 1};
    AVPixelFormat m_pixelFormat = AV_PIX_FMT_NONE; // the one the encoder needs, when it needs one
    AVRational m_dvdAspect{0, 1};
    std::vector<AVFrameUPtr> m_pictures;
    std::vector<AVFilterContext *> m_pictureSources;
    int64_t m_startUs = 0; // range in the input's clock
    int64_t m_endUs = INT64_MAX;
    int64_t m_packetsRead = 0;
    PacketRepeats m_repeats;
    // Reading past a packet that cannot be read: where the packets read end (input clock), where
    // the last error left the file, and how far the last skip went.
    int64_t m_readEndUs = AV_NOPTS_VALUE;
    int64_t m_errorPosition = -1;
    int64_t m_skipUs = 0;
    int m_readErrors = 0;
    // Of each stream, in its time base: the latest timestamp read, and after a skip, the one up
    // to which packets were read before it.
    std::vector<int64_t> m_latestTs;
    std::vector<int64_t> m_rereadTs;

    // The container's stated length fits the data (not hundreds of thousands of seconds in a few
    // kilobytes); an untrusted one times neither the output nor the progress.
    bool m_lengthTrusted = true;
    int64_t m_statedRangeUs = 0; // the range's length by a trusted statement, 0 when unknown
    int m_leaps = 0;
    std::string m_outputPath;
    // Hardware encoding: the encoder chosen, its device and frames (VAAPI), and its fate.
    HardwareEncoders::Candidate m_hardware;
    AVBufferRefUPtr m_hardwareDevice;
    AVBufferRefUPtr m_hardwareFrames;
    bool m_hardwareFailed = false;
    int64_t m_hardwareFramesSent = 0;
    // The sound tracks after the first, in the file's order; a merge writes one track.
    std::vector<std::unique_ptr<StreamCtx>> m_moreSound;
    // The input's streams the job reads, by their number in the file.
    std::vector<StreamCtx *> m_byInput;
    std::vector<std::unique_ptr<CarriedStream>> m_subtitles;
    std::unique_ptr<CarriedStream> m_cover;
    // Subtitle cues wait until the picture and sound have passed them, so that none outlasts
    // them (output clock).
    struct HeldCue
    {
        int stream;
        AVPacketUPtr packet;
        int64_t startUs;
        int64_t endUs;
    };
    std::deque<HeldCue> m_heldCues;
    int m_subtitlesLeftOut = 0;
    AVFrameUPtr m_frame = makeFrame();
    AVFrameUPtr m_filtered = makeFrame();
    AVFrameUPtr m_upload = makeFrame();
    AVFrameUPtr m_lastPicture = makeFrame(); // of a merge item, shown on while its sound goes on
    AVPacketUPtr m_packet = makePacket();
};

} // namespace mediaengine
