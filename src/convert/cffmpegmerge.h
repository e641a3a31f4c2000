#pragma once

#include "mediaengine/encodesettings.h"
#include "mediaengine/transcoder.h"

#include <QByteArray>
#include <QString>

#include <atomic>

class VideoInfo;

// Joins several items into one output in one pass: each item is read with its own range and
// edits, fitted to the final settings and written on after the one before, with no files in
// between. Configured on the GUI thread, merge() runs on a worker.
class CFfmpegMerge
{
public:
    enum Status
    {
        NotStarted = 0,
        Running = 1,
        Finished = 2,
        Stopped = 3,
        Failed = 4
    };

    CFfmpegMerge();
    ~CFfmpegMerge();

    // The work folder the items' edits may need (UTF-8).
    void setTempFolder(const QByteArray &folder);
    // Set before the items are added: threads per decoder, encoder and filter graph (0: every
    // core), and the hardware encoder for H.264 or HEVC.
    void setThreadLimit(int threads) { m_threads = threads; }
    void setHardwareEncoding(bool on) { m_hardware = on; }
    // The language an item's one sound track is chosen by, when none is marked default.
    void setSoundLanguage(const QString &code) { m_soundLanguage = code; }
    // The picture shown while an item without a picture of its own or a cover plays (a PNG file,
    // UTF-8); empty for black.
    void setSoundPicture(const QByteArray &path) { m_job.setSoundPicture(path.constData()); }
    // Begins a merge: a stop that comes after it, even before merge() runs, ends that merge.
    void setFinalSettings(const EncodeSettings &settings);
    void addItem(const VideoInfo &item);
    // Forgets the items added so far (a merge refused before it started).
    void discardItems();
    int itemCount() const { return m_itemCount.load(); }

    // 1 when the merge ran (status then says how it ended), 0 when there was nothing to merge.
    int merge(const QByteArray &outputPath);
    void stop();
    // The share of the items' total kept length written.
    float progress() const;
    int status() const { return m_status.load(); }
    // Why the last merge failed; read once it has ended.
    JobFailure lastFailure() const { return m_failure; }

private:
    Transcoder m_job;
    EncodeSettings m_finalSettings{};
    QByteArray m_tempFolder;
    QString m_soundLanguage;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<int> m_status{NotStarted};
    std::atomic<int> m_itemCount{0};
    int m_threads = 0;
    bool m_hardware = false;
    JobFailure m_failure;
};
