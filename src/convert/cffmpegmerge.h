#pragma once

#include "mediaengine/encodesettings.h"
#include "mediaengine/transcoder.h"

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

class VideoInfo;

// Joins several items into one output: each item becomes an MPEG-1 intermediate of one common
// shape, the intermediates are joined byte for byte, and a last pass converts the joined file
// with the final settings. Configured on the GUI thread, merge() runs on a worker.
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

    // The folder for the intermediates (UTF-8). Too long a folder is refused when merging.
    void setTempFolder(const QByteArray &folder);
    // For every pass, set before the items are added: threads per decoder, encoder and filter
    // graph (0: every core), and the hardware encoder for the final pass's H.264 or HEVC.
    void setThreadLimit(int threads) { m_threads = threads; }
    void setHardwareEncoding(bool on) { m_hardware = on; }
    void setFinalSettings(const EncodeSettings &settings);
    void addItem(const VideoInfo &item);
    // Forgets the items added so far (a merge refused before it started).
    void discardItems();
    int itemCount() const;

    // 1 when the phases ran (status then says how they ended), 0 when there was nothing to merge.
    int merge(const QByteArray &outputPath);
    void stop();
    float progress() const;
    // The phase step under way: job i, then the join (job count), then the final pass.
    int currentStep() const { return m_step.load(); }
    int status() const { return m_status.load(); }
    // Why the last merge failed; read once it has ended.
    JobFailure lastFailure() const { return m_failure; }

    // Where the intermediates and the joined file go.
    QString intermediatePath(int index) const;
    QString joinedPath() const;

    // Longest folder that still leaves room for the intermediate names.
    static constexpr int kTempFolderCapacity = 1024;

private:
    bool join(int jobCount);
    void dropJobs();

    mutable QMutex m_jobsMutex; // the GUI thread reads and stops jobs the worker creates and destroys
    std::vector<std::unique_ptr<Transcoder>> m_jobs;
    Transcoder m_final;
    EncodeSettings m_finalSettings{};
    qint64 m_totalLength = 0;
    QByteArray m_tempFolder;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<int> m_step{0};
    std::atomic<int> m_status{NotStarted};
    std::atomic<double> m_totalFrames{0.0};
    int m_threads = 0;
    bool m_hardware = false;
    JobFailure m_failure;
};
