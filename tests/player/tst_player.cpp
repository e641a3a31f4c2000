/*
 * Drives the player panel of a real MainWindow against the shared engine player and checks its
 * buttons, time text, progress slider, snapshots and poster frame. Each test gets a fresh window
 * from init(), and cleanup() tears it down and clears the shared list and the engine's window.
 * Most tests fill the list with fixture files through addItem and start a row with startRow before
 * they act. The table-driven tests check the pure helpers directly: PlayingRow's row arithmetic,
 * PositionScale's mapping between milliseconds and slider values, and SnapshotWriter's file
 * naming.
 */
#include "Widgets/ceventhandler.h"
#include "Widgets/mainwindow.h"
#include "Widgets/playingrow.h"
#include "Widgets/positionscale.h"
#include "Widgets/videolistwidget.h"
#include "Widgets/videoplayerscreen.h"
#include "Widgets/videoplayerwidget.h"
#include "config/videouserconfig.h"
#include "engine/engineaccess.h"
#include "ffprobe.h"
#include "media/snapshotwriter.h"
#include "media/videoinfomanager.h"
#include "mediaengine/engineplayer.h"
#include "messageboxwatch.h"
#include "testenvironment.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <memory>

namespace {
// Timeout in milliseconds for anything that waits on real playback or on files being written.
constexpr int Slow = 20000;

// A failing QVERIFY2 returns only from this helper, so the item is not appended and the test goes
// on with a shorter list.
void addItem(const QString &path, qint64 start = -1, qint64 end = -1)
{
    VideoInfo item{VideoBasicInfo(path, start, end)};
    QVERIFY2(item.isValid(), qPrintable(path));
    VideoInfoManager::instance()->appendLoaded({item});
}

// Short name for the shared engine player that the widgets drive.
EnginePlayer *engine()
{
    return getEnginePlayer();
}
} // namespace

class TestPlayerWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startPauseResumeStop();
    void timeAndSliderFollowPlayback();
    void seeking();
    void muteDisablesVolume();
    void transportSteps_data();
    void transportSteps();
    void snapshots_data();
    void snapshots();
    void snapshotOfThePausedPicture();
    void snapshotFolderMissingOrUnusable();
    void clickOnTheSliderSeeksThere();
    void firstFrameShowsBeforePlay();
    void snapshotNames_data();
    void snapshotNames();
    void secondSectionOfSameFilePlaysItsRange();
    void playingRowFollowsRemovalsAndMoves();
    void playingRowTable_data();
    void playingRowTable();
    void positionScale_data();
    void positionScale();
    void bindingElsewhereStopsThePreview();
    void destroyedPlayerIsNotCalledAgain();

private:
    // findChild looks widgets up by object name and gives nullptr if none has that name.
    QPushButton *button(const char *name) { return m_player->findChild<QPushButton *>(name); }
    QSlider *slider(const char *name) { return m_player->findChild<QSlider *>(name); }
    // Plays the list's row through the start button and waits for the first frame.
    void startRow(int row);

    std::unique_ptr<MainWindow> m_window;
    VideoPlayerWidget *m_player = nullptr;
};

// Waits until the window is exposed so that clicks at visual rects hit real geometry.
void TestPlayerWidget::init()
{
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_player = m_window->playerWidget();
}

// The window goes first, then the shared list is emptied and the engine's window id is set back to
// 0.
void TestPlayerWidget::cleanup()
{
    m_window.reset();
    VideoInfoManager::instance()->clear();
    EnginePlayer::setWindowId(0);
}

// Clicks column 1 of the row to make it current and then presses start. A failed check returns
// only from here, so every caller tests QTest::currentTestFailed() afterwards.
void TestPlayerWidget::startRow(int row)
{
    VideoListWidget *list = m_window->listWidget();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(row, 1)).center());
    QCOMPARE(list->currentRow(), row);
    QVERIFY(button("btnStart")->isEnabled());
    QTest::mouseClick(button("btnStart"), Qt::LeftButton);
    QCOMPARE(engine()->state(), int(EnginePlayer::Playing));
    QTRY_VERIFY_WITH_TIMEOUT(m_player->screen()->refresh(), Slow);
}

void TestPlayerWidget::startPauseResumeStop()
{
    addItem(tc::fixture("clip10.mp4"));
    // The spy shows the values the widget emits: 1 when playing, 2 when paused, 3 when stopped.
    QSignalSpy states(m_player, &VideoPlayerWidget::playStatusChanged);
    QVERIFY(!button("btnStop")->isEnabled());

    startRow(0);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(states.takeFirst().at(0).toInt(), 1);
    QVERIFY(button("btnStart")->isChecked());
    QVERIFY(button("btnStop")->isEnabled() && button("btnSnapshot")->isEnabled());
    QCOMPARE(m_player->currentIndex(), 0);

    // A second click on the checked start button pauses.
    QTest::mouseClick(button("btnStart"), Qt::LeftButton);
    QCOMPARE(engine()->state(), int(EnginePlayer::Paused));
    QCOMPARE(states.takeFirst().at(0).toInt(), 2);
    QVERIFY(!button("btnStart")->isChecked());
    // The paused picture can be taken as a still.
    QVERIFY(button("btnSnapshot")->isEnabled());
    QVERIFY(button("btnStop")->isEnabled() && button("btnBack")->isEnabled());

    // The tool bar's start resumes what is paused.
    m_player->onBtnStartClick();
    QCOMPARE(engine()->state(), int(EnginePlayer::Playing));
    QCOMPARE(states.takeFirst().at(0).toInt(), 1);

    m_player->onBtnPauseClick();
    QCOMPARE(states.takeFirst().at(0).toInt(), 2);
    // play() with the same file and range turns pause back into playing.
    m_player->play(VideoBasicInfo(tc::fixture("clip10.mp4"), 0, 10000));
    QCOMPARE(engine()->state(), int(EnginePlayer::Playing));

    QTest::mouseClick(button("btnStop"), Qt::LeftButton);
    QCOMPARE(engine()->state(), int(EnginePlayer::Stopped));
    QCOMPARE(states.last().at(0).toInt(), 3);
    QVERIFY(!button("btnStart")->isChecked());
    QVERIFY(button("btnStart")->isEnabled());
    QVERIFY(!button("btnStop")->isEnabled());
    QCOMPARE(m_player->timeText(), QString("00:00:00"));
    QCOMPARE(m_player->currentIndex(), -1);

    // Without a current row there is nothing to start.
    m_window->listWidget()->clearSelection();
    // The signal is emitted by hand with -1 to stand for losing the current row.
    emit m_window->listWidget()->currentItemChanged(-1);
    QVERIFY(!button("btnStart")->isEnabled());
}

void TestPlayerWidget::timeAndSliderFollowPlayback()
{
    addItem(tc::fixture("clip5.avi"));
    startRow(0);
    if (QTest::currentTestFailed())
        return;
    // The range length in ms, read from the manager; the fixture is about 5 s, and the check
    // allows 100 ms either way.
    const int length = VideoInfoManager::instance()->endTime(0) - VideoInfoManager::instance()->startTime(0);
    QVERIFY(qAbs(length - 5000) < 100);
    // A 5 s range fits an int, so the slider counts plain milliseconds.
    QCOMPARE(slider("sliderProgress")->maximum(), length);
    QVERIFY(m_player->timeText().endsWith("/00:00:05"));
    QTRY_VERIFY_WITH_TIMEOUT(slider("sliderProgress")->value() >= 2000, Slow);
    QTRY_VERIFY_WITH_TIMEOUT(m_player->timeText().startsWith("00:00:02/"), Slow);
    // The end of the range is announced as a stop.
    QSignalSpy states(m_player, &VideoPlayerWidget::playStatusChanged);
    QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty() && states.last().at(0).toInt() == 3, Slow);
    QVERIFY(!button("btnStart")->isChecked());
}

void TestPlayerWidget::seeking()
{
    addItem(tc::fixture("clip10.mp4"));
    startRow(0);
    if (QTest::currentTestFailed())
        return;
    // For a 10 s range, slider value and milliseconds are the same, so 6000 asks for the 6 s
    // point.
    m_player->onSliderPlayProgressMoved(6000);
    QTRY_VERIFY_WITH_TIMEOUT(engine()->position() >= 6000, Slow);
    QTRY_VERIFY_WITH_TIMEOUT(slider("sliderProgress")->value() >= 6000, Slow);
    // "00:00:0" means the shown time is still below ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(m_player->timeText().startsWith("00:00:0"), Slow);
    // Back jumps further than the range is long: it lands on the start, never before it.
    QTest::mouseClick(button("btnBack"), Qt::LeftButton);
    // From about 6 s, a step back of 10 s would go below zero, so the position must land near the
    // start, under 3000.
    QTRY_VERIFY_WITH_TIMEOUT(engine()->position() < 3000, Slow);
    QCOMPARE(engine()->state(), int(EnginePlayer::Playing));
}

void TestPlayerWidget::transportSteps_data()
{
    QTest::addColumn<bool>("paused");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<qint64>("to");
    // A 150 s range; Forward never goes past a second before its end, Back never before its start.
    QTest::newRow("forward playing") << false << qint64(30000) << "btnForward" << false << qint64(40000);
    QTest::newRow("back playing") << false << qint64(30000) << "btnBack" << false << qint64(20000);
    QTest::newRow("shift forward playing") << false << qint64(30000) << "btnForward" << true << qint64(90000);
    QTest::newRow("forward paused") << true << qint64(30000) << "btnForward" << false << qint64(40000);
    QTest::newRow("shift back paused") << true << qint64(100000) << "btnBack" << true << qint64(40000);
    QTest::newRow("back past the start") << false << qint64(5000) << "btnBack" << false << qint64(0);
    QTest::newRow("forward past the end")
        << true << qint64(145000) << "btnForward" << false << qint64(149000);
    QTest::newRow("shift forward past the end")
        << true << qint64(100000) << "btnForward" << true << qint64(149000);
}

void TestPlayerWidget::transportSteps()
{
    QFETCH(bool, paused);
    QFETCH(qint64, from);
    QFETCH(QString, press);
    QFETCH(bool, shift);
    QFETCH(qint64, to);
    addItem(tc::fixture("long150.mp4"));
    startRow(0);
    if (QTest::currentTestFailed())
        return;
    if (paused) {
        QTest::mouseClick(button("btnStart"), Qt::LeftButton);
        QCOMPARE(engine()->state(), int(EnginePlayer::Paused));
    }
    // PositionScale::value turns milliseconds into a slider value; for a 150 s range the two are
    // equal.
    m_player->onSliderPlayProgressMoved(PositionScale::value(from, 150000));
    // Seeking is only approximate, so the position need only be within 2 s of the start point
    // before the button is pressed.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(engine()->position() - from) < 2000, Slow);
    QTest::mouseClick(button(qPrintable(press)), Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier);
    // Playing, the position runs on from the target; paused, it stays there.
    const qint64 slack = paused ? 100 : 3000;
    QTRY_VERIFY2_WITH_TIMEOUT(engine()->position() >= to - 100 && engine()->position() <= to + slack,
                              qPrintable(QString::number(engine()->position())), Slow);
    QCOMPARE(engine()->state(), int(paused ? EnginePlayer::Paused : EnginePlayer::Playing));
}

void TestPlayerWidget::muteDisablesVolume()
{
    // The first click mutes and disables the volume slider; the second undoes both.
    QTest::mouseClick(button("btnSound"), Qt::LeftButton);
    QVERIFY(!slider("sliderVolume")->isEnabled());
    QTest::mouseClick(button("btnSound"), Qt::LeftButton);
    QVERIFY(slider("sliderVolume")->isEnabled());
}

void TestPlayerWidget::snapshots_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("probedAs");
    // The file extension set in the config and the codec name that ffprobe reports for the written
    // file.
    QTest::newRow("jpeg") << "jpg"
                          << "mjpeg";
    QTest::newRow("bmp") << "bmp"
                         << "bmp";
}

void TestPlayerWidget::snapshots()
{
    QFETCH(QString, format);
    QFETCH(QString, probedAs);
    QTemporaryDir folder;
    QVERIFY(VideoUserConfig::instance()->setSnapshotDirectory(folder.path()));
    VideoUserConfig::instance()->setSnapshotFormat(format);

    addItem(tc::fixture("clip10.mp4"));
    startRow(0);
    if (QTest::currentTestFailed())
        return;
    // Two stills, one from the button and one from the handler, take the numbers _0 and _1.
    QTest::mouseClick(button("btnSnapshot"), Qt::LeftButton);
    m_window->eventHandler()->onSnapshot();

    for (const QString &name : {QString("clip10_0.%1").arg(format), QString("clip10_1.%1").arg(format)}) {
        const QString path = QDir(folder.path()).filePath(name);
        // Files are written asynchronously, so each one is polled until ffprobe reads it with a
        // width.
        QTRY_VERIFY_WITH_TIMEOUT(ffprobe(path).ok && ffprobe(path).width > 0, Slow);
        const ProbeResult probe = ffprobe(path);
        QCOMPARE(probe.videoCodec, probedAs);
        QCOMPARE(QSize(probe.width, probe.height), QSize(640, 480));
    }
}

void TestPlayerWidget::snapshotOfThePausedPicture()
{
    QTemporaryDir folder;
    QVERIFY(VideoUserConfig::instance()->setSnapshotDirectory(folder.path()));
    VideoUserConfig::instance()->setSnapshotFormat("jpg");
    addItem(tc::fixture("clip10.mp4"));
    startRow(0);
    if (QTest::currentTestFailed())
        return;
    // Pausing must keep the picture available to the snapshot.
    m_player->onBtnPauseClick();
    QCOMPARE(engine()->state(), int(EnginePlayer::Paused));
    QSignalSpy taken(m_window->eventHandler(), &CEventHandler::snapshotTaken);
    QTest::mouseClick(button("btnSnapshot"), Qt::LeftButton);
    const QString path = QDir(folder.path()).filePath("clip10_0.jpg");
    QTRY_VERIFY_WITH_TIMEOUT(ffprobe(path).ok && ffprobe(path).width == 640, Slow);
    QCOMPARE(taken.count(), 1);
    // The panel says what was saved and at which time.
    auto *note = m_player->findChild<QLabel *>("snapshotNote");
    QVERIFY(note->isVisible());
    QVERIFY2(note->text().contains("clip10_0.jpg") && note->text().contains("00:00:0"),
             qPrintable(note->text()));

    // Stopped, there is no picture to take.
    m_player->onBtnStopClick();
    m_window->eventHandler()->onSnapshot();
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

void TestPlayerWidget::snapshotFolderMissingOrUnusable()
{
    // The stored folder is gone and the default one (the desktop's Pictures folder) does not
    // exist yet: it is made, and the still lands there.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The default location is removed so that the snapshot code has to create it.
    QDir(pictures).removeRecursively();
    {
        // The folder is stored while it exists and is removed as this block ends, so the stored
        // folder is missing.
        QTemporaryDir gone;
        QVERIFY(VideoUserConfig::instance()->setSnapshotDirectory(gone.path()));
    }
    MessageBoxWatch boxes;
    addItem(tc::fixture("clip10.mp4"));
    startRow(0);
    if (QTest::currentTestFailed())
        return;
    m_player->onBtnPauseClick();
    m_window->eventHandler()->onSnapshot();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(QDir(pictures).filePath("clip10_0.jpg")).size() > 0, Slow);
    // Falling back to the default folder raises no message box.
    QVERIFY(boxes.seen.isEmpty());

    // A folder that cannot be made is said so.
    QDir(pictures).removeRecursively();
    // A plain file at the folder's path makes it impossible to create the folder.
    QFile blocker(pictures);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_window->eventHandler()->onSnapshot();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().icon, QMessageBox::Warning);
    // The warning names the folder in native separators.
    QVERIFY(boxes.seen.first().text.contains(QDir::toNativeSeparators(pictures)));
    // The blocking file is removed so later tests can use the default folder again.
    QFile::remove(pictures);
}

void TestPlayerWidget::clickOnTheSliderSeeksThere()
{
    addItem(tc::fixture("clip10.mp4"));
    startRow(0);
    if (QTest::currentTestFailed())
        return;
    m_player->onBtnPauseClick();
    QSlider *progress = slider("sliderProgress");
    QSignalSpy moved(progress, &QSlider::sliderMoved);
    // A click at three quarters of the width of a 10 s range should mean about 7500 ms. The 800 ms
    // tolerance covers the slider's margins and handle.
    QTest::mouseClick(progress, Qt::LeftButton, {},
                      QPoint(progress->width() * 3 / 4, progress->height() / 2));
    // One click, one sliderMoved: the click jumps straight to that point instead of paging.
    QCOMPARE(moved.count(), 1);
    const int value = moved.first().at(0).toInt();
    QVERIFY2(qAbs(value - 7500) < 800, qPrintable(QString::number(value)));
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(engine()->position() - value) < 600, Slow);
}

void TestPlayerWidget::firstFrameShowsBeforePlay()
{
    addItem(tc::fixture("clip10.mp4"));
    VideoListWidget *list = m_window->listWidget();
    VideoPlayerScreen *screen = m_player->screen();
    // The poster appears on selection, goes while playing, and comes back on stop.
    QVERIFY(!screen->hasPoster());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 1)).center());
    QVERIFY(screen->hasPoster());
    // The screen shows the picture, fitted: not black.
    const QImage shown = screen->grab().toImage();
    // The centre pixel is checked because a fitted picture can leave black bars at the edges.
    const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    QVERIFY2(centre != QColor(Qt::black), qPrintable(centre.name()));
    QTest::mouseClick(button("btnStart"), Qt::LeftButton);
    QVERIFY(!screen->hasPoster());
    QTest::mouseClick(button("btnStop"), Qt::LeftButton);
    QVERIFY(screen->hasPoster());
}

void TestPlayerWidget::snapshotNames_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<bool>("trailingSlash");
    QTest::addColumn<QString>("expected");
    // The name takes the lowest free number: after _0 and _1 comes _2, and a gap at _0 is used
    // first.
    QTest::newRow("first") << "/videos/movie.avi" << QStringList() << false << "movie_0.jpg";
    QTest::newRow("after two taken") << "/videos/movie.avi" << QStringList{"movie_0.jpg", "movie_1.jpg"}
                                     << true << "movie_2.jpg";
    QTest::newRow("gap is reused") << "/videos/movie.avi" << QStringList{"movie_1.jpg"} << false
                                   << "movie_0.jpg";
    // Only the last suffix is cut off; a name with no dot stays whole.
    QTest::newRow("dots in the name") << "/videos/a.b.c.mp4" << QStringList() << false << "a.b.c_0.jpg";
    QTest::newRow("no extension") << "/videos/movie" << QStringList() << false << "movie_0.jpg";
    QTest::newRow("backslash is a name character")
        << "/videos/x\\y.mp4" << QStringList() << false << "x\\y_0.jpg";
    // Only the last path component of the source is used, so the "../" steps cannot lead out of
    // the folder.
    QTest::newRow("parent steps stay outside")
        << "/videos/../../etc/pass.mp4" << QStringList() << false << "pass_0.jpg";
}

void TestPlayerWidget::snapshotNames()
{
    QFETCH(QString, source);
    QFETCH(QStringList, existing);
    QFETCH(bool, trailingSlash);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    for (const QString &name : existing) {
        QFile file(QDir(folder.path()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // With or without a trailing slash, the folder must give the same path.
    const QString dir = folder.path() + (trailingSlash ? "/" : "");
    QCOMPARE(SnapshotWriter::nextPath(dir, source, "jpg"), QDir(folder.path()).filePath(expected));
}

void TestPlayerWidget::secondSectionOfSameFilePlaysItsRange()
{
    const QString clip = tc::fixture("clip10.mp4");
    // play() is called directly, without the list, for the whole 10 s.
    m_player->play(VideoBasicInfo(clip, 0, 10000));
    QTRY_VERIFY_WITH_TIMEOUT(engine()->position() > 500, Slow);

    // Another section of the same file while the first plays: it starts afresh with its range.
    m_player->play(VideoBasicInfo(clip, 7000, 9000));
    // The new range is 7000 to 9000, so the shown length is 2 s.
    QVERIFY(m_player->timeText().endsWith("/00:00:02"));
    QCOMPARE(engine()->state(), int(EnginePlayer::Playing));
    double furthest = 0;
    // The comma expression records the furthest position seen at each poll until playback stops.
    // The test expects positions counted from the range start, so staying within 2000 ms plus 100
    // ms of slack shows it stopped at the end of the range.
    QTRY_VERIFY_WITH_TIMEOUT(
        (furthest = qMax(furthest, engine()->position()), engine()->state() == EnginePlayer::Stopped), Slow);
    QVERIFY2(furthest <= 2100, qPrintable(QString::number(furthest)));
}

void TestPlayerWidget::playingRowFollowsRemovalsAndMoves()
{
    const QString clip = tc::fixture("clip10.mp4");
    // Four rows of the same file, so only the row index tells which one is playing.
    for (int i = 0; i < 4; ++i)
        addItem(clip);
    startRow(2);
    if (QTest::currentTestFailed())
        return;
    VideoInfoManager *manager = VideoInfoManager::instance();

    // Removing a row above the playing row 2 moves it to 1; moving it up makes it 0; removing a
    // row below leaves it at 0.
    manager->remove(0);
    QCOMPARE(engine()->state(), int(EnginePlayer::Playing));
    QCOMPARE(m_player->currentIndex(), 1);
    manager->moveUp(1);
    QCOMPARE(m_player->currentIndex(), 0);
    manager->remove(2);
    QCOMPARE(engine()->state(), int(EnginePlayer::Playing));
    QCOMPARE(m_player->currentIndex(), 0);

    QSignalSpy states(m_player, &VideoPlayerWidget::playStatusChanged);
    // Removing the playing row itself stops playback and leaves no current row.
    manager->remove(0);
    QCOMPARE(engine()->state(), int(EnginePlayer::Stopped));
    QCOMPARE(states.last().at(0).toInt(), 3);
    QCOMPARE(m_player->currentIndex(), -1);
}

void TestPlayerWidget::playingRowTable_data()
{
    QTest::addColumn<int>("playing");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("movedTo");
    QTest::addColumn<int>("expected");
    // movedTo -1: a removal of `removed`; -2: a row put back (Undo) at `removed`; otherwise
    // `removed` moves to `movedTo`.
    QTest::newRow("removed before") << 3 << 1 << -1 << 2;
    QTest::newRow("removed itself") << 3 << 3 << -1 << -1;
    QTest::newRow("removed after") << 3 << 5 << -1 << 3;
    QTest::newRow("nothing plays") << -1 << 0 << -1 << -1;
    QTest::newRow("put back before") << 3 << 1 << -2 << 4;
    QTest::newRow("put back in its row") << 3 << 3 << -2 << 4;
    QTest::newRow("put back after") << 3 << 4 << -2 << 3;
    QTest::newRow("moved itself up") << 3 << 3 << 2 << 2;
    QTest::newRow("moved itself down") << 3 << 3 << 4 << 4;
    QTest::newRow("row above moved down past it") << 3 << 2 << 3 << 2;
    QTest::newRow("row below moved up past it") << 3 << 4 << 3 << 4;
    QTest::newRow("rows elsewhere swapped") << 3 << 0 << 1 << 3;
}

void TestPlayerWidget::playingRowTable()
{
    QFETCH(int, playing);
    QFETCH(int, removed);
    QFETCH(int, movedTo);
    QFETCH(int, expected);
    // The chosen helper follows the movedTo code; an insertion covers the single row from removed
    // to removed.
    const int result = movedTo == -1   ? PlayingRow::afterRemoval(playing, removed)
                       : movedTo == -2 ? PlayingRow::afterInsertion(playing, removed, removed)
                                       : PlayingRow::afterMove(playing, removed, movedTo);
    QCOMPARE(result, expected);
}

// The slider counts milliseconds while they fit its int, and in proportion beyond (a range
// longer than some 24 days); a value turns back into about the position it was made from.
void TestPlayerWidget::positionScale_data()
{
    QTest::addColumn<qint64>("lengthMs");
    QTest::addColumn<qint64>("positionMs");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    // The int maximum, 2147483647. A 5,000,000,000 ms range maps onto it in proportion, so halfway
    // gives Widest/2, which is 1073741823.
    constexpr int Widest = std::numeric_limits<int>::max();
    QTest::newRow("10 s, inside") << qint64(10000) << qint64(2500) << 10000 << 2500;
    QTest::newRow("10 s, before the start") << qint64(10000) << qint64(-40) << 10000 << 0;
    QTest::newRow("10 s, past the end") << qint64(10000) << qint64(10300) << 10000 << 10000;
    QTest::newRow("no length") << qint64(0) << qint64(500) << 0 << 0;
    QTest::newRow("the longest counted as it is")
        << qint64(Widest) << qint64(Widest - 1) << Widest << Widest - 1;
    QTest::newRow("5,000,000,000 ms, halfway")
        << qint64(5000000000) << qint64(2500000000) << Widest << Widest / 2;
    QTest::newRow("5,000,000,000 ms, at the end")
        << qint64(5000000000) << qint64(5000000000) << Widest << Widest;
    QTest::newRow("about 31,700 years, a tenth") << qint64(1e15) << qint64(1e14) << Widest << Widest / 10;
}

void TestPlayerWidget::positionScale()
{
    QFETCH(qint64, lengthMs);
    QFETCH(qint64, positionMs);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QCOMPARE(PositionScale::maximum(lengthMs), maximum);
    QCOMPARE(PositionScale::value(positionMs, lengthMs), value);
    // Positions outside the range are clamped before comparing: -40 becomes 0, and 10300 with a
    // length of 10000 becomes 10000.
    const qint64 inside = qBound(qint64(0), positionMs, lengthMs);
    // For example, 5000000000 / 2147483647 is 2, plus 1 gives a 3 ms tolerance. With no length,
    // qMax gives 0 / 1 + 1, which is 1.
    const qint64 step = lengthMs / qMax(1, maximum) + 1; // what one step of the slider stands for
    QVERIFY2(qAbs(PositionScale::positionMs(value, lengthMs) - inside) <= step,
             qPrintable(QString::number(PositionScale::positionMs(value, lengthMs))));
}

void TestPlayerWidget::bindingElsewhereStopsThePreview()
{
    addItem(tc::fixture("clip10.mp4"));
    startRow(0);
    if (QTest::currentTestFailed())
        return;
    QSignalSpy states(m_player, &VideoPlayerWidget::playStatusChanged);
    // Binding the engine to another screen must stop the preview here at once and emit 3
    // synchronously.
    VideoPlayerScreen other;
    setEngineWindow(other.screenId());
    QCOMPARE(states.last().at(0).toInt(), 3);
    QCOMPARE(engine()->state(), int(EnginePlayer::Stopped));
    QVERIFY(!button("btnStop")->isEnabled());
}

void TestPlayerWidget::destroyedPlayerIsNotCalledAgain()
{
    // A second player widget, parented to the window, plays and is then deleted while the engine
    // may still refer to it.
    auto *extra = new VideoPlayerWidget(m_window.get());
    extra->play(VideoBasicInfo(tc::fixture("clip10.mp4"), 0, 10000));
    QTRY_VERIFY_WITH_TIMEOUT(extra->screen()->refresh(), Slow);
    delete extra;
    // Leaving windows and playing on reaches no destroyed widget.
    VideoPlayerScreen other;
    // Rebinding and playing again must not call back into the deleted widget; after the second
    // rebinding the engine is stopped.
    setEngineWindow(other.screenId());
    m_player->play(VideoBasicInfo(tc::fixture("clip10.mp4"), 0, 10000));
    setEngineWindow(other.screenId());
    QCOMPARE(engine()->state(), int(EnginePlayer::Stopped));
}

TC_TEST_MAIN(TestPlayerWidget)
#include "tst_player.moc"
