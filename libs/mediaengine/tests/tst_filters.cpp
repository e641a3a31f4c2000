/*
 * Checks the engine's picture and sound edits end to end: each test converts the first second of a
 * fixture through convert() with one filter set, reads the written file back with the external
 * ffmpeg and ffprobe tools, and measures luma, colour, size or loudness against an unfiltered run.
 * initTestCase must run first, because it fills m_base, the unfiltered frame that the brightness,
 * blur, sharpen and text checks compare with. Each convert() call writes a new numbered file into
 * one temporary directory. The last tests skip the Transcoder and either parse graph strings with
 * libavfilter directly or inspect the step lists built for orientation and edit order.
 */
#include "editfilters.h"
#include "jobhelpers.h"
#include "mediatools.h"
#include "testenvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavutil/display.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
}

namespace {

// The frame size that convert() requests by default and that Picture and the gray/rgb readers
// assume as the row width.
constexpr int W = 320;
constexpr int H = 240;

// gray2.mp4: mid-grey picture, top bar white on the left half and black on the right half.
struct Picture
{
    // One decoded frame, stored row by row with channels interleaved. The height is not stored: it
    // follows from the byte count divided by width and channels.
    QByteArray bytes;
    int channels = 1;
    int width = W;

    int at(int x, int y, int c = 0) const
    {
        // Byte offset is (y * width + x) * channels + c. For example, at(2, 1, 1) on an rgb24
        // frame 320 wide reads byte (320 + 2) * 3 + 1 = 967.
        return static_cast<unsigned char>(bytes[(y * width + x) * channels + c]);
    }
    double mean(int x0, int y0, int x1, int y1, int c = 0) const
    {
        // Averages the half-open rectangle [x0, x1) × [y0, y1). For example, (0, 0, 150, 35)
        // averages 150 × 35 = 5250 pixels of the white bar.
        double sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                sum += at(x, y, c);
        return sum / ((x1 - x0) * (y1 - y0));
    }
    int count(int x0, int y0, int x1, int y1, const std::function<bool(int, int)> &pred) const
    {
        // The predicate receives coordinates rather than a value, so it can test any channel or
        // neighbour through at().
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += pred(x, y) ? 1 : 0;
        return n;
    }
    // Sum of squared differences between neighbours: grows with sharpening, falls with blur.
    double edgeEnergy() const
    {
        // The row count is bytes.size() / width, which is the height for the one-channel frames
        // this is used on. Each pixel adds its squared difference with the pixel below and,
        // outside the last column, with the pixel to the right.
        double sum = 0;
        for (int y = 0; y + 1 < bytes.size() / width; ++y)
            for (int x = 0; x < width; ++x)
                sum += std::pow(at(x, y) - at(x, y + 1), 2) +
                       (x + 1 < width ? std::pow(at(x, y) - at(x + 1, y), 2) : 0);
        return sum;
    }
    // Needs a three-channel picture: red above 180 while green and blue both stay below 80.
    bool isRed(int x, int y) const { return at(x, y, 0) > 180 && at(x, y, 1) < 80 && at(x, y, 2) < 80; }
};

} // namespace

class TestFilters : public QObject
{
    Q_OBJECT

private:
    // Holds every output of convert(); m_serial names them out0.mp4, out1.mp4 and so on, so no run
    // overwrites an earlier file.
    QTemporaryDir m_dir;
    int m_serial = 0;

    // Converts the first second of a fixture with some filters set; empty path on failure.
    QString convert(const std::function<void(Transcoder &)> &setup,
                    const QString &input = tc::fixture("gray2.mp4"), int width = W, int height = H)
    {
        Transcoder t;
        // Asks for 320x240 at a frame rate of 25000 (25 fps in thousandths) from 0 to 1000 ms,
        // which gives the 25 frames that stillPictureFilters counts. The video bitrate is then
        // raised from the 1000000 that makeSettings sets.
        EncodeSettings s = makeSettings("libx264", "aac", width, height, 25000, 0, 1000);
        s.videoBitrate = 3000000;
        t.setEncodeSettings(s);
        t.addInput(input.toUtf8().constData());
        // Filters are set after the settings and the input and before run, so every setter sees
        // the job's input.
        setup(t);
        const QString output = m_dir.filePath(QString("out%1.mp4").arg(m_serial++));
        t.run(output.toUtf8().constData());
        // An empty path tells the caller that the job did not reach Finished.
        return t.lastStatus() == Transcoder::Finished ? output : QString();
    }

    // Takes the frame at 0.5 s, mid-way through the one-second output, as one byte of luma per
    // pixel.
    static Picture gray(const QString &file, double at = 0.5)
    {
        return Picture{mediatools::frameAt(file, at, "gray"), 1, W};
    }
    static Picture rgb(const QString &file, double at = 0.5, int width = W)
    {
        // Three bytes per pixel; width must be passed for outputs that are not W wide.
        return Picture{mediatools::frameAt(file, at, "rgb24"), 3, width};
    }

    // The unfiltered frame from initTestCase, used as the baseline by the brightness, blur/sharpen
    // and text tests.
    Picture m_base;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString base = convert([](Transcoder &) {});
        QVERIFY(!base.isEmpty());
        m_base = gray(base);
        // 320 × 240 = 76800 bytes confirms one whole grey frame at the requested size.
        QCOMPARE(m_base.bytes.size(), W * H);
        // Confirms the fixture layout that later rectangles rely on. The 150–170 column gap skips
        // the edge where the bar changes from white to black.
        QVERIFY(m_base.mean(0, 0, 150, 35) > 200);  // white bar
        QVERIFY(m_base.mean(170, 0, 320, 35) < 40); // black bar
        QVERIFY(std::abs(m_base.mean(20, 80, 300, 230) - 126) < 8);
    }

    void brightness_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("direction");
        // direction is the sign the mean luma change must have: positive, negative, or none.
        QTest::newRow("+60 raises luma") << 60 << 1;
        QTest::newRow("-60 lowers luma") << -60 << -1;
        QTest::newRow("0 leaves it") << 0 << 0;
    }

    void brightness()
    {
        QFETCH(int, value);
        QFETCH(int, direction);
        const Picture p = gray(convert([value](Transcoder &t) { t.setBrightness(value); }));
        // The body rectangle below the bar is compared. For example, +60 must raise its mean by
        // more than 20, while 0 must move it by less than 2.
        const double delta = p.mean(20, 80, 300, 230) - m_base.mean(20, 80, 300, 230);
        if (direction == 0)
            QVERIFY2(std::abs(delta) < 2, qPrintable(QString::number(delta)));
        else
            QVERIFY2(delta * direction > 20, qPrintable(QString::number(delta)));
    }

    void contrastWidensTheRange()
    {
        // Spread of luma over the many tones of a test pattern.
        auto spread = [](const Picture &p) {
            // The standard deviation of luma over the whole frame. clip5.avi is used instead of
            // gray2.mp4 because its test pattern has many tones to spread.
            const double m = p.mean(0, 0, W, H);
            double sum = 0;
            for (char c : p.bytes)
                sum += std::pow(static_cast<unsigned char>(c) - m, 2);
            return std::sqrt(sum / p.bytes.size());
        };
        const QString clip = tc::fixture("clip5.avi");
        const double base = spread(gray(convert([](Transcoder &) {}, clip)));
        const double more = spread(gray(convert([](Transcoder &t) { t.setContrast(50); }, clip)));
        const double less = spread(gray(convert([](Transcoder &t) { t.setContrast(-50); }, clip)));
        // +50 must widen the spread by more than 10% and −50 must narrow it below 70% of the
        // unfiltered spread.
        QVERIFY2(more > base * 1.1 && less < base * 0.7,
                 qPrintable(QString("%1 %2 %3").arg(less).arg(base).arg(more)));
    }

    void saturationMinus100IsGrey()
    {
        auto colourfulness = [](const Picture &p) {
            return p.count(0, 0, W, H, [&p](int x, int y) {
                // A pixel counts as colourful when |R−G| + |G−B| exceeds 30. Before filtering,
                // more than a quarter of the frame (19200 pixels) must be colourful; at −100,
                // fewer than 1% (768).
                return std::abs(p.at(x, y, 0) - p.at(x, y, 1)) + std::abs(p.at(x, y, 1) - p.at(x, y, 2)) > 30;
            });
        };
        const QString clip = tc::fixture("clip5.avi");
        const Picture before = rgb(convert([](Transcoder &) {}, clip));
        const Picture after = rgb(convert([](Transcoder &t) { t.setSaturation(-100); }, clip));
        QVERIFY(colourfulness(before) > W * H / 4);
        QVERIFY2(colourfulness(after) < W * H / 100, qPrintable(QString::number(colourfulness(after))));
    }

    void negateInverts()
    {
        // In these tests the first argument of each setter is 0 to apply the filter and 1 to leave
        // it off. Negation turns the white bar dark and the black bar bright.
        const Picture p = gray(convert([](Transcoder &t) { t.setNegate(0); }));
        QVERIFY(p.mean(0, 0, 150, 35) < 50);
        QVERIFY(p.mean(170, 0, 320, 35) > 200);
        const Picture off = gray(convert([](Transcoder &t) { t.setNegate(1); }));
        QVERIFY(off.mean(0, 0, 150, 35) > 200);
    }

    void flips()
    {
        // A horizontal flip puts the black half on the left. A vertical flip moves the white bar
        // to rows 205–240 and brings the mid-grey body to the top.
        const Picture h = gray(convert([](Transcoder &t) { t.addHorizontalFlip(0); }));
        QVERIFY(h.mean(0, 0, 150, 35) < 50);
        QVERIFY(h.mean(170, 0, 320, 35) > 200);
        const Picture v = gray(convert([](Transcoder &t) { t.addVerticalFlip(0); }));
        QVERIFY(v.mean(0, 205, 150, 240) > 200);
        QVERIFY(std::abs(v.mean(0, 0, 150, 35) - 126) < 10);
        const Picture off = gray(convert([](Transcoder &t) {
            t.addHorizontalFlip(1);
            t.addVerticalFlip(1);
        }));
        QVERIFY(off.mean(0, 0, 150, 35) > 200);
    }

    void cropKeepsTheRectangle()
    {
        // With width and height 0, the output size comes from the crop. The frame must be 160x120,
        // and its top-left must be the black half of the bar, which starts at x 160.
        const QString file = convert([](Transcoder &t) { t.setCrop(0, 160, 0, 160, 120, 0, 0); },
                                     tc::fixture("gray2.mp4"), 0, 0);
        const mediatools::Probe p = mediatools::probe(file);
        QCOMPARE(p.video.value("width").toInt(), 160);
        QCOMPARE(p.video.value("height").toInt(), 120);
        // Built 160 wide so at() indexes the cropped frame correctly.
        const Picture pic{mediatools::frameAt(file, 0.5, "gray"), 1, 160};
        QVERIFY(pic.mean(0, 0, 150, 35) < 50); // the black half of the bar
        QVERIFY(std::abs(pic.mean(0, 50, 160, 120) - 126) < 8);

        const QString off = convert([](Transcoder &t) { t.setCrop(1, 160, 0, 160, 120, 0, 0); },
                                    tc::fixture("gray2.mp4"), 0, 0);
        // With the crop switched off, the full 320 width remains.
        QCOMPARE(mediatools::probe(off).video.value("width").toInt(), W);
    }

    void blurAndSharpen()
    {
        const double base = m_base.edgeEnergy();
        const double blurred = gray(convert([](Transcoder &t) { t.setBlur(0); })).edgeEnergy();
        const double sharpened = gray(convert([](Transcoder &t) { t.setSharpen(0); })).edgeEnergy();
        // Blur must cut edge energy by more than 10%, and sharpening must raise it by more than
        // 5%.
        QVERIFY2(blurred < base * 0.9, qPrintable(QString("%1 vs %2").arg(blurred).arg(base)));
        QVERIFY2(sharpened > base * 1.05, qPrintable(QString("%1 vs %2").arg(sharpened).arg(base)));
    }

    // Deshake and the deinterlacers change nothing visible on a still progressive picture; they
    // must run and keep the frame size and count.
    void stillPictureFilters_data()
    {
        // −1 selects deshake; 0 to 3 are passed to setDeinterlace as the mode.
        QTest::addColumn<int>("which");
        QTest::newRow("deshake") << -1;
        QTest::newRow("repeat odd field") << 0;
        QTest::newRow("repeat even field") << 1;
        QTest::newRow("odd interpolate") << 2;
        QTest::newRow("even interpolate") << 3;
    }

    void stillPictureFilters()
    {
        QFETCH(int, which);
        const QString file = convert([which](Transcoder &t) {
            if (which < 0)
                t.setDeshake(0);
            else
                t.setDeinterlace(0, which);
        });
        QVERIFY(!file.isEmpty());
        const mediatools::Probe p = mediatools::probe(file);
        QCOMPARE(p.video.value("width").toInt(), W);
        QCOMPARE(p.video.value("height").toInt(), H);
        // Square pixels stay square: the picture is not shown stretched.
        const QString sar = p.video.value("sample_aspect_ratio").toString();
        QVERIFY2(sar == "1:1" || sar.isEmpty() || sar == "0:1", qPrintable(sar));
        // The packet count exists because probe() passes -count_packets. ffprobe writes it as a
        // JSON string, hence toString().toInt(). 25 packets is one second at 25 fps.
        QCOMPARE(p.video.value("nb_read_packets").toString().toInt(), 25);
        QVERIFY(std::abs(gray(file).mean(20, 80, 300, 230) - 126) < 8);
    }

    void volumeGain_data()
    {
        QTest::addColumn<int>("gain");
        QTest::addColumn<double>("lowRatio");
        QTest::addColumn<double>("highRatio");
        // Bounds on the RMS ratio against the unfiltered sound: +100 must land near 2x, +50 near
        // 1.5x, and −100 near silence.
        QTest::newRow("+100 doubles") << 100 << 1.7 << 2.3;
        QTest::newRow("+50") << 50 << 1.3 << 1.7;
        QTest::newRow("0 unchanged") << 0 << 0.95 << 1.05;
        QTest::newRow("-100 silences") << -100 << 0.0 << 0.02;
    }

    void volumeGain()
    {
        QFETCH(int, gain);
        QFETCH(double, lowRatio);
        QFETCH(double, highRatio);
        // static computes the unfiltered RMS once, on the first data row, and reuses it for the
        // other rows. It must exceed 1000 for the ratios to mean anything.
        static const double base = mediatools::audioRms(convert([](Transcoder &) {}));
        QVERIFY(base > 1000);
        const double rms = mediatools::audioRms(convert([gain](Transcoder &t) { t.setVolumeGain(gain); }));
        QVERIFY2(rms / base >= lowRatio && rms / base <= highRatio, qPrintable(QString::number(rms / base)));
    }

    void imageWatermark_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::newRow("plain name") << tc::fixture("logo.png");
        // The name holds a quote, colon, comma, brackets, semicolon and %d, which are characters
        // that filter-graph syntax or image-sequence patterns would interpret. The job must still
        // load the file as one picture.
        QTest::newRow("hostile name") << tc::fixture("it's: a,[logo];%d.png");
    }

    void imageWatermark()
    {
        QFETCH(QString, picture);
        const QByteArray path = picture.toUtf8();
        // Size 0x0 keeps the logo's natural 64x32 at position 100,150, covering x 100–163 and y
        // 150–181. So (102,152) and (161,179) are red, while (98,166), (170,166) and (132,186)
        // fall outside.
        const Picture p =
            rgb(convert([&](Transcoder &t) { t.setImageWatermark(0, path.constData(), 0, 0, 100, 150); }));
        // logo.png is 64x32 opaque red.
        QVERIFY(p.isRed(132, 166));
        QVERIFY(p.isRed(102, 152) && p.isRed(161, 179));
        QVERIFY(!p.isRed(98, 166) && !p.isRed(170, 166) && !p.isRed(132, 186));

        const Picture scaled =
            rgb(convert([&](Transcoder &t) { t.setImageWatermark(0, path.constData(), 32, 16, 100, 150); }));
        QVERIFY(scaled.isRed(110, 155));
        QVERIFY(!scaled.isRed(140, 170));

        const Picture off =
            rgb(convert([&](Transcoder &t) { t.setImageWatermark(1, path.constData(), 0, 0, 100, 150); }));
        QVERIFY(!off.isRed(132, 166));
    }

    void unreadableWatermarkPictureFailsTheJob()
    {
        // A picture that cannot be loaded fails the whole job, so convert() returns an empty path.
        QVERIFY(convert([](Transcoder &t) {
                    t.setImageWatermark(0, tc::fixture("notavideo.avi").toUtf8().constData(), 0, 0, 0, 0);
                }).isEmpty());
    }

    void textWatermarkIsDrawnLiterally()
    {
        // The text contains %{pts} expansion syntax, quotes, a comma and brackets, all of which
        // must appear as written.
        const QByteArray text = "100%{pts} 'quoted', [x]";
        const QString file = convert([&](Transcoder &t) {
            t.setTextWatermark(0, text.constData(), "C:/windows/fonts/simsun.ttc", 28, 0xFFFFFFFFll, 10, 100,
                               0, 16777215);
        });
        QVERIFY(!file.isEmpty());
        const Picture p = gray(file);
        const auto bright = [&p](int x, int y) { return p.at(x, y) > 200; };
        // More than 300 bright pixels must appear in the band x 10–310, y 95–140, where the base
        // frame has none.
        QVERIFY(p.count(10, 95, 310, 140, bright) > 300);
        QCOMPARE(m_base.count(10, 95, 310, 140, [this](int x, int y) { return m_base.at(x, y) > 200; }), 0);

        // The same text drawn by the ffmpeg program from a file, with expansion off, looks the same.
        QFile textFile(m_dir.filePath("text.txt"));
        QVERIFY(textFile.open(QIODevice::WriteOnly));
        textFile.write(text);
        textFile.close();
        const QString reference = m_dir.filePath("reference.mp4");
        int rc = 0;
        // The reference reads the text from a file with expansion=none, so its output does not
        // depend on any escaping.
        mediatools::runTool(
            "ffmpeg",
            {"-v", "error", "-y", "-i", tc::fixture("gray2.mp4"), "-t", "1", "-vf",
             "drawtext=textfile=" + textFile.fileName() +
                 ":expansion=none:font=sans-serif:fontsize=28:fontcolor=0xFFFFFFFF:x=10:y=100",
             "-c:v", "libx264", "-b:v", "3M", "-an", reference},
            &rc);
        QCOMPARE(rc, 0);
        const Picture ref = gray(reference);
        double diff = 0;
        for (int y = 95; y < 140; ++y)
            for (int x = 10; x < 310; ++x)
                diff += std::abs(p.at(x, y) - ref.at(x, y));
        // Turns the summed difference into a mean per pixel over the 300 × 45 = 13500 pixels of
        // the band.
        diff /= 300 * 45;
        QVERIFY2(diff < 4, qPrintable(QString::number(diff)));

        const Picture off = gray(convert([&](Transcoder &t) {
            // When switched off, nothing is drawn even with an empty font path.
            t.setTextWatermark(1, text.constData(), "", 28, 0xFFFFFFFFll, 10, 100, 0, 16777215);
        }));
        QCOMPARE(off.count(10, 95, 310, 140, [&off](int x, int y) { return off.at(x, y) > 200; }), 0);
    }

    void subtitles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("off");
        QTest::addColumn<int>("customStyle");
        QTest::addColumn<QString>("font");
        // Columns: off (0 applies, 1 skips), customStyle (1 uses the given colour and font), and
        // the font name.
        QTest::newRow("srt, own style") << tc::fixture("subs.srt") << 0 << 0 << "Sans";
        QTest::newRow("srt with a hostile name") << tc::fixture("it's: a,[test];\\x.srt") << 0 << 0 << "Sans";
        QTest::newRow("ass, own style") << tc::fixture("subs.ass") << 0 << 0 << "Sans";
        QTest::newRow("srt, custom red style") << tc::fixture("subs.srt") << 0 << 1 << "Sans";
        // A font name cannot add style keys of its own (here: green text).
        QTest::newRow("custom style, hostile font name")
            << tc::fixture("subs.srt") << 0 << 1 << "Sans,PrimaryColour=&H0000FF00";
        QTest::newRow("switched off") << tc::fixture("subs.srt") << 1 << 0 << "Sans";
    }

    void subtitles()
    {
        QFETCH(QString, file);
        QFETCH(int, off);
        QFETCH(int, customStyle);
        QFETCH(QString, font);
        const QByteArray path = file.toUtf8();
        const QByteArray fontName = font.toUtf8();
        int result = 0;
        const QString out = convert([&](Transcoder &t) {
            // Opaque red: R + G<<8 + B<<16 + transparency<<24.
            result = t.setSubtitle(off, path.constData(), "/tmp/", customStyle, fontName.constData(), 30, 255,
                                   10, 20, 0, 0);
        });
        QCOMPARE(result, off ? 0 : 1);
        // Only the band from row 150 down, where the subtitle is drawn, is counted at 0.8 s.
        // Bright means red and green both above 200.
        const Picture p = rgb(out, 0.8);
        const auto bright = [&p](int x, int y) { return p.at(x, y, 0) > 200 && p.at(x, y, 1) > 200; };
        const auto red = [&p](int x, int y) { return p.isRed(x, y); };
        const int brightPixels = p.count(0, 150, W, H, bright);
        const int redPixels = p.count(0, 150, W, H, red);
        // Off must leave no bright or red pixels. A custom style needs more than 100 red pixels,
        // and the file's own style more than 40 bright ones.
        if (off) {
            QCOMPARE(brightPixels + redPixels, 0);
        } else if (customStyle) {
            QVERIFY2(redPixels > 100, qPrintable(QString::number(redPixels)));
        } else {
            QVERIFY2(brightPixels > 40, qPrintable(QString::number(brightPixels)));
        }
        // The picture above the subtitle area is untouched.
        QVERIFY(std::abs(p.mean(20, 60, 300, 120) - 128) < 10);
    }

    void subtitleFileRejected_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("not subtitles") << tc::fixture("notavideo.avi");
        // A path inside the temporary directory that is never created.
        QTest::newRow("missing") << m_dir.filePath("missing.srt");
        QTest::newRow("a video") << tc::fixture("clip5.avi");
    }

    // Refused when set, and the job fails with that reason instead of converting without it.
    void subtitleFileRejected()
    {
        QFETCH(QString, file);
        Transcoder t;
        t.setEncodeSettings(makeSettings("libx264", "aac", W, H, 25000, 0, 1000));
        t.addInput(tc::fixture("gray2.mp4").toUtf8().constData());
        // A refused file returns −1, but the job still runs. run returns 0, the status is Failed
        // with SubtitleUnreadable naming the path, and no output file is left.
        QCOMPARE(t.setSubtitle(0, file.toUtf8().constData(), "/tmp/", 0, "Sans", 30, 0, 0, 0, 0, 0), -1);
        const QString output = m_dir.filePath("rejected.mp4");
        QCOMPARE(t.run(output.toUtf8().constData()), 0);
        QCOMPARE(t.lastStatus(), int(Transcoder::Failed));
        QCOMPARE(t.lastFailure().reason, JobFailure::SubtitleUnreadable);
        QCOMPARE(QString::fromStdString(t.lastFailure().subject), file);
        QVERIFY(!QFileInfo::exists(output));
    }

    // Bold draws thicker strokes, italic slants them: the same text covers more, or other, pixels.
    void subtitleFontStyle()
    {
        // style 0 is regular, 1 bold, 2 italic. The lambda returns a W×H mask with 1 for each red
        // pixel from row 150 down.
        auto redText = [this](int style) {
            const QString out = convert([style](Transcoder &t) {
                QCOMPARE(t.setSubtitle(0, tc::fixture("subs.srt").toUtf8().constData(), "/tmp/", 1,
                                       "DejaVu Sans", 30, 255, 10, 20, style, 0),
                         1);
            });
            const Picture p = rgb(out, 0.8);
            QByteArray mask(W * H, 0);
            for (int y = 150; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    mask[y * W + x] = p.isRed(x, y) ? 1 : 0;
            return mask;
        };
        const QByteArray regular = redText(0), bold = redText(1), italic = redText(2);
        auto count = [](const QByteArray &mask) { return int(mask.count(char(1))); };
        auto differing = [](const QByteArray &a, const QByteArray &b) {
            int n = 0;
            for (int i = 0; i < a.size(); ++i)
                n += a[i] != b[i] ? 1 : 0;
            return n;
        };
        const QString counts = QString("regular %1, bold %2, italic %3, italic differs in %4")
                                   .arg(count(regular))
                                   .arg(count(bold))
                                   .arg(count(italic))
                                   .arg(differing(regular, italic));
        QVERIFY2(count(regular) > 100, qPrintable(counts));
        // Bold must cover more than 1.2x the regular pixels. Italic must differ from regular in
        // more pixels than half of what regular covers.
        QVERIFY2(count(bold) > count(regular) * 6 / 5, qPrintable(counts));
        QVERIFY2(differing(regular, italic) > count(regular) / 2, qPrintable(counts));
    }

    // The graph-string form (for callers that can only pass text) keeps hostile values literal.
    void graphStringEscaping()
    {
        const std::string hostile = "it's: a,[test];\\x %{pts} 'q'";
        mediaengine::FilterStep step{"drawtext", {{"text", hostile}, {"expansion", "none"}}, {}, 0, 0};
        // Wrapping the step between two null filters means the parse must yield exactly three
        // filters. That shows the escaped value neither split the drawtext step nor merged it with
        // a neighbour.
        const std::string graph = "null," + mediaengine::toGraphString({step}) + ",null";
        AVFilterGraph *g = avfilter_graph_alloc();
        AVFilterInOut *in = nullptr, *out = nullptr;
        QVERIFY2(avfilter_graph_parse2(g, graph.c_str(), &in, &out) >= 0, graph.c_str());
        QCOMPARE(g->nb_filters, 3u);
        uint8_t *value = nullptr;
        // filters[1] is the middle drawtext. Its text option read back must equal the original
        // bytes. av_opt_get allocates the value, so it is freed with av_free.
        QVERIFY(av_opt_get(g->filters[1]->priv, "text", 0, &value) >= 0);
        QCOMPARE(QByteArray(reinterpret_cast<char *>(value)), QByteArray::fromStdString(hostile));
        av_free(value);
        avfilter_inout_free(&in);
        avfilter_inout_free(&out);
        avfilter_graph_free(&g);
    }

    // The graph-string form of a picture overlay loads a hostile-named picture as one image.
    void graphStringPictureOverlay()
    {
        mediaengine::EditFilters filters;
        filters.setImageWatermark(0, tc::fixture("it's: a,[logo];%d.png").toStdString(), 0, 0, 100, 150);
        // A generated one-second grey source feeds the overlay steps, then rgb24 conversion, then
        // a named sink. This lets one frame be pulled without the Transcoder.
        const std::string graph = "color=c=gray:size=320x240:duration=1," +
                                  mediaengine::toGraphString(filters.videoSteps(W, H)) +
                                  ",format=rgb24,buffersink@out";
        AVFilterGraph *g = avfilter_graph_alloc();
        QVERIFY2(avfilter_graph_parse_ptr(g, graph.c_str(), nullptr, nullptr, nullptr) >= 0, graph.c_str());
        QVERIFY2(avfilter_graph_config(g, nullptr) >= 0, graph.c_str());
        AVFilterContext *sink = avfilter_graph_get_filter(g, "buffersink@out");
        QVERIFY(sink);
        AVFrame *frame = av_frame_alloc();
        QVERIFY(av_buffersink_get_frame(sink, frame) >= 0);
        // linesize can exceed 3 × W because of row padding, so the width is set to linesize / 3
        // and at() steps over the padding. The bytes cover H rows.
        const Picture p{QByteArray(reinterpret_cast<const char *>(frame->data[0]), frame->linesize[0] * H), 3,
                        frame->linesize[0] / 3};
        // (132,166) lies inside the 64x32 logo placed at 100,150; (50,50) lies outside it.
        QVERIFY(p.isRed(132, 166));
        QVERIFY(!p.isRed(50, 50));
        av_frame_free(&frame);
        avfilter_graph_free(&g);
    }

    // A display matrix as FFmpeg builds one (its setter takes the clockwise angle; ffprobe shows
    // the counter-clockwise one), or mirrored on a diagonal as QuickTime allows, to the filters
    // that turn the stored picture upright.
    void orientationFromDisplayMatrix_data()
    {
        QTest::addColumn<double>("clockwise");
        QTest::addColumn<int>("mirror"); // 1 mirrored left-right, 2 upside down, 3 and 4 the diagonals
        QTest::addColumn<QString>("steps");
        QTest::newRow("upright") << 0.0 << 0 << "";
        QTest::newRow("quarter turn clockwise (rotation -90, portrait phone video)")
            << 90.0 << 0 << "transpose=dir=1";
        QTest::newRow("quarter turn counter-clockwise (rotation 90)") << -90.0 << 0 << "transpose=dir=2";
        QTest::newRow("half turn") << 180.0 << 0 << "hflip,vflip";
        // 270 clockwise is the same as 90 counter-clockwise, so it maps to the same transpose as
        // −90.
        QTest::newRow("three quarters clockwise") << 270.0 << 0 << "transpose=dir=2";
        // 87 degrees must still map to the nearest quarter turn.
        QTest::newRow("nearly a quarter turn") << 87.0 << 0 << "transpose=dir=1";
        QTest::newRow("mirrored") << 0.0 << 1 << "hflip";
        QTest::newRow("upside down") << 0.0 << 2 << "vflip";
        QTest::newRow("main diagonal") << 0.0 << 3 << "transpose=dir=0";
        QTest::newRow("other diagonal") << 0.0 << 4 << "transpose=dir=3";
    }

    void orientationFromDisplayMatrix()
    {
        QFETCH(double, clockwise);
        QFETCH(int, mirror);
        QFETCH(QString, steps);
        int32_t matrix[9];
        av_display_rotation_set(matrix, clockwise);
        if (mirror == 1 || mirror == 2)
            av_display_matrix_flip(matrix, mirror == 1, mirror == 2);
        if (mirror >= 3) {
            // A diagonal mirror zeroes the diagonal terms and puts ±1.0 in 16.16 fixed point
            // (±65536) in both off-diagonal entries. Mirror 3 gives +1 and mirror 4 gives −1.
            const int32_t one = mirror == 3 ? 1 << 16 : -(1 << 16);
            matrix[0] = matrix[4] = 0;
            matrix[1] = matrix[3] = one;
        }
        const auto orientation = mediaengine::DisplayOrientation::fromMatrix(matrix);
        const std::string graph = mediaengine::toGraphString(orientation.steps());
        // An empty step list renders as "null".
        QCOMPARE(QString::fromStdString(graph), steps.isEmpty() ? QString("null") : steps);
        // Only a transpose swaps width and height, so swapsSides must be true exactly for the rows
        // whose steps start with transpose.
        QCOMPARE(orientation.swapsSides(), steps.startsWith("transpose"));
    }

    // Turning upright comes after deinterlacing (which needs the stored fields) and before every
    // edit, whose rectangle is in the upright picture; the crop is cut last, after everything
    // placed on the whole picture.
    void uprightBeforeTheEdits()
    {
        mediaengine::EditFilters filters;
        filters.setDeinterlace(0, 2);
        // The crop starts at x 10, y 100 and asks for 50x100. The upright picture has only 160 −
        // 100 = 60 rows below y 100, so the height becomes 60.
        filters.setCrop(0, 10, 100, 50, 100);
        filters.setNegate(0);
        mediaengine::DisplayOrientation turn;
        turn.transpose = 1;
        // 96x160 as seen: the crop is cut at the upright picture's bottom edge.
        const std::string graph = mediaengine::toGraphString(filters.videoSteps(96, 160, turn));
        // The regular expression drops yadif's options so that only the order of the steps is
        // compared.
        QCOMPARE(QString::fromStdString(graph).replace(QRegularExpression("yadif=[^,]*"), "yadif"),
                 QString("yadif,transpose=dir=1,negate,crop=w=50:h=60:x=10:y=100"));
    }
};

TC_TEST_MAIN_WITH(TestFilters, QGuiApplication)
#include "tst_filters.moc"
