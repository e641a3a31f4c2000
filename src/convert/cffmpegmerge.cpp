/*
 * Builds and runs one merge through a single transcoder job. setFinalSettings resets the job with
 * the output's settings, clears an earlier stop and drops any items; addItem then hands the job
 * each item's input, edits, tracks and own range; merge() runs the job on the worker and turns its
 * last status into this object's status. The stop flag, status and item count are atomics because
 * the GUI thread writes and reads them while merge() runs.
 */
#include "convert/cffmpegmerge.h"

#include "convert/itemedits.h"
#include "media/videoinfo.h"

#include <QDebug>

CFfmpegMerge::CFfmpegMerge() = default;

CFfmpegMerge::~CFfmpegMerge()
{
    stop();
}

void CFfmpegMerge::setTempFolder(const QByteArray &folder)
{
    m_tempFolder = folder;
}

void CFfmpegMerge::setFinalSettings(const EncodeSettings &settings)
{
    m_finalSettings = settings;
    // The output spans every item, so its own range is cleared; each item's range goes to
    // addMergeItem instead.
    m_finalSettings.startTime = 0;
    m_finalSettings.endTime = 0;
    // A stop left from an earlier merge must not end this one.
    m_stopRequested = false;
    discardItems();
}

void CFfmpegMerge::addItem(const VideoInfo &item)
{
    m_job.addInput(item.filePath.toUtf8().constData());
    ItemEdits::applyMergeEdits(m_job, item.editSettings, QString::fromUtf8(m_tempFolder));
    ItemEdits::applyTracks(m_job, item.editSettings.tracks, m_soundLanguage);
    // Only accepted items are counted, so merge() with a count of 0 returns 0 without running.
    if (m_job.addMergeItem(item.startTime, item.endTime))
        ++m_itemCount;
}

void CFfmpegMerge::discardItems()
{
    // Begins the transcoder's job afresh: its items, filters and stop are forgotten.
    m_job.setEncodeSettings(m_finalSettings);
    m_itemCount = 0;
}

int CFfmpegMerge::merge(const QByteArray &outputPath)
{
    m_failure = JobFailure();
    const int items = itemCount();
    qDebug("merge items = [%d]", items);
    if (items == 0)
        return 0;
    m_status = Running;
    // A stop that came before the worker got here is kept: nothing runs.
    if (m_stopRequested) {
        discardItems();
        m_status = Stopped;
        return 1;
    }
    m_job.setThreadLimit(m_threads);
    m_job.setHardwareEncoding(m_hardware ? 1 : 0);
    m_job.run(outputPath.constData());
    // The run uses up the items; a later merge needs new ones.
    m_itemCount = 0;
    const int status = m_job.lastStatus();
    if (status == Transcoder::Finished) {
        m_status = Finished;
    } else if (status == Transcoder::Stopped || m_stopRequested) {
        m_status = Stopped;
    } else {
        qDebug("merge failed: status = [%d]", status);
        m_failure = m_job.lastFailure();
        m_status = Failed;
    }
    return 1;
}

void CFfmpegMerge::stop()
{
    m_stopRequested = true;
    if (m_status == Running)
        m_status = Stopped;
    m_job.stop();
}

float CFfmpegMerge::progress() const
{
    // Before any merge the job has no progress of its own to report.
    if (m_status == NotStarted)
        return 0.0f;
    double fraction = 0.0;
    m_job.progress(&fraction, nullptr);
    return static_cast<float>(fraction);
}
