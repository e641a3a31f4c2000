/*
 * Runs the converter's --capture mode as a separate process against a local HTTP server and judges
 * it only by exit code, standard error and the files it leaves. initTestCase builds the stream
 * fixtures once, probes the reference clip and registers every route the tests use. init gives
 * each test a fresh output folder, and that folder must end up empty whenever a capture is refused
 * or interrupted. Successful captures are probed, compared with the reference clip and then
 * deleted.
 */
#include "ffprobe.h"
#include "streamfixtures.h"
#include "testenvironment.h"
#include "testhttpserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// exitCode stays -1 on timeout or abnormal exit; err stays empty only on timeout.
struct Run
{
    int exitCode = -1;
    QString err;
};

Run convert(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(TC_CONVERT), arguments);
    Run run;
    // Two minutes at most; a run still going by then is reported with the default exit code and no
    // error text.
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entries(const QString &folder)
{
    // Hidden and system entries count too, so a dot-named partial file would still fail an
    // emptiness check; subfolders are not listed.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

class TestCaptureCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void captures_data();
    void captures();
    void refusals_data();
    void refusals();
    void interruptRemovesThePartialFile();

private:
    std::unique_ptr<QTemporaryDir> m_fixtureDir;
    std::unique_ptr<tc::TestHttpServer> m_server;
    std::unique_ptr<QTemporaryDir> m_out;
    ProbeResult m_source;
};

void TestCaptureCli::initTestCase()
{
    m_fixtureDir = std::make_unique<QTemporaryDir>();
    QString log;
    QVERIFY2(tc::makeStreamFixtures(m_fixtureDir->path(), &log), qPrintable(log));
    m_source = ffprobe(m_fixtureDir->path() + "/clip.mp4");
    m_server = std::make_unique<tc::TestHttpServer>();
    QVERIFY(m_server->start());
    m_server->serveData("/clip.mp4", readFile(m_fixtureDir->path() + "/clip.mp4"), "video/mp4");
    QVERIFY(m_server->serveFolder("/hls/", m_fixtureDir->path() + "/hls"));
    QVERIFY(m_server->serveFolder("/dash/", m_fixtureDir->path() + "/dash"));
    // The same stream with its middle segment lost by the server.
    QVERIFY(m_server->serveFolder("/hls-gap/", m_fixtureDir->path() + "/hls"));
    // Only seg001.ts answers 404; every other file comes from the same folder as /hls/.
    tc::TestHttpServer::Route lost;
    lost.status = 404;
    lost.contentType = "text/plain";
    m_server->route("/hls-gap/seg001.ts", lost);
    m_server->serveData("/page.html", "<html><video src=\"/clip.mp4\"></video></html>", "text/html");
    // An Endless route whose body is the first 64 KiB of a real segment; the interrupt test waits
    // for more than 256 KiB of output, four times that body.
    tc::TestHttpServer::Route live;
    live.kind = tc::TestHttpServer::Route::Kind::Endless;
    live.contentType = "video/mp2t";
    live.body = readFile(m_fixtureDir->path() + "/hls/seg000.ts").left(64 * 1024);
    m_server->route("/live.ts", live);
}

void TestCaptureCli::init()
{
    m_out = std::make_unique<QTemporaryDir>();
}

void TestCaptureCli::captures_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("outputDir");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("warning");
    // The expected name is the last path component, with .mp4 in place of the playlist or manifest
    // extension.
    QTest::newRow("media file") << QByteArray("/clip.mp4") << true << "clip.mp4" << QString();
    QTest::newRow("hls") << QByteArray("/hls/index.m3u8") << true << "index.mp4" << QString();
    QTest::newRow("dash") << QByteArray("/dash/manifest.mpd") << true << "manifest.mp4" << QString();
    // Without --output-dir: the download folder of the settings (Downloads on a fresh account,
    // made for it).
    QTest::newRow("download folder") << QByteArray("/clip.mp4") << false << "clip.mp4" << QString();
    // The closing parenthesis ends the note that follows ": finished" on the stderr line.
    QTest::newRow("hls missing a segment") << QByteArray("/hls-gap/index.m3u8") << true << "index.mp4"
                                           << " at 00:00:01: the saved file has a gap)";
}

void TestCaptureCli::captures()
{
    QFETCH(QByteArray, path);
    QFETCH(bool, outputDir);
    QFETCH(QString, name);
    QFETCH(QString, warning);
    // Without --output-dir the file is expected in the system Downloads folder, which init does
    // not replace.
    const QString folder =
        outputDir ? m_out->path() : QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QStringList arguments{"--capture", m_server->url(path).toString()};
    if (outputDir)
        arguments << "--output-dir" << folder;
    const Run run = convert(arguments);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QString saved = folder + '/' + name;
    QVERIFY2(run.err.contains("capture -> " + saved + ": finished"), qPrintable(run.err));
    // A clean capture must print no note after ": finished"; the gap row must print one that names
    // what the stream missed and when.
    if (warning.isEmpty())
        QVERIFY2(!run.err.contains(": finished ("), qPrintable(run.err));
    else
        QVERIFY2(run.err.contains(": finished (the stream missed ") && run.err.contains(warning),
                 qPrintable(run.err));
    const ProbeResult probe = ffprobe(saved);
    // Every row, the gap row included, must match the reference duration within a quarter second
    // and keep one video and one audio stream.
    QVERIFY(qAbs(probe.duration - m_source.duration) < 0.25);
    QCOMPARE(probe.videoStreams, 1);
    QCOMPARE(probe.audioStreams, 1);
    // Removing the file matters for the Downloads row, whose folder outlives the test.
    QVERIFY(QFile::remove(saved));
}

void TestCaptureCli::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Exit code 2 marks arguments refused before any download, and 1 marks a capture that started
    // and failed; a leading @ stands for a path on the test server.
    QTest::newRow("ftp") << QStringList{"--capture", "ftp://127.0.0.1/clip.mp4"} << 2
                         << "not an http or https address: ftp://127.0.0.1/clip.mp4";
    QTest::newRow("local file") << QStringList{"--capture", "/etc/passwd"} << 2
                                << "not an http or https address";
    QTest::newRow("with a profile") << QStringList{"--capture", "http://127.0.0.1/x", "--profile", "1004"}
                                    << 2 << "--capture takes an address, --output-dir and --progress only";
    QTest::newRow("with files") << QStringList{"--capture", "http://127.0.0.1/x", "a.mp4"} << 2
                                << "--capture takes an address, --output-dir and --progress only";
    QTest::newRow("no folder") << QStringList{"--capture", "http://127.0.0.1/x", "--output-dir",
                                              "/nonexistent/x"}
                               << 2 << "output folder does not exist";
    QTest::newRow("page, not a video") << QStringList{"--capture", "@/page.html"} << 1
                                       << "capture: failed: the address is neither a media file";
    QTest::newRow("missing") << QStringList{"--capture", "@/missing.mp4"} << 1
                             << "capture: failed: the server answered 404";
}

void TestCaptureCli::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // The fetched copy is rewritten in place, turning @/path into the server's full address; rows
    // that bring their own --output-dir get none added.
    for (QString &argument : arguments) {
        if (argument.startsWith('@'))
            argument = m_server->url(argument.mid(1).toUtf8()).toString();
    }
    if (!arguments.contains("--output-dir"))
        arguments << "--output-dir" << m_out->path();
    const Run run = convert(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // No refusal may leave any file, partial or whole, in the output folder.
    QVERIFY(entries(m_out->path()).isEmpty());
}

void TestCaptureCli::interruptRemovesThePartialFile()
{
    QProcess process;
    process.start(QStringLiteral(TC_CONVERT),
                  {"--capture", m_server->url("/live.ts").toString(), "--output-dir", m_out->path()});
    QVERIFY(process.waitForStarted());
    // Terminate only after real data has been written, so the test covers removing a partial file
    // and not just an empty start.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_out->path() + "/live.ts").size() > 256 * 1024, 30000);
    process.terminate();
    QVERIFY(process.waitForFinished(30000));
    // After terminate() the program must still exit with 130 and report that it stopped, and the
    // partial live.ts must be gone.
    QCOMPARE(process.exitCode(), 130);
    QVERIFY(QString::fromUtf8(process.readAllStandardError()).contains("capture: stopped"));
    QVERIFY(entries(m_out->path()).isEmpty());
}

TC_TEST_CORE_MAIN(TestCaptureCli)
#include "tst_capturecli.moc"
