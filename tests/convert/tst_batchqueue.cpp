/*
 * Drives BatchQueue from start to finish on real fixture files. Each test builds a Batch, which
 * holds a temporary folder and a queue set to a small MP4 or an MP3 profile. It starts the batch
 * with probed items, waits for batchFinished, and then reads each item's state, reason, output
 * files and timings, along with the queue's summary text. Handlers connected to itemChanged either
 * stop the queue partway through or record how many items are converting at once. The summary rows
 * call BatchText::summary on hand-made items, so nothing is converted for them.
 */
#include "convert/batchqueue.h"
#include "ffprobe.h"
#include "media/videoinfo.h"
#include "profiles/videoprofileformatuserconfig.h"
#include "testenvironment.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <tinyxml2.h>

namespace {
// A catalogue profile by id, with attributes that keep its jobs small.
struct Profile
{
    // The document holds the Format element that the config is built from, and it lives exactly as
    // long as the Profile does.
    tinyxml2::XMLDocument doc;
    VideoProfileFormatUserConfig value;
    explicit Profile(const char *id, bool small = true)
    {
        tinyxml2::XMLElement *element = doc.NewElement("Format");
        doc.InsertEndChild(element);
        element->SetAttribute("id", id);
        // Without small, the entry keeps the catalogue's own size attributes; the MP3 profile in
        // Batch is built that way.
        if (small) {
            element->SetAttribute("width", "320");
            element->SetAttribute("height", "240");
        }
        value = VideoProfileFormatUserConfig(element);
    }
};
const char *Mp4 = "1004";
const char *Mp3 = "1200";

// The result of isValid() is thrown away and the call is kept only for what it leaves on the
// object; the first test then reads the item's valid field before deleting its file.
VideoInfo item(const QString &path, quint64 id)
{
    VideoInfo video{VideoBasicInfo(path)};
    video.isValid();
    video.id = id;
    return video;
}

using State = BatchQueue::State;

// Runs a batch to its end.
struct Batch
{
    QTemporaryDir out;
    BatchQueue queue;
    QSignalSpy finished{&queue, &BatchQueue::batchFinished};
    explicit Batch(const char *profileId)
    {
        // Both profiles are static, so they are built once and shared by every Batch in the
        // process. Any id whose text is not Mp3 gets the MP4 profile.
        static Profile mp4(Mp4), mp3(Mp3, false);
        queue.setProfile(QByteArray(profileId) == Mp3 ? mp3.value : mp4.value);
        // Outputs and temporary files share one folder, which is deleted together with the Batch.
        queue.setOutputFolder(out.path());
        queue.setTempFolder(out.path());
    }
    bool run(const QList<VideoInfo> &items)
    {
        if (!queue.start(items))
            return false;
        // A refused start fails at once. The wait is at most 300000 ms, which is five minutes. The
        // isEmpty check still counts a batchFinished that was caught before the wait began, since
        // wait() only reports signals that arrive while it is waiting.
        return finished.wait(300000) || !finished.isEmpty();
    }
};
} // namespace

class TestBatchQueue : public QObject
{
    Q_OBJECT
private slots:
    // All items in these tests are probed without making thumbnails.
    void initTestCase() { VideoInfo::setThumbnailsWanted(false); }

    // Three items: the broken middle one fails with its reason, the others convert, in order.
    void brokenMiddleItemFailsAndTheOthersConvert()
    {
        Batch batch(Mp4);
        // A file that was fine when added and has gone by the time its turn comes.
        const QString gone = batch.out.filePath("gone.avi");
        // The copy is valid when it is probed into the item and is then deleted, so the file is
        // missing only once its turn to convert comes.
        QVERIFY(QFile::copy(tc::fixture("clip5.avi"), gone));
        const QList<VideoInfo> items{item(tc::fixture("clip5.avi"), 11), item(gone, 12),
                                     item(tc::fixture("ntsc2997.mp4"), 13)};
        QVERIFY(items.at(1).valid);
        QVERIFY(QFile::remove(gone));
        QVERIFY(batch.run(items));

        // The failure of item 12 does not change the order; the ids stay in the order they were
        // given.
        QCOMPARE(batch.queue.order(), QList<quint64>({11, 12, 13}));
        const BatchQueue::Item first = batch.queue.item(11), middle = batch.queue.item(12),
                               last = batch.queue.item(13);
        QCOMPARE(int(first.state), int(State::Done));
        QCOMPARE(int(middle.state), int(State::Failed));
        QCOMPARE(int(last.state), int(State::Done));
        QVERIFY(!middle.reason.isEmpty());
        // The reason must name the missing file, and the summary repeats it after that name.
        QVERIFY2(middle.reason.contains("gone.avi"), qPrintable(middle.reason));
        for (const BatchQueue::Item &done : {first, last}) {
            QCOMPARE(done.files.size(), 1);
            const ProbeResult probe = ffprobe(done.files.first());
            QVERIFY2(probe.ok && probe.videoCodec == "h264", qPrintable(done.files.first()));
        }
        // Picture jobs run one at a time, so the third item starts only after the first has ended.
        QVERIFY(first.endedNs <= last.startedNs);
        // The overall share reaches 1.0 even though one item failed.
        QCOMPARE(batch.queue.fraction(), 1.0);
        const QString summary = batch.queue.summaryText();
        QVERIFY2(summary.startsWith("2 of 3 files converted."), qPrintable(summary));
        QVERIFY2(summary.contains("gone.avi: " + middle.reason), qPrintable(summary));
        QVERIFY(!batch.queue.isRunning());
    }

    // Stop while the second item runs: its partial file stays, the third never starts.
    void stopDuringTheSecondLeavesTheThirdUnstarted()
    {
        Batch batch(Mp4);
        const QList<VideoInfo> items{item(tc::fixture("clip5.avi"), 1), item(tc::fixture("clip10.mp4"), 2),
                                     item(tc::fixture("ntsc2997.mp4"), 3)};
        // This runs on every item change. The first time item 2 is seen in Converting, it calls
        // stop.
        connect(&batch.queue, &BatchQueue::itemChanged, &batch.queue, [&](quint64 id) {
            if (id == 2 && batch.queue.item(2).state == State::Converting)
                batch.queue.stop();
        });
        QVERIFY(batch.run(items));
        QCOMPARE(int(batch.queue.item(1).state), int(State::Done));
        QCOMPARE(int(batch.queue.item(2).state), int(State::Stopped));
        QCOMPARE(int(batch.queue.item(3).state), int(State::Stopped));
        // A negative start time and an empty output path mean the third item was never begun.
        QVERIFY(batch.queue.item(3).startedNs < 0);
        QVERIFY(batch.queue.item(3).output.isEmpty());
        // Only items 1 and 2 were started, so the count is 2.
        QCOMPARE(batch.queue.startedCount(), 2);
        // No output for the third source may exist in the folder.
        QCOMPARE(QDir(batch.out.path()).entryList({"ntsc2997*"}).size(), 0);
        const QString summary = batch.queue.summaryText();
        QVERIFY2(summary.startsWith("1 of 3 files converted.\nNot converted, stopped: 2"),
                 qPrintable(summary));
    }

    // Sound-only jobs run side by side up to the limit; picture jobs one at a time.
    void soundJobsRunSideBySide_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("atOnce");
        // With an MP3 target, the number running at once follows the limit: 2 gives 2 and 1 gives
        // 1. A video source converted to MP3 is still a sound job, so 3 run at once. WAV sources
        // converted to MP4 also count as sound jobs, while video sources converted to MP4 run one
        // by one despite a limit of 2.
        QTest::newRow("songs to MP3, two cores") << Mp3 << "tone.wav" << 2 << 2;
        QTest::newRow("songs to MP3, one core") << Mp3 << "tone.wav" << 1 << 1;
        QTest::newRow("video to MP3 is sound only") << Mp3 << "clip5.avi" << 3 << 3;
        QTest::newRow("songs to MP4 video") << Mp4 << "tone.wav" << 2 << 2;
        QTest::newRow("videos to MP4") << Mp4 << "clip5.avi" << 2 << 1;
    }
    void soundJobsRunSideBySide()
    {
        QFETCH(QString, profile);
        QFETCH(QString, fixture);
        QFETCH(int, limit);
        QFETCH(int, atOnce);
        Batch batch(profile.toLatin1().constData());
        batch.queue.setSoundJobLimit(limit);
        QList<VideoInfo> items;
        for (quint64 id = 1; id <= 4; ++id)
            items << item(tc::fixture(fixture), id);
        int most = 0;
        connect(&batch.queue, &BatchQueue::itemChanged, &batch.queue,
                [&] { most = qMax(most, batch.queue.countOf(State::Converting)); });
        QVERIFY(batch.run(items));
        QCOMPARE(most, atOnce);
        QCOMPARE(batch.queue.countOf(State::Done), 4);
        // The same source four times, four names: a name given to a job not yet written stays its.
        QSet<QString> names;
        for (const BatchQueue::Item &done : batch.queue.batchItems())
            names << done.files.value(0);
        QCOMPARE(names.size(), 4);
        for (const QString &name : names)
            QVERIFY2(ffprobe(name).ok, qPrintable(name));
    }

    // The overall share weighs each item by its kept length, and a new batch clears only its own
    // items' statuses.
    void progressIsWeightedByLength()
    {
        Batch batch(Mp3);
        // A 5 s source and a 10 s source, so the second item's weight must be exactly twice the
        // first.
        VideoInfo shortOne = item(tc::fixture("tone.wav"), 1);  // 5 s
        VideoInfo longOne = item(tc::fixture("clip10.mp4"), 2); // 10 s
        QVERIFY(batch.run({shortOne, longOne}));
        QCOMPARE(batch.queue.item(1).weight * 2, batch.queue.item(2).weight);
        // The second batch holds only item 2, so count() is 1. Item 1 keeps its Done status from
        // the first batch and is still found by contains.
        QVERIFY(batch.run({longOne}));
        QCOMPARE(batch.queue.count(), 1);
        QCOMPARE(int(batch.queue.item(1).state), int(State::Done));
        QVERIFY(batch.queue.contains(1));
    }

    void summaryTexts_data()
    {
        // Each row is a list of states as ints, in which -1 means Done with a warning.
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all finished")
            << QList<int>{int(State::Done), int(State::Done)} << "Convert Finished.";
        QTest::newRow("one failed") << QList<int>{int(State::Done), int(State::Failed)}
                                    << "1 of 2 files converted.\nFailed:\nitem1: reason1";
        QTest::newRow("warning") << QList<int>{int(State::Done), -1}
                                 << "Convert Finished.\nFinished with a warning:\nitem1: warning1";
    }
    void summaryTexts()
    {
        QFETCH(QList<int>, states);
        QFETCH(QString, expected);
        QList<BatchQueue::Item> items;
        for (int i = 0; i < states.size(); ++i) {
            BatchQueue::Item it;
            it.name = QString("item%1").arg(i);
            // Names follow the index (item0, item1, …), so the non-Done entry at index 1 shows up
            // in the text as item1 with reason1 or warning1.
            it.state = states.at(i) < 0 ? State::Done : State(states.at(i));
            it.reason = QString("reason%1").arg(i);
            if (states.at(i) < 0)
                it.warning = QString("warning%1").arg(i);
            items << it;
        }
        QCOMPARE(BatchText::summary(items), expected);
    }
};

TC_TEST_CORE_MAIN(TestBatchQueue)
#include "tst_batchqueue.moc"
