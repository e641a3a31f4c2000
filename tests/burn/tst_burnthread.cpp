#include "burn/burnthread.h"
#include "platform/userdatafolder.h"

#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <tinyxml2.h>

namespace {

QString isoListing(const QString &image)
{
    QProcess isoinfo;
    isoinfo.start(QStringLiteral("isoinfo"), {QStringLiteral("-f"), QStringLiteral("-i"), image});
    isoinfo.waitForFinished(-1);
    return QString::fromUtf8(isoinfo.readAllStandardOutput());
}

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
};

void TestBurnThread::burnsToImageFile()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString folder = work.path() + QStringLiteral("/m\u00fc sic");
    QVERIFY(QDir().mkpath(folder));
    const QString source = folder + QStringLiteral("/my clip.mpg");
    QVERIFY(QFile::copy(tc::fixture(QStringLiteral("pal3.mpg")), source));
    // A leftover from an earlier run is cleared away.
    const QString stale = BurnThread::dvdFolder() + QStringLiteral("/old/.hidden");
    QVERIFY(QDir().mkpath(QFileInfo(stale).path()));
    QFile staleFile(stale);
    QVERIFY(staleFile.open(QIODevice::WriteOnly));
    staleFile.close();

    // The target keeps its last character: only a trailing separator is dropped.
    const QString image = folder + QStringLiteral("/disc.iso");
    BurnThread thread;
    thread.setup(source, QStringLiteral("stdio:") + image, QStringLiteral("DISC(Video_DVD)"));

    tinyxml2::XMLDocument authoring;
    QCOMPARE(authoring.LoadFile(QFile::encodeName(BurnThread::authoringFile()).constData()),
             tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement *vob = authoring.FirstChildElement("dvdauthor")
                                          ->FirstChildElement("titleset")
                                          ->FirstChildElement("titles")
                                          ->FirstChildElement("pgc")
                                          ->FirstChildElement("vob");
    QVERIFY(vob);
    QCOMPARE(QString::fromUtf8(vob->Attribute("file")), source);
    QVERIFY(BurnThread::authoringFile().startsWith(UserDataFolder::path()));

    QCOMPARE(thread.creationProgress(), 0);
    runToEnd(thread);
    QVERIFY2(thread.result() == 1, qPrintable(thread.message()));
    QVERIFY(thread.isDone());
    QCOMPARE(thread.creationProgress(), 100);
    QCOMPARE(thread.burnProgress(), 100);
    QVERIFY(!QFileInfo::exists(stale));
    const QString listing = isoListing(image);
    QVERIFY2(listing.contains(QStringLiteral("/VIDEO_TS/VTS_01_1.VOB;1")), qPrintable(listing));
}

void TestBurnThread::failsCleanly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("H.264 source: nothing is written") << "h264";
    QTest::newRow("empty source") << "empty";
    QTest::newRow("DVD folder is a link") << "link";
    QTest::newRow("missing device") << "device";
}

void TestBurnThread::failsCleanly()
{
    QFETCH(QString, kind);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QString source = work.path() + QStringLiteral("/source.mpg");
    QVERIFY(QFile::copy(tc::fixture(QStringLiteral("pal3.mpg")), source));
    QString drive = QStringLiteral("stdio:") + work.path() + QStringLiteral("/disc.iso");
    const QString canary = work.path() + QStringLiteral("/elsewhere/canary");

    QVERIFY(BurnThread::emptyFolder(BurnThread::dvdFolder()));
    if (kind == QLatin1String("h264")) {
        source = tc::fixture(QStringLiteral("clip10.mp4"));
    } else if (kind == QLatin1String("empty")) {
        source = work.path() + QStringLiteral("/empty.mpg");
        QFile empty(source);
        QVERIFY(empty.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("link")) {
        QVERIFY(QDir().mkpath(QFileInfo(canary).path()));
        QFile file(canary);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(QDir(BurnThread::dvdFolder()).removeRecursively());
        QVERIFY(QFile::link(QFileInfo(canary).path(), BurnThread::dvdFolder()));
        // An unusable target, so the run ends after the folder has been emptied.
        drive = QStringLiteral("/dev/sr97");
    } else if (kind == QLatin1String("device")) {
        drive = QStringLiteral("/dev/sr97/");
    }

    BurnThread thread;
    thread.setup(source, drive, QStringLiteral("LABEL"));
    runToEnd(thread);
    QCOMPARE(thread.result(), 0);
    QVERIFY(thread.isDone());
    QVERIFY(!thread.message().isEmpty());
    QVERIFY(thread.creationProgress() >= 0 && thread.creationProgress() <= 100);
    QVERIFY(!QFileInfo::exists(work.path() + QStringLiteral("/disc.iso")));
    if (kind == QLatin1String("link")) {
        QVERIFY(QFileInfo::exists(canary));
        QVERIFY(!QFileInfo(BurnThread::dvdFolder()).isSymLink());
    }
}

TC_TEST_CORE_MAIN(TestBurnThread)
#include "tst_burnthread.moc"
