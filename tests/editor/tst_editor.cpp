#include "Widgets/ceventhandler.h"
#include "Widgets/mainwindow.h"
#include "Widgets/videolistwidget.h"
#include "Widgets/videoplayerscreen.h"
#include "config/runstate.h"
#include "config/videouserconfig.h"
#include "dialogs/appmessagebox.h"
#include "edit/editchoicelists.h"
#include "edit/editordialog.h"
#include "edit/sliderspinpair.h"
#include "edit/videoedittabcrop.h"
#include "edit/videoedittabeffect.h"
#include "edit/videoedittabsubtitle.h"
#include "edit/videoedittabwatermark.h"
#include "edit/videoselector.h"
#include "engine/engineaccess.h"
#include "ffprobe.h"
#include "media/videoinfo.h"
#include "media/videoinfomanager.h"
#include "mediaengine/enginemodule.h"
#include "mediaengine/engineplayer.h"
#include "messageboxwatch.h"
#include "testenvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
constexpr int Slow = 20000;
// A shown edit is on screen within a few frames, but a loaded machine may take seconds for them:
// only a real fault outlasts this.
constexpr int PictureWait = Slow;

void addItem(const QString &path)
{
    VideoInfo item{VideoBasicInfo(path, -1, -1)};
    QVERIFY2(item.isValid(), qPrintable(path));
    VideoInfoManager::instance()->appendLoaded({item});
}

EnginePlayer *engine()
{
    return getEnginePlayer();
}

// Runs `answer` on the editor as soon as it is up (the command blocks in exec()).
void onEditor(std::function<void(EditorDialog *)> answer)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (auto *dialog = qobject_cast<EditorDialog *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

bool isPlaying()
{
    return engine()->state() == EnginePlayer::Playing;
}

// Mean absolute difference of two pictures brought to one small size.
int pictureDistance(const QImage &a, const QImage &b)
{
    const QSize size(80, 60);
    const QImage x = a.convertToFormat(QImage::Format_RGB888).scaled(size);
    const QImage y = b.convertToFormat(QImage::Format_RGB888).scaled(size);
    qint64 sum = 0;
    for (int row = 0; row < size.height(); ++row) {
        const uchar *p = x.constScanLine(row), *q = y.constScanLine(row);
        for (int i = 0; i < size.width() * 3; ++i)
            sum += qAbs(int(p[i]) - int(q[i]));
    }
    return int(sum / (size.width() * size.height() * 3));
}

// What libmpv is told, for the edits that leave no simple trace in the picture.
QByteArray mpvProperty(const char *name)
{
    return mediaengine::enginePlayerProperty(*engine(), name);
}

QImage fileFrame(const QString &path, double seconds)
{
    const ProbeResult probe = ffprobe(path);
    const QByteArray rgb = frameRgb(path, seconds);
    return QImage(reinterpret_cast<const uchar *>(rgb.constData()), probe.width, probe.height,
                  probe.width * 3, QImage::Format_RGB888)
        .copy();
}

// Holds the preview at `ms` into the range.
void pauseAt(int ms)
{
    if (isPlaying())
        engine()->pause();
    engine()->seek(double(ms));
}

// The picture the editor's screen shows, without the black around it.
QImage shownPicture(const EditorDialog &dialog)
{
    return dialog.screen()->grab().toImage().copy(dialog.selector()->screenRect());
}
} // namespace

class TestEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandOpensTheCurrentVideo();
    void effectTabPreviewsAndApplies();
    void editedItemKeepsItsIdentity();
    void cropSpinsAndFrameFollowEachOther();
    void resetWritesTheSpinsWithoutAScreen();
    void keepOriginalFollowsEachVideo();
    void mirrorsAreShownWhenTheItemLoads();
    void subtitleTabPreviewsAppliesAndRefusesBadFiles();
    void watermarkTabPreviewsAndKeepsOwnValues();
    void amplifierAndMuteLeaveTheVolumeAlone();
    void keptRatioFollowsTypedSize_data();
    void keptRatioFollowsTypedSize();
    void textWatermarkRangesOverThePicture();
    void previewKeepsTheClipsShape();
    void typedNumbersCountWhenWhole();
    void cropFrameAndWatermarkMoveByDragging();

private:
    std::unique_ptr<MainWindow> m_window;
};

void TestEditor::keptRatioFollowsTypedSize_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("16:9 clip, its own shape") << "clip720.mp4" << 0 << 640 << 360;
    QTest::newRow("4:3 clip, its own shape") << "clip10.mp4" << 0 << 320 << 240;
    QTest::newRow("4:3 clip cut to 16:9") << "clip10.mp4" << 2 << 480 << 270;
    QTest::newRow("16:9 clip cut to 3:2") << "clip720.mp4" << 4 << 600 << 400;
}

void TestEditor::keptRatioFollowsTypedSize()
{
    QFETCH(QString, clip);
    QFETCH(int, zoom);
    QFETCH(int, width);
    QFETCH(int, height);
    addItem(tc::fixture(clip));
    EditorDialog dialog(m_window.get());
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(isPlaying(), Slow);
    VideoEditTabCrop *tab = dialog.cropTab();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.selector()->screenRect().width() > 100, Slow);
    tab->keepRatioBox()->setChecked(true);
    tab->zoomCombo()->setCurrentIndex(tab->zoomCombo()->findData(zoom));
    tab->spinWidth()->setValue(width);
    QCOMPARE(tab->spinHeight()->value(), height);
    // Typed the other way round, the width follows.
    tab->spinHeight()->setValue(height / 2);
    QCOMPARE(tab->spinWidth()->value(), width / 2);
    tab->findChild<QPushButton *>("btnApply")->click();
    const VideoEditSettings &e = VideoInfoManager::instance()->item(0)->editSettings;
    QCOMPARE(QSize(e.cropWidth, e.cropHeight), QSize(width / 2, height / 2));
    dialog.reject();
}

void TestEditor::textWatermarkRangesOverThePicture()
{
    addItem(tc::fixture("clip10.mp4"));
    EditorDialog dialog(m_window.get());
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(isPlaying(), Slow);
    VideoEditTabWatermark *tab = dialog.watermarkTab();
    auto *enable = tab->findChild<QCheckBox *>("enableWatermark");
    enable->setChecked(true);
    // A picture as large as the video leaves it no room to move.
    tab->findChild<QRadioButton *>("imageWatermark")->setChecked(true);
    auto *horizontal = tab->findChild<QSpinBox *>("spinHorSpace");
    auto *vertical = tab->findChild<QSpinBox *>("spinVerSpace");
    QVERIFY(horizontal && vertical);
    QCOMPARE(horizontal->maximum(), 0);
    // Text moves over the whole picture.
    tab->findChild<QRadioButton *>("textWatermark")->setChecked(true);
    QCOMPARE(horizontal->maximum(), 640);
    QCOMPARE(vertical->maximum(), 480);
    horizontal->setValue(200);
    vertical->setValue(100);
    tab->findChild<QPushButton *>("btnApply")->click();
    const WatermarkSettings &w = VideoInfoManager::instance()->item(0)->editSettings.watermark;
    QCOMPARE(w.horizontalSpace, 200);
    QCOMPARE(w.verticalSpace, 100);
    dialog.reject();
}

void TestEditor::previewKeepsTheClipsShape()
{
    // The preview shows a 16:9 clip at 16:9, whatever the frame of the chosen profile.
    addItem(tc::fixture("clip720.mp4"));
    EditorDialog dialog(m_window.get());
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(isPlaying(), Slow);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.selector()->screenRect().width() > 100, Slow);
    const QRect shown = dialog.selector()->screenRect();
    QVERIFY2(qAbs(double(shown.width()) / shown.height() - 16.0 / 9.0) < 0.03,
             qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
    dialog.reject();
}

namespace {
// A press at `from`, a move by `by` with the button held, and the release, on the preview screen.
void dragOnScreen(QWidget *screen, const QPoint &from, const QPoint &by)
{
    const QPoint to = from + by;
    QTest::mousePress(screen, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), screen->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(screen, &move);
    QTest::mouseRelease(screen, Qt::LeftButton, {}, to);
}
} // namespace

void TestEditor::init()
{
    m_window = std::make_unique<MainWindow>();
    RunState::current()->setMainWindow(m_window.get());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestEditor::cleanup()
{
    RunState::current()->setMainWindow(nullptr);
    m_window.reset();
    VideoInfoManager::instance()->clear();
    EnginePlayer::setWindowId(0);
}

void TestEditor::commandOpensTheCurrentVideo()
{
    addItem(tc::fixture("tone.mp3"));
    addItem(tc::fixture("clip10.mp4"));
    addItem(tc::fixture("gray2.mp4"));
    m_window->listWidget()->selectRow(2);
    const uint64_t before = EnginePlayer::windowId();
    bool checked = false;
    onEditor([&](EditorDialog *dialog) {
        // Audio files are left out: gray2 is the second video file.
        QCOMPARE(dialog->videoList()->model()->rowCount(), 2);
        QCOMPARE(dialog->videoList()->selectionModel()->selectedIndexes().value(0).row(), 1);
        QCOMPARE(EnginePlayer::windowId(), dialog->screen()->screenId());
        QTRY_VERIFY_WITH_TIMEOUT(isPlaying(), Slow);
        QCOMPARE(QString::fromUtf8(engine()->openedFileName()), tc::fixture("gray2.mp4"));
        QCOMPARE(dialog->effectTab()->item(), VideoInfoManager::instance()->item(2));
        QCOMPARE(dialog->cropTab()->spinWidth()->value(), 320);
        QCOMPARE(dialog->cropTab()->spinHeight()->value(), 240);
        // Playing to the end of the range starts it again.
        QTRY_VERIFY_WITH_TIMEOUT(engine()->position() > 1000, Slow);
        QTRY_VERIFY_WITH_TIMEOUT(isPlaying() && engine()->position() < 500, Slow);
        checked = true;
        dialog->findChild<QPushButton *>("btnWinClose")->click();
    });
    m_window->eventHandler()->onMenuEditVideoEdit();
    QVERIFY(checked);
    QCOMPARE(EnginePlayer::windowId(), before);
}

void TestEditor::effectTabPreviewsAndApplies()
{
    addItem(tc::fixture("clip10.mp4"));
    addItem(tc::fixture("gray2.mp4"));
    EditorDialog dialog(m_window.get());
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(isPlaying(), Slow);
    VideoEditTabEffect *tab = dialog.effectTab();
    VideoInfo *clip = VideoInfoManager::instance()->item(0);
    QCOMPARE(tab->item(), clip);

    // The preview shows the negated picture.
    tab->effectCombo()->setCurrentIndex(tab->effectCombo()->findData(4));
    pauseAt(2000);
    QImage expected = fileFrame(tc::fixture("clip10.mp4"), 2.0).convertToFormat(QImage::Format_RGB32);
    expected.invertPixels();
    QTRY_VERIFY_WITH_TIMEOUT(pictureDistance(shownPicture(dialog), expected) < 12, PictureWait);

    // Deshake stores its number, not its place in the list; a moved slider without Apply stays out.
    tab->effectCombo()->setCurrentIndex(tab->effectCombo()->findData(2));
    QCOMPARE(tab->effectCombo()->currentIndex(), 1);
    tab->findChild<QPushButton *>("btnApply")->click();
    QCOMPARE(clip->editSettings.effectOption, 2);
    QVERIFY(clip->editSettings.effectModified);
    tab->brightnessSlider()->setValue(40);
    QCOMPARE(clip->editSettings.brightness, 0);

    // Another item loads its own values; coming back shows what was applied.
    dialog.selectRow(1);
    QCOMPARE(tab->item(), VideoInfoManager::instance()->item(1));
    QCOMPARE(tab->effectCombo()->currentData().toInt(), 0);
    QCOMPARE(tab->brightnessSlider()->value(), 0);
    tab->findChild<QPushButton *>("btnApply")->click();
    QVERIFY(!VideoInfoManager::instance()->item(1)->editSettings.effectModified);
    dialog.selectRow(0);
    QCOMPARE(tab->effectCombo()->currentData().toInt(), 2);
    QCOMPARE(tab->brightnessSlider()->value(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(isPlaying(), Slow);
    dialog.reject();
}

// Rows that move or go while the editor is open change nothing about which file is edited: the
// tabs, the preview and the selection stay with the item.
void TestEditor::editedItemKeepsItsIdentity()
{
    addItem(tc::fixture("clip10.mp4"));
    addItem(tc::fixture("gray2.mp4"));
    addItem(tc::fixture("clip5.avi"));
    VideoInfoManager *manager = VideoInfoManager::instance();
    EditorDialog dialog(m_window.get());
    dialog.show();
    dialog.selectRow(1);
    QTRY_VERIFY_WITH_TIMEOUT(isPlaying(), Slow);
    VideoEditTabEffect *tab = dialog.effectTab();
    const quint64 gray = manager->idAt(1);
    QCOMPARE(tab->item()->id, gray);

    const auto selectedRow = [&dialog] {
        return dialog.videoList()->selectionModel()->selectedIndexes().value(0).row();
    };
    manager->moveUp(1);
    manager->moveDown(0);
    manager->moveDown(1);
    // gray2.mp4 is last now.
    QCOMPARE(manager->rowOf(gray), 2);
    QCOMPARE(tab->item(), manager->itemById(gray));
    QCOMPARE(dialog.selectedItem(), manager->itemById(gray));
    QCOMPARE(selectedRow(), 2);
    tab->effectCombo()->setCurrentIndex(tab->effectCombo()->findData(2));
    tab->findChild<QPushButton *>("btnApply")->click();
    QVERIFY(manager->itemById(gray)->editSettings.effectModified);
    for (int row : {0, 1})
        QVERIFY(!manager->item(row)->editSettings.effectModified);
    QCOMPARE(QString::fromUtf8(getEnginePlayer()->openedFileName()), tc::fixture("gray2.mp4"));

    // Another row goes: still the same item, at its new row.
    manager->remove(0);
    QCOMPARE(tab->item(), manager->itemById(gray));
    QCOMPARE(selectedRow(), 1);

    // The edited item goes: the tabs let go of it and the first item left is edited instead.
    manager->remove(1);
    QCOMPARE(dialog.selectedItem(), manager->item(0));
    QCOMPARE(tab->item(), manager->item(0));
    tab->findChild<QPushButton *>("btnApply")->click();
    QTRY_VERIFY_WITH_TIMEOUT(isPlaying(), Slow);
    dialog.reject();
}

void TestEditor::cropSpinsAndFrameFollowEachOther()
{
    addItem(tc::fixture("clip10.mp4"));
    EditorDialog dialog(m_window.get());
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(isPlaying(), Slow);
    VideoSelector *selector = dialog.selector();
    VideoEditTabCrop *tab = dialog.cropTab();
    QTRY_VERIFY_WITH_TIMEOUT(selector->screenRect().width() > 100, Slow);
    QCOMPARE(selector->videoSize(), QSize(640, 480));
    // A new item's crop is the whole picture.
    QCOMPARE(tab->spinWidth()->value(), 640);
    QCOMPARE(tab->spinHeight()->value(), 480);
    QVERIFY(selector->grip(16)->isVisible());

    // With the ratio kept, a typed width moves the height the frame shows, and the spins say so.
    tab->spinWidth()->setValue(320);
    QCOMPARE(tab->spinWidth()->value(), 320);
    QVERIFY2(qAbs(tab->spinHeight()->value() - 240) <= 2,
             qPrintable(QString::number(tab->spinHeight()->value())));
    QVERIFY(qAbs(selector->sourceSelection().height() - 240) <= 3);
    tab->spinWidth()->setValue(640);
    tab->spinHeight()->setValue(480);

    tab->keepRatioBox()->setChecked(false);
    tab->spinWidth()->setValue(320);
    tab->spinHeight()->setValue(240);
    tab->spinLeft()->setValue(100);
    tab->spinTop()->setValue(50);
    const QRect source = selector->sourceSelection();
    QVERIFY2(qAbs(source.left() - 100) <= 2 && qAbs(source.top() - 50) <= 2,
             qPrintable(QString::number(source.left())));
    QVERIFY(qAbs(source.width() - 320) <= 3 && qAbs(source.height() - 240) <= 3);

    // Dragging the right edge writes the spins, which do not move the frame again.
    QWidget *right = selector->grip(4);
    const QRect before = selector->selectedArea();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), right->mapToGlobal(QPointF(1, 1)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(right, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(-39, 1), right->mapToGlobal(QPointF(-39, 1)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(right, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-39, 1), right->mapToGlobal(QPointF(-39, 1)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(right, &release);
    QCOMPARE(selector->selectedArea().right(), before.right() - 40);
    const QRect dragged = selector->sourceSelection();
    QCOMPARE(tab->spinWidth()->value(), dragged.width());
    QCOMPARE(selector->selectedArea().right(), before.right() - 40);

    tab->spinLeft()->setValue(100);
    tab->spinTop()->setValue(50);
    tab->spinWidth()->setValue(320);
    tab->spinHeight()->setValue(240);
    tab->findChild<QPushButton *>("btnApply")->click();
    const VideoEditSettings &e = VideoInfoManager::instance()->item(0)->editSettings;
    QCOMPARE(QRect(e.cropLeft, e.cropTop, e.cropWidth, e.cropHeight), QRect(100, 50, 320, 240));
    QVERIFY(e.cropModified);
    QVERIFY(!e.keepAspectRatio);
    dialog.reject();
}

void TestEditor::resetWritesTheSpinsWithoutAScreen()
{
    // A selector without screen or video size cannot take the rectangle; the spins still show
    // this item's crop, so Apply writes nothing of another item's.
    VideoSelector selector;
    VideoEditTabCrop tab(&selector);
    VideoInfo first;
    first.width = 640;
    first.height = 480;
    first.editSettings.cropLeft = 7;
    first.editSettings.cropTop = 9;
    first.editSettings.cropWidth = 100;
    first.editSettings.cropHeight = 50;
    tab.setItem(&first);
    VideoInfo second;
    second.width = 320;
    second.height = 240;
    tab.setItem(&second);
    QCOMPARE(tab.spinLeft()->value(), 0);
    QCOMPARE(tab.spinWidth()->value(), 320);
    tab.findChild<QPushButton *>("btnApply")->click();
    QVERIFY(!second.editSettings.cropModified);
    QCOMPARE(second.editSettings.cropWidth, 320);
}

void TestEditor::keepOriginalFollowsEachVideo()
{
    VideoSelector selector;
    QSize first(640, 480);
    selector.setVideoSize(first);
    selector.setCurrentRatio(-1, -1);
    QSize wide(1280, 720);
    selector.setVideoSize(wide);
    QCOMPARE(selector.ratio(), wide);
    selector.setCurrentRatio(3, 2);
    selector.setVideoSize(first);
    QCOMPARE(selector.ratio(), QSize(3, 2));
}

void TestEditor::mirrorsAreShownWhenTheItemLoads()
{
    addItem(tc::fixture("gray2.mp4"));
    addItem(tc::fixture("clip10.mp4"));
    VideoInfo *clip = VideoInfoManager::instance()->item(1);
    EditorDialog dialog(m_window.get());
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(isPlaying(), Slow);
    dialog.selectRow(1);
    QTRY_VERIFY_WITH_TIMEOUT(isPlaying(), Slow);
    // Twice leaves the picture as it was, but the item counts as edited.
    dialog.findChild<QPushButton *>("btnMirrorHor")->click();
    dialog.findChild<QPushButton *>("btnMirrorHor")->click();
    QVERIFY(!clip->editSettings.horizontalFlip);
    QVERIFY(clip->editSettings.flipModified);
    dialog.findChild<QPushButton *>("btnMirrorHor")->click();
    QVERIFY(clip->editSettings.horizontalFlip);

    // Away and back: the newly opened file shows the stored mirror.
    dialog.selectRow(0);
    QTRY_VERIFY_WITH_TIMEOUT(isPlaying(), Slow);
    dialog.selectRow(1);
    QTRY_VERIFY_WITH_TIMEOUT(isPlaying(), Slow);
    pauseAt(2000);
    const QImage mirrored = fileFrame(tc::fixture("clip10.mp4"), 2.0).mirrored(true, false);
    QTRY_VERIFY_WITH_TIMEOUT(pictureDistance(shownPicture(dialog), mirrored) < 12, PictureWait);
    dialog.reject();
}

void TestEditor::subtitleTabPreviewsAppliesAndRefusesBadFiles()
{
    addItem(tc::fixture("clip10.mp4"));
    addItem(tc::fixture("gray2.mp4"));
    VideoInfo *clip = VideoInfoManager::instance()->item(0);
    VideoInfo *gray = VideoInfoManager::instance()->item(1);
    // The second item's own colour and size are in no list.
    gray->editSettings.subtitle.color = QColor(12, 34, 56);
    gray->editSettings.subtitle.fontSize = 77;
    EditorDialog dialog(m_window.get());
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(isPlaying(), Slow);
    auto *tab = dialog.findChild<VideoEditTabSubtitle *>();
    QVERIFY(tab);

    tab->enableBox()->setChecked(true);
    tab->pathCombo()->setEditText(tc::fixture("it's: a,[test];\\x.srt"));
    QTRY_VERIFY_WITH_TIMEOUT(mpvProperty("vf").contains("subtitles"), PictureWait);
    tab->customStyleBox()->setChecked(true);
    tab->findChild<QPushButton *>("btnApply")->click();
    const SubtitleSettings &s = clip->editSettings.subtitle;
    QVERIFY(s.modified);
    QCOMPARE(s.enabled, 1);
    QCOMPARE(s.customStyle, 1);
    QCOMPARE(s.filePath, tc::fixture("it's: a,[test];\\x.srt"));

    // An item without a subtitle takes the previous one off the screen, and shows its own style.
    dialog.selectRow(1);
    QTRY_VERIFY_WITH_TIMEOUT(isPlaying(), Slow);
    QTRY_VERIFY_WITH_TIMEOUT(!mpvProperty("vf").contains("subtitles"), PictureWait);
    QCOMPARE(EditChoiceLists::currentColor(tab->colorCombo()), QColor(12, 34, 56));
    QCOMPARE(EditChoiceLists::currentSize(tab->sizeCombo()), 77);
    tab->findChild<QPushButton *>("btnApply")->click();
    QCOMPARE(gray->editSettings.subtitle.color, QColor(12, 34, 56));
    QCOMPARE(gray->editSettings.subtitle.fontSize, 77);

    // A file the player cannot draw is refused with the message, and the path is cleared.
    MessageBoxWatch boxes;
    tab->enableBox()->setChecked(true);
    tab->pathCombo()->setEditText(tc::fixture("logo.png"));
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().text, QString("incorrect subtitle file!"));
    QVERIFY(tab->pathCombo()->currentText().isEmpty());
    QVERIFY(!tab->enableBox()->isChecked());
    // The refusal's filter list is queued behind the one that was tried.
    QTRY_VERIFY_WITH_TIMEOUT(!mpvProperty("vf").contains("subtitles"), PictureWait);

    // Back on the first item, Reset shows what was applied.
    dialog.selectRow(0);
    QCOMPARE(tab->pathCombo()->currentText(), tc::fixture("it's: a,[test];\\x.srt"));
    QVERIFY(tab->customStyleBox()->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(mpvProperty("vf").contains("subtitles"), PictureWait);
    dialog.reject();
}

void TestEditor::watermarkTabPreviewsAndKeepsOwnValues()
{
    addItem(tc::fixture("clip10.mp4"));
    addItem(tc::fixture("gray2.mp4"));
    VideoInfo *clip = VideoInfoManager::instance()->item(0);
    VideoInfo *gray = VideoInfoManager::instance()->item(1);
    gray->editSettings.watermark.color = QColor(200, 100, 50);
    gray->editSettings.watermark.fontSize = 55;
    EditorDialog dialog(m_window.get());
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(isPlaying(), Slow);
    auto *tab = dialog.findChild<VideoEditTabWatermark *>();
    QVERIFY(tab);

    tab->enableBox()->setChecked(true);
    tab->imageRadio()->setChecked(true);
    tab->pathCombo()->setEditText(tc::fixture("it's: a,[logo];%d.png"));
    QTRY_VERIFY_WITH_TIMEOUT(mpvProperty("vf").contains("overlay"), PictureWait);
    tab->findChild<QPushButton *>("btnApply")->click();
    const WatermarkSettings &w = clip->editSettings.watermark;
    QVERIFY(w.modified);
    QVERIFY(w.enabled);
    QCOMPARE(w.type, int(WatermarkSettings::Picture));
    QCOMPARE(w.imagePath, tc::fixture("it's: a,[logo];%d.png"));

    // The next item has no watermark: the picture leaves the screen; its own colour and size show.
    dialog.selectRow(1);
    QTRY_VERIFY_WITH_TIMEOUT(isPlaying(), Slow);
    QTRY_VERIFY_WITH_TIMEOUT(!mpvProperty("vf").contains("overlay"), PictureWait);
    QCOMPARE(EditChoiceLists::currentColor(tab->colorCombo()), QColor(200, 100, 50));
    QCOMPARE(EditChoiceLists::currentSize(tab->sizeCombo()), 55);
    tab->enableBox()->setChecked(true);
    tab->textRadio()->setChecked(true);
    tab->textEdit()->setText(QStringLiteral("it's 100%: [x]"));
    QTRY_VERIFY_WITH_TIMEOUT(mpvProperty("vf").contains("drawtext"), PictureWait);
    tab->findChild<QPushButton *>("btnApply")->click();
    QCOMPARE(gray->editSettings.watermark.type, int(WatermarkSettings::Text));
    QCOMPARE(gray->editSettings.watermark.text, QStringLiteral("it's 100%: [x]"));
    QCOMPARE(gray->editSettings.watermark.color, QColor(200, 100, 50));
    QCOMPARE(gray->editSettings.watermark.fontSize, 55);
    dialog.reject();
}

void TestEditor::amplifierAndMuteLeaveTheVolumeAlone()
{
    addItem(tc::fixture("clip10.mp4"));
    EditorDialog dialog(m_window.get());
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(isPlaying(), Slow);
    const QByteArray before = mpvProperty("volume");
    dialog.effectTab()->findChild<QSlider *>("sliderAmplifier")->setValue(50);
    // The gain is the conversion's filter; the volume the dialog's slider drives stays.
    QTRY_VERIFY_WITH_TIMEOUT(mpvProperty("af").contains("volume"), PictureWait);
    QCOMPARE(mpvProperty("volume"), before);

    // Muted in the editor and left so: closing gives the sound back.
    QCOMPARE(mpvProperty("mute"), QByteArray("no"));
    dialog.findChild<QPushButton *>("btnSound")->click();
    QTRY_COMPARE_WITH_TIMEOUT(mpvProperty("mute"), QByteArray("yes"), PictureWait);
    dialog.findChild<QPushButton *>("btnWinClose")->click();
    QTRY_COMPARE_WITH_TIMEOUT(mpvProperty("mute"), QByteArray("no"), PictureWait);
}

// A number typed into any of the editor's boxes counts once it is whole: "400" does not pass
// through 4 and 40 on the way, each applied (and clamped) in turn.
void TestEditor::typedNumbersCountWhenWhole()
{
    addItem(tc::fixture("clip10.mp4"));
    EditorDialog dialog(m_window.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY_WITH_TIMEOUT(dialog.selector()->screenRect().width() > 100, Slow);
    const QList<QAbstractSpinBox *> spins = dialog.findChildren<QAbstractSpinBox *>();
    QVERIFY(spins.size() >= 10);
    for (QAbstractSpinBox *spin : spins)
        QVERIFY2(!spin->keyboardTracking(), qPrintable(spin->objectName()));

    VideoEditTabCrop *tab = dialog.cropTab();
    dialog.tabs()->setCurrentWidget(tab);
    tab->keepRatioBox()->setChecked(false);
    QSpinBox *width = tab->spinWidth();
    QCOMPARE(width->value(), 640);
    QSignalSpy changes(width, &QSpinBox::valueChanged);
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, "40");
    QCOMPARE(dialog.selector()->sourceSelection().width(), 640);
    QTest::keyClicks(width, "0");
    QVERIFY(changes.isEmpty());
    QTest::keyClick(width, Qt::Key_Return);
    QCOMPARE(width->value(), 400);
    QCOMPARE(changes.size(), 1);
    QVERIFY(qAbs(dialog.selector()->sourceSelection().width() - 400) <= 3);
    // Leaving the box takes what was typed too.
    QSpinBox *left = tab->spinLeft();
    left->setFocus();
    left->selectAll();
    QTest::keyClicks(left, "120");
    tab->spinTop()->setFocus();
    QTRY_COMPARE(left->value(), 120);
    QVERIFY(qAbs(dialog.selector()->sourceSelection().left() - 120) <= 2);
    dialog.reject();
}

void TestEditor::cropFrameAndWatermarkMoveByDragging()
{
    addItem(tc::fixture("clip10.mp4"));
    EditorDialog dialog(m_window.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    VideoSelector *selector = dialog.selector();
    QTRY_VERIFY_WITH_TIMEOUT(selector->screenRect().width() > 100, Slow);
    QWidget *screen = dialog.screen();
    const QRect shown = selector->screenRect();

    // The crop frame, taken well away from its middle grip.
    VideoEditTabCrop *crop = dialog.cropTab();
    dialog.tabs()->setCurrentWidget(crop);
    crop->keepRatioBox()->setChecked(false);
    crop->spinWidth()->setValue(320);
    crop->spinHeight()->setValue(240);
    crop->spinLeft()->setValue(64);
    crop->spinTop()->setValue(48);
    const QRect before = selector->selectedArea();
    const QPoint inside =
        shown.topLeft() + before.topLeft() + QPoint(before.width() / 4, before.height() / 4);
    dragOnScreen(screen, inside, QPoint(30, 20));
    QCOMPARE(selector->selectedArea(), before.translated(30, 20));
    QCOMPARE(crop->spinLeft()->value(), selector->sourceSelection().left());
    QVERIFY(crop->spinLeft()->value() > 64);
    // Outside the frame a press moves nothing.
    const QRect moved = selector->selectedArea();
    dragOnScreen(screen, shown.topLeft() + QPoint(2, shown.height() - 3), QPoint(30, -20));
    QCOMPARE(selector->selectedArea(), moved);

    // A text watermark, taken by its text.
    VideoEditTabWatermark *mark = dialog.watermarkTab();
    dialog.tabs()->setCurrentWidget(mark);
    mark->enableBox()->setChecked(true);
    mark->textRadio()->setChecked(true);
    mark->textEdit()->setText("Holiday");
    mark->horizontalSpace()->setValue(100);
    mark->verticalSpace()->setValue(80);
    const QRect placed = mark->placedRect();
    QVERIFY(!placed.isEmpty());
    const auto onScreen = [shown](const QPoint &video) {
        return shown.topLeft() + QPoint(video.x() * shown.width() / 640, video.y() * shown.height() / 480);
    };
    dragOnScreen(screen, onScreen(placed.center()), QPoint(40, 25));
    const int dx = 40 * 640 / shown.width(), dy = 25 * 480 / shown.height();
    QVERIFY2(qAbs(mark->horizontalSpace()->value() - (100 + dx)) <= 2,
             qPrintable(QString::number(mark->horizontalSpace()->value())));
    QVERIFY(qAbs(mark->verticalSpace()->value() - (80 + dy)) <= 2);
    // The crop frame stayed where it was: the press was the watermark's.
    QCOMPARE(selector->selectedArea(), moved);
    // Pressed beside it, the watermark stays.
    const int x = mark->horizontalSpace()->value();
    dragOnScreen(screen, onScreen(mark->placedRect().bottomRight() + QPoint(60, 60)), QPoint(-40, 0));
    QCOMPARE(mark->horizontalSpace()->value(), x);
    dialog.reject();
}

TC_TEST_MAIN(TestEditor)
#include "tst_editor.moc"
