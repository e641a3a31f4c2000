/*
 * End-to-end Qt tests for DvdImageCreator and DiscBurner, built on fixture videos. burnsToImage
 * authors a DVD folder and burns it to a stdio: image file while a tc::RecordingTool named xorriso
 * stands in. It reads the writer's arguments back and checks the image with isoinfo and ffprobe.
 * authoringRefuses and burnerRefuses feed bad inputs, or hide the tools with NoTools, and expect
 * 0, a matching message and no output. messageStaysInsideBuffer checks that a long message is cut
 * inside a small buffer.
 */
#include "discengine/discburner.h"
#include "discengine/dvdimagecreator.h"

#include "recordingtool.h"
#include "testenvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

using discengine::DiscBurner;
using discengine::DvdImageCreator;

namespace {

constexpr int MessageSize = 262140;

// Only stdout is returned and stderr is dropped. The exit code is stored only when a pointer is
// given.
QString runTool(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Writes one titleset holding one vob. The path is HTML-escaped so quotes or ampersands stay
// inside the attribute. The result is false only when the file cannot be opened.
bool writeAuthoring(const QString &path, const QString &vob)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QString escaped = vob.toHtmlEscaped();
    file.write(QStringLiteral("<dvdauthor><vmgm/><titleset><titles><pgc><vob file=\"%1\"/></pgc></titles>"
                              "</titleset></dvdauthor>\n")
                   .arg(escaped)
                   .toUtf8());
    return true;
}

// Keeps PATH empty for the life of the object.
class NoTools
{
public:
    // PATH is pointed at "/nonexistent" and restored on destruction. Each test scopes the object
    // to a block, so PATH is back before any assertion.
    NoTools() : m_path(qgetenv("PATH")) { qputenv("PATH", "/nonexistent"); }
    ~NoTools() { qputenv("PATH", m_path); }

private:
    QByteArray m_path;
};

} // namespace

class TestDiscEngine : public QObject
{
    Q_OBJECT
private slots:
    void burnsToImage_data();
    void burnsToImage();
    void authoringRefuses_data();
    void authoringRefuses();
    void burnerRefuses_data();
    void burnerRefuses();
    void messageStaysInsideBuffer();
};

void TestDiscEngine::burnsToImage_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("volumeId");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("speed");
    // Speed 0 expects no speed argument at all. The second row expects its 36-character label to
    // appear as a volume id cut to its first 32 characters.
    QTest::newRow("PAL, the drive's own speed") << "pal3.mpg"
                                                << "plain"
                                                << "DISC(Video_DVD)"
                                                << "DISC(Video_DVD)" << 576 << 0;
    QTest::newRow("NTSC, spaces and umlaut, long label, 8x")
        << "ntsc3.mpg" << QStringLiteral("a b \u00fc") << "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
        << "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345" << 480 << 8;
}

void TestDiscEngine::burnsToImage()
{
    QFETCH(QString, fixture);
    QFETCH(QString, folderName);
    QFETCH(QString, label);
    QFETCH(QString, volumeId);
    QFETCH(int, height);
    QFETCH(int, speed);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    // The recording writer exists before the burner runs, so the burner's call reaches it.
    const tc::RecordingTool writer(work.path(), QStringLiteral("xorriso"));
    // The folder name carries spaces and a non-ASCII letter in the second row, so paths must reach
    // the tools intact.
    const QString folder = work.path() + QLatin1Char('/') + folderName;
    QVERIFY(QDir().mkpath(folder));
    const QString source = folder + QStringLiteral("/source video.mpg");
    QVERIFY(QFile::copy(tc::fixture(fixture), source));
    const QString authoring = folder + QStringLiteral("/dvd.xml");
    QVERIFY(writeAuthoring(authoring, source));
    const QString dvd = folder + QStringLiteral("/dvd");
    QVERIFY(QDir().mkpath(dvd));
    const QString image = folder + QStringLiteral("/out disc.iso");

    std::vector<char> message(MessageSize, '\0');
    DvdImageCreator creator;
    // The source size is given in MiB (bytes / 1024 / 1024), matching the MB figures dvdauthor
    // reports.
    creator.setToolPath(folder.toUtf8().constData(), float(QFileInfo(source).size()) / 1024 / 1024);
    QCOMPARE(
        creator.create(authoring.toUtf8().constData(), dvd.toUtf8().constData(), message.data(), MessageSize),
        1);
    // Exactly 1.0 proves create reached its success path, since STAT lines cap progress at 0.99.
    QCOMPARE(creator.progress(), 1.0f);

    DiscBurner burner;
    burner.setSourcePath(folder.toUtf8().constData());
    burner.setSpeed(speed);
    const int result = burner.start(dvd.toUtf8().constData(), label.toUtf8().constData(),
                                    ("stdio:" + image).toUtf8().constData(), message.data(), MessageSize);
    QVERIFY2(result == 1, message.data());
    // The speed chosen reaches the writer; none lets the drive choose.
    const QStringList asked = writer.arguments();
    QVERIFY2(asked.contains(QStringLiteral("dev=stdio:") + image), qPrintable(asked.join(' ')));
    // Exactly one "speed=8" is expected for 8x, and none for 0.
    const QStringList speeds = asked.filter(QRegularExpression(QStringLiteral("^speed=")));
    QCOMPARE(speeds, speed > 0 ? QStringList{QStringLiteral("speed=%1").arg(speed)} : QStringList());
    // The burner reports progress on a 0–100 scale, unlike the creator's fraction.
    QCOMPARE(burner.progress(), 100.0f);
    // The temporary image is gone.
    QCOMPARE(QDir(folder).entryList({QStringLiteral("dvd-*.iso")}, QDir::Files), QStringList());

    const QString descriptor =
        runTool(QStringLiteral("isoinfo"), {QStringLiteral("-d"), QStringLiteral("-i"), image});
    // The trailing newline makes a longer volume id fail the match.
    QVERIFY2(descriptor.contains(QStringLiteral("Volume id: ") + volumeId + QLatin1Char('\n')),
             qPrintable(descriptor));
    const QString listing =
        runTool(QStringLiteral("isoinfo"), {QStringLiteral("-f"), QStringLiteral("-i"), image});
    // ";1" is the ISO 9660 file version suffix that isoinfo lists.
    QVERIFY2(listing.contains(QStringLiteral("/VIDEO_TS/VIDEO_TS.IFO;1")), qPrintable(listing));
    QVERIFY2(listing.contains(QStringLiteral("/VIDEO_TS/VTS_01_1.VOB;1")), qPrintable(listing));

    QProcess extract;
    const QString vob = work.path() + QStringLiteral("/title.vob");
    // isoinfo -x writes the extracted file to stdout, which is sent to title.vob.
    extract.setStandardOutputFile(vob);
    extract.start(QStringLiteral("isoinfo"), {QStringLiteral("-i"), image, QStringLiteral("-x"),
                                              QStringLiteral("/VIDEO_TS/VTS_01_1.VOB;1")});
    QVERIFY(extract.waitForFinished(-1));
    const QString probe =
        runTool(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                 QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                 QStringLiteral("stream=codec_name,width,height:format=duration"), QStringLiteral("-of"),
                 QStringLiteral("default=noprint_wrappers=1"), vob});
    QVERIFY2(probe.contains(QStringLiteral("codec_name=mpeg2video")), qPrintable(probe));
    QVERIFY2(probe.contains(QStringLiteral("width=720")), qPrintable(probe));
    QVERIFY2(probe.contains(QStringLiteral("height=%1").arg(height)), qPrintable(probe));
    const double duration =
        probe.section(QStringLiteral("duration="), 1).section(QLatin1Char('\n'), 0, 0).toDouble();
    // Durations from 2.5 to 3.6 seconds are accepted.
    QVERIFY2(duration > 2.5 && duration < 3.6, qPrintable(probe));
}

void TestDiscEngine::authoringRefuses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // a part of the message
    QTest::newRow("name ending in a pipe") << "pipe"
                                           << "not a plain path";
    QTest::newRow("relative path") << "relative"
                                   << "not absolute";
    QTest::newRow("missing file") << "missing"
                                  << "not a regular file";
    QTest::newRow("H.264 source") << "h264"
                                  << "not MPEG-2";
    QTest::newRow("missing tool") << "notool"
                                  << "the program dvdauthor is not installed";
}

void TestDiscEngine::authoringRefuses()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString marker = work.path() + QStringLiteral("/marker");
    QString vob = work.path() + QStringLiteral("/source.mpg");
    QVERIFY(QFile::copy(tc::fixture(QStringLiteral("pal3.mpg")), vob));
    if (kind == QLatin1String("pipe"))
        vob = QStringLiteral("touch ") + marker + QStringLiteral(" |");
    else if (kind == QLatin1String("relative"))
        vob = QStringLiteral("source.mpg");
    else if (kind == QLatin1String("missing"))
        vob = work.path() + QStringLiteral("/absent.mpg");
    else if (kind == QLatin1String("h264"))
        vob = tc::fixture(QStringLiteral("clip10.mp4"));
    const QString authoring = work.path() + QStringLiteral("/dvd.xml");
    QVERIFY(writeAuthoring(authoring, vob));

    std::vector<char> message(MessageSize, '\0');
    DvdImageCreator creator;
    // A size of 0 keeps progress out of these runs.
    creator.setToolPath(work.path().toUtf8().constData(), 0);
    int result = -1;
    {
        // Only the notool row hides the tools. Its vob is the valid copy, so the refusal comes
        // from the tool lookup.
        std::unique_ptr<NoTools> noTools(kind == QLatin1String("notool") ? new NoTools : nullptr);
        result = creator.create(authoring.toUtf8().constData(), (work.path() + "/dvd").toUtf8().constData(),
                                message.data(), MessageSize);
    }
    QCOMPARE(result, 0);
    QVERIFY2(QString::fromUtf8(message.data()).contains(reason), message.data());
    QVERIFY(!QFileInfo::exists(marker));
    // No IFO means dvdauthor produced nothing in any row.
    QVERIFY(!QFileInfo::exists(work.path() + QStringLiteral("/dvd/VIDEO_TS/VIDEO_TS.IFO")));
}

void TestDiscEngine::burnerRefuses_data()
{
    QTest::addColumn<QString>("drive");
    QTest::addColumn<bool>("noTools");
    QTest::addColumn<QString>("reason"); // a part of the message
    // "@IMAGE@" is replaced below with an absolute image path, so in that row only the missing
    // tools can refuse.
    QTest::newRow("empty drive") << "" << false << "no drive given";
    QTest::newRow("missing device") << "/dev/sr97" << false << "no such drive: /dev/sr97";
    QTest::newRow("leading dash") << "-dev=/dev/sr0" << false << "not a drive";
    QTest::newRow("relative image") << "stdio:out.iso" << false << "absolute path";
    QTest::newRow("missing tool") << "stdio:@IMAGE@" << true << "the program genisoimage is not installed";
}

void TestDiscEngine::burnerRefuses()
{
    QFETCH(QString, drive);
    QFETCH(bool, noTools);
    QFETCH(QString, reason);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    // A DVD folder that would burn, so only the drive or the tools decide.
    const QString source = work.path() + QStringLiteral("/source.mpg");
    QVERIFY(QFile::copy(tc::fixture(QStringLiteral("pal3.mpg")), source));
    QVERIFY(writeAuthoring(work.path() + "/dvd.xml", source));
    std::vector<char> message(MessageSize, '\0');
    DvdImageCreator creator;
    // A real DVD folder is authored first, so each refusal comes from the drive argument or the
    // PATH.
    QCOMPARE(creator.create((work.path() + "/dvd.xml").toUtf8().constData(),
                            (work.path() + "/dvd").toUtf8().constData(), message.data(), MessageSize),
             1);
    const QString image = work.path() + QStringLiteral("/out.iso");
    drive.replace(QStringLiteral("@IMAGE@"), image);

    DiscBurner burner;
    burner.setSourcePath(work.path().toUtf8().constData());
    int result = -1;
    {
        std::unique_ptr<NoTools> guard(noTools ? new NoTools : nullptr);
        result = burner.start((work.path() + "/dvd").toUtf8().constData(), "LABEL",
                              drive.toUtf8().constData(), message.data(), MessageSize);
    }
    QCOMPARE(result, 0);
    QVERIFY2(QString::fromUtf8(message.data()).contains(reason), message.data());
    // The image file must never be created when the burner refuses.
    QVERIFY(!QFileInfo::exists(image));
}

void TestDiscEngine::messageStaysInsideBuffer()
{
    // A small buffer between guard bytes: the message is cut and terminated inside it.
    std::vector<char> memory(64, 'G');
    // The buffer covers bytes 16–31, with guard bytes at 0–15 and 32–47 on either side.
    char *buffer = memory.data() + 16;
    DiscBurner burner;
    // The drive name makes the message longer than 16 bytes, so it has to be cut to 15 characters
    // plus the NUL.
    QCOMPARE(burner.start("/nonexistent", "LABEL", "/dev/a-drive-name-long-enough-to-overflow-the-buffer",
                          buffer, 16),
             0);
    QCOMPARE(buffer[15], '\0');
    QCOMPARE(qstrlen(buffer), 15u);
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(memory[size_t(i)], 'G');
        QCOMPARE(memory[size_t(32 + i)], 'G');
    }
}

TC_TEST_CORE_MAIN(TestDiscEngine)
#include "tst_discengine.moc"
