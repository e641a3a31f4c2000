#pragma once

#include "mediaengine/encodesettings.h"
#include "mediaengine/engineabi.h"
#include "mediaengine/jobfailure.h"
#include "mediaengine/mediatracks.h"

#include <cstdint>
#include <memory>

namespace mediaengine {
class TranscodeJob;
}

TC_ENGINE_ABI_BEGIN

// Converts one input into one output file (or consecutive parts of it). Per job:
// setEncodeSettings, addInput, the filter setters and setSplit, then run, which blocks its
// (worker) thread. progress, frameCount and stop may be called from another thread while run
// executes. A finished run clears the input, the filters and the split, so each job sets only
// what it needs; the object is reused for the next job. The thread limit and the hardware
// switch stay until changed. setEncodeSettings begins a job: a stop that comes after it, even
// before run starts, ends that job.
//
// A picture is never stretched: a fixed output size keeps it and the picture is fitted inside
// with black bars; the source's own size keeps the source's pixel shape.
//
// A source stored with a display rotation is turned upright before any edit (after deinterlacing,
// which needs the stored fields); crop rectangles and positions are in the upright picture.
//
// Filter setters take "off" first: 1 leaves that filter out, 0 applies it. The -100..100
// values and the deinterlace modes are mapped as written in editfilters.h:
//   brightness b -> eq brightness b/200; contrast c -> eq contrast 1 + c/100;
//   saturation s -> eq saturation 1 + s/100; volume gain a -> volume 1 + a/100 (0 = silence).
class Transcoder
{
public:
    enum Status
    {
        Idle = 0,
        Running = 1,
        Finished = 2,
        Stopped = 3,
        Failed = 4
    };

    Transcoder();
    ~Transcoder();
    Transcoder(const Transcoder &) = delete;
    Transcoder &operator=(const Transcoder &) = delete;

    void setEncodeSettings(const EncodeSettings &settings);
    // The file to convert (8-bit, UTF-8). One input per job: a second one replaces the first.
    int addInput(const char *path);
    // Which tracks, chapters and tags of the input the job writes; of a merge, of the item being
    // described (a merge writes each item's one chosen sound track). Without a call, everything
    // the output can hold.
    void setTrackChoice(const TrackChoice &choice);

    int setCrop(int off, int x, int y, int width, int height, int reserved1, int reserved2);
    // Draws an SRT/ASS/SSA file. With customStyle 0 the file's own style is used, else the font,
    // size, colour (R + G<<8 + B<<16 + transparency<<24), margins and fontStyle (0 regular,
    // 1 bold, 2 italic) given here. Returns -1 for a file that holds no readable subtitles (the
    // job then fails with that reason), 1 when set, 0 when switched off.
    int setSubtitle(int off, const char *path, const char *workFolder, int customStyle, const char *fontName,
                    int fontSize, int64_t colour, int horizontalSpace, int verticalSpace, int fontStyle,
                    int reserved);
    // A picture laid over at (x, y), scaled to width x height when both are positive.
    int setImageWatermark(int off, const char *path, int width, int height, int x, int y);
    // Text drawn literally at (x, y); colour = R<<24 | G<<16 | B<<8 | opacity. A font file that
    // does not exist falls back to the system's sans-serif font.
    int setTextWatermark(int off, const char *text, const char *fontFile, int fontSize, int64_t colour, int x,
                         int y, int reserved1, int64_t reserved2);
    int setBrightness(int value);
    int setContrast(int value);
    int setSaturation(int value);
    int setVolumeGain(int value);
    int setBlur(int off);
    int setNegate(int off);
    int setDeshake(int off);
    int setSharpen(int off);
    // mode: 0 repeat odd field, 1 repeat even field, 2 odd interpolate, 3 even interpolate.
    int setDeinterlace(int off, int mode);
    int addHorizontalFlip(int off);
    int addVerticalFlip(int off);

    // Cuts the output into consecutive parts, each playable on its own: mode 1 by size (value in
    // bytes, each part at most that), 2 by time (value in milliseconds), 0 not at all. The parts
    // are named after the output with a part number ("clip_part1.mp4"), never over an existing
    // file. A DVD is never split.
    int setSplit(int mode, int64_t value);
    // Merging: the input and the filters set so far become an item of the output, kept from
    // startMs to endMs of it (endMs not after startMs: to its end); the next addInput and filter
    // calls describe the next item. run then writes the items one after another into one output
    // of the settings' size, rate and sound: each picture fitted with black bars, an item without
    // sound given silence, one without picture its cover (a song's), else the sound picture,
    // else black. Returns 0 when no input was set.
    int addMergeItem(int64_t startMs, int64_t endMs);
    // The picture (a PNG or JPEG file, 8-bit UTF-8 path) a merge shows, fitted into its frame,
    // while an item that has neither a picture nor a cover plays; "" for black. Stays until changed.
    void setSoundPicture(const char *path);
    // Threads each decoder, encoder and filter graph may use; 0 (the default) as many as there
    // are cores.
    void setThreadLimit(int threads);
    // 1: H.264 and HEVC go to a hardware encoder when the computer has one that works (see
    // HardwareEncoders); one that fails, at the start or mid-way, leaves the job to the
    // software encoder, which converts it again from the start.
    void setHardwareEncoding(int on);

    // Runs the job; nonzero when it finished (lastStatus 2).
    int run(const char *outputPath);
    // Fraction of the range written (0..1, 1 only once finished); writtenMs may be null.
    void progress(double *fraction, double *writtenMs) const;
    // Frames written so far (video frames, or audio packets for a file without picture).
    int64_t frameCount() const;
    void stop();
    int lastStatus() const;
    // Why the last run failed (reason None when it did not). Read after run has returned.
    JobFailure lastFailure() const;
    // What a finished run could not save of its source (a file that ends before its stated
    // length, stretches that could not be read); kind None when nothing. Read after run.
    JobWarning lastWarning() const;
    // The files the last run wrote and kept, in order (the parts of a split output); read after
    // run has returned. UTF-8; index out of range gives "".
    int outputFileCount() const;
    const char *outputFile(int index) const;
    // The encoder that wrote the picture of the last run ("" without picture).
    const char *lastVideoEncoder() const;

private:
#ifdef TC_MEDIAENGINE_IMPLEMENTATION
    std::unique_ptr<mediaengine::TranscodeJob> m_job;
#else
    struct Front;
    std::unique_ptr<Front> m_front;
#endif
};

TC_ENGINE_ABI_END
