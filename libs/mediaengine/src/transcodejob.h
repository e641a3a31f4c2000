#pragma once

#include "editfilters.h"
#include "mediaengine/encodesettings.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace mediaengine {

// What a running job publishes to other threads: written by the worker, read by anyone.
struct JobSnapshot
{
    std::atomic<int> status{0};
    std::atomic<int64_t> writtenUs{0};
    std::atomic<int64_t> rangeUs{0};
    std::atomic<int64_t> frames{0};
};

class TranscodeJob
{
public:
    EncodeSettings settings{};
    std::string input;
    EditFilters filters;

    // Blocks until the output is written, stopped or failed; returns the final status.
    int run(const std::string &output);
    void requestStop() { m_stop.store(true); }
    // A new job starts unstopped. Not done by run itself: a stop that comes between the start of
    // the worker thread and run must not be lost.
    void clearStop() { m_stop.store(false); }

    const JobSnapshot &snapshot() const { return m_snapshot; }

private:
    std::atomic<bool> m_stop{false};
    JobSnapshot m_snapshot;

    friend class Pipeline;
};

} // namespace mediaengine
