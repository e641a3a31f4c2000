/*
 * Runs the command-line converter named by TC_CONVERT as a child process with --burn, then reads
 * the resulting disc image back with isoinfo and ffprobe. convert wraps each converter run and
 * keeps its exit code and standard error, while tool returns only the standard output of a helper
 * program. Two cases burn a disc image, one with the DVD profile's own values and one with an NTSC
 * rate and size, and inspect the first title VOB pulled out of it. The data-driven refusals case
 * checks the exit code for argument combinations that must not burn.
 */
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Outcome of one converter run; exitCode stays -1 when the run times out or does not end normally.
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
    // After four minutes without finishing, the default Run comes back: exit code -1 and empty
    // error text.
    if (!process.waitForFinished(240000))
        return run;
    // A crash counts as -1, so it can never match an expected code such as 0, 1 or 2.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Waits with no time limit and decodes standard output as UTF-8; standard error and the exit code
// are dropped.
QString tool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestBurnCli : public QObject
{
    Q_OBJECT
private slots:
    void convertsAndBurnsToImage();
    void burnsAnNtscDiscWithValuesForTheRun();
    void refusals_data();
    void refusals();
};

void TestBurnCli::convertsAndBurnsToImage()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    // The folder and source names hold a space and a non-ASCII letter, so any quoting or encoding
    // slip on the way to the burner shows up here.
    const QString folder = work.path() + QStringLiteral("/sp ace \u00fc");
    QVERIFY(QDir().mkpath(folder));
    const QString source = folder + QStringLiteral("/clip \u00fc.mp4");
    QVERIFY(QFile::copy(tc::fixture(QStringLiteral("clip10.mp4")), source));
    const QString image = folder + QStringLiteral("/disc.iso");

    const Run run =
        convert({QStringLiteral("--profile"), QStringLiteral("1023"), QStringLiteral("--output-dir"), folder,
                 QStringLiteral("--burn"), image, source});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Standard error must report the burn step for this exact image path as finished.
    QVERIFY2(run.err.contains(QStringLiteral("burn -> ") + image + QStringLiteral(": finished")),
             qPrintable(run.err));

    // The volume id must be the default disc label.
    QVERIFY(tool(QStringLiteral("isoinfo"), {QStringLiteral("-d"), QStringLiteral("-i"), image})
                .contains(QStringLiteral("Volume id: DISC(Video_DVD)\n")));
    QProcess extract;
    const QString vob = work.path() + QStringLiteral("/title.vob");
    extract.setStandardOutputFile(vob);
    // isoinfo -x writes the named file from the image to standard output, which is redirected into
    // title.vob; ';1' is the ISO 9660 version suffix.
    extract.start(QStringLiteral("isoinfo"), {QStringLiteral("-i"), image, QStringLiteral("-x"),
                                              QStringLiteral("/VIDEO_TS/VTS_01_1.VOB;1")});
    QVERIFY(extract.waitForFinished(-1));
    const QString probe =
        tool(QStringLiteral("ffprobe"),
             {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
              QStringLiteral("v:0"), QStringLiteral("-show_entries"),
              QStringLiteral("stream=codec_name,width:format=duration"), QStringLiteral("-of"),
              QStringLiteral("default=noprint_wrappers=1"), vob});
    QVERIFY2(probe.contains(QStringLiteral("codec_name=mpeg2video")), qPrintable(probe));
    QVERIFY2(probe.contains(QStringLiteral("width=720")), qPrintable(probe));
    // Takes the text after 'duration=' up to the end of that line; the check accepts any value
    // strictly between 9 and 11 seconds.
    const double duration =
        probe.section(QStringLiteral("duration="), 1).section(QLatin1Char('\n'), 0, 0).toDouble();
    QVERIFY2(duration > 9 && duration < 11, qPrintable(probe));
}

// The DVD profile is PAL; an NTSC disc takes its rate and size from the command line.
void TestBurnCli::burnsAnNtscDiscWithValuesForTheRun()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString image = work.path() + QStringLiteral("/disc.iso");
    // --fps and --size override the profile's rate and frame size for this run.
    const Run run = convert({"--profile", "1023", "--fps", "29.97", "--size", "720x480", "--output-dir",
                             work.path(), "--burn", image, tc::fixture(QStringLiteral("clip5.avi"))});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    QProcess extract;
    const QString vob = work.path() + QStringLiteral("/title.vob");
    extract.setStandardOutputFile(vob);
    extract.start(QStringLiteral("isoinfo"), {"-i", image, "-x", "/VIDEO_TS/VTS_01_1.VOB;1"});
    QVERIFY(extract.waitForFinished(-1));
    const QString probe =
        tool(QStringLiteral("ffprobe"),
             {"-v", "error", "-select_streams", "v:0", "-show_entries",
              "stream=codec_name,width,height,r_frame_rate", "-of", "default=noprint_wrappers=1", vob});
    // 29.97 fps appears in ffprobe's r_frame_rate as the exact ratio 30000/1001.
    for (const char *line : {"codec_name=mpeg2video", "width=720", "height=480", "r_frame_rate=30000/1001"})
        QVERIFY2(probe.contains(QLatin1String(line)), qPrintable(probe));
}

void TestBurnCli::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    const QString clip = tc::fixture(QStringLiteral("clip5.avi"));
    // A non-DVD profile and two input files are both refused with exit code 2; a device path that
    // does not exist gives 1.
    QTest::newRow("not a DVD profile") << QStringList{"--profile", "1004", "--burn", "/tmp/x.iso", clip} << 2;
    QTest::newRow("two files") << QStringList{"--profile", "1023", "--burn", "/tmp/x.iso", clip, clip} << 2;
    QTest::newRow("missing device") << QStringList{"--profile", "1023", "--burn", "/dev/sr97", clip} << 1;
}

void TestBurnCli::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QTemporaryDir out;
    QVERIFY(out.isValid());
    // Prepending in reverse order puts '--output-dir <dir>' first, so each row writes into its own
    // temporary folder.
    arguments.prepend(out.path());
    arguments.prepend(QStringLiteral("--output-dir"));
    const Run run = convert(arguments);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
}

TC_TEST_CORE_MAIN(TestBurnCli)
#include "tst_burncli.moc"
