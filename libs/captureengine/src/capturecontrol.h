#pragma once

#include <QString>
#include <QUrl>

#include <atomic>
#include <cstdint>

namespace captureengine {

// What one capture shares with the sniffer that runs it: the flags and counters other threads
// read or set, and the limits it keeps.
struct CaptureControl
{
    std::atomic<bool> &stop;
    std::atomic<double> &progress;
    std::atomic<int64_t> &bytes;
    int stallTimeoutMs = 30000;
    int pageTimeoutMs = 60000;
    int64_t freeSpaceFloor = 0;
    int maxPathBytes = 1024;
    QString folder;
    // The page, sent as the referrer of the requests it caused (some servers insist on it).
    QUrl referer;

    bool stopped() const { return stop.load(); }
};

// An address for the debug log: signed addresses carry their keys in the query, which stays out.
inline QString loggable(const QUrl &url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

// How a capture of one candidate ended.
enum class CaptureOutcome
{
    // The message, if any, says what the saved file lacks.
    Saved,
    // Nothing was written: the candidate turned out not to be capturable.
    Skipped,
    Failed,
    Stopped
};

} // namespace captureengine
