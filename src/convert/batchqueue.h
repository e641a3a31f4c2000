#pragma once

#include "convert/convertoptions.h"
#include "media/videoinfo.h"
#include "mediaengine/jobfailure.h"
#include "profiles/videoprofileformatuserconfig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

class VideoConvertWrapper;

// Converts a list of items with one profile, in list order: sound-only jobs side by side up to
// the core count, picture jobs (which use every core themselves) one at a time. Owns the batch's
// order, each item's status and the overall progress; items are known by their identity, so the
// list may change rows while the batch runs. Statuses stay until a later batch takes the item.
class BatchQueue : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Waiting,
        Converting,
        Done,
        Failed,
        Stopped
    };

    struct Item
    {
        quint64 id = 0;
        QString name;
        QString source;
        State state = State::Waiting;
        double fraction = 0; // of this item, 0..1
        qint64 weight = 1;   // its kept length in ms: its share of the overall percent
        bool soundOnly = false;
        int status = 0; // the engine's last status (2 finished, 3 stopped, 4 failed)
        JobFailure failure;
        JobWarning lack;       // what a finished output lacks, as the engine measured it
        QString reason;        // why it failed, in the user's words
        QString warning;       // what a finished output lacks; empty when nothing
        QString output;        // the path it was given
        QStringList files;     // the files it left, in order (a split output is several)
        qint64 startedNs = -1; // since the batch began
        qint64 endedNs = -1;   // when its worker ended
    };

    explicit BatchQueue(QObject *parent = nullptr);
    ~BatchQueue() override;

    void setProfile(const VideoProfileFormatUserConfig &profile) { m_profile = profile; }
    void setOutputFolder(const QString &folder) { m_outputFolder = folder; }
    void setTempFolder(const QString &folder) { m_tempFolder = folder; }
    void setOptions(const ConvertOptions &options) { m_options = options; }
    // Whether the file a stopped item leaves is renamed to say how far it got (the window's
    // batches); the command line keeps the name it announced.
    void setNameKeptParts(bool name) { m_nameKeptParts = name; }
    // Sound-only jobs at once; 0 takes the cores of the options (every core when they say 0).
    void setSoundJobLimit(int limit) { m_soundJobLimit = limit; }

    // Takes copies of the items (their ranges and edits as they are now) and starts the first
    // jobs; false (nothing changes) while a batch runs or without items, profile or folder.
    bool start(const QList<VideoInfo> &items);
    // Ends the running jobs (their partial files stay) and cancels the waiting ones.
    void stop();
    void stopAndWait();
    // True from start() until finished() is emitted.
    bool isRunning() const { return m_running; }
    // True once stop() was called on the running batch.
    bool isStopping() const { return m_running && m_stopping; }
    // True while any worker thread runs, whether this queue started it or not.
    bool isBusy() const;

    // Items of the current (or last) batch, in order.
    int count() const { return m_order.size(); }
    QList<quint64> order() const { return m_order; }
    // How many items of the batch have started: the "2" of "2 of 5".
    int startedCount() const;
    int countOf(State state) const;
    // The batch's share done, each item weighted by its kept length.
    double fraction() const;
    qint64 elapsedMs() const;
    // An estimate of the time left; -1 until there is enough to tell.
    qint64 remainingMs() const;
    // Pictures a running item has written; -1 when it is not running.
    qint64 framesOf(quint64 id) const;
    // Reads the running jobs' progress (the panel's timer calls it), announcing changed items.
    void refreshProgress();

    bool contains(quint64 id) const { return m_items.contains(id); }
    Item item(quint64 id) const { return m_items.value(id); }
    QList<Item> batchItems() const;
    // The file the last item of the batch left; empty when it left none.
    QString lastOutput() const;
    // The file a finished conversion of the item left; empty when it has none.
    QString outputOf(quint64 id) const;

    // One text for the whole batch: "Convert Finished." when every item finished, otherwise how
    // many did, then each failed item's name and reason and each finished one's warning.
    QString summaryText() const;

    // How an item's conversion ended in an earlier run of the program (the saved list says so),
    // shown until a batch takes the item; nothing changes for an item of the current batch.
    void restoreStatus(const Item &item);

    // The worker of the first job slot: the single conversion the panel and its tests run.
    VideoConvertWrapper *firstWorker() const { return m_slots.front().worker; }

signals:
    void itemChanged(quint64 id);
    void batchStarted();
    void batchFinished();

private:
    struct Slot
    {
        VideoConvertWrapper *worker = nullptr;
        quint64 id = 0; // the item it runs; 0 when idle
        // When its thread ended, written by that thread: the gap to the next start counts from it.
        std::shared_ptr<std::atomic<qint64>> endedNs;
    };

    int soundJobLimit() const;
    void launchReady();
    bool launch(Slot &slot, Item &item);
    void onWorkerFinished(VideoConvertWrapper *worker);
    void finishBatchIfDone();
    void finishItem(Item &item, int status, const JobFailure &failure, const QStringList &files,
                    const JobWarning &lack = {});
    int runningCount(bool *pictureRunning) const;
    Slot &idleSlot();

    VideoProfileFormatUserConfig m_profile;
    QString m_outputFolder;
    QString m_tempFolder;
    ConvertOptions m_options;
    int m_soundJobLimit = 0;

    QHash<quint64, Item> m_items;
    // The items of the batch: a copy of each, taken when the batch began.
    QHash<quint64, VideoInfo> m_sources;
    QList<quint64> m_order;
    QSet<QString> m_reserved;
    std::vector<Slot> m_slots;
    bool m_running = false;
    bool m_stopping = false;
    QElapsedTimer m_clock;
    qint64 m_elapsedAtEnd = 0;
    quint64 m_lastOwnId = 0;
    bool m_nameKeptParts = false;
};

// The words of the batch's texts.
class BatchText
{
    Q_DECLARE_TR_FUNCTIONS(BatchText)
public:
    static QString state(const BatchQueue::Item &item);
    static QString summary(const QList<BatchQueue::Item> &items);
    // "2 of 5"
    static QString position(int started, int count);
};
