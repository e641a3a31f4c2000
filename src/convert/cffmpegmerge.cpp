#include "convert/cffmpegmerge.h"

#include "convert/encodesettingsbuilder.h"
#include "convert/itemedits.h"
#include "media/videoinfo.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {
constexpr qint64 kJoinChunk = 4 * 1024 * 1024;

// QFile tells the system's words but not its code: a disk with no room left is recognised by
// what it has left.
JobFailure writeFailure(const QFile &file)
{
    const QStorageInfo disk(QFileInfo(file).absolutePath());
    if (disk.isValid() && disk.bytesAvailable() < kJoinChunk)
        return JobFailure{JobFailure::DiskFull, file.fileName().toStdString(), {}};
    return JobFailure{JobFailure::OutputNotWritable, file.fileName().toStdString(),
                      file.errorString().toStdString()};
}
} // namespace

CFfmpegMerge::CFfmpegMerge() = default;

CFfmpegMerge::~CFfmpegMerge()
{
    stop();
}

void CFfmpegMerge::setTempFolder(const QByteArray &folder)
{
    // A backslash is an ordinary file-name character here: the folder is used as given.
    QByteArray normalised = folder;
    if (!normalised.endsWith('/'))
        normalised.append('/');
    m_tempFolder = normalised;
}

void CFfmpegMerge::setFinalSettings(const EncodeSettings &settings)
{
    m_finalSettings = settings;
}

void CFfmpegMerge::addItem(const VideoInfo &item)
{
    auto job = std::make_unique<Transcoder>();
    job->setThreadLimit(m_threads);
    job->setEncodeSettings(
        EncodeSettingsBuilder::mergeIntermediate(m_finalSettings, item.startTime, item.endTime));
    m_totalLength += qint64(item.endTime) - qint64(item.startTime);
    job->addInput(item.filePath.toUtf8().constData());
    ItemEdits::applyMergeEdits(*job, item.editSettings, QString::fromUtf8(m_tempFolder));
    QMutexLocker lock(&m_jobsMutex);
    m_jobs.push_back(std::move(job));
}

void CFfmpegMerge::discardItems()
{
    dropJobs();
    m_totalLength = 0;
}

int CFfmpegMerge::itemCount() const
{
    QMutexLocker lock(&m_jobsMutex);
    return static_cast<int>(m_jobs.size());
}

QString CFfmpegMerge::intermediatePath(int index) const
{
    return QString::fromUtf8(m_tempFolder) + QString::asprintf("test%d.mpg", index);
}

QString CFfmpegMerge::joinedPath() const
{
    return QString::fromUtf8(m_tempFolder) + QStringLiteral("test.mpg");
}

void CFfmpegMerge::dropJobs()
{
    QMutexLocker lock(&m_jobsMutex);
    m_jobs.clear();
}

int CFfmpegMerge::merge(const QByteArray &outputPath)
{
    m_status = Running;
    m_failure = JobFailure();
    const int jobCount = itemCount();
    qDebug("%d", jobCount);
    if (jobCount < 2) {
        discardItems();
        return 0;
    }
    m_stopRequested = false;
    m_step = 0;
    m_totalFrames = 0.0;
    double writtenMs = 0.0;

    // The names must fit the folder buffer the intermediates were always named in.
    const QByteArray longestName = QString::asprintf("test%d.mpg", jobCount - 1).toUtf8();
    if (m_tempFolder.isEmpty() || m_tempFolder.size() + longestName.size() >= kTempFolderCapacity) {
        qDebug("merge refused: temporary folder unusable = [%s]", m_tempFolder.constData());
        m_failure = JobFailure{JobFailure::OutputFolderMissing, m_tempFolder.toStdString(), {}};
        discardItems();
        m_status = Failed;
        return 1;
    }

    for (int i = 0; i < jobCount; ++i) {
        if (m_stopRequested)
            break;
        m_step = i;
        const QString intermediate = intermediatePath(i);
        Transcoder *job = m_jobs.at(static_cast<size_t>(i)).get();
        job->run(intermediate.toUtf8().constData());
        m_totalFrames = m_totalFrames.load() + static_cast<double>(job->frameCount());
        double jobMs = 0.0;
        job->progress(nullptr, &jobMs);
        writtenMs += jobMs;
        if (m_stopRequested) {
            QFile::remove(intermediate);
            break;
        }
        if (job->lastStatus() != Transcoder::Finished) {
            qDebug("merge failed: intermediate = [%d] status = [%d]", i, job->lastStatus());
            m_failure = job->lastFailure();
            QFile::remove(intermediate);
            discardItems();
            m_status = Failed;
            return 1;
        }
    }
    if (m_stopRequested) {
        discardItems();
        m_status = Stopped;
        return 1;
    }

    m_step = jobCount;
    if (!join(jobCount)) {
        QFile::remove(joinedPath());
        discardItems();
        if (m_status != Stopped)
            m_status = Failed;
        return 1;
    }

    m_step = jobCount + 1;
    EncodeSettings final = m_finalSettings;
    final.startTime = 0;
    // A joined recording converts whole although its probed length is one part's: the final pass
    // must not cut the joined file at the sum of the probed lengths (the intermediates' own few
    // milliseconds of padding are still cut as before).
    final.endTime = writtenMs > m_totalLength + 1000 ? qint64(writtenMs) : m_totalLength;
    m_final.setThreadLimit(m_threads);
    m_final.setHardwareEncoding(m_hardware ? 1 : 0);
    m_final.setEncodeSettings(final);
    m_final.addInput(joinedPath().toUtf8().constData());
    m_final.run(outputPath.constData());

    if (m_stopRequested)
        m_status = Stopped;
    else if (m_final.lastStatus() == Transcoder::Finished)
        m_status = Finished;
    else {
        qDebug("merge failed: final pass status = [%d]", m_final.lastStatus());
        m_failure = m_final.lastFailure();
        m_status = Failed;
    }
    discardItems();
    QFile::remove(joinedPath());
    return 1;
}

bool CFfmpegMerge::join(int jobCount)
{
    QFile joined(joinedPath());
    if (!joined.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qDebug("merge failed: cannot write = [%s] [%s]", qPrintable(joined.fileName()),
               qPrintable(joined.errorString()));
        m_failure = JobFailure{JobFailure::OutputNotWritable, joined.fileName().toStdString(),
                               joined.errorString().toStdString()};
        return false;
    }
    for (int i = 0; i < jobCount; ++i) {
        QFile part(intermediatePath(i));
        if (!part.open(QIODevice::ReadOnly)) {
            qDebug("merge failed: cannot read = [%s]", qPrintable(part.fileName()));
            m_failure = JobFailure{JobFailure::Internal, part.fileName().toStdString(),
                                   "an intermediate file is gone"};
            return false;
        }
        while (!part.atEnd()) {
            if (m_stopRequested)
                return false;
            const QByteArray chunk = part.read(kJoinChunk);
            if (chunk.isEmpty() && part.error() != QFile::NoError)
                return false;
            if (joined.write(chunk) != chunk.size()) {
                qDebug("merge failed: cannot write = [%s] [%s]", qPrintable(joined.fileName()),
                       qPrintable(joined.errorString()));
                m_failure = writeFailure(joined);
                return false;
            }
        }
    }
    if (!joined.flush()) {
        m_failure = writeFailure(joined);
        return false;
    }
    return true;
}

void CFfmpegMerge::stop()
{
    m_stopRequested = true;
    if (m_status == Running)
        m_status = Stopped;
    {
        QMutexLocker lock(&m_jobsMutex);
        for (const auto &job : m_jobs)
            job->stop();
    }
    m_final.stop();
}

float CFfmpegMerge::progress() const
{
    const int step = m_step;
    QMutexLocker lock(&m_jobsMutex);
    const int jobCount = static_cast<int>(m_jobs.size());
    if (jobCount == 0)
        return 0.0f;
    if (step < jobCount) {
        double sum = 0.0;
        for (const auto &job : m_jobs) {
            double fraction = 0.0;
            job->progress(&fraction, nullptr);
            sum += fraction;
        }
        return static_cast<float>(sum / (2.0 * jobCount));
    }
    if (step == jobCount)
        return 0.5f;
    const double total = m_totalFrames;
    const double done = total > 0 ? static_cast<double>(m_final.frameCount()) / (2.0 * total) : 0.0;
    return static_cast<float>(qMin(0.5 + done, 0.99));
}
