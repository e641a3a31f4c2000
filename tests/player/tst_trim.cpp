/*
 * Tests the dialog that cuts sections out of a loaded video and turns them into list items. The
 * table-driven tests check the SectionGeometry functions that map between pixels, slider values
 * and milliseconds. The widget tests open VideoTrimDialog either directly or through the main
 * window's edit-trim command. They drive the player to positions, mark and clip sections, and
 * check the dialog's section list and the items in VideoInfoManager. The manager, the engine
 * player and RunState's main window are shared singletons, so init builds a fresh shown window and
 * cleanup empties the manager and resets the engine window id.
 */
#include "Widgets/ceventhandler.h"
#include "Widgets/mainwindow.h"
#include "Widgets/videolistmodel.h"
#include "Widgets/videolistwidget.h"
#include "config/runstate.h"
#include "config/videouserconfig.h"
#include "convert/convertjobsetup.h"
#include "convert/videoconvertwrapper.h"
#include "dialogs/appmessagebox.h"
#include "edit/sectiongeometry.h"
#include "edit/videotrimdialog.h"
#include "edit/videotrimdialogsectionchooser.h"
#include "engine/engineaccess.h"
#include "ffprobe.h"
#include "media/videoinfomanager.h"
#include "mediaengine/engineplayer.h"
#include "profiles/videoprofileformatuserconfig.h"
#include "testenvironment.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <tinyxml2.h>

#include <functional>
#include <memory>

using namespace SectionGeometry;

namespace {
// Timeout in milliseconds for waits on the player, 20 s, long enough for decoding and seeking to
// settle.
constexpr int Slow = 20000;

// Loads one file as a list item, with an optional range; -1 leaves start or end to VideoBasicInfo.
// A QVERIFY2 failure returns from this helper only, so the calling test is marked failed but keeps
// running.
void addItem(const QString &path, qint64 start = -1, qint64 end = -1)
{
    VideoInfo item{VideoBasicInfo(path, start, end)};
    QVERIFY2(item.isValid(), qPrintable(path));
    VideoInfoManager::instance()->appendLoaded({item});
}

EnginePlayer *engine()
{
    return getEnginePlayer();
}

// Runs `answer` on the trim dialog as soon as it is up (the command blocks in exec()).
void onTrimDialog(std::function<void(VideoTrimDialog *)> answer)
{
    // The command blocks in exec(), so the timer must be started before the command is called. It
    // polls every 20 ms and is parented on qApp so it outlives the calling frame.
    auto *timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (auto *dialog = qobject_cast<VideoTrimDialog *>(QApplication::activeModalWidget())) {
            // Stopped and queued for deletion before answer runs, because QTRY waits inside answer
            // spin the event loop and would otherwise fire this lambda again.
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

// Pauses (if needed), then marks startMs..endMs (whole seconds of a 10 s range) with the set buttons.
void markSection(VideoTrimDialog *dialog, int startMs, int endMs)
{
    // The player must have started before a section can be chosen; onChooseStart is expected to
    // leave it paused.
    QTRY_VERIFY_WITH_TIMEOUT(
        engine()->state() == EnginePlayer::Playing || engine()->state() == EnginePlayer::Paused, Slow);
    dialog->onChooseStart();
    QCOMPARE(engine()->state(), int(EnginePlayer::Paused));
    // Slider values are milliseconds divided by 10 on a 10 s range, so 2000 ms becomes 200.
    dialog->onPlaySliderMoved(startMs / 10);
    // Waits until the seek has landed within 1 ms of the whole-second target before the set button
    // reads the position.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(engine()->position() - startMs) < 1, Slow);
    dialog->findChild<QPushButton *>("btnSetStart")->click();
    dialog->onPlaySliderMoved(endMs / 10);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(engine()->position() - endMs) < 1, Slow);
    dialog->findChild<QPushButton *>("btnSetEnd")->click();
    // The set buttons take the player position, so the section bounds must equal the requested
    // times exactly.
    QCOMPARE(dialog->sectionStart(), startMs);
    QCOMPARE(dialog->sectionEnd(), endMs);
}

// Installs a message-box handler for its lifetime that records each request and answers Ok, so no
// box blocks the test. The destructor removes the handler, and the lambda holds this, so the
// object must stay in place while boxes can appear.
struct Boxes
{
    QList<AppMessageBox::Request> seen;
    Boxes()
    {
        AppMessageBox::setHandler([this](const AppMessageBox::Request &request) {
            seen << request;
            return QMessageBox::Ok;
        });
    }
    ~Boxes() { AppMessageBox::setHandler({}); }
};

// Mean absolute difference of two pictures brought to one small size.
int pictureDistance(const QImage &a, const QImage &b)
{
    // Both images go to RGB888 and 80x60, so pictures of different sizes and formats compare byte
    // by byte.
    const QSize size(80, 60);
    const QImage x = a.convertToFormat(QImage::Format_RGB888).scaled(size);
    const QImage y = b.convertToFormat(QImage::Format_RGB888).scaled(size);
    qint64 sum = 0;
    for (int row = 0; row < size.height(); ++row) {
        // Reads row by row through scan lines because rows can be padded beyond width * 3 bytes.
        const uchar *p = x.constScanLine(row), *q = y.constScanLine(row);
        for (int i = 0; i < size.width() * 3; ++i)
            sum += qAbs(int(p[i]) - int(q[i]));
    }
    // Averages over 80 * 60 * 3 = 14400 bytes, giving a value from 0 (identical) to 255.
    return int(sum / (size.width() * size.height() * 3));
}

// Decodes the fixture frame at the given second as packed 640x480 RGB, one row every 1920 bytes.
QImage sourceFrame(double seconds)
{
    const QByteArray rgb = frameRgb(tc::fixture("clip10.mp4"), seconds);
    // copy() detaches the image from the byte array, which QImage does not copy and which dies
    // when this function returns.
    return QImage(reinterpret_cast<const uchar *>(rgb.constData()), 640, 480, 640 * 3, QImage::Format_RGB888)
        .copy();
}
} // namespace

// Each private slot is run as a test; a slot ending in _data supplies the rows for the slot of the
// same name.
class TestTrim : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void valueAtTable_data();
    void valueAtTable();
    void handleClampTable_data();
    void handleClampTable();
    void handlesMarkTheirValues_data();
    void handlesMarkTheirValues();
    void seekTargetTable_data();
    void seekTargetTable();
    void sliderValueTable_data();
    void sliderValueTable();

    void clipsBecomeItems();
    void cancelAddsNothing();
    void emptySectionsAreRefused();
    void thumbnailShowsTheSectionStartInTheFile();
    void draggingTheEndHandleMarksTheEnd();
    void enterInATimeFieldAddsNothing();
    void setButtonsMoveTheMarkers();
    void sectionThumbnailFitsItsFrame();
    void previousWindowIsRestored();
    void typedTimesMarkTheSection_data();
    void typedTimesMarkTheSection();
    void enterOnClipAddsOneSection();
    void sectionsCanBeRemoved();
    void sectionsArriveSelectedNamedAndEdited();

private:
    // Created in init and destroyed in cleanup, so each test gets its own window.
    std::unique_ptr<MainWindow> m_window;
};

void TestTrim::init()
{
    m_window = std::make_unique<MainWindow>();
    // Adding items parents their loading dialog on the program's window.
    RunState::current()->setMainWindow(m_window.get());
    m_window->show();
    // Waits for exposure so that later geometry, focus and key tests act on a shown window.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestTrim::cleanup()
{
    // The window is unregistered before it is destroyed, so RunState never holds a dangling
    // pointer.
    RunState::current()->setMainWindow(nullptr);
    m_window.reset();
    // Emptied so each test's item counts start from zero.
    VideoInfoManager::instance()->clear();
    // Resets the engine window id, which previousWindowIsRestored sets to a made-up value.
    EnginePlayer::setWindowId(0);
}

void TestTrim::valueAtTable_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("chooserWidth");
    QTest::addColumn<int>("expected");
    // The slider spans 20..(width - 20).
    QTest::newRow("slider start") << 20 << 440 << 0;
    // Width 440 gives a slider from 20 to 420, 400 px for 1000 units; x = 220 is 200 px in, so the
    // value is 500.
    QTest::newRow("middle") << 220 << 440 << 500;
    QTest::newRow("slider end") << 420 << 440 << 1000;
    // Points outside the slider clamp to the nearest end of the range.
    QTest::newRow("left of the slider") << 0 << 440 << 0;
    QTest::newRow("right of the slider") << 439 << 440 << 1000;
    // Width 40 leaves a slider 0 px wide; the value must come out 0 instead of a division by zero.
    QTest::newRow("no slider width") << 20 << 40 << 0;
    // Width 10 leaves a negative slider width, which must also give 0.
    QTest::newRow("narrower than the handles") << 5 << 10 << 0;
}

void TestTrim::valueAtTable()
{
    QFETCH(int, x);
    QFETCH(int, chooserWidth);
    QFETCH(int, expected);
    QCOMPARE(valueAt(x, sliderRect(chooserWidth), 1000), expected);
}

void TestTrim::handleClampTable_data()
{
    QTest::addColumn<bool>("startHandle");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("otherX");
    QTest::addColumn<int>("expected");
    // Chooser 440 wide, handles 20: the start handle's right edge stays at or left of the end
    // handle, the end handle right of the start handle's right edge.
    QTest::newRow("start free") << true << 100 << 300 << 100;
    // The end handle sits at 300 and handles are 20 wide, so the start handle's x stops at 280.
    QTest::newRow("start stops at end handle") << true << 290 << 300 << 280;
    QTest::newRow("start not below 0") << true << -15 << 300 << 0;
    QTest::newRow("end free") << false << 200 << 100 << 200;
    // The start handle at 100 has its right edge at 120, so the end handle must be at 121 or
    // beyond.
    QTest::newRow("end stops past start handle") << false << 110 << 100 << 121;
    // The end handle cannot pass 440 - 20 = 420, the last x where it still fits.
    QTest::newRow("end stays inside") << false << 500 << 100 << 420;
}

void TestTrim::handleClampTable()
{
    QFETCH(bool, startHandle);
    QFETCH(int, wanted);
    QFETCH(int, otherX);
    QFETCH(int, expected);
    QCOMPARE(startHandle ? clampStartHandleX(wanted, otherX, 440) : clampEndHandleX(wanted, otherX, 440),
             expected);
}

void TestTrim::handlesMarkTheirValues_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("startX");
    QTest::addColumn<int>("endX");
    QTest::newRow("range start") << 0 << 0 << 20;
    // Value 500 maps to slider x 220: the start handle sits at 200 so its right edge is at 220,
    // and the end handle starts at 220.
    QTest::newRow("middle") << 500 << 200 << 220;
    QTest::newRow("range end") << 1000 << 400 << 420;
}

void TestTrim::handlesMarkTheirValues()
{
    QFETCH(int, value);
    QFETCH(int, startX);
    QFETCH(int, endX);
    const QRect slider = sliderRect(440);
    QCOMPARE(startHandleX(value, slider, 1000), startX);
    QCOMPARE(endHandleX(value, slider, 1000), endX);
    // The start handle marks with its right edge, the end handle with its left edge.
    QCOMPARE(valueAt(startX + HandleSize, slider, 1000), value);
    QCOMPARE(valueAt(endX, slider, 1000), value);
}

void TestTrim::seekTargetTable_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<qint64>("expected");
    // Value 200 of 1000 on 10000 ms is 2000 ms.
    QTest::newRow("whole seconds") << 200 << qint64(10000) << qint64(2000);
    // 250 of 1000 gives 2500 ms, truncated down to the whole second 2000.
    QTest::newRow("truncated to a second") << 250 << qint64(10000) << qint64(2000);
    QTest::newRow("end") << 1000 << qint64(10000) << qint64(10000);
    // 500 of 3600500 ms is 1800250, truncated to 1800000.
    QTest::newRow("long range") << 500 << qint64(3600500) << qint64(1800000);
    QTest::newRow("no length") << 500 << qint64(0) << qint64(0);
    // 700 of 1000 on 900 ms is 630 ms, which truncates to 0.
    QTest::newRow("under a second") << 700 << qint64(900) << qint64(0);
}

void TestTrim::seekTargetTable()
{
    QFETCH(int, value);
    QFETCH(qint64, length);
    QFETCH(qint64, expected);
    QCOMPARE(seekTarget(value, 1000, length), expected);
}

void TestTrim::sliderValueTable_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<int>("expected");
    QTest::newRow("start") << 0.0 << qint64(10000) << 0;
    // 2509.9 / 10000 * 1000 = 250.99, truncated to 250.
    QTest::newRow("truncated") << 2509.9 << qint64(10000) << 250;
    QTest::newRow("end") << 10000.0 << qint64(10000) << 1000;
    // With no length the value is 0 rather than a division by zero.
    QTest::newRow("no length") << 1500.0 << qint64(0) << 0;
}

void TestTrim::sliderValueTable()
{
    QFETCH(double, position);
    QFETCH(qint64, length);
    QFETCH(int, expected);
    QCOMPARE(sliderValue(position, length, 1000), expected);
}

void TestTrim::clipsBecomeItems()
{
    addItem(tc::fixture("clip10.mp4"));
    m_window->listWidget()->selectRow(0);
    // Queued before the command because onMenuEditTrim does not return until the dialog closes.
    onTrimDialog([](VideoTrimDialog *dialog) {
        markSection(dialog, 2000, 5000);
        dialog->findChild<QPushButton *>("btnClip")->click();
        markSection(dialog, 6000, 8000);
        dialog->findChild<QPushButton *>("btnClip")->click();
        dialog->findChild<QPushButton *>("btnOk")->click();
    });
    // Returns only after the queued answer has clicked Ok.
    m_window->eventHandler()->onMenuEditTrim();

    VideoInfoManager *manager = VideoInfoManager::instance();
    // The source item plus two sections; the source keeps its full 0..10000 range.
    QCOMPARE(manager->count(), 3);
    QCOMPARE(manager->startTime(0), 0);
    QCOMPARE(manager->endTime(0), 10000);
    QCOMPARE(manager->startTime(1), 2000);
    QCOMPARE(manager->endTime(1), 5000);
    QCOMPARE(manager->startTime(2), 6000);
    QCOMPARE(manager->endTime(2), 8000);
    const QAbstractItemModel *model = m_window->listWidget()->model();
    // The first section is 5000 - 2000 = 3000 ms, shown as 00:00:03.
    QCOMPARE(model->index(1, VideoListModel::LengthColumn).data().toString(), QString("00:00:03"));

    // The section converts to a file of its own length.
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement *element = doc.NewElement("Format");
    doc.InsertEndChild(element);
    element->SetAttribute("id", "1004");
    element->SetAttribute("width", "320");
    element->SetAttribute("height", "240");
    const VideoProfileFormatUserConfig profile(element);
    // The temporary directory and the converted file are removed when it goes out of scope.
    QTemporaryDir out;
    const QString output = out.path() + "/section.mp4";
    VideoConvertWrapper worker;
    QVERIFY(ConvertJobSetup::prepareConversion(worker, profile, *manager->item(1), output, out.path()));
    worker.start();
    // Gives the conversion up to 120 s before failing.
    QVERIFY(worker.wait(120000));
    const ProbeResult probe = ffprobe(output);
    QVERIFY(probe.ok);
    // The output's probed length must be within 0.15 s of the 3 s section.
    QVERIFY2(qAbs(probe.duration - 3.0) < 0.15, qPrintable(QString::number(probe.duration)));
}

void TestTrim::cancelAddsNothing()
{
    addItem(tc::fixture("clip10.mp4"));
    m_window->listWidget()->selectRow(0);
    bool clipped = false;
    onTrimDialog([&clipped](VideoTrimDialog *dialog) {
        markSection(dialog, 1000, 4000);
        dialog->findChild<QPushButton *>("btnClip")->click();
        // Recorded before Cancel, so the final count of 1 proves Cancel dropped a section that did
        // exist.
        clipped = dialog->sectionList()->count() > 0;
        dialog->findChild<QPushButton *>("btnCancel")->click();
    });
    m_window->eventHandler()->onMenuEditTrim();
    QVERIFY(clipped);
    QCOMPARE(VideoInfoManager::instance()->count(), 1);
}

void TestTrim::emptySectionsAreRefused()
{
    // Catches the refusal boxes; its handler stays installed until the end of this test.
    Boxes boxes;
    // A range without length: nothing divides by it.
    VideoTrimDialog empty(m_window.get());
    // Start and end are both 3000, so the range has zero length.
    empty.setVideoInfo(VideoBasicInfo(tc::fixture("clip10.mp4"), 3000, 3000));
    empty.show();
    // Each of these steps must return without failing on the zero length before the clip is tried.
    empty.onPlayTimerTick();
    empty.onPlaySliderMoved(500);
    empty.onBtnPlaySectionClicked();
    empty.onBtnForwardClicked();
    empty.findChild<QPushButton *>("btnClip")->click();
    QCOMPARE(empty.sectionList()->count(), 0);
    // The refused clip raised exactly one box.
    QCOMPARE(boxes.seen.size(), 1);
    empty.onBtnCancelClicked();

    // Start and end on the same moment.
    VideoTrimDialog dialog(m_window.get());
    dialog.setVideoInfo(VideoBasicInfo(tc::fixture("clip10.mp4"), 0, 10000));
    dialog.show();
    // Start and end are both marked at 3000 ms, so the section is empty even though the range is
    // not.
    markSection(&dialog, 3000, 3000);
    dialog.findChild<QPushButton *>("btnClip")->click();
    QCOMPARE(dialog.sectionList()->count(), 0);
    QCOMPARE(boxes.seen.size(), 2);
    // Confirming with no sections must leave sections() empty.
    dialog.onBtnOKClicked();
    QVERIFY(dialog.sections().isEmpty());
}

void TestTrim::thumbnailShowsTheSectionStartInTheFile()
{
    VideoTrimDialog dialog(m_window.get());
    // The range starts 6 s into the file, so a section starting at the range start sits at file
    // time 6 s.
    dialog.setVideoInfo(VideoBasicInfo(tc::fixture("clip10.mp4"), 6000, 10000));
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(engine()->state() == EnginePlayer::Playing, Slow);
    dialog.onChooseStart();
    dialog.findChild<QPushButton *>("btnClip")->click();
    QCOMPARE(dialog.sectionList()->count(), 1);
    // The icon is asked for at the fixture's frame size so pictureDistance compares like with
    // like.
    const QImage thumbnail = dialog.sectionList()->item(0)->icon().pixmap(QSize(640, 480)).toImage();
    QVERIFY(!thumbnail.isNull());
    // The thumbnail must be closer to the file's 6 s frame than to its first frame, showing the
    // section start is taken as a file time.
    const int toSectionStart = pictureDistance(thumbnail, sourceFrame(6.0));
    const int toFileStart = pictureDistance(thumbnail, sourceFrame(0.0));
    QVERIFY2(toSectionStart < toFileStart, qPrintable(QString("%1 %2").arg(toSectionStart).arg(toFileStart)));
    dialog.onBtnCancelClicked();
}

void TestTrim::draggingTheEndHandleMarksTheEnd()
{
    VideoTrimDialog dialog(m_window.get());
    dialog.setVideoInfo(VideoBasicInfo(tc::fixture("clip10.mp4"), 0, 10000));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY_WITH_TIMEOUT(engine()->state() == EnginePlayer::Playing, Slow);
    VideoTrimDialogSectionChooser *chooser = dialog.chooser();
    QSignalSpy ends(chooser, &VideoTrimDialogSectionChooser::endValChanged);

    const QRect slider = sliderRect(chooser->width());
    // Grabs the end handle at its centre so the press lands on it.
    const QPoint grab = chooser->endHandle()->geometry().center();
    // The middle of the slider, which maps to value 500.
    const int target = slider.x() + slider.width() / 2;
    QTest::mousePress(chooser, Qt::LeftButton, {}, grab);
    // Pressing a handle pauses playback.
    QCOMPARE(engine()->state(), int(EnginePlayer::Paused));
    // Built by hand so the move carries the held left button; the local point keeps the grab
    // offset so the handle's left edge lands on target.
    QMouseEvent move(QEvent::MouseMove, QPointF(target + (grab.x() - chooser->endHandle()->x()), grab.y()),
                     chooser->mapToGlobal(QPointF(target, grab.y())), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(chooser, &move);
    QTest::mouseRelease(chooser, Qt::LeftButton, {}, QPoint(target, grab.y()));

    QVERIFY(!ends.isEmpty());
    // Allows 3 slider units of rounding around 500.
    QVERIFY(qAbs(ends.last().at(0).toInt() - 500) <= 3);
    QCOMPARE(chooser->endHandle()->x(), target);
    // The marked end is where the player went: whole seconds.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(engine()->position() - 5000) < 1, Slow);
    dialog.findChild<QPushButton *>("btnSetEnd")->click();
    QCOMPARE(dialog.sectionEnd(), 5000);
    dialog.onBtnCancelClicked();
}

void TestTrim::enterInATimeFieldAddsNothing()
{
    addItem(tc::fixture("clip10.mp4"));
    m_window->listWidget()->selectRow(0);
    bool stillOpen = false;
    onTrimDialog([&stillOpen](VideoTrimDialog *dialog) {
        // Return and Enter are each pressed in both time fields; neither may trigger a default
        // button.
        for (const char *name : {"startEdit", "endEdit"}) {
            auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(name));
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Return);
            QTest::keyClick(edit, Qt::Key_Enter);
        }
        // Recorded before Cancel closes the dialog, which is still required to be open with no
        // sections.
        stillOpen = dialog->isVisible() && dialog->sectionList()->count() == 0;
        dialog->findChild<QPushButton *>("btnCancel")->click();
    });
    m_window->eventHandler()->onMenuEditTrim();
    QVERIFY2(stillOpen, "Enter in a time field closed the dialog");
    QCOMPARE(VideoInfoManager::instance()->count(), 1);
}

void TestTrim::setButtonsMoveTheMarkers()
{
    VideoTrimDialog dialog(m_window.get());
    dialog.setVideoInfo(VideoBasicInfo(tc::fixture("clip10.mp4"), 0, 10000));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    markSection(&dialog, 2000, 5000);
    VideoTrimDialogSectionChooser *chooser = dialog.chooser();
    // 2000 ms and 5000 ms become chooser values 200 and 500.
    QCOMPARE(chooser->startValue(), 200);
    QCOMPARE(chooser->endValue(), 500);
    const QRect slider = sliderRect(chooser->width());
    // The start handle's right edge (right() + 1) must sit a fifth of the way along the slider,
    // the end handle's left edge halfway, within 2 px.
    QVERIFY(qAbs(chooser->startHandle()->geometry().right() + 1 - (slider.x() + slider.width() / 5)) <= 2);
    QVERIFY(qAbs(chooser->endHandle()->x() - (slider.x() + slider.width() / 2)) <= 2);

    // A focused handle moves by the arrow keys and marks its end as a drag does.
    QSignalSpy starts(chooser, &VideoTrimDialogSectionChooser::startValChanged);
    chooser->startHandle()->setFocus(Qt::TabFocusReason);
    // One Right arrow step moves the start by 10 units, 200 to 210, and emits startValChanged
    // once.
    QTest::keyClick(chooser->startHandle(), Qt::Key_Right);
    QCOMPARE(starts.count(), 1);
    QCOMPARE(chooser->startValue(), 210);
    dialog.onBtnCancelClicked();
}

void TestTrim::sectionThumbnailFitsItsFrame()
{
    VideoTrimDialog dialog(m_window.get());
    // A clip whose frames the test expects to be 16:9.
    dialog.setVideoInfo(VideoBasicInfo(tc::fixture("clip720.mp4"), 0, 10000));
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(engine()->state() == EnginePlayer::Playing, Slow);
    dialog.onChooseStart();
    dialog.findChild<QPushButton *>("btnClip")->click();
    QCOMPARE(dialog.sectionList()->count(), 1);
    const QSize frame = dialog.sectionList()->iconSize();
    const QPixmap shown = dialog.sectionList()->item(0)->icon().pixmap(frame);
    // The device-independent size discounts the pixmap's device pixel ratio, giving its size in
    // logical pixels.
    const QSize logical = shown.deviceIndependentSize().toSize();
    QVERIFY(logical.width() <= frame.width() && logical.height() <= frame.height());
    // The thumbnail keeps the 16:9 shape within 0.1 while fitting inside the icon frame.
    QVERIFY(qAbs(double(logical.width()) / logical.height() - 16.0 / 9.0) < 0.1);
    dialog.onBtnCancelClicked();
}

void TestTrim::previousWindowIsRestored()
{
    // The previous window id that setEngineWindow returns is not needed here.
    const uint64_t before = setEngineWindow(4242);
    Q_UNUSED(before);
    VideoTrimDialog dialog(m_window.get());
    dialog.setVideoInfo(VideoBasicInfo(tc::fixture("clip10.mp4"), 0, 10000));
    dialog.show();
    // While open, the dialog has put its own window on the engine.
    QVERIFY(EnginePlayer::windowId() != 4242);
    dialog.onBtnCancelClicked();
    // Cancel puts back the window id that was set before and stops playback.
    QCOMPARE(EnginePlayer::windowId(), uint64_t(4242));
    QCOMPARE(engine()->state(), int(EnginePlayer::Stopped));
}

void TestTrim::typedTimesMarkTheSection_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("refused");
    // The range is 10 s; before typing, the section is 2 s..8 s.
    QTest::newRow("start mm:ss") << "startEdit"
                                 << "00:03" << qint64(3000) << qint64(8000) << "00:00:03" << false;
    QTest::newRow("start with milliseconds")
        << "startEdit"
        << "0:04.25" << qint64(4250) << qint64(8000) << "00:00:04.250" << false;
    QTest::newRow("end hh:mm:ss") << "endEdit"
                                  << "00:00:09" << qint64(2000) << qint64(9000) << "00:00:09" << false;
    QTest::newRow("end in seconds") << "endEdit"
                                    << "6.5" << qint64(2000) << qint64(6500) << "00:00:06.500" << false;
    // Typing 9 s for the start passes the 8 s end, so the end moves to the range end 10000.
    QTest::newRow("start past the end of the section")
        << "startEdit"
        << "00:09" << qint64(9000) << qint64(10000) << "00:00:09" << false;
    // Typing 1 s for the end falls before the 2 s start, so the start moves to 0.
    QTest::newRow("end before the start") << "endEdit"
                                          << "00:01" << qint64(0) << qint64(1000) << "00:00:01" << false;
    // 11 s is beyond the 10 s range: the field reverts to 00:00:08 and the note shows.
    QTest::newRow("past the range") << "endEdit"
                                    << "00:11" << qint64(2000) << qint64(8000) << "00:00:08" << true;
    QTest::newRow("not a time") << "startEdit"
                                << "soon" << qint64(2000) << qint64(8000) << "00:00:02" << true;
    // 60 is not a valid seconds field, so the entry is refused.
    QTest::newRow("seconds of 60") << "startEdit"
                                   << "00:60" << qint64(2000) << qint64(8000) << "00:00:02" << true;
}

void TestTrim::typedTimesMarkTheSection()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QFETCH(QString, shown);
    QFETCH(bool, refused);
    VideoTrimDialog dialog(m_window.get());
    dialog.setVideoInfo(VideoBasicInfo(tc::fixture("clip10.mp4"), 0, 10000));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    markSection(&dialog, 2000, 8000);
    auto *edit = dialog.findChild<QLineEdit *>(field);
    // The other field receives the focus in the second half, so that focus-out commits the typed
    // time.
    auto *other = dialog.findChild<QLineEdit *>(field == "startEdit" ? "endEdit" : "startEdit");
    auto *note = dialog.findChild<QLabel *>("timeNote");
    QVERIFY(edit && other && note);
    QVERIFY(!edit->isReadOnly());
    // Typed and taken by Enter; the focus leaving takes it alike (the second half below).
    edit->setFocus();
    // Everything is selected first so the typed text replaces the shown time.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.sectionStart(), start);
    QCOMPARE(dialog.sectionEnd(), end);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(note->isVisible(), refused);
    if (!refused) {
        // The chooser follows the committed times at milliseconds / 10.
        QCOMPARE(dialog.chooser()->startValue(), int(start / 10));
        QCOMPARE(dialog.chooser()->endValue(), int(end / 10));
        // The picture goes where the typed time is.
        const qint64 seen = field == "startEdit" ? start : end;
        // Allows 50 ms because typed times such as 4250 need not fall on whole seconds.
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(engine()->position() - seen) < 50, Slow);
    }

    // Second half: a valid time is typed but committed by moving the focus rather than by a key.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, field == "startEdit" ? "00:01" : "00:09.5");
    other->setFocus();
    // Focus changes are delivered through the event loop, so the check waits for them.
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(field == "startEdit" ? dialog.sectionStart() : dialog.sectionEnd(),
             field == "startEdit" ? qint64(1000) : qint64(9500));
    // A valid commit hides the note left by a refused row.
    QVERIFY(!note->isVisible());
    dialog.onBtnCancelClicked();
}

void TestTrim::enterOnClipAddsOneSection()
{
    VideoTrimDialog dialog(m_window.get());
    dialog.setVideoInfo(VideoBasicInfo(tc::fixture("clip10.mp4"), 0, 10000));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    markSection(&dialog, 2000, 5000);
    auto *clip = dialog.findChild<QPushButton *>("btnClip");
    // The Tab focus reason gives the button keyboard focus as a user tabbing would.
    clip->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(clip->hasFocus());
    // Return and then Enter on the focused Clip button each add one section and leave the dialog
    // open.
    QTest::keyClick(clip, Qt::Key_Return);
    QCOMPARE(dialog.sectionList()->count(), 1);
    QTest::keyClick(clip, Qt::Key_Enter);
    QCOMPARE(dialog.sectionList()->count(), 2);
    QVERIFY(dialog.isVisible());
    dialog.onBtnCancelClicked();
}

void TestTrim::sectionsCanBeRemoved()
{
    VideoTrimDialog dialog(m_window.get());
    dialog.setVideoInfo(VideoBasicInfo(tc::fixture("clip10.mp4"), 0, 10000));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *clip = dialog.findChild<QPushButton *>("btnClip");
    // Three one-second sections at 1, 3 and 5 seconds.
    for (const auto &[from, to] : {std::pair{1000, 2000}, std::pair{3000, 4000}, std::pair{5000, 6000}}) {
        markSection(&dialog, from, to);
        clip->click();
    }
    QListWidget *list = dialog.sectionList();
    QCOMPARE(list->count(), 3);
    // The Delete key on the list.
    list->setFocus();
    list->setCurrentRow(1);
    // Deleting row 1 removes the 3..4 s section and leaves 1..2 s and 5..6 s.
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->text(), QString("00:00:05 - 00:00:06"));
    // The pop-up menu's entry.
    QAction *remove = nullptr;
    // Looks the entry up by object name among the list's actions, which also make up its context
    // menu.
    for (QAction *action : list->actions())
        if (action->objectName() == "removeSection")
            remove = action;
    QVERIFY(remove);
    QCOMPARE(list->contextMenuPolicy(), Qt::ActionsContextMenu);
    // Removing row 0 drops the 1..2 s section, so only the one at 5 s remains.
    list->setCurrentRow(0);
    remove->trigger();
    QCOMPARE(list->count(), 1);
    dialog.onBtnOKClicked();
    QCOMPARE(dialog.sections().size(), 1);
    QCOMPARE(dialog.sections().first().startTime, qint64(5000));
}

void TestTrim::sectionsArriveSelectedNamedAndEdited()
{
    addItem(tc::fixture("clip10.mp4"));
    // A second item, so that the new sections are checked to land after every existing row.
    addItem(tc::fixture("tone.wav"));
    VideoInfoManager *manager = VideoInfoManager::instance();
    // Edits are set on the source before trimming to check that each section receives them.
    VideoEditSettings &edits = manager->item(0)->editSettings;
    edits.cropLeft = 16;
    edits.cropWidth = 320;
    edits.cropModified = true;
    edits.brightness = 30;
    edits.effectModified = true;
    edits.tracks.chapters = false;
    m_window->listWidget()->selectRow(0);
    onTrimDialog([](VideoTrimDialog *dialog) {
        markSection(dialog, 2000, 5000);
        dialog->findChild<QPushButton *>("btnClip")->click();
        markSection(dialog, 6000, 8000);
        dialog->findChild<QPushButton *>("btnClip")->click();
        dialog->findChild<QPushButton *>("btnOk")->click();
    });
    m_window->eventHandler()->onMenuEditTrim();

    QCOMPARE(manager->count(), 4);
    // The two new sections follow both existing items, at rows 2 and 3, and arrive selected.
    QCOMPARE(m_window->listWidget()->selectedRows(), (QList<int>{2, 3}));
    const QAbstractItemModel *model = m_window->listWidget()->model();
    const auto name = [model](int row) {
        return model->index(row, VideoListModel::NameColumn).data().toString();
    };
    QCOMPARE(name(0), QString("clip10.mp4"));
    // A section's name is the source name, a middle dot, and its start and end as mm:ss.
    QCOMPARE(name(2), QString::fromUtf8("clip10.mp4 \u00b7 00:02-00:05"));
    QCOMPARE(name(3), QString::fromUtf8("clip10.mp4 \u00b7 00:06-00:08"));
    for (int row : {2, 3}) {
        const VideoEditSettings &copy = manager->item(row)->editSettings;
        QCOMPARE(copy.cropLeft, 16);
        QCOMPARE(copy.cropWidth, 320);
        QVERIFY(copy.cropModified);
        QCOMPARE(copy.brightness, 30);
        QVERIFY(!copy.tracks.chapters);
    }
    // Copies: an edit of a section leaves its item alone.
    manager->item(2)->editSettings.brightness = -10;
    QCOMPARE(manager->item(0)->editSettings.brightness, 30);
    QCOMPARE(manager->item(3)->editSettings.brightness, 30);
}

// tst_trim.moc is included below because TestTrim has Q_OBJECT and is declared in this .cpp file.
TC_TEST_MAIN(TestTrim)
#include "tst_trim.moc"
