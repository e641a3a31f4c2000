/*
 * Runs a list of conversions on a pool of worker threads. start() copies the items and gives
 * clashing ids fresh ones, then launchReady() starts them in list order: a picture job runs alone,
 * while sound-only jobs share up to soundJobLimit(). Each worker's finished signal leads back to
 * onWorkerFinished(), which records the result, launches what can start next and ends the batch
 * once nothing runs or waits. Progress and the time left are weighted by each item's length.
 */
#include "convert/batchqueue.h"

#include "config/videouserconfig.h"
#include "convert/convertjobsetup.h"
#include "convert/failuretext.h"
#include "convert/keptpart.h"
#include "convert/videoconvertwrapper.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace {
// Items that never joined the list (the command line's) are numbered from here.
constexpr quint64 OwnIds = quint64(1) << 62;
} // namespace

// Each slot holds a worker, the id of its current item (0 when idle) and a shared end time that is
// -1 until the thread finishes.
BatchQueue::BatchQueue(QObject *parent) : QObject(parent)
{
    // The first slot always exists: single conversions and their callers use its worker.
    m_slots.push_back(Slot{new VideoConvertWrapper(this), 0, std::make_shared<std::atomic<qint64>>(-1)});
}

BatchQueue::~BatchQueue()
{
    // Stopping and waiting here keeps any worker thread from outliving the queue that parents it.
    stopAndWait();
}

int BatchQueue::soundJobLimit() const
{
    // An explicit limit wins; otherwise the option's thread count is used, then the machine's
    // ideal thread count, never less than 1.
    if (m_soundJobLimit > 0)
        return m_soundJobLimit;
    return m_options.threads > 0 ? m_options.threads : std::max(1, QThread::idealThreadCount());
}

bool BatchQueue::isBusy() const
{
    return std::any_of(m_slots.cbegin(), m_slots.cend(), [](const Slot &s) { return s.worker->isRunning(); });
}

bool BatchQueue::start(const QList<VideoInfo> &items)
{
    // Nothing starts while a batch or any worker is still running, or without items, a valid
    // profile and an output folder.
    if (m_running || isBusy() || items.isEmpty() || !m_profile.isValid() || m_outputFolder.isEmpty())
        return false;
    m_order.clear();
    m_sources.clear();
    m_reserved.clear();
    // A profile with no video encoder makes every item of the batch sound-only.
    const bool soundProfile = m_profile.videoEncoder().trimmed().isEmpty();
    for (const VideoInfo &source : items) {
        VideoInfo copy(source);
        // An id that is 0 or already in this batch gets a new one of the queue's own, and the
        // stored copy carries it.
        if (copy.id == 0 || m_sources.contains(copy.id))
            copy.id = OwnIds + ++m_lastOwnId;
        Item item;
        item.id = copy.id;
        item.name = copy.name();
        item.source = copy.filePath;
        // The weight is at least 1, so an item of zero length still counts toward fraction().
        item.weight = std::max<qint64>(1, copy.length());
        item.soundOnly = copy.audioOnly || soundProfile;
        m_items.insert(item.id, item); // a new batch clears what an earlier one said
        m_order << item.id;
        m_sources.insert(item.id, copy);
    }
    m_running = true;
    m_stopping = false;
    m_clock.start();
    emit batchStarted();
    for (quint64 id : std::as_const(m_order))
        emit itemChanged(id);
    launchReady();
    // Items that could not even begin end the batch once the caller has seen it start.
    QMetaObject::invokeMethod(this, &BatchQueue::finishBatchIfDone, Qt::QueuedConnection);
    return true;
}

void BatchQueue::restoreStatus(const Item &item)
{
    // Saved statuses never replace an item of the current batch, and id 0 is refused.
    if (item.id == 0 || m_order.contains(item.id))
        return;
    m_items.insert(item.id, item);
    emit itemChanged(item.id);
}

int BatchQueue::runningCount(bool *pictureRunning) const
{
    int running = 0;
    *pictureRunning = false;
    for (const Slot &slot : m_slots) {
        if (slot.id == 0)
            continue;
        ++running;
        if (!m_items.value(slot.id).soundOnly)
            *pictureRunning = true;
    }
    return running;
}

BatchQueue::Slot &BatchQueue::idleSlot()
{
    for (Slot &slot : m_slots) {
        // An idle slot is reused only once its thread has ended; otherwise the pool grows, and
        // slots are never removed.
        if (slot.id == 0 && !slot.worker->isRunning())
            return slot;
    }
    m_slots.push_back(Slot{new VideoConvertWrapper(this), 0, std::make_shared<std::atomic<qint64>>(-1)});
    return m_slots.back();
}

void BatchQueue::launchReady()
{
    // In list order: a waiting item starts only when every item before it has started.
    for (quint64 id : std::as_const(m_order)) {
        if (m_stopping)
            return;
        Item &item = m_items[id];
        if (item.state != State::Waiting)
            continue;
        bool pictureRunning = false;
        const int running = runningCount(&pictureRunning);
        // Returning rather than skipping keeps list order. With a limit of 4 and three sound jobs
        // running, a sound item starts; a picture item waits until nothing runs, and nothing
        // starts while a picture job runs.
        if (running > 0 && (pictureRunning || !item.soundOnly || running >= soundJobLimit()))
            return;
        launch(idleSlot(), item);
    }
}

bool BatchQueue::launch(Slot &slot, Item &item)
{
    const VideoInfo &source = m_sources[item.id];
    // The free name avoids both files on disk and outputs reserved by running jobs that have not
    // yet created them.
    item.output = VideoUserConfig::freeOutputPathForName(m_outputFolder, source.outputBaseName(),
                                                         m_profile.outputExtension(), m_reserved);
    // The reservation lasts until finishItem releases it.
    m_reserved.insert(item.output);
    ConvertOptions options = m_options;
    // Side by side, each sound job keeps to one thread so that the jobs share the cores.
    if (item.soundOnly && soundJobLimit() > 1)
        options.threads = 1;
    item.startedNs = m_clock.nsecsElapsed();
    if (!ConvertJobSetup::prepareConversion(*slot.worker, m_profile, source, item.output, m_tempFolder,
                                            options)) {
        // Status 4 is neither 2 nor 3, so the item is marked failed and the next waiting item can
        // be tried.
        finishItem(item, 4, JobFailure{}, {});
        return false;
    }
    item.state = State::Converting;
    item.fraction = 0;
    slot.id = item.id;
    // The end time is reset before start so that a value left from the previous job is never read.
    slot.endedNs->store(-1);
    VideoConvertWrapper *worker = slot.worker;
    // Connected per job: a thread the panel's tests start by themselves is not this queue's.
    auto ended = slot.endedNs;
    // The end time and a copy of the clock are captured by value, so the direct lambda, which runs
    // on the worker's thread, touches neither the slot list nor the queue.
    const QElapsedTimer clock = m_clock;
    auto *timing = new QObject(this);
    connect(
        worker, &QThread::finished, timing, [ended, clock] { ended->store(clock.nsecsElapsed()); },
        Qt::DirectConnection);
    // This connection runs onWorkerFinished on the queue's thread. Deleting `timing` afterwards
    // removes both connections, so the next job on this worker connects anew.
    connect(worker, &QThread::finished, timing, [this, worker, timing] {
        timing->deleteLater();
        onWorkerFinished(worker);
    });
    worker->start();
    emit itemChanged(item.id);
    return true;
}

void BatchQueue::onWorkerFinished(VideoConvertWrapper *worker)
{
    auto slot =
        std::find_if(m_slots.begin(), m_slots.end(), [worker](const Slot &s) { return s.worker == worker; });
    // A finish from a thread this queue did not start for an item, or from an idle slot, is
    // ignored.
    if (slot == m_slots.end() || slot->id == 0)
        return;
    const quint64 id = slot->id;
    slot->id = 0;
    Item &item = m_items[id];
    // The time stored at the thread's finish is used, not the later moment this queued call runs.
    item.endedNs = slot->endedNs->load();
    const Transcoder &transcoder = worker->transcoder();
    QStringList files;
    for (int i = 0; i < transcoder.outputFileCount(); ++i)
        files << QString::fromUtf8(transcoder.outputFile(i));
    finishItem(item, transcoder.lastStatus(), transcoder.lastFailure(), files, transcoder.lastWarning());
    // Launching comes before the end check, so waiting items keep the batch open.
    launchReady();
    finishBatchIfDone();
}

void BatchQueue::finishItem(Item &item, int status, const JobFailure &failure, const QStringList &files,
                            const JobWarning &lack)
{
    item.status = status;
    item.failure = failure;
    // A warning is kept only for status 2; other statuses clear it.
    item.lack = status == 2 ? lack : JobWarning{};
    item.warning = FailureText::of(item.lack);
    item.files = files;
    // When the transcoder reports no files, the planned output counts if it exists.
    if (item.files.isEmpty() && QFileInfo(item.output).isFile())
        item.files << item.output;
    m_reserved.remove(item.output);
    if (status == 2) {
        item.state = State::Done;
        item.fraction = 1;
    } else if (status == 3) {
        item.state = State::Stopped;
        if (m_nameKeptParts && !item.files.isEmpty()) {
            // One file plays as long as it got; of a split output, the last part does not.
            const qint64 played = item.files.size() == 1 ? KeptPart::lengthOf(item.files.last()) : -1;
            // For a split output, the kept length is estimated from progress: weight 600 at
            // fraction 0.25 gives 150.
            const qint64 kept = played >= 0 ? played : qint64(item.fraction * double(item.weight));
            item.files.last() = KeptPart::rename(item.files.last(), kept);
        }
    } else {
        item.state = State::Failed;
        item.reason = FailureText::of(failure);
        if (item.reason.isEmpty())
            item.reason = BatchText::tr("The profile cannot convert this item.");
    }
    emit itemChanged(item.id);
}

void BatchQueue::finishBatchIfDone()
{
    if (!m_running)
        return;
    bool pictureRunning = false;
    if (runningCount(&pictureRunning) > 0)
        return;
    // The batch ends once nothing runs and either a stop was asked for or nothing waits.
    if (!m_stopping && countOf(State::Waiting) > 0)
        return;
    m_running = false;
    m_elapsedAtEnd = m_clock.elapsed();
    // The sources are dropped, but m_items and m_order stay so that statuses and the summary can
    // still be read.
    m_sources.clear();
    emit batchFinished();
}

void BatchQueue::stop()
{
    if (!m_running)
        return;
    // launchReady() checks this flag first, so no further item starts.
    m_stopping = true;
    for (quint64 id : std::as_const(m_order)) {
        Item &item = m_items[id];
        if (item.state == State::Waiting) {
            item.state = State::Stopped;
            emit itemChanged(id);
        }
    }
    for (Slot &slot : m_slots) {
        // Running jobs are only asked to stop; each one ends later through onWorkerFinished.
        if (slot.worker->isRunning())
            slot.worker->transcoder().stop();
    }
    // If no worker was running, the batch ends here at once.
    finishBatchIfDone();
}

void BatchQueue::stopAndWait()
{
    stop();
    for (Slot &slot : m_slots) {
        if (slot.worker->isRunning()) {
            slot.worker->transcoder().stop();
            // This blocks until each running thread has ended.
            slot.worker->wait();
        }
    }
}

int BatchQueue::startedCount() const
{
    return static_cast<int>(std::count_if(m_order.cbegin(), m_order.cend(), [this](quint64 id) {
        const Item &item = m_items[id];
        // Only items whose start time was set at launch are counted.
        return item.startedNs >= 0;
    }));
}

int BatchQueue::countOf(State state) const
{
    // The count covers only the current batch; restored statuses in m_items are not included.
    return static_cast<int>(std::count_if(m_order.cbegin(), m_order.cend(),
                                          [&](quint64 id) { return m_items[id].state == state; }));
}

double BatchQueue::fraction() const
{
    double total = 0;
    double done = 0;
    for (quint64 id : m_order) {
        const Item &item = m_items[id];
        total += double(item.weight);
        // A failed item is behind us as much as a finished one.
        const bool over = item.state == State::Done || item.state == State::Failed;
        // For example, weights 100 (done) and 300 (at 0.5) give (100 + 150) / 400 = 0.625.
        done += double(item.weight) * (over ? 1.0 : item.fraction);
    }
    // An empty batch reports 0.
    return total > 0 ? qBound(0.0, done / total, 1.0) : 0.0;
}

qint64 BatchQueue::elapsedMs() const
{
    if (m_running)
        return m_clock.elapsed();
    // After the batch ends, the time is frozen at its end.
    return m_elapsedAtEnd;
}

qint64 BatchQueue::remainingMs() const
{
    const double done = fraction();
    const qint64 elapsed = elapsedMs();
    // No estimate is given before 1% is done and one second has passed. At 60000 ms and 0.25 done,
    // the estimate is 60000 × 0.75 / 0.25 = 180000 ms.
    if (!m_running || done < 0.01 || elapsed < 1000)
        return -1;
    return qint64(double(elapsed) * (1.0 - done) / done);
}

void BatchQueue::refreshProgress()
{
    for (const Slot &slot : m_slots) {
        if (slot.id == 0)
            continue;
        Item &item = m_items[slot.id];
        double fraction = 0;
        slot.worker->transcoder().progress(&fraction, nullptr);
        fraction = qBound(0.0, fraction, 1.0);
        // A signal is sent only when the whole percent changes: 0.123 to 0.129 stays at 12 and
        // sends nothing.
        const bool shownChanged = int(fraction * 100) != int(item.fraction * 100);
        item.fraction = fraction;
        if (shownChanged)
            emit itemChanged(item.id);
    }
}

qint64 BatchQueue::framesOf(quint64 id) const
{
    for (const Slot &slot : m_slots) {
        // The id check keeps id 0 from matching idle slots.
        if (slot.id == id && id != 0)
            return qint64(slot.worker->transcoder().frameCount());
    }
    return -1;
}

QList<BatchQueue::Item> BatchQueue::batchItems() const
{
    QList<Item> items;
    for (quint64 id : m_order)
        items << m_items.value(id);
    return items;
}

QString BatchQueue::lastOutput() const
{
    if (m_order.isEmpty())
        return {};
    const Item last = m_items.value(m_order.last());
    // This is the last file of the last item in list order, whatever that item's state.
    return last.files.isEmpty() ? QString() : last.files.last();
}

QString BatchQueue::outputOf(quint64 id) const
{
    const auto found = m_items.constFind(id);
    // Only a Done item with files reports an output.
    if (found == m_items.cend() || found->state != State::Done || found->files.isEmpty())
        return {};
    return found->files.last();
}

QString BatchQueue::summaryText() const
{
    return BatchText::summary(batchItems());
}

QString BatchText::state(const BatchQueue::Item &item)
{
    switch (item.state) {
    case BatchQueue::State::Waiting:
        return tr("Waiting");
    case BatchQueue::State::Converting:
        // The percent is truncated, matching the step that refreshProgress() signals on.
        return tr("Converting %1%").arg(int(item.fraction * 100));
    case BatchQueue::State::Done: {
        const QString name = item.files.isEmpty() ? QString() : QFileInfo(item.files.last()).fileName();
        if (!item.warning.isEmpty())
            return tr("Done with a warning: %1").arg(name);
        return tr("Done: %1").arg(name);
    }
    case BatchQueue::State::Failed:
        return tr("Failed");
    case BatchQueue::State::Stopped:
        return tr("Stopped");
    }
    return {};
}

QString BatchText::summary(const QList<BatchQueue::Item> &items)
{
    int done = 0;
    QStringList failed;
    QStringList warned;
    for (const BatchQueue::Item &item : items) {
        if (item.state == BatchQueue::State::Done) {
            ++done;
            if (!item.warning.isEmpty())
                warned << tr("%1: %2").arg(item.name, item.warning);
        } else if (item.state == BatchQueue::State::Failed) {
            failed << tr("%1: %2").arg(item.name, item.reason);
        }
    }
    QStringList lines;
    if (done == items.size())
        lines << tr("Convert Finished.");
    else
        lines << tr("%1 of %2 files converted.").arg(done).arg(items.size());
    // Every item that is neither done nor failed counts as stopped, including waiting or
    // converting ones. Five items with 3 done and 1 failed give 1.
    const int stopped = items.size() - done - failed.size();
    if (stopped > 0)
        lines << tr("Not converted, stopped: %1").arg(stopped);
    if (!failed.isEmpty())
        lines << tr("Failed:") << failed;
    if (!warned.isEmpty())
        lines << tr("Finished with a warning:") << warned;
    return lines.join(QLatin1Char('\n'));
}

QString BatchText::position(int started, int count)
{
    return tr("%1 of %2").arg(started).arg(count);
}
