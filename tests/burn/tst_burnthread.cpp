/*
 * Runs BurnThread from start to finish against a file target and checks both its success path and
 * how it reports failure. setup() already fixes the work folder and writes the authoring XML, so
 * the first test reads that XML before the thread starts. After start() and wait(), the test reads
 * result(), message(), isDone() and both progress values. Each failing case breaks one input of an
 * otherwise valid setup. The static spaceProblem() is tested on its own, without a thread.
 */
#include "burn/burnthread.h"

#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <tinyxml2.h>

namespace {

// Lists every path inside the image with isoinfo and waits with no time limit; if the tool cannot
// run, the result is an empty string, and the caller's contains() check then fails.
QString isoListing(const QString &image)
{
    QProcess isoinfo;
    isoinfo.start(QStringLiteral("isoinfo"), {QStringLiteral("-f"), QStringLiteral("-i"), image});
    isoinfo.waitForFinished(-1);
    return QString::fromUtf8(isoinfo.readAllStandardOutput());
}

// QVERIFY returns only from this helper, so a thread that never finishes fails the test, but the
// caller's later checks still run.
void runToEnd(BurnThread &thread)
{
    thread.start();
    QVERIFY(thread.wait());
}

} // namespace

class TestBurnThread : public QObject
{
    Q_OBJECT
private slots:
    void burnsToImageFile();
    void failsCleanly_data();
    void failsCleanly();
    void refusedWithoutRoom();
};

void TestBurnThread::burnsToImageFile()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    // A non-ASCII letter and spaces in the folder and file names check that paths pass unchanged
    // into the authoring file and the image target.
    const QString folder = work.path() + QStringLiteral("/m\u00fc sic");
    QVERIFY(QDir().mkpath(folder));
    const QString source = folder + QStringLiteral("/my clip.mpg");
    QVERIFY(QFile::copy(tc::fixture(QStringLiteral("pal3.mpg")), source));
    const QString temp = work.path() + QStringLiteral("/temp");
    QVERIFY(QDir().mkpath(temp));

    // The target keeps its last character: only a trailing separator is dropped.
    const QString image = folder + QStringLiteral("/disc.iso");
    BurnThread thread;
    // The target is the image path with a "stdio:" prefix; the image is looked for afterwards at
    // the plain path.
    thread.setup(source, QStringLiteral("stdio:") + image, QStringLiteral("DISC(Video_DVD)"), 4, temp);

    // The working files go into a folder of their own in the temporary folder.
    QCOMPARE(QFileInfo(thread.workFolder()).absolutePath(), QFileInfo(temp).absoluteFilePath());
    QVERIFY(thread.authoringFile().startsWith(thread.workFolder() + '/'));
    tinyxml2::XMLDocument authoring;
    // The authoring file exists as soon as setup() returns, before the thread runs; encodeName
    // gives the local 8-bit path that tinyxml2 takes.
    QCOMPARE(authoring.LoadFile(QFile::encodeName(thread.authoringFile()).constData()),
             tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement *vob = authoring.FirstChildElement("dvdauthor")
                                          ->FirstChildElement("titleset")
                                          ->FirstChildElement("titles")
                                          ->FirstChildElement("pgc")
                                          ->FirstChildElement("vob");
    QVERIFY(vob);
    QCOMPARE(QString::fromUtf8(vob->Attribute("file")), source);

    // Progress starts at 0, and success is result 1 with both progress values at 100; on failure
    // the message is printed.
    QCOMPARE(thread.creationProgress(), 0);
    runToEnd(thread);
    QVERIFY2(thread.result() == 1, qPrintable(thread.message()));
    QVERIFY(thread.isDone());
    QCOMPARE(thread.creationProgress(), 100);
    QCOMPARE(thread.burnProgress(), 100);
    const QString listing = isoListing(image);
    // ISO 9660 names carry a version suffix, hence the ";1".
    QVERIFY2(listing.contains(QStringLiteral("/VIDEO_TS/VTS_01_1.VOB;1")), qPrintable(listing));
    // Nothing of the run is left in the temporary folder.
    QCOMPARE(QDir(temp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestBurnThread::failsCleanly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // a part of what the engine says
    QTest::newRow("H.264 source: nothing is written") << "h264"
                                                      << "not MPEG-2";
    QTest::newRow("empty source") << "empty"
                                  << "no video stream";
    QTest::newRow("missing device") << "device"
                                    << "no such drive";
    QTest::newRow("no temporary folder") << "temp"
                                         << "working folder";
}

void TestBurnThread::failsCleanly()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QString source = work.path() + QStringLiteral("/source.mpg");
    QVERIFY(QFile::copy(tc::fixture(QStringLiteral("pal3.mpg")), source));
    QString drive = QStringLiteral("stdio:") + work.path() + QStringLiteral("/disc.iso");
    QString temp = work.path() + QStringLiteral("/temp");
    QVERIFY(QDir().mkpath(temp));

    // Every case starts from a valid source, target and temporary folder and breaks exactly one of
    // them: a non-MPEG-2 fixture, a zero-byte file created by opening for writing, a drive path
    // without the stdio: prefix, or a temporary folder that was never made.
    if (kind == QLatin1String("h264")) {
        source = tc::fixture(QStringLiteral("clip10.mp4"));
    } else if (kind == QLatin1String("empty")) {
        source = work.path() + QStringLiteral("/empty.mpg");
        QFile empty(source);
        QVERIFY(empty.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("device")) {
        drive = QStringLiteral("/dev/sr97/");
    } else if (kind == QLatin1String("temp")) {
        temp = work.path() + QStringLiteral("/gone");
    }

    BurnThread thread;
    thread.setup(source, drive, QStringLiteral("LABEL"), 0, temp);
    runToEnd(thread);
    // A failure gives result 0, still ends in the done state, and leaves creation progress within
    // 0 to 100 wherever it stopped.
    QCOMPARE(thread.result(), 0);
    QVERIFY(thread.isDone());
    QVERIFY2(thread.message().contains(message), qPrintable(thread.message()));
    QVERIFY(thread.creationProgress() >= 0 && thread.creationProgress() <= 100);
    QVERIFY(!QFileInfo::exists(work.path() + QStringLiteral("/disc.iso")));
    QCOMPARE(QDir(temp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// A burn needs room for the DVD folder and the image: twice the source.
void TestBurnThread::refusedWithoutRoom()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString small = tc::fixture(QStringLiteral("pal3.mpg"));
    // An empty string means there is enough room.
    QCOMPARE(BurnThread::spaceProblem(small, work.path()), QString());
    // A sparse file stands for a source larger than half of any disk here.
    const QString huge = work.path() + QStringLiteral("/huge.mpg");
    QFile file(huge);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const qint64 free = QStorageInfo(work.path()).bytesAvailable();
    // Twice free/2 + 1 MiB is free + 2 MiB, just over what is available: with 10,000 MiB free the
    // file is 5,001 MiB and the burn would need 10,002 MiB.
    QVERIFY(file.resize(free / 2 + 1024 * 1024));
    file.close();
    const QString problem = BurnThread::spaceProblem(huge, work.path());
    QVERIFY2(problem.contains(work.path()) && problem.contains(QStringLiteral("MB free")),
             qPrintable(problem));
    // A missing temporary folder is reported as missing, not as short of room.
    QVERIFY(
        BurnThread::spaceProblem(small, work.path() + QStringLiteral("/gone")).contains("does not exist"));
}

TC_TEST_CORE_MAIN(TestBurnThread)
#include "tst_burnthread.moc"
