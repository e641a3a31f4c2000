#pragma once

#include "displayorientation.h"
#include "ffmpegptr.h"
#include "transcodejob.h"

#include <string>
#include <vector>

extern "C" {
#include <libavfilter/avfilter.h>
}

namespace mediaengine {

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
    // Packet clock after bridging restarts, for files whose timestamps may restart.
    int64_t lastDtsUs = AV_NOPTS_VALUE;
    int64_t nextDtsUs = AV_NOPTS_VALUE;
    // Content given to the graph and written, to notice what the filters dropped.
    int64_t readUs = 0;
    int64_t writtenUs = 0;
};

// One run of a TranscodeJob: demux, decode, one filter graph per stream, encode, mux.
class Pipeline
{
public:
    explicit Pipeline(TranscodeJob &job) : m_job(job), m_s(job.settings) {}
    int run(const std::string &output);

private:
    bool openInput();
    // Whether the job writes a picture at all (a blank video codec means sound only).
    bool writesPicture() const;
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
    void bridgeJoin(StreamCtx &sc, AVPacket *pkt);
    void estimateRangeFromPosition();
    bool allContentWritten() const;
    int64_t statedEndUs() const;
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
    DisplayOrientation m_upright;
    int64_t m_readFrameUs = 0; // a video frame's length when counting what was read
    AVRational m_rate{25, 1};
    AVRational m_dvdAspect{0, 1};
    std::vector<AVFrameUPtr> m_pictures;
    std::vector<AVFilterContext *> m_pictureSources;
    int64_t m_startUs = 0; // range in the input's clock
    int64_t m_endUs = INT64_MAX;
    int64_t m_tsOffsetUs = 0; // added to packets after their clock restarted at a join
    int64_t m_packetsRead = 0;
    bool m_fileCreated = false;
    std::string m_outputPath;
    AVFrameUPtr m_frame = makeFrame();
    AVFrameUPtr m_filtered = makeFrame();
    AVPacketUPtr m_packet = makePacket();
};

} // namespace mediaengine
