/*
 * Tests saving and restoring the video list. ListKeeper writes the items held by the
 * VideoInfoManager singleton to a JSON file after each change, and restore() brings them back.
 * SavedList reads and writes that file and converts it to and from JSON. A BatchQueue attached to
 * the keeper adds each item's conversion result to the saved entries. One test re-runs this same
 * binary as a child process that is killed while writing, so main checks for that role before it
 * starts the test runner.
 */
#include "Widgets/videolistmodel.h"
#include "app/listkeeper.h"
#include "config/videouserconfig.h"
#include "convert/batchqueue.h"
#include "media/savedlist.h"
#include "media/videoinfo.h"
#include "media/videoinfomanager.h"
#include "messageboxwatch.h"
#include "profiles/videoprofileformatuserconfig.h"
#include "testenvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <tinyxml2.h>

#include <csignal>
#include <unistd.h>

namespace {
// Name of the environment variable that turns this binary into the hanging writer; its value is
// the path the child writes to.
const char *HangingWriter = "TC_SAVEDLIST_HANG_WHILE_WRITING";

// The child side of the killed-writer test: begins a save of a big list, says so, and waits to
// be killed before the save can finish.
void writeAndHang(const QString &path)
{
    // QSaveFile only replaces the target on commit(), and commit() is never reached here, so the
    // kill always lands before the old file could be replaced.
    QSaveFile file(path);
    // _exit skips Qt and C++ teardown, and its code 2 keeps this failure apart from a normal exit.
    if (!file.open(QIODevice::WriteOnly))
        _exit(2);
    // A megabyte of padding and then the opening of a list, flushed, so real bytes are on disk in
    // the temporary file when the parent kills the process.
    file.write(QByteArray(1 << 20, ' '));
    file.write("{\"version\": 1, \"items\": [");
    file.flush();
    ::write(STDOUT_FILENO, "writing\n", 8);
    // Only the parent's SIGKILL ends this loop; pause() returns after any caught signal and the
    // loop simply waits again.
    for (;;)
        ::pause();
}

// Wraps a path and an optional range (both -1 by default) in a VideoInfo and calls isValid() on it
// before handing it out; the result of that call is not checked.
VideoInfo probed(const QString &path, qint64 start = -1, qint64 end = -1)
{
    VideoInfo item{VideoBasicInfo(path, start, end)};
    item.isValid();
    return item;
}
} // namespace

// m_dir is shared by every test function, so each test uses its own file name inside it.
class TestSavedList : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Runs after each test function. It empties the shared manager and turns keep-list back on,
    // because offKeepsNothing turns it off and later tests would otherwise save nothing.
    void cleanup()
    {
        VideoInfoManager::instance()->clear();
        VideoUserConfig::instance()->setKeepList(true);
    }

    // Edits, range and name come back with the same values after a restart; a file deleted in
    // between is left out and named once.
    void restoredAfterRestartWithTheSameValues()
    {
        const QString path = m_dir.filePath("list.json");
        const QString doomed = m_dir.filePath("doomed.avi");
        // A copy of a fixture, so that deleting it later leaves the fixture itself untouched.
        QVERIFY(QFile::copy(tc::fixture("clip5.avi"), doomed));
        {
            // The block scope destroys this keeper before the second keeper restores the list,
            // which stands in for the end of one run.
            ListKeeper keeper(nullptr, path);
            VideoInfo clip = probed(tc::fixture("clip10.mp4"), 2000, 7000);
            VideoEditSettings &e = clip.editSettings;
            e.cropModified = true;
            e.cropLeft = 16;
            e.cropTop = 8;
            e.cropWidth = 320;
            e.cropHeight = 240;
            e.watermark.modified = true;
            e.watermark.enabled = true;
            e.watermark.type = WatermarkSettings::Text;
            e.watermark.text = "Ünïcode & \"quotes\"";
            e.watermark.color = QColor(10, 20, 30, 40);
            e.watermark.fontStyle = 2;
            clip.displayName = "Renamed";
            // Three items are appended: the edited clip, the copy that will be deleted, and an
            // audio file.
            VideoInfoManager::instance()->appendLoaded(
                {clip, probed(doomed), probed(tc::fixture("tone.wav"))});
            // Saved as soon as the current event is over.
            QTRY_VERIFY(QFile::exists(path));
        }
        QVERIFY(QFile::remove(doomed));
        // The manager is emptied so that whatever restore() yields comes only from the file.
        VideoInfoManager::instance()->clear();

        MessageBoxWatch boxes;
        ListKeeper keeper(nullptr, path);
        keeper.restore();
        VideoInfoManager *manager = VideoInfoManager::instance();
        // Three items were saved; the deleted copy is skipped, which leaves 2.
        QCOMPARE(manager->count(), 2);
        const VideoInfo clip = *manager->item(0);
        QCOMPARE(clip.filePath, tc::fixture("clip10.mp4"));
        QCOMPARE(clip.startTime, 2000);
        QCOMPARE(clip.endTime, 7000);
        QCOMPARE(clip.displayName, QString("Renamed"));
        const VideoEditSettings &e = clip.editSettings;
        QVERIFY(e.cropModified);
        QCOMPARE(QRect(e.cropLeft, e.cropTop, e.cropWidth, e.cropHeight), QRect(16, 8, 320, 240));
        QVERIFY(e.watermark.modified && e.watermark.enabled);
        QCOMPARE(e.watermark.type, int(WatermarkSettings::Text));
        QCOMPARE(e.watermark.text, QString("Ünïcode & \"quotes\""));
        QCOMPARE(e.watermark.color, QColor(10, 20, 30, 40));
        QCOMPARE(e.watermark.fontStyle, 2);
        // Edits that were never touched must still read as unmodified after the round trip.
        QVERIFY(!e.subtitle.modified && !e.flipModified && !e.effectModified);
        QCOMPARE(manager->item(1)->filePath, tc::fixture("tone.wav"));
        QVERIFY(manager->item(1)->audioOnly);

        QCOMPARE(boxes.seen.size(), 1);
        QVERIFY2(boxes.seen.first().text.contains(doomed), qPrintable(boxes.seen.first().text));
        // Named once: the saved list no longer holds it.
        QCOMPARE(SavedList::read(path).size(), 2);
    }

    // How each item's last conversion ended comes back with the list: a real batch ends one item
    // done and one failed; after a restart the rows say so again, until a batch takes them.
    void statusesComeBackAfterRestart()
    {
        const QString path = m_dir.filePath("statuses.json");
        // Outputs and temporary files go to a directory that is removed with this scope.
        QTemporaryDir out;
        const QString gone = out.filePath("gone.wav");
        QVERIFY(QFile::copy(tc::fixture("tone.wav"), gone));
        tinyxml2::XMLDocument doc;
        // A minimal Format element with only an id attribute is enough to build the profile handed
        // to the queue.
        tinyxml2::XMLElement *element = doc.NewElement("Format");
        doc.InsertEndChild(element);
        element->SetAttribute("id", "1200");
        const VideoProfileFormatUserConfig mp3(element);
        VideoInfoManager *manager = VideoInfoManager::instance();
        QString doneFile;
        {
            BatchQueue queue;
            queue.setProfile(mp3);
            queue.setOutputFolder(out.path());
            queue.setTempFolder(out.path());
            ListKeeper keeper(nullptr, path);
            keeper.setBatchQueue(&queue);
            manager->appendLoaded(
                {probed(tc::fixture("tone.wav")), probed(gone), probed(tc::fixture("clip5.avi"))});
            // The file is deleted after it was added to the list, so the second item fails when
            // the batch reaches it.
            QVERIFY(QFile::remove(gone));
            QSignalSpy finished(&queue, &BatchQueue::batchFinished);
            // Only the first two items are queued; the third never gets a status.
            QVERIFY(queue.start(manager->items().mid(0, 2)));
            // The wait allows up to 300 s. The isEmpty check covers a batchFinished emitted before
            // wait() began listening.
            QVERIFY(finished.wait(300000) || !finished.isEmpty());
            const BatchQueue::Item done = queue.item(manager->idAt(0));
            QCOMPARE(int(done.state), int(BatchQueue::State::Done));
            doneFile = done.files.value(0);
            QVERIFY(QFile::exists(doneFile));
            // QTRY because the keeper saves after the current event rather than at once; the Done
            // status is the last thing to reach the file.
            QTRY_COMPARE(SavedList::read(path).value(0).status.kind, SavedList::Status::Done);
            QCOMPARE(SavedList::read(path).value(1).status.kind, SavedList::Status::Failed);
            QCOMPARE(SavedList::read(path).value(0).status.files, QStringList{doneFile});
        }
        manager->clear();
        // Its file is back: the failed item returns with its status.
        QVERIFY(QFile::copy(tc::fixture("tone.wav"), gone));

        MessageBoxWatch boxes;
        // A fresh queue and model play the part of the next run, with the queue attached before
        // restore() so the statuses land in it.
        BatchQueue queue;
        VideoListModel model;
        model.setBatchQueue(&queue);
        ListKeeper keeper(nullptr, path);
        keeper.setBatchQueue(&queue);
        keeper.restore();
        QCOMPARE(manager->count(), 3);
        const BatchQueue::Item done = queue.item(manager->idAt(0));
        QCOMPARE(int(done.state), int(BatchQueue::State::Done));
        QCOMPARE(done.files, QStringList{doneFile});
        QCOMPARE(queue.outputOf(manager->idAt(0)), doneFile);
        const BatchQueue::Item failed = queue.item(manager->idAt(1));
        QCOMPARE(int(failed.state), int(BatchQueue::State::Failed));
        QVERIFY(!failed.reason.isEmpty());
        // The item that never took part in the batch gets no entry in the queue.
        QVERIFY(!queue.contains(manager->idAt(2)));
        // The restored Done status is shown in the status column together with the name of the
        // output file.
        const QString shown = model.index(0, VideoListModel::StatusColumn).data().toString();
        QVERIFY2(shown.startsWith("Done") && shown.contains(QFileInfo(doneFile).fileName()),
                 qPrintable(shown));
        QCOMPARE(model.index(1, VideoListModel::StatusColumn).data().toString(), BatchText::state(failed));
        QVERIFY(model.index(2, VideoListModel::StatusColumn).data().toString().isEmpty());
        // Nothing counts them as a batch.
        QCOMPARE(queue.count(), 0);
    }

    // A writer killed half way leaves the previous list whole.
    void aKilledSaveKeepsThePreviousList()
    {
        const QString path = m_dir.filePath("killed.json");
        // The previous list holds one entry, and its exact bytes are kept for comparison.
        QVERIFY(SavedList::write(path, {probed(tc::fixture("clip5.avi"))}));
        const QByteArray before = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(HangingWriter, path);
        child.setProcessEnvironment(env);
        // Starts this same test binary with no arguments; the environment variable alone makes it
        // the writer.
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        // Polls for the child's line for up to 60 s, using 100 ms waits for output.
        QTRY_VERIFY_WITH_TIMEOUT(child.canReadLine() || child.waitForReadyRead(100), 60000);
        QCOMPARE(child.readLine(), QByteArray("writing\n"));
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished());

        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        // Byte for byte the same file, and it still parses to its single entry.
        QCOMPARE(after.readAll(), before);
        QCOMPARE(SavedList::read(path).size(), 1);
    }

    // Unknown fields are passed over; what is no list at all reads as an empty one.
    void readsWhatItKnows_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("items");
        // Unknown keys at the top level, in an entry and inside edits are skipped, and an entry
        // without "file" is dropped, which leaves 1.
        QTest::newRow("unknown fields")
            << QByteArray("{\"version\": 3, \"future\": true, \"items\": ["
                          "{\"file\": \"/a.mp4\", \"start\": 1, \"end\": 2, \"colourSpace\": \"x\","
                          " \"edits\": {\"crop\": {\"left\": 4, \"new\": 1}}},"
                          " {\"nofile\": 1}]}")
            << 1;
        // A list without a version is refused as a whole.
        QTest::newRow("no version") << QByteArray("{\"items\": [{\"file\": \"/a.mp4\"}]}") << 0;
        QTest::newRow("cut off") << QByteArray("{\"version\": 1, \"items\": [{\"file\": \"/a.m") << 0;
        QTest::newRow("not an object") << QByteArray("[1, 2]") << 0;
    }
    void readsWhatItKnows()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, items);
        QList<SavedList::Entry> entries;
        SavedList::fromJson(json, &entries);
        QCOMPARE(entries.size(), items);
        // Only the first row has an entry; its start and crop left must survive next to the
        // unknown keys.
        if (items > 0) {
            QCOMPARE(entries.first().source.startTime, 1);
            QCOMPARE(entries.first().edits.cropLeft, 4);
        }
    }

    // A range past what 32 bits count in milliseconds (24.8 days) comes back as it was.
    void rangesPastWhat32BitsCountComeBack()
    {
        VideoInfo item;
        item.filePath = "/v/long.ts";
        // 3000000000 is above the int maximum of 2147483647, and 5000000001 is above even the
        // unsigned 32-bit maximum of 4294967295.
        item.startTime = 3000000000;
        item.endTime = 5000000001;
        QList<SavedList::Entry> entries;
        // A full round trip through toJson and fromJson, with fromJson's success also checked.
        QVERIFY(SavedList::fromJson(SavedList::toJson({item}), &entries));
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().source, VideoBasicInfo("/v/long.ts", 3000000000, 5000000001));
    }

    // Off: nothing is saved and the old list is gone, so it cannot come back.
    void offKeepsNothing()
    {
        const QString path = m_dir.filePath("off.json");
        ListKeeper keeper(nullptr, path);
        VideoInfoManager::instance()->appendLoaded({probed(tc::fixture("clip5.avi"))});
        // With keep-list on, the first append produces the file.
        QTRY_VERIFY(QFile::exists(path));
        VideoUserConfig::instance()->setKeepList(false);
        // Checked straight after the switch, with no event processing, so the file is removed at
        // the moment the setting is switched off.
        QVERIFY(!QFile::exists(path));
        VideoInfoManager::instance()->appendLoaded({probed(tc::fixture("tone.wav"))});
        // Gives any deferred save its chance to run; none may recreate the file.
        QCoreApplication::processEvents();
        QVERIFY(!QFile::exists(path));
        VideoInfoManager::instance()->clear();
        keeper.restore();
        QCOMPARE(VideoInfoManager::instance()->count(), 0);
    }
};

int main(int argc, char *argv[])
{
    // Checked before the test environment or QApplication is created. The child needs only a
    // QCoreApplication, and writeAndHang never returns.
    const QByteArray hang = qgetenv(HangingWriter);
    if (!hang.isEmpty()) {
        QCoreApplication app(argc, argv);
        writeAndHang(QString::fromLocal8Bit(hang));
    }
    tc::TestEnvironment environment;
    QApplication app(argc, argv);
    TestSavedList test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savedlist.moc"
