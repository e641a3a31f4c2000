#include "mediaengine/engineplayer.h"
#include "mediatools.h"
#include "mpvplayer.h"
#include "testenvironment.h"

#include <QDeadlineTimer>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QThread>
#include <QWidget>
#include <QtEndian>

#include <functional>
#include <memory>

using mediaengine::MpvPlayer;

namespace {
// How long an event may take on a loaded machine before only a fault explains it.
constexpr int Slow = 20000;

// A screen as the program's widget would be one: registered under its native id, repainting
// through refreshEngineWindow. It keeps a copy of what it drew for the checks.
class Screen : public QWidget, public EngineRenderTarget
{
public:
    explicit Screen(QSize size)
    {
        setAttribute(Qt::WA_NativeWindow);
        resize(size);
        registerEngineRenderTarget(id(), this);
    }

    uint64_t id() const { return static_cast<uint64_t>(winId()); }

    QSize engineTargetSize() const override { return size(); }
    void engineFrameReady() override
    {
        ++framesAnnounced;
        update();
    }
    bool engineDrawFrame(const QImage &frame, const QRect &where) override
    {
        lastFrame = frame.copy();
        lastWhere = where;
        if (m_painter)
            m_painter->drawImage(where.topLeft(), frame);
        else
            update();
        return true;
    }

    // What a repaint shows now, or a null image when the player had nothing to draw.
    QImage refreshed()
    {
        lastFrame = QImage();
        return refreshEngineWindow(id()) ? lastFrame : QImage();
    }

    int framesAnnounced = 0;
    QImage lastFrame;
    QRect lastWhere;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        m_painter = &painter;
        refreshEngineWindow(id());
        m_painter = nullptr;
    }

private:
    QPainter *m_painter = nullptr;
};

class Observer : public PlayerDestroyObserver
{
public:
    void onPlayerLeavingWindow(uint64_t windowId) override
    {
        left.push_back(windowId);
        boundDuringCall.push_back(EnginePlayer::windowId());
    }
    std::vector<uint64_t> left;
    std::vector<uint64_t> boundDuringCall;
};

QByteArray path(const QString &fixture)
{
    return tc::fixture(fixture).toUtf8();
}

// Mean colour of a square of the frame (frames are RGBX).
QColor meanColour(const QImage &image, QPoint centre, int radius = 4)
{
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y) {
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
            if (!image.valid(x, y))
                continue;
            const QColor c = image.pixelColor(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
            ++n;
        }
    }
    return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
}

// Pixels that clearly differ between two frames of the same size.
int changedPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int changed = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (qAbs(p.red() - q.red()) + qAbs(p.green() - q.green()) + qAbs(p.blue() - q.blue()) > 90)
                ++changed;
        }
    }
    return changed;
}

// Waits for libmpv's own state without handling the player's events on this thread, so that
// they pile up as they do behind a busy GUI thread.
bool libmpvReaches(MpvPlayer *mpv, const char *property, const std::function<bool(const QByteArray &)> &done)
{
    QDeadlineTimer deadline(Slow);
    while (!done(mpv->propertyText(property))) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

QSize probedSize(const QString &file)
{
    QProcess ffprobe;
    ffprobe.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", "stream=width,height",
                              "-of", "csv=p=0:s=x", file});
    if (!ffprobe.waitForFinished(20000))
        return {};
    const QList<QByteArray> parts = ffprobe.readAllStandardOutput().trimmed().split('x');
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
}

} // namespace

class TestPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { EnginePlayer::setWindowId(0); }

    void probingStartsNoPlayback();
    void states();
    void playsTheChosenTracks();
    void quickRestarts();
    void range_data();
    void range();
    void seekWithinRange_data();
    void seekWithinRange();
    void pauseAndSeekWhileOpening();
    void seekAfterAnotherFileStays();
    void volumeAndMute();
    void displayRect_data();
    void displayRect();
    void liveFilterShowsInNextFrame_data();
    void liveFilterShowsInNextFrame();
    void textWatermarkWithGraphSyntax();
    void everyEditIsAccepted_data();
    void everyEditIsAccepted();
    void subtitleResult_data();
    void subtitleResult();
    void snapshot_data();
    void snapshot();
    void snapshotNeedsAFrame();
    void rotatedSourceShowsUpright_data();
    void rotatedSourceShowsUpright();
    void refreshAfterBindingAndRebinding();
    void observerFiresWhenBoundElsewhere();

private:
    QTemporaryDir m_dir;

    // Plays the file into the screen until a frame arrived, then pauses.
    void showPaused(EnginePlayer &player, Screen &screen, const char *file)
    {
        EnginePlayer::setWindowId(screen.id());
        QVERIFY(player.open(file));
        QVERIFY(player.play());
        QTRY_VERIFY_WITH_TIMEOUT(!screen.refreshed().isNull(), Slow);
        QVERIFY(player.pause());
    }
};

void TestPlayer::initTestCase()
{
    // bitmap.sup: bitmap (PGS) subtitles, read as subtitles by libavformat but refused by the
    // text subtitle filter. Eight empty "end of display set" segments: "PG", PTS, DTS, type 0x80,
    // size 0.
    QFile sup(m_dir.filePath("bitmap.sup"));
    QVERIFY(sup.open(QIODevice::WriteOnly));
    for (int i = 0; i < 8; ++i) {
        const quint32 pts = qToBigEndian(quint32(i * 90000));
        sup.write("PG");
        sup.write(reinterpret_cast<const char *>(&pts), 4);
        sup.write(QByteArray(4, '\0'));
        sup.write(QByteArray("\x80\0\0", 3));
    }
}

void TestPlayer::probingStartsNoPlayback()
{
    EnginePlayer player;
    QCOMPARE(player.state(), int(EnginePlayer::Stopped));
    QVERIFY(player.open(path("clip10.mp4")));
    MediaFileInfo info{};
    QVERIFY(player.fileInfo(&info));
    unsigned char *jpeg = nullptr;
    QVERIFY(player.thumbnail(&jpeg, 1000) > 0);
    QCOMPARE(player.state(), int(EnginePlayer::Stopped));
    QCOMPARE(player.position(), 0.0);
    QVERIFY(!MpvPlayer::of(&player)->hasCore());

    QVERIFY(!player.open(path("notavideo.avi")));
    QCOMPARE(QByteArray(player.openedFileName()), QByteArray());
    QCOMPARE(player.play(), 0);
}

void TestPlayer::states()
{
    EnginePlayer player;
    QCOMPARE(player.state(), int(EnginePlayer::Stopped));
    QVERIFY(player.open(path("clip10.mp4")));
    QCOMPARE(QByteArray(player.openedFileName()), path("clip10.mp4"));
    QCOMPARE(player.state(), int(EnginePlayer::Stopped));

    QVERIFY(player.play());
    QCOMPARE(player.state(), int(EnginePlayer::Playing));
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > 300, Slow);
    // No sound device here: the silent output must have been chosen by itself.
    QCOMPARE(MpvPlayer::of(&player)->propertyText("current-ao"), QByteArray("null"));

    QVERIFY(player.pause());
    QCOMPARE(player.state(), int(EnginePlayer::Paused));
    QTRY_COMPARE_WITH_TIMEOUT(MpvPlayer::of(&player)->propertyText("pause"), QByteArray("yes"), Slow);
    QTest::qWait(300);
    const double paused = player.position();
    QTest::qWait(400);
    QCOMPARE(player.position(), paused);

    QVERIFY(player.play());
    QCOMPARE(player.state(), int(EnginePlayer::Playing));
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > paused + 200, Slow);

    QVERIFY(player.stop());
    QCOMPARE(player.state(), int(EnginePlayer::Stopped));
    QCOMPARE(player.position(), 0.0);
    QCOMPARE(QByteArray(player.openedFileName()), path("clip10.mp4"));

    // Play after stop starts again from the start.
    QVERIFY(player.play());
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > 100, Slow);
    QVERIFY(player.position() < 5000);

    // Probing another file through the shared player ends the playback.
    QVERIFY(player.open(path("tone.mp3")));
    QCOMPARE(player.state(), int(EnginePlayer::Stopped));
    QTRY_COMPARE_WITH_TIMEOUT(MpvPlayer::of(&player)->propertyText("idle-active"), QByteArray("yes"), Slow);

    player.close();
    QCOMPARE(player.state(), int(EnginePlayer::Stopped));
    QCOMPARE(QByteArray(player.openedFileName()), QByteArray());
    QCOMPARE(player.position(), 0.0);
}

// The preview plays the sound track a conversion would lead with, and shows the subtitle track
// chosen to be drawn; the next file starts with its own.
void TestPlayer::playsTheChosenTracks()
{
    EnginePlayer player;
    MpvPlayer *mpv = MpvPlayer::of(&player);
    QVERIFY(player.open(path("tracks.mkv")));
    TrackChoice choice;
    choice.soundMode = TrackChoice::Listed;
    choice.soundStreams = {2};
    choice.burnSubtitleStream = 4;
    QVERIFY(player.setTrackChoice(choice));
    QVERIFY(player.play());
    QTRY_COMPARE_WITH_TIMEOUT(mpv->propertyText("current-tracks/audio/lang"), QByteArray("ger"), Slow);
    QTRY_COMPARE_WITH_TIMEOUT(mpv->propertyText("current-tracks/sub/codec"), QByteArray("ass"), Slow);

    choice.soundMode = TrackChoice::None;
    choice.burnSubtitleStream = -1;
    QVERIFY(player.setTrackChoice(choice));
    QTRY_COMPARE_WITH_TIMEOUT(mpv->propertyText("aid"), QByteArray("no"), Slow);
    QTRY_COMPARE_WITH_TIMEOUT(mpv->propertyText("sid"), QByteArray("no"), Slow);

    QVERIFY(player.open(path("clip10.mp4")));
    QTRY_COMPARE_WITH_TIMEOUT(mpv->propertyText("aid"), QByteArray("auto"), Slow);
}

void TestPlayer::quickRestarts()
{
    // Restarted faster than libmpv reports: the events of the files left behind must not count.
    EnginePlayer player;
    Screen screen(QSize(320, 240));
    EnginePlayer::setWindowId(screen.id());
    QVERIFY(player.open(path("clip10.mp4")));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(player.play());
        QVERIFY(player.stop());
    }
    QVERIFY(player.play());
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > 500, Slow);
    QCOMPARE(player.state(), int(EnginePlayer::Playing));
    QVERIFY(!screen.refreshed().isNull());
    QTemporaryDir dir;
    QVERIFY(player.snapshot(dir.filePath("a.bmp").toUtf8(), 1));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(dir.filePath("a.bmp")).size() > 0, Slow);
}

void TestPlayer::range_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("video") << "clip10.mp4" << 2000 << 5000;
    QTest::newRow("audio only") << "tone.mp3" << 1000 << 2500;
}

void TestPlayer::range()
{
    QFETCH(QString, file);
    QFETCH(int, start);
    QFETCH(int, end);
    const double length = end - start;

    EnginePlayer player;
    QVERIFY(player.open(path(file)));
    player.setRange(start, end);
    QCOMPARE(player.position(), 0.0);
    QVERIFY(player.play());

    double lowest = 1e9, highest = -1e9;
    QElapsedTimer clock;
    clock.start();
    while (player.state() == EnginePlayer::Playing && clock.elapsed() < 20000) {
        const double p = player.position();
        lowest = std::min(lowest, p);
        highest = std::max(highest, p);
        QTest::qWait(20);
    }
    QVERIFY2(player.state() == EnginePlayer::Stopped || player.state() == EnginePlayer::NothingOpen,
             qPrintable(QString::number(player.state())));
    QVERIFY(lowest >= 0);
    QVERIFY(highest <= length);
    // It really played through the range, and the position rests at its end.
    QVERIFY2(highest > length - 500, qPrintable(QString::number(highest)));
    QVERIFY(player.position() > length - 500);
    const double absolute = MpvPlayer::of(&player)->propertyText("time-pos").toDouble() * 1000;
    QVERIFY2(absolute >= start && absolute <= end + 50, qPrintable(QString::number(absolute)));

    // Playing again starts over at the range start.
    QVERIFY(player.play());
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > 100 && player.position() < length - 300, Slow);
}

void TestPlayer::seekWithinRange_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("expected");
    QTest::newRow("whole file") << 0 << -1 << 6000.0 << 6000.0;
    QTest::newRow("inside a range") << 2000 << 7000 << 1500.0 << 1500.0;
    QTest::newRow("past the range end") << 2000 << 5000 << 9000.0 << 3000.0;
    QTest::newRow("before the range start") << 2000 << 5000 << -500.0 << 0.0;
}

void TestPlayer::seekWithinRange()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(double, target);
    QFETCH(double, expected);

    EnginePlayer player;
    QVERIFY(player.open(path("clip10.mp4")));
    player.setRange(start, end);
    QVERIFY(player.play());
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > 100, Slow);
    QVERIFY(player.pause());

    QVERIFY(player.seek(target));
    QCOMPARE(player.position(), expected);
    // libmpv lands there (a frame is 40 ms), and the position stays with it.
    MpvPlayer *mpv = MpvPlayer::of(&player);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(mpv->propertyText("time-pos").toDouble() * 1000 - (start + expected)) <= 50,
                             10000);
    QTest::qWait(200);
    QVERIFY2(qAbs(player.position() - expected) <= 50, qPrintable(QString::number(player.position())));
    QCOMPARE(player.state(), int(EnginePlayer::Paused));
}

// A pause and a seek given before libmpv has opened the file both hold once it has.
void TestPlayer::pauseAndSeekWhileOpening()
{
    EnginePlayer player;
    QVERIFY(player.open(path("clip10.mp4")));
    QVERIFY(player.play());
    QVERIFY(player.pause());
    QVERIFY(player.seek(3000));
    MpvPlayer *mpv = MpvPlayer::of(&player);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(mpv->propertyText("time-pos").toDouble() * 1000 - 3000) <= 50, Slow);
    QTest::qWait(500);
    QVERIFY2(qAbs(player.position() - 3000) <= 50, qPrintable(QString::number(player.position())));
    QVERIFY(qAbs(mpv->propertyText("time-pos").toDouble() * 1000 - 3000) <= 50);
    QCOMPARE(player.state(), int(EnginePlayer::Paused));
}

// The events of a file that was stopped may be handled only after the next file was asked for
// (the editor's loop, or a change of item, on a busy machine): none of them may pass for the new
// file's, or the seek goes to libmpv before the new file can take it and is lost.
void TestPlayer::seekAfterAnotherFileStays()
{
    EnginePlayer player;
    MpvPlayer *mpv = MpvPlayer::of(&player);
    QVERIFY(player.open(path("gray2.mp4")));
    QVERIFY(player.play());
    QVERIFY(libmpvReaches(mpv, "time-pos", [](const QByteArray &v) { return !v.isEmpty(); }));
    QVERIFY(player.stop());
    QVERIFY(libmpvReaches(mpv, "idle-active", [](const QByteArray &v) { return v == "yes"; }));

    QVERIFY(player.open(path("clip10.mp4")));
    QVERIFY(player.play());
    QVERIFY(player.pause());
    QVERIFY(player.seek(2000));
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(mpv->propertyText("time-pos").toDouble() * 1000 - 2000) <= 50 &&
                                 mpv->propertyText("path") == path("clip10.mp4"),
                             Slow);
    QVERIFY2(qAbs(player.position() - 2000) <= 50, qPrintable(QString::number(player.position())));
    QCOMPARE(player.state(), int(EnginePlayer::Paused));
}

void TestPlayer::volumeAndMute()
{
    EnginePlayer player;
    QVERIFY(player.open(path("clip10.mp4")));
    player.setVolume(256); // before libmpv runs: kept for it
    QVERIFY(player.play());
    MpvPlayer *mpv = MpvPlayer::of(&player);
    // Twice the amplitude through libmpv's cubic volume.
    QTRY_COMPARE_WITH_TIMEOUT(qRound(mpv->propertyText("volume").toDouble()), 126, Slow);

    player.setVolume(128);
    QTRY_COMPARE_WITH_TIMEOUT(qRound(mpv->propertyText("volume").toDouble()), 100, Slow);
    player.setVolume(0);
    QTRY_COMPARE_WITH_TIMEOUT(qRound(mpv->propertyText("volume").toDouble()), 0, Slow);

    QCOMPARE(mpv->propertyText("mute"), QByteArray("no"));
    QVERIFY(player.mute());
    QTRY_COMPARE_WITH_TIMEOUT(mpv->propertyText("mute"), QByteArray("yes"), Slow);
    QVERIFY(player.mute());
    QTRY_COMPARE_WITH_TIMEOUT(mpv->propertyText("mute"), QByteArray("no"), Slow);
    QCOMPARE(player.state(), int(EnginePlayer::Playing));
}

void TestPlayer::displayRect_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("zoom");
    QTest::addColumn<QRect>("expected");
    // clip10.mp4 is 640x480 (4:3).
    QTest::newRow("wide screen: bars left and right")
        << QSize(640, 360) << 0 << QSize() << QRect(80, 0, 480, 360);
    QTest::newRow("tall screen: bars above and below")
        << QSize(320, 480) << 0 << QSize() << QRect(0, 120, 320, 240);
    // The picture inside a 16:9 output frame, as the conversion fits it: bars, never a stretch.
    QTest::newRow("zoom to an output aspect")
        << QSize(640, 360) << 0 << QSize(1280, 720) << QRect(80, 0, 480, 360);
    QTest::newRow("a 4:3 output frame on a wide screen")
        << QSize(640, 360) << 0 << QSize(640, 480) << QRect(80, 0, 480, 360);
    QTest::newRow("a 16:9 output frame on a tall screen")
        << QSize(320, 480) << 0 << QSize(1280, 720) << QRect(40, 150, 240, 180);
    QTest::newRow("zoom 16:9 on a 4:3 screen") << QSize(400, 300) << 2 << QSize() << QRect(0, 37, 400, 225);
    QTest::newRow("fill the screen") << QSize(500, 200) << 1 << QSize() << QRect(0, 0, 500, 200);
}

void TestPlayer::displayRect()
{
    QFETCH(QSize, screen);
    QFETCH(int, mode);
    QFETCH(QSize, zoom);
    QFETCH(QRect, expected);

    EnginePlayer player;
    QVERIFY(player.open(path("clip10.mp4")));
    player.setInitialSize(screen.width(), screen.height());
    player.setZoom(mode, zoom.width(), zoom.height());
    int x = -1, y = -1, w = -1, h = -1;
    QVERIFY(player.displayRect(&x, &y, &w, &h));
    QCOMPARE(QRect(x, y, w, h), expected);

    // The picture really fills that rectangle on a screen of that size.
    Screen target(screen);
    EnginePlayer::setWindowId(target.id());
    player.setZoom(mode, zoom.width(), zoom.height()); // binding a screen starts a new session
    QVERIFY(player.play());
    QTRY_VERIFY_WITH_TIMEOUT(!target.refreshed().isNull(), Slow);
    QCOMPARE(target.lastWhere, expected);
    QCOMPARE(target.lastFrame.size(), expected.size());

    // An audio file has no picture to place.
    QVERIFY(player.open(path("tone.mp3")));
    QCOMPARE(player.displayRect(&x, &y, &w, &h), 0);
    QCOMPARE(QRect(x, y, w, h), QRect());
}

// gray2.mp4: mid-grey picture with a bar on top, white on the left half, black on the right.
void TestPlayer::liveFilterShowsInNextFrame_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<QColor>("before");
    QTest::addColumn<QColor>("after");
    const QColor white(255, 255, 255), black(0, 0, 0), red(255, 0, 0), grey(128, 128, 128);
    QTest::newRow("negate") << "negate" << QPoint(80, 20) << white << black;
    QTest::newRow("horizontal flip") << "hflip" << QPoint(80, 20) << white << black;
    QTest::newRow("vertical flip") << "vflip" << QPoint(80, 220) << grey << white;
    QTest::newRow("picture watermark") << "picture" << QPoint(130, 130) << grey << red;
    QTest::newRow("brightness") << "brightness" << QPoint(160, 150) << grey << white;
    QTest::newRow("transpose") << "transpose" << QPoint(170, 60) << grey << white;
}

void TestPlayer::liveFilterShowsInNextFrame()
{
    QFETCH(QString, edit);
    QFETCH(QPoint, probe);
    QFETCH(QColor, before);
    QFETCH(QColor, after);

    auto near = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 &&
               qAbs(a.blue() - b.blue()) < 40;
    };

    EnginePlayer player;
    Screen screen(QSize(320, 240));
    showPaused(player, screen, path("gray2.mp4"));
    QVERIFY2(near(meanColour(screen.refreshed(), probe), before),
             qPrintable(meanColour(screen.refreshed(), probe).name()));

    if (edit == "negate")
        QVERIFY(player.setNegate(0));
    else if (edit == "hflip")
        QVERIFY(player.addHorizontalFlip(0));
    else if (edit == "vflip")
        QVERIFY(player.addVerticalFlip(0));
    else if (edit == "picture") // through a name holding every graph delimiter
        QVERIFY(player.setImageWatermark(0, path("it's: a,[logo];%d.png"), 64, 64, 100, 100));
    else if (edit == "brightness")
        QVERIFY(player.setBrightness(100));
    else if (edit == "transpose")
        QVERIFY(player.addTranspose(0, 1));

    // Shown on the paused picture: no need to play on.
    QTRY_VERIFY2_WITH_TIMEOUT(near(meanColour(screen.refreshed(), probe), after),
                              qPrintable(meanColour(screen.refreshed(), probe).name()), 10000);

    // Switching it off brings the picture back.
    if (edit == "negate")
        player.setNegate(1);
    else if (edit == "hflip")
        player.addHorizontalFlip(1);
    else if (edit == "vflip")
        player.addVerticalFlip(1);
    else if (edit == "picture")
        player.setImageWatermark(1, "", 0, 0, 0, 0);
    else if (edit == "brightness")
        player.setBrightness(0);
    else if (edit == "transpose")
        player.addTranspose(1);
    QTRY_VERIFY_WITH_TIMEOUT(near(meanColour(screen.refreshed(), probe), before), Slow);
}

void TestPlayer::textWatermarkWithGraphSyntax()
{
    EnginePlayer player;
    Screen screen(QSize(320, 240));
    showPaused(player, screen, path("gray2.mp4"));
    const QImage plain = screen.refreshed();
    // Expansion syntax and every graph delimiter: drawn as text, never read as filters.
    QVERIFY(player.setTextWatermark(0, "%{pts} it's: a,[b];\\", "", 36, 0xFFFFFFFFLL, 10, 100, 0, 16777215));
    QTRY_VERIFY_WITH_TIMEOUT(changedPixels(plain, screen.refreshed()) > 50, Slow);
    // Only in the text's band: the rest of the picture is as it was.
    const QImage marked = screen.refreshed();
    QCOMPARE(changedPixels(plain.copy(0, 180, 320, 60), marked.copy(0, 180, 320, 60)), 0);
}

void TestPlayer::everyEditIsAccepted_data()
{
    QTest::addColumn<QString>("edit");
    for (const char *edit :
         {"crop", "contrast", "saturation", "blur", "sharpen", "deshake", "deinterlace 0", "deinterlace 1",
          "deinterlace 2", "deinterlace 3", "volume gain", "custom subtitle", "all at once"})
        QTest::newRow(edit) << edit;
}

// Each edit as libmpv builds it: a refused filter shows only in its log.
void TestPlayer::everyEditIsAccepted()
{
    QFETCH(QString, edit);
    EnginePlayer player;
    Screen screen(QSize(320, 240));
    showPaused(player, screen, path("gray2.mp4"));
    const bool all = edit == "all at once";
    if (all || edit == "crop")
        QVERIFY(player.setCrop(0, 10, 10, 200, 100, 0, 0));
    if (all || edit == "contrast")
        QVERIFY(player.setContrast(50));
    if (all || edit == "saturation")
        QVERIFY(player.setSaturation(-50));
    if (all || edit == "blur")
        QVERIFY(player.setBlur(0));
    if (all || edit == "sharpen")
        QVERIFY(player.setSharpen(0));
    if (all || edit == "deshake")
        QVERIFY(player.setDeshake(0));
    if (edit.startsWith("deinterlace"))
        QVERIFY(player.setDeinterlace(0, edit.back().digitValue()));
    if (all)
        QVERIFY(player.setDeinterlace(0, 2));
    if (all || edit == "volume gain")
        QVERIFY(player.setVolumeGain(50));
    if (all || edit == "custom subtitle")
        QCOMPARE(player.setSubtitle(0, path("subs.srt"), "/tmp/", 1, "Sans", 20, 0x0000FFFF, 10, 20, 0, 0),
                 1);
    if (all) {
        QVERIFY(player.setImageWatermark(0, path("logo.png"), 0, 0, 5, 5));
        QVERIFY(
            player.setTextWatermark(0, "text", "/no/such/font.ttf", 20, 0xFF0000FFLL, 5, 50, 0, 16777215));
        QVERIFY(player.addHorizontalFlip(0));
        QVERIFY(player.addTranspose(0, 2));
    }
    QVERIFY(player.play());
    QTest::qWait(800);
    QCOMPARE(MpvPlayer::of(&player)->filterFailures(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > 300, Slow);
    QCOMPARE(player.state(), int(EnginePlayer::Playing));
    if (edit == "crop")
        QCOMPARE(screen.refreshed().size(), QSize(320, 160)); // 200x100 fitted to the screen
}

void TestPlayer::subtitleResult_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("off");
    QTest::addColumn<int>("expected");
    QTest::newRow("SubRip") << "subs.srt" << 0 << 1;
    QTest::newRow("styled ASS") << "subs.ass" << 0 << 1;
    QTest::newRow("name with graph delimiters") << "it's: a,[test];\\x.srt" << 0 << 1;
    QTest::newRow("switched off") << "subs.srt" << 1 << 0;
    QTest::newRow("missing file") << "no-such-file.srt" << 0 << -1;
    QTest::newRow("text that is no subtitle") << "notavideo.avi" << 0 << -1;
    QTest::newRow("sound file") << "tone.wav" << 0 << -1;
    QTest::newRow("picture") << "logo.png" << 0 << -1;
    QTest::newRow("subtitles the player cannot draw") << "bitmap.sup" << 0 << -1;
}

void TestPlayer::subtitleResult()
{
    QFETCH(QString, file);
    QFETCH(int, off);
    QFETCH(int, expected);

    EnginePlayer player;
    Screen screen(QSize(320, 240));
    showPaused(player, screen, path("gray2.mp4"));
    QVERIFY(player.seek(1000)); // inside every cue
    QTest::qWait(500);
    const QImage plain = screen.refreshed();
    QVERIFY(!plain.isNull());

    const QByteArray subtitle = file.endsWith(".sup") ? m_dir.filePath(file).toUtf8() : path(file);
    QCOMPARE(player.setSubtitle(off, subtitle, "/tmp/", 0, "", 0, 0, 0, 0, 0, 0), expected);
    if (expected == 1) {
        QTRY_VERIFY_WITH_TIMEOUT(changedPixels(plain, screen.refreshed()) > 50, Slow);
        // A style of the user's own on the same file (what the tab's sliders send).
        const QImage ownStyle = screen.refreshed();
        QCOMPARE(player.setSubtitle(0, subtitle, "/tmp/", 1, "Sans", 40, 0x0000FFFF, 0, 60, 0, 0), 1);
        QTRY_VERIFY_WITH_TIMEOUT(changedPixels(ownStyle, screen.refreshed()) > 50, Slow);
        QVERIFY(changedPixels(plain, screen.refreshed()) > 50);
    } else {
        QTest::qWait(500);
        QCOMPARE(changedPixels(plain, screen.refreshed()), 0);
    }
    QCOMPARE(player.state(), int(EnginePlayer::Paused));
}

void TestPlayer::snapshot_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("negate");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QSize>("size");
    QTest::newRow("bmp") << "clip10.mp4" << 1 << false << QByteArray("bmp") << QSize(640, 480);
    QTest::newRow("jpg") << "clip10.mp4" << 2 << false << QByteArray("jpeg") << QSize(640, 480);
    QTest::newRow("jpg with a live edit")
        << "gray2.mp4" << 2 << true << QByteArray("jpeg") << QSize(320, 240);
}

void TestPlayer::snapshot()
{
    QFETCH(QString, fixture);
    QFETCH(int, format);
    QFETCH(bool, negate);
    QFETCH(QByteArray, kind);
    QFETCH(QSize, size);

    EnginePlayer player;
    Screen screen(QSize(200, 100)); // smaller than the picture: the still keeps the source size
    showPaused(player, screen, path(fixture));
    if (negate) {
        player.setNegate(0);
        QTRY_VERIFY_WITH_TIMEOUT(meanColour(screen.refreshed(), QPoint(30, 5), 2).lightness() < 60, Slow);
    }

    QTemporaryDir dir;
    // The name says nothing about the format: the argument decides.
    const QString file = dir.filePath("still_0.img");
    QVERIFY(player.snapshot(file.toUtf8(), format));
    QVERIFY(QFile::exists(file)); // claimed at once, so the next number goes to the next still
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(file).size() > 0, Slow);
    QTest::qWait(200);

    QImageReader reader(file);
    QCOMPARE(reader.format(), kind);
    QCOMPARE(reader.size(), size);
    QCOMPARE(probedSize(file), size);
    if (negate) {
        const QImage image = reader.read();
        QVERIFY(meanColour(image, QPoint(80, 20)).lightness() < 60);   // white bar turned black
        QVERIFY(meanColour(image, QPoint(240, 20)).lightness() > 200); // black bar turned white
    }
}

void TestPlayer::snapshotNeedsAFrame()
{
    QTemporaryDir dir;
    const QByteArray file = dir.filePath("none.jpg").toUtf8();
    EnginePlayer player;
    QCOMPARE(player.snapshot(file, 2), 0); // nothing open
    QVERIFY(player.open(path("clip10.mp4")));
    QCOMPARE(player.snapshot(file, 2), 0); // not played yet
    QCOMPARE(player.snapshot(file, 3), 0); // no such format
    QVERIFY(!QFile::exists(QString::fromUtf8(file)));
}

// Seen upright, the rot*.mp4 fixtures show white top left and grey top right on black: the
// screen, the still and a crop (in upright coordinates) show what a conversion writes.
void TestPlayer::rotatedSourceShowsUpright_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QRect>("crop");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("where"); // on a 200x200 screen
    QTest::addColumn<QVector<int>>("corners");
    const QVector<int> upright{255, 128, 0, 0};
    QTest::newRow("rotation 90") << "rot90.mp4" << QRect() << QSize(96, 160) << QRect(40, 0, 120, 200)
                                 << upright;
    QTest::newRow("rotation 180") << "rot180.mp4" << QRect() << QSize(160, 96) << QRect(0, 40, 200, 120)
                                  << upright;
    QTest::newRow("rotation 270") << "rot270.mp4" << QRect() << QSize(96, 160) << QRect(40, 0, 120, 200)
                                  << upright;
    QTest::newRow("crop in upright coordinates") << "rot270.mp4" << QRect(0, 0, 64, 64) << QSize(64, 64)
                                                 << QRect(0, 0, 200, 200) << QVector<int>{255, 0, 0, 0};
}

void TestPlayer::rotatedSourceShowsUpright()
{
    QFETCH(QString, fixture);
    QFETCH(QRect, crop);
    QFETCH(QSize, size);
    QFETCH(QRect, where);
    QFETCH(QVector<int>, corners);

    EnginePlayer player;
    Screen screen(QSize(200, 200));
    showPaused(player, screen, path(fixture));
    if (!crop.isEmpty())
        QVERIFY(player.setCrop(0, crop.x(), crop.y(), crop.width(), crop.height(), 0, 0));
    auto shown = [&] { return mediatools::corners(screen.refreshed()); };
    // A crop's picture and its new size reach the screen one after the other.
    QTRY_VERIFY2_WITH_TIMEOUT(shown().near(corners[0], corners[1], corners[2], corners[3]) &&
                                  screen.lastWhere == where,
                              qPrintable(shown().text()), 10000);
    QCOMPARE(screen.lastWhere, where);

    QTemporaryDir dir;
    const QString file = dir.filePath("still_0.bmp");
    QVERIFY(player.snapshot(file.toUtf8(), 1));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(file).size() > 0, Slow);
    QTest::qWait(200);
    const QImage still(file);
    QCOMPARE(still.size(), size);
    const mediatools::Corners seen = mediatools::corners(still);
    QVERIFY2(seen.near(corners[0], corners[1], corners[2], corners[3]), qPrintable(seen.text()));
}

void TestPlayer::refreshAfterBindingAndRebinding()
{
    EnginePlayer player;
    Screen first(QSize(320, 240));
    Screen second(QSize(640, 240));
    first.show();
    QCOMPARE(setEngineWindow(first.id()), uint64_t(0));
    QVERIFY(!refreshEngineWindow(first.id())); // nothing played yet

    QVERIFY(player.open(path("clip10.mp4")));
    QVERIFY(player.play());
    QTRY_VERIFY_WITH_TIMEOUT(first.framesAnnounced > 3, Slow);
    QVERIFY(refreshEngineWindow(first.id()));
    QCOMPARE(first.lastFrame.size(), QSize(320, 240));
    QVERIFY(!refreshEngineWindow(second.id())); // not bound to it
    QVERIFY(!refreshEngineWindow(0));
    // A shown widget repaints itself through the same call.
    first.lastFrame = QImage();
    first.repaint();
    QVERIFY(!first.lastFrame.isNull());

    QVERIFY(player.pause());
    QCOMPARE(setEngineWindow(second.id()), first.id());
    QCOMPARE(EnginePlayer::windowId(), second.id());
    // The paused frame moves to the new screen, fitted to its size.
    QVERIFY(refreshEngineWindow(second.id()));
    QCOMPARE(second.lastWhere, QRect(160, 0, 320, 240));
    QVERIFY(meanColour(second.lastFrame, QPoint(160, 120), 20).lightness() > 20);
    QVERIFY(!refreshEngineWindow(first.id()));

    // A screen that is gone is never drawn into again.
    auto third = std::make_unique<Screen>(QSize(100, 100));
    const uint64_t thirdId = third->id();
    EnginePlayer::setWindowId(thirdId);
    QVERIFY(refreshEngineWindow(thirdId));
    third.reset();
    QVERIFY(!refreshEngineWindow(thirdId));

    player.stop();
    EnginePlayer::setWindowId(second.id());
    QVERIFY(!refreshEngineWindow(second.id())); // stopped: no frame to repaint
}

void TestPlayer::observerFiresWhenBoundElsewhere()
{
    EnginePlayer player;
    Observer observer;
    player.addDestroyObserver(&observer);
    Screen preview(QSize(320, 240));
    Screen editor(QSize(320, 240));

    EnginePlayer::setWindowId(preview.id());
    QVERIFY(observer.left.empty()); // it had no window to leave
    EnginePlayer::setWindowId(preview.id());
    QVERIFY(observer.left.empty()); // same window: nothing left

    EnginePlayer::setWindowId(editor.id());
    QCOMPARE(observer.left, std::vector<uint64_t>{preview.id()});
    // Told before the change, so it can tell whether its own screen is being left.
    QCOMPARE(observer.boundDuringCall, std::vector<uint64_t>{preview.id()});

    QCOMPARE(setEngineWindow(0), editor.id());
    QCOMPARE(observer.left.size(), size_t(2));
    QCOMPARE(observer.left.back(), editor.id());

    player.removeDestroyObserver(&observer);
    EnginePlayer::setWindowId(preview.id());
    EnginePlayer::setWindowId(editor.id());
    QCOMPARE(observer.left.size(), size_t(2));
}

TC_TEST_MAIN(TestPlayer)
#include "tst_player.moc"
