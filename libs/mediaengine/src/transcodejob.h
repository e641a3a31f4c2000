#pragma once

#include "editfilters.h"
#include "mediaengine/encodesettings.h"
#include "mediaengine/jobfailure.h"
#include "mediaengine/mediatracks.h"
#include "outputwriter.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace mediaengine {

// What a running job publishes to other threads: written by the worker, read by anyone.
struct JobSnapshot
{
    std::atomic<int> status{0};
    std::atomic<int64_t> writtenUs{0};
    std::atomic<int64_t> rangeUs{0};
    std::atomic<int64_t> frames{0};
};

// One item of a merge: a file, the part of it kept, and its edits.
struct MergeItem
{
    std::string input;
    EditFilters filters;
    TrackChoice tracks;
    JobFailure setupFailure;
    int64_t startMs = 0;
    int64_t endMs = 0;
};

class TranscodeJob
{
public:
    EncodeSettings settings{};
    std::string input;
    EditFilters filters;
    SplitPlan split;
    TrackChoice tracks;
    // A merge: the items written one after the other into the one output.
    std::vector<MergeItem> items;
    // Found while the job was set up (a subtitle file that cannot be read): the job fails with it.
    JobFailure setupFailure;
    // Kept from job to job: the threads each decoder, encoder and filter graph may use (0: as
    // many as the computer has), and whether H.264 and HEVC go to a hardware encoder.
    int threads = 0;
    bool hardware = false;
    // A merge's picture for an item that has neither a picture nor a cover (empty: black).
    std::string soundPicture;

    // Blocks until the output is written, stopped or failed; returns the final status.
    int run(const std::string &output);
    void requestStop() { m_stop.store(true); }
    // A new job starts unstopped. Not done by run itself: a stop that comes between the start of
    // the worker thread and run must not be lost.
    void clearStop() { m_stop.store(false); }
    // Forgets what only one job uses; run does this when it ends.
    void clearJob();
    // The input, its range and the filters set so far become the merge's next item.
    void addMergeItem(int64_t startMs, int64_t endMs);

    const JobSnapshot &snapshot() const { return m_snapshot; }
    // Of the last run, read once it has ended.
    const JobFailure &failure() const { return m_failure; }
    const JobWarning &warning() const { return m_warning; }
    const std::vector<std::string> &outputFiles() const { return m_outputFiles; }
    const std::string &videoEncoder() const { return m_videoEncoder; }

private:
    int runMerge(const std::string &output, bool allowHardware, bool *hardwareFailed);

    std::atomic<bool> m_stop{false};
    JobSnapshot m_snapshot;
    JobFailure m_failure;
    JobWarning m_warning;
    std::vector<std::string> m_outputFiles;
    std::string m_videoEncoder;

    friend class Pipeline;
};

} // namespace mediaengine
