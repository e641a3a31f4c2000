#include "ffprobe.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// `fileSizeLimit` > 0 caps the size of any file the converter writes (a disk that holds no
// larger file).
Run convert(const QStringList &arguments, rlim_t fileSizeLimit = 0)
{
    QProcess process;
    if (fileSizeLimit > 0) {
        process.setChildProcessModifier([fileSizeLimit] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limited{};
            getrlimit(RLIMIT_FSIZE, &limited);
            limited.rlim_cur = fileSizeLimit;
            setrlimit(RLIMIT_FSIZE, &limited);
        });
    }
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
        QTest::newRow("split size of nothing")
            << QStringList({"--profile", "1004", "--split-size", "0", tc::fixture("clip5.avi")});
        QTest::newRow("split size and time at once") << QStringList(
            {"--profile", "1004", "--split-size", "700", "--split-time", "60", tc::fixture("clip5.avi")});
        QTest::newRow("a merge is not split")
            << QStringList({"--profile", "1004", "--merge", "--split-time", "1", tc::fixture("clip5.avi"),
                            tc::fixture("gray2.mp4")});
        QTest::newRow("threads not a number")
            << QStringList({"--profile", "1004", "--threads", "all", tc::fixture("clip5.avi")});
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

    // A failed job gives 1 and says why, as the window's box does.
    void failureSaysWhy_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("folder"); // "" for a folder of the test's own
        QTest::addColumn<int>("sizeLimit");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a container this computer cannot write")
            << "1208" << tc::fixture("tone.wav") << "" << 0
            << "No container can be written for the file extension .ape.";
        QTest::newRow("sound from a video without sound")
            << "1200" << tc::fixture("silent.mp4") << "" << 0
            << "The source has no picture or sound that this profile writes: " + tc::fixture("silent.mp4");
        // root writes through permission bits; /sys refuses new files even to root.
        QTest::newRow("an output folder that is not writable")
            << "1004" << tc::fixture("clip5.avi") << (geteuid() == 0 ? "/sys/kernel" : "/proc") << 0
            << "The output folder is not writable: " + QString(geteuid() == 0 ? "/sys/kernel" : "/proc");
        QTest::newRow("a file larger than the disk allows")
            << "1004" << tc::fixture("clip10.mp4") << "" << 100 * 1024
            << "The output file grew larger than its disk allows";
    }

    void failureSaysWhy()
    {
        QFETCH(QString, profile);
        QFETCH(QString, source);
        QFETCH(QString, folder);
        QFETCH(int, sizeLimit);
        QFETCH(QString, reason);
        QTemporaryDir out;
        const Run run =
            convert({"--profile", profile, "--output-dir", folder.isEmpty() ? out.path() : folder, source},
                    rlim_t(sizeLimit));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(": failed: " + reason), qPrintable(run.err));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList());
    }

    // Parts named after the source, each within the size or lasting the time, together the whole.
    void splitsIntoParts_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QList<double>>("lengths"); // 0: any
        QTest::newRow("by time, a minute each")
            << QStringList({"--split-time", "1"}) << QList<double>{60, 60, 30};
        QTest::newRow("by size, 1 MB each")
            << QStringList({"--split-size", "1", "--threads", "1"}) << QList<double>{0, 0, 0};
    }

    void splitsIntoParts()
    {
        QFETCH(QStringList, options);
        QFETCH(QList<double>, lengths);
        QTemporaryDir out;
        const Run run = convert(QStringList{"--profile", "1200", "--output-dir", out.path()} + options +
                                QStringList{tc::fixture("long150.mp4")});
        QCOMPARE(run.exitCode, 0);
        const QStringList parts = QDir(out.path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(parts, QStringList({"long150_part1.mp3", "long150_part2.mp3", "long150_part3.mp3"}));
        QVERIFY2(run.err.contains(out.path() + "/long150_part3.mp3: finished"), qPrintable(run.err));
        double total = 0;
        for (int i = 0; i < parts.size(); ++i) {
            const QString part = out.path() + '/' + parts.at(i);
            const double length = ffprobe(part).duration;
            if (lengths.at(i) > 0)
                QVERIFY2(qAbs(length - lengths.at(i)) <= 1.0,
                         qPrintable(QString("%1: %2 s").arg(part).arg(length)));
            else
                QVERIFY2(QFileInfo(part).size() <= 1000 * 1000, qPrintable(part));
            total += length;
        }
        QVERIFY2(qAbs(total - 150.0) <= 0.1, qPrintable(QString::number(total)));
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
