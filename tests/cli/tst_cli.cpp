#include "ffprobe.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run convert(const QStringList &arguments)
{
    QProcess process;
    process.start(TC_CONVERT, arguments);
    Run run;
    if (!process.waitForFinished(300000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
} // namespace

class TestCli : public QObject
{
    Q_OBJECT
private slots:
    void listsEveryVisibleProfile()
    {
        const Run run = convert({"--list-profiles"});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 214);
        QVERIFY(lines.contains("1004\tCommon Video\tMP4 Video"));
        for (const QString &line : lines)
            QCOMPARE(line.count('\t'), 2);
    }

    // Its start-up is most of a short job: it must not load what only the window needs.
    void loadsNoWindowWebOrPlayerLibraries()
    {
        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {TC_CONVERT});
        QVERIFY(ldd.waitForFinished(30000));
        const QString libraries = QString::fromUtf8(ldd.readAllStandardOutput());
        QVERIFY(libraries.contains(QLatin1String("libavformat")));
        for (const char *heavy : {"libmpv", "libQt6Widgets", "libQt6WebEngine", "libQt6Quick"})
            QVERIFY2(!libraries.contains(QLatin1String(heavy)), heavy);
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("nothing") << QStringList();
        QTest::newRow("no files") << QStringList({"--profile", "1004"});
        QTest::newRow("no profile") << QStringList({tc::fixture("clip5.avi")});
        QTest::newRow("unknown profile") << QStringList({"--profile", "9999", tc::fixture("clip5.avi")});
        QTest::newRow("unknown option")
            << QStringList({"--fast", "--profile", "1004", tc::fixture("clip5.avi")});
        QTest::newRow("missing value") << QStringList({"--profile"});
        QTest::newRow("missing folder") << QStringList(
            {"--profile", "1004", "--output-dir", "/no/such/folder", tc::fixture("clip5.avi")});
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        const Run run = convert(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains("usage:"));
    }

    void convertsEachFileAndSkipsBadOnes()
    {
        QTemporaryDir out;
        QFile taken(out.path() + "/clip5.mp4");
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.close();
        const Run run =
            convert({"--profile", "1004", "--output-dir", out.path(), tc::fixture("notavideo.avi"),
                     tc::fixture("clip5.avi"), tc::fixture("tone.wav")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.err.contains(tc::fixture("notavideo.avi") + " is not a valid multi-media file."));
        const ProbeResult video = ffprobe(out.path() + "/clip5(1).mp4");
        QCOMPARE(video.videoCodec, QString("h264"));
        QVERIFY(qAbs(video.duration - 5.0) < 0.2);
        const ProbeResult audio = ffprobe(out.path() + "/tone.mp4");
        QCOMPARE(audio.audioCodec, QString("aac"));
    }

    void mergesIntoOneFile()
    {
        QTemporaryDir out;
        const Run run = convert({"--profile", "1004", "--merge", "--output-dir", out.path(),
                                 tc::fixture("clip5.avi"), tc::fixture("gray2.mp4")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList({"clip5.mp4"}));
        const ProbeResult merged = ffprobe(out.path() + "/clip5.mp4");
        QVERIFY2(qAbs(merged.duration - 7.0) < 0.3, qPrintable(QString::number(merged.duration)));
    }

    void failedJobGivesOne()
    {
        QTemporaryDir out;
        const Run run = convert({"--profile", "1208", "--output-dir", out.path(), tc::fixture("tone.wav")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains("failed"));
    }

    void interruptStopsTheJob()
    {
        QTemporaryDir out;
        QProcess process;
        // 10 s scaled to 1920x1080 H.264 takes long enough to be interrupted once it writes.
        process.start(TC_CONVERT, {"--profile", "1302", "--output-dir", out.path(), tc::fixture("clip10.mp4"),
                                   tc::fixture("clip5.avi")});
        QVERIFY(process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(out.path() + "/clip10.mp4").size() > 0, 60000);
        ::kill(static_cast<pid_t>(process.processId()), SIGINT);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 130);
        QVERIFY(QString::fromUtf8(process.readAllStandardError()).contains("stopped"));
        QVERIFY(!QFile::exists(out.path() + "/clip5.mp4"));
    }
};

TC_TEST_CORE_MAIN(TestCli)
#include "tst_cli.moc"
