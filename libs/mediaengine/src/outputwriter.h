#pragma once

#include "ffmpegptr.h"
#include "mediaengine/jobfailure.h"
#include "mediaengine/mediatracks.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mediaengine {

// How a job's output is cut into consecutive files.
struct SplitPlan
{
    enum Mode
    {
        None = 0,
        BySize = 1,
        ByTime = 2
    };
    int mode = None;
    int64_t bytes = 0;      // BySize: the most one part may hold
    int64_t durationUs = 0; // ByTime: the length of one part

    bool active() const { return (mode == BySize && bytes > 0) || (mode == ByTime && durationUs > 0); }
};

// The name of part `number` (from 1) of an output: "clip.mp4" gives "clip_part1.mp4", or
// "clip_part1(1).mp4" and on when that file exists already.
std::string partPath(const std::string &output, int number);

// Writes a job's encoded packets into its output file, or, with a split plan, into consecutive
// parts: each part a file with its own header, starting on a key frame, its timestamps from 0.
// Packets are given in their encoder's time base and go to the part their time falls in, so
// sound and picture are cut at the same instant whatever order they come in.
class OutputWriter
{
public:
    OutputWriter(const AVOutputFormat *muxer, std::string path, const SplitPlan &plan, bool dvd);
    ~OutputWriter();
    OutputWriter(const OutputWriter &) = delete;
    OutputWriter &operator=(const OutputWriter &) = delete;

    // Before open: the streams, in the order their packets will name them.
    void addStream(const AVCodecContext *encoder, AVRational frameRate);
    // Before open: the file's tags, and a stream's (language, title) and marks (AV_DISPOSITION_*).
    using Tags = std::vector<std::pair<std::string, std::string>>;
    void setTags(Tags tags) { m_tags = std::move(tags); }
    void setStreamTags(int stream, Tags tags, int disposition);
    // Chapters in the output's clock; written into an output that is not split, as it ends.
    void setChapters(std::vector<MediaChapter> chapters) { m_chapters = std::move(chapters); }
    void addChapter(MediaChapter chapter) { m_chapters.push_back(std::move(chapter)); }
    // Opens the first file and writes its header; false with the failure set.
    bool open();

    // Asked before each frame of the leading stream (the picture, else the sound) is encoded,
    // with the frame's start in the encoder's time base: true when a new part begins there (the
    // caller then makes that frame a key frame).
    bool startsPartAt(int stream, int64_t pts);
    // That the encoder of a stream has been given content up to endUs (of the output clock):
    // what it still holds counts towards the size of the part being filled.
    void noteSubmitted(int stream, int64_t endUs);
    // Writes a packet (timestamps in the encoder's time base); false with the failure set.
    bool write(int stream, AVPacket *packet);

    // Ends every open file (trailer, closing). With `keep` false, or when ending fails and the
    // job was not stopped, every file written is removed again. False when ending failed.
    bool finish(bool keep, bool stopped);
    void removeAll();

    bool created() const { return !m_paths.empty(); }
    // The time base packets of a stream are given in.
    AVRational timeBaseOf(int stream) const { return m_streams.at(size_t(stream)).encoder->time_base; }
    const std::vector<std::string> &paths() const { return m_paths; }
    const JobFailure &failure() const { return m_failure; }

private:
    struct StreamInfo
    {
        const AVCodecContext *encoder = nullptr;
        AVRational frameRate{0, 1};
        int64_t bytes = 0;    // everything written of this stream
        int64_t runBytes = 0; // of it, what lies between key frames, and its length
        int64_t runUs = 0;
        int64_t writtenEndUs = 0;   // where its written packets end, output clock
        int64_t submittedEndUs = 0; // where what its encoder was given ends
        Tags tags;
        int disposition = 0;
    };
    struct Part
    {
        AVOutputContextUPtr context;
        std::string path;
        size_t index = 0;  // which boundary starts it
        int64_t bytes = 0; // packet bytes handed to it
        int64_t packets = 0;
        std::vector<bool> passed; // per stream: a packet of a later part has come
    };

    bool openPart(size_t boundary);
    bool closePart(Part &part);
    bool addChapters(AVFormatContext *context) const;
    Part *partFor(int stream, const AVPacket *packet);
    // The size the part being filled would have if it ended now, container overhead included.
    int64_t predictedSize() const;
    int64_t startIn(size_t boundary, AVRational timeBase) const;
    bool fail(JobFailure::Reason reason, const std::string &subject, const std::string &detail = {});
    bool ioFailure(int error, const std::string &path);

    const AVOutputFormat *m_muxer;
    std::string m_path;
    SplitPlan m_plan;
    bool m_dvd;
    std::vector<StreamInfo> m_streams;
    Tags m_tags;
    std::vector<MediaChapter> m_chapters;
    // Where each part starts: a pts of the leading stream in its time base.
    struct Boundary
    {
        int64_t pts;
        AVRational timeBase;
    };
    std::vector<Boundary> m_boundaries;
    std::vector<Part> m_open;
    std::vector<std::string> m_paths;
    JobFailure m_failure;
};

} // namespace mediaengine
