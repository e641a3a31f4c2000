// The editor's preview and the converted file show the same picture for each kind of edit.
#include "Widgets/mainwindow.h"
#include "config/runstate.h"
#include "config/videouserconfig.h"
#include "convert/convertjobsetup.h"
#include "convert/videoconvertwrapper.h"
#include "edit/editordialog.h"
#include "engine/engineaccess.h"
#include "ffprobe.h"
#include "media/videoinfo.h"
#include "media/videoinfomanager.h"
#include "mediaengine/engineplayer.h"
#include "mediaengine/transcoder.h"
#include "profiles/videoprofileformatuserconfig.h"
#include "testenvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <tinyxml2.h>

#include <functional>
#include <memory>

namespace {
constexpr int Slow = 20000;
// Preview and file meet at this time into the item (a frame boundary at 25 fps).
constexpr int CompareMs = 2000;
// Preview and file may differ by this much in blockDifference: two decodes of one frame differ by
// 3-5, a subtitle drawn at the source's size and scaled with the file by up to 8.
constexpr int Threshold = 10;
// An edit that shows on this clip changes the file by at least this much, so a preview without
// it could not pass.
constexpr int Visible = 2 * Threshold;

// "MP4 Video" at half the source's size, so that edits placed in source pixels must survive the
// scaling the same way in both.
struct HalfSizeMp4Profile
{
    tinyxml2::XMLDocument doc;
    VideoProfileFormatUserConfig value;
    HalfSizeMp4Profile()
    {
        tinyxml2::XMLElement *element = doc.NewElement("Format");
        doc.InsertEndChild(element);
        element->SetAttribute("id", "1004");
        element->SetAttribute("width", "320");
        element->SetAttribute("height", "240");
        value = VideoProfileFormatUserConfig(element);
    }
};

// The largest mean absolute difference per channel (0..255) of the 20x20 blocks of both pictures
// brought to 160x120 (for a whole picture): an overlay or a misplaced edit shows in its blocks
// even when small. Both are compared at a quarter of `sourceWidth` (the width in source pixels that `a`
// shows), so that a block always covers as much of the source: a cropped part is not judged more finely than
// a whole picture, whose edges two decoders never draw quite alike.
int blockDifference(const QImage &a, const QImage &b, int sourceWidth = 640)
{
    const QSize size(sourceWidth / 4, sourceWidth / 4 * a.height() / a.width());
    const int block = 20;
    const QImage x = a.convertToFormat(QImage::Format_RGB888)
                         .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage y = b.convertToFormat(QImage::Format_RGB888)
                         .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int worst = 0;
    for (int top = 0; top < size.height(); top += block) {
        for (int left = 0; left < size.width(); left += block) {
            qint64 sum = 0;
            for (int row = top; row < top + block; ++row) {
                const uchar *p = x.constScanLine(row) + left * 3, *q = y.constScanLine(row) + left * 3;
                for (int i = 0; i < block * 3; ++i)
                    sum += qAbs(int(p[i]) - int(q[i]));
            }
            worst = qMax(worst, int(sum / (block * block * 3)));
        }
    }
    return worst;
}

QImage fileFrame(const QString &path, double seconds)
{
    const ProbeResult probe = ffprobe(path);
    const QByteArray rgb = frameRgb(path, seconds);
    if (probe.width <= 0 || rgb.size() != probe.width * probe.height * 3)
        return {};
    return QImage(reinterpret_cast<const uchar *>(rgb.constData()), probe.width, probe.height,
                  probe.width * 3, QImage::Format_RGB888)
        .copy();
}

using Edit = std::function<void(VideoEditSettings &)>;
} // namespace
Q_DECLARE_METATYPE(Edit)

class TestPreviewOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void previewEqualsOutput_data();
    void previewEqualsOutput();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<MainWindow> m_window;
};

void TestPreviewOutput::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_window = std::make_unique<MainWindow>();
    RunState::current()->setMainWindow(m_window.get());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestPreviewOutput::cleanup()
{
    VideoInfoManager::instance()->clear();
}

void TestPreviewOutput::previewEqualsOutput_data()
{
    QTest::addColumn<Edit>("edit");
    // Sharpening, deshaking, deinterlacing and a blur change little on this clean clip: they are
    // compared, but their own effect is tested with the engine's filters.
    QTest::addColumn<bool>("visible");
    const auto effect = [](int option) {
        return Edit([option](VideoEditSettings &e) {
            e.effectOption = option;
            e.effectModified = true;
        });
    };
    // Watermarks and subtitles are placed in source pixels, where the editor shows them over the
    // whole picture; the crop then cuts the frame around them (and cuts away what lies outside).
    const auto crop = [](VideoEditSettings &e, int left, int top) {
        e.cropLeft = left;
        e.cropTop = top;
        e.cropWidth = 320;
        e.cropHeight = 240;
        e.keepAspectRatio = false;
        e.cropModified = true;
    };
    const auto picture = [](VideoEditSettings &e, int x, int y) {
        WatermarkSettings &w = e.watermark;
        w.enabled = true;
        w.type = WatermarkSettings::Picture;
        w.imagePath = tc::fixture("logo.png");
        w.imageWidth = 128;
        w.imageHeight = 64;
        w.horizontalSpace = x;
        w.verticalSpace = y;
        w.modified = true;
    };
    const auto text = [](VideoEditSettings &e, int style, int x, int y) {
        WatermarkSettings &w = e.watermark;
        w.enabled = true;
        w.type = WatermarkSettings::Text;
        w.text = QStringLiteral("Tarvane 100%: it's [x]");
        w.fontName = QStringLiteral("DejaVu Sans");
        w.fontSize = 72;
        w.fontStyle = style;
        w.color = QColor(0, 0, 255);
        w.horizontalSpace = x;
        w.verticalSpace = y;
        w.modified = true;
    };
    const auto subtitle = [](VideoEditSettings &e, int style) {
        SubtitleSettings &s = e.subtitle;
        s.filePath = tc::fixture("subs.srt");
        s.enabled = 1;
        s.customStyle = 1;
        s.fontName = QStringLiteral("DejaVu Sans");
        s.fontSize = 48;
        s.fontStyle = style;
        s.color = QColor(255, 255, 0);
        s.verticalSpace = 40;
        s.modified = true;
    };
    QTest::newRow("crop") << Edit([=](VideoEditSettings &e) { crop(e, 100, 50); }) << true;
    QTest::newRow("sharpen") << effect(VideoEditSettings::Sharp) << false;
    QTest::newRow("deshake") << effect(VideoEditSettings::Deshake) << false;
    QTest::newRow("blur") << effect(VideoEditSettings::Blur) << false;
    QTest::newRow("negate") << effect(VideoEditSettings::Negate) << true;
    QTest::newRow("brightness, contrast, saturation") << Edit([](VideoEditSettings &e) {
        e.brightness = 30;
        e.contrast = 25;
        e.saturation = -60;
        e.effectModified = true;
    }) << true;
    QTest::newRow("deinterlace, one field") << Edit([](VideoEditSettings &e) {
        e.deinterlaceOption = 1;
        e.effectModified = true;
    }) << false;
    QTest::newRow("deinterlace, interpolated") << Edit([](VideoEditSettings &e) {
        e.deinterlaceOption = 3;
        e.effectModified = true;
    }) << false;
    QTest::newRow("horizontal flip") << Edit([](VideoEditSettings &e) {
        e.horizontalFlip = true;
        e.flipModified = true;
    }) << true;
    QTest::newRow("both flips") << Edit([](VideoEditSettings &e) {
        e.horizontalFlip = e.verticalFlip = true;
        e.flipModified = true;
    }) << true;
    QTest::newRow("subtitle with its own style")
        << Edit([=](VideoEditSettings &e) { subtitle(e, 0); }) << true;
    QTest::newRow("picture watermark") << Edit([=](VideoEditSettings &e) { picture(e, 10, 10); }) << true;
    QTest::newRow("text watermark") << Edit([=](VideoEditSettings &e) { text(e, 0, 30, 300); }) << true;
    QTest::newRow("crop with a picture inside it") << Edit([=](VideoEditSettings &e) {
        crop(e, 100, 50);
        picture(e, 150, 80);
    }) << true;
    QTest::newRow("crop with a picture outside it") << Edit([=](VideoEditSettings &e) {
        crop(e, 100, 50);
        picture(e, 480, 380);
    }) << true;
    QTest::newRow("crop with bold text") << Edit([=](VideoEditSettings &e) {
        crop(e, 100, 50);
        text(e, 1, 130, 150);
    }) << true;
    QTest::newRow("crop with a subtitle") << Edit([=](VideoEditSettings &e) {
        crop(e, 160, 230);
        subtitle(e, 0);
    }) << true;
    QTest::newRow("italic text") << Edit([=](VideoEditSettings &e) { text(e, 2, 30, 300); }) << true;
    QTest::newRow("bold subtitle") << Edit([=](VideoEditSettings &e) { subtitle(e, 1); }) << true;
    QTest::newRow("italic subtitle") << Edit([=](VideoEditSettings &e) { subtitle(e, 2); }) << true;
}

void TestPreviewOutput::previewEqualsOutput()
{
    QFETCH(Edit, edit);
    QFETCH(bool, visible);
    VideoInfo source{VideoBasicInfo(tc::fixture("clip10.mp4"), 0, 4000)};
    QVERIFY(source.isValid());
    edit(source.editSettings);
    VideoInfoManager::instance()->appendLoaded({source});
    const VideoInfo item = *VideoInfoManager::instance()->item(0);

    // The file, converted as the conversion panel converts it.
    HalfSizeMp4Profile profile;
    const QString output =
        m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + ".mp4");
    VideoConvertWrapper worker;
    QVERIFY(ConvertJobSetup::prepareConversion(worker, profile.value, item, output, m_dir.path()));
    worker.start();
    QVERIFY(worker.wait(120000));
    QCOMPARE(worker.transcoder().lastStatus(), 2);
    const QImage written = fileFrame(output, CompareMs / 1000.0);
    QVERIFY(!written.isNull());

    // The preview: the editor shows the stored edits of the item it loads.
    EnginePlayer *player = getEnginePlayer();
    EditorDialog dialog(m_window.get());
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(player->state() == EnginePlayer::Playing, Slow);
    player->pause();
    const QString shot = m_dir.filePath("preview.bmp");
    // A snapshot is taken once a picture shows; the seek then lands on the compared frame.
    QTRY_VERIFY_WITH_TIMEOUT(player->snapshot(shot.toUtf8().constData(), 1), Slow);
    player->seek(CompareMs);

    // The seek lands and the filters settle in their own time (slow on a busy machine): the
    // preview is taken again until it matches, and the last one taken is judged.
    const VideoEditSettings &e = item.editSettings;
    QImage preview;
    int difference = 255;
    QElapsedTimer waited;
    waited.start();
    do {
        QTest::qWait(300);
        QFile::remove(shot);
        QVERIFY(player->snapshot(shot.toUtf8().constData(), 1));
        QTRY_VERIFY_WITH_TIMEOUT(preview.load(shot), Slow);
        QCOMPARE(preview.size(), QSize(640, 480));
        // The editor previews a crop as its frame over the whole picture.
        if (e.cropModified)
            preview = preview.copy(e.cropLeft, e.cropTop, e.cropWidth, e.cropHeight);
        difference = blockDifference(preview, written, preview.width());
    } while (difference >= Threshold && waited.elapsed() < Slow);
    dialog.reject();
    if (difference >= Threshold) {
        m_dir.setAutoRemove(false);
        preview.save(output + ".preview.png");
        written.save(output + ".written.png");
    }
    QVERIFY2(difference < Threshold,
             qPrintable(QStringLiteral("difference %1, pictures beside %2").arg(difference).arg(output)));
    if (visible) {
        const QImage plain = fileFrame(tc::fixture("clip10.mp4"), CompareMs / 1000.0);
        const int change = blockDifference(plain, written);
        QVERIFY2(change >= Visible,
                 qPrintable(QStringLiteral("the edit changed the file by %1 only").arg(change)));
    }
}

TC_TEST_MAIN(TestPreviewOutput)
#include "tst_previewoutput.moc"
