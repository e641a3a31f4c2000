// The current targets, each converted from a clip of one second by the command-line converter
// and read back with ffprobe.
#include "ffprobe.h"
#include "testenvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Starts the program, waits for it and returns standard output followed by standard error as one
// string; when exitCode is given it receives the exit code, or -1 after a crash.
QString run(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    // Waits up to 600000 ms, ten minutes. The return value is not looked at: the lines below read
    // whatever status and output the process has at that point.
    process.waitForFinished(600000);
    // A crashed process has no meaningful exitCode(), so it is mapped to -1, which a caller
    // comparing with 0 can never take for success.
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // The two byte streams are joined before decoding. Callers use the whole as a failure message
    // or, after trimming, as a single value.
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// One entry of the first video stream ("codec_tag_string", "profile").
QString videoEntry(const QString &path, const QString &entry)
{
    // -select_streams v:0 limits the query to the first video stream, and
    // noprint_wrappers=1:nokey=1 prints only the bare value without section markers or "key=".
    // After trimming, the result is a single word such as the codec tag. With -v error, stderr
    // adds nothing unless probing fails.
    return run("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", "stream=" + entry, "-of",
                           "default=noprint_wrappers=1:nokey=1", path})
        .trimmed();
}

// The decoded sound as 16-bit samples, hashed: equal when nothing was lost.
QString soundHash(const QString &path)
{
    // -map 0:a takes the audio streams, which are decoded to 16-bit little-endian PCM and hashed
    // by the md5 muxer to stdout ("-"). Two files give the same string only when their decoded
    // samples match byte for byte, which also needs the same rate and channel count.
    return run("ffmpeg", {"-v", "error", "-i", path, "-map", "0:a", "-c:a", "pcm_s16le", "-f", "md5", "-"})
        .trimmed();
}

} // namespace

// Builds one small source clip once, converts it with every preset id through a data-driven test
// and checks each result with ffprobe. A separate test checks the size budget of the share preset
// on a longer fixture.
class TestPresets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Without a valid temporary directory, source() would point into a path that does not
        // exist, so the whole case stops here.
        QVERIFY(m_work.isValid());
        // tiny.mkv: 1 s, 320x180 at 10 fps, H.264; 22.05 kHz mono 16-bit PCM (kept as it is by
        // the lossless preset, changed by every other):
        // ffmpeg -f lavfi -i testsrc=size=320x180:rate=10:duration=1
        //   -f lavfi -i sine=frequency=440:sample_rate=22050:duration=1 -ac 1
        //   -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a pcm_s16le tiny.mkv
        int code = -1;
        // -y overwrites any earlier file. -ac 1 applies to the output and makes the sound mono,
        // and the sine's 22050 Hz rate is kept, which is what the lossless row expects to find
        // unchanged.
        const QString log =
            run("ffmpeg",
                {"-hide_banner", "-loglevel", "error",    "-y",
                 "-f",           "lavfi",     "-i",       "testsrc=size=320x180:rate=10:duration=1",
                 "-f",           "lavfi",     "-i",       "sine=frequency=440:sample_rate=22050:duration=1",
                 "-ac",          "1",         "-c:v",     "libx264",
                 "-preset",      "ultrafast", "-pix_fmt", "yuv420p",
                 "-c:a",         "pcm_s16le", source()},
                &code);
        // On failure, ffmpeg's own error text becomes the test message.
        QVERIFY2(code == 0, qPrintable(log));
    }

    // Each row holds a preset id, the output extension, the container name as ffprobe reports it,
    // the expected video codec, frame size and pixel format, and the expected audio codec, sample
    // rate and channel count.
    void eachPresetWritesWhatItPromises_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QString>("videoCodec");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("pixelFormat");
        QTest::addColumn<QString>("audioCodec");
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<int>("channels");
        // ffprobe reports MP4 output by the whole comma-joined name list of the demuxer that reads
        // it, so the row compares with that full string. Likewise, WebM is reported as
        // "matroska,webm".
        const QString mp4 = "mov,mp4,m4a,3gp,3g2,mj2";
        const QString webm = "matroska,webm";
        // Most video rows expect the 320x180 source scaled to 1920x1080; the 4K TV and share rows
        // expect 3840x2160 and 1280x720.
        const QSize hd(1920, 1080);
        QTest::newRow("phone H.264") << "3000"
                                     << ".mp4" << mp4 << "h264" << hd << "yuv420p"
                                     << "aac" << 48000 << 2;
        QTest::newRow("phone HEVC") << "3001"
                                    << ".mp4" << mp4 << "hevc" << hd << "yuv420p"
                                    << "aac" << 48000 << 2;
        QTest::newRow("4K TV") << "3002"
                               << ".mp4" << mp4 << "hevc" << QSize(3840, 2160) << "yuv420p10le"
                               << "aac" << 48000 << 2;
        QTest::newRow("web VP9") << "3003"
                                 << ".webm" << webm << "vp9" << hd << "yuv420p"
                                 << "opus" << 48000 << 2;
        QTest::newRow("web AV1") << "3004"
                                 << ".webm" << webm << "av1" << hd << "yuv420p"
                                 << "opus" << 48000 << 2;
        QTest::newRow("share") << "3005"
                               << ".mp4" << mp4 << "h264" << QSize(1280, 720) << "yuv420p"
                               << "aac" << 48000 << 2;
        // Audio-only rows leave videoCodec and pixelFormat empty and the size invalid. The
        // lossless row expects the source's 22050 Hz mono to come through, where every other row
        // expects 48000 Hz stereo.
        QTest::newRow("lossless") << "3006"
                                  << ".flac"
                                  << "flac"
                                  << "" << QSize() << ""
                                  << "flac" << 22050 << 1;
        QTest::newRow("opus") << "3007"
                              << ".opus"
                              << "ogg"
                              << "" << QSize() << ""
                              << "opus" << 48000 << 2;
    }

    void eachPresetWritesWhatItPromises()
    {
        QFETCH(QString, id);
        QFETCH(QString, extension);
        QFETCH(QString, container);
        QFETCH(QString, videoCodec);
        QFETCH(QSize, size);
        QFETCH(QString, pixelFormat);
        QFETCH(QString, audioCodec);
        QFETCH(int, sampleRate);
        QFETCH(int, channels);

        QTemporaryDir out;
        int code = -1;
        // TC_CONVERT names the converter under test. The output goes to a fresh directory that is
        // removed when out goes out of scope.
        const QString log = run(TC_CONVERT, {"--profile", id, "--output-dir", out.path(), source()}, &code);
        QVERIFY2(code == 0, qPrintable(log));
        // The output is expected to be named after the source's base name with the preset's
        // extension: tiny.mkv converted with ".webm" is looked for as <dir>/tiny.webm.
        const QString output = out.path() + "/tiny" + extension;
        const ProbeResult probe = ffprobe(output);
        QVERIFY2(probe.ok, qPrintable(output));
        QCOMPARE(probe.formatName, container);
        // Any duration strictly between 0.85 s and 1.15 s passes: 1.1 passes, 1.2 fails.
        QVERIFY2(qAbs(probe.duration - 1.0) < 0.15, qPrintable(QString::number(probe.duration)));
        QCOMPARE(probe.videoCodec, videoCodec);
        // Audio-only rows still require probe.videoCodec to equal the empty string above, but skip
        // the size and pixel-format checks.
        if (!videoCodec.isEmpty()) {
            QCOMPARE(QSize(probe.width, probe.height), size);
            QCOMPARE(probe.pixelFormat, pixelFormat);
        }
        QCOMPARE(probe.audioCodec, audioCodec);
        QCOMPARE(probe.sampleRate, sampleRate);
        QCOMPARE(probe.channels, channels);
        // Apple's players want HEVC in MP4 tagged "hvc1"; televisions want Main 10 for 10 bits.
        if (videoCodec == "hevc")
            QCOMPARE(videoEntry(output, "codec_tag_string"), QString("hvc1"));
        // Only the 4K TV row expects a 10-bit pixel format, so only it reaches the profile check.
        if (pixelFormat == "yuv420p10le")
            QCOMPARE(videoEntry(output, "profile"), QString("Main 10"));
        // For the lossless preset, the decoded samples of output and source must hash the same, so
        // any resampling, downmix or lossy step fails here.
        if (id == "3006")
            QCOMPARE(soundHash(output), soundHash(source()));
    }

    // About 8 MB a minute at most, measured over the ten seconds of clip10.mp4.
    void sharePresetStaysSmall()
    {
        QTemporaryDir out;
        int code = -1;
        const QString log = run(
            TC_CONVERT, {"--profile", "3005", "--output-dir", out.path(), tc::fixture("clip10.mp4")}, &code);
        QVERIFY2(code == 0, qPrintable(log));
        const QString output = out.path() + "/clip10.mp4";
        const ProbeResult probe = ffprobe(output);
        // Requiring more than 9.5 s of the ten-second fixture also keeps the division below away
        // from a zero or tiny duration.
        QVERIFY(probe.duration > 9.5);
        // The rate is size divided by seconds, times 60: a 1.2 MB output of 10 s gives 7.2e6 and
        // passes, while 1.4 MB gives 8.4e6 and fails.
        const double bytesPerMinute = QFileInfo(output).size() / probe.duration * 60.0;
        QVERIFY2(bytesPerMinute < 8.0e6, qPrintable(QString::number(bytesPerMinute)));
    }

private:
    // Path of the clip made in initTestCase. It is only valid after that has run, and it goes away
    // with m_work when the test object is destroyed.
    QString source() const { return m_work.path() + "/tiny.mkv"; }
    QTemporaryDir m_work;
};

TC_TEST_CORE_MAIN(TestPresets)
#include "tst_presets.moc"
