/*
 * Checks EncodeSettingsBuilder and ItemEdits without running any conversion. build is given
 * catalogue profiles with some attributes overridden and a probed fixture, and the resulting
 * EncodeSettings record is compared field by field. Some records are first filled with 0x5a bytes
 * to show which fields build writes and which it leaves alone. applyConversionEdits and
 * applyMergeEdits are handed a CallLog, which turns each filter call into text, so every expected
 * list fixes both the arguments and the order of the calls. The last test compares the font file
 * handed to a text watermark with what the font lookup functions return for that family and style.
 */
#include "app/fontservices.h"
#include "convert/encodesettingsbuilder.h"
#include "convert/itemedits.h"
#include "media/videoinfo.h"
#include "mediaengine/mediafileinfo.h"
#include "platform/fontlocator.h"
#include "profiles/videoprofileformatuserconfig.h"
#include "testenvironment.h"

#include <QtTest>

#include <tinyxml2.h>

#include <cstring>

// This lets QTest carry VideoEditSettings in a data column.
Q_DECLARE_METATYPE(VideoEditSettings)

namespace {
// Fills a record with garbage, to see what a builder leaves alone.
void scribble(EncodeSettings &record)
{
    // Every byte becomes 0x5a, so an int field that build leaves untouched reads 0x5a5a5a5a
    // afterwards.
    std::memset(static_cast<void *>(&record), 0x5a, sizeof record);
}

// Records the filter calls an item's edits make, in order.
struct CallLog
{
    QStringList calls;
    // Each method turns its arguments into one string. Unnamed trailing parameters are not logged,
    // so the expected lists do not depend on them.
    void setCrop(int off, int x, int y, int w, int h, int, int)
    {
        calls << QString("crop(%1,%2,%3,%4,%5)").arg(off).arg(x).arg(y).arg(w).arg(h);
    }
    void setSubtitle(int off, const char *path, const char *folder, int custom, const char *font, int size,
                     int64_t colour, int h, int v, int style, int)
    {
        // arg(path, folder) fills %2 and %3 in one call, and the later arg calls then fill %4
        // through %10 in order.
        calls << QString("subtitle(%1,%2,%3,%4,%5,%6,%7,%8,%9,%10)")
                     .arg(off)
                     .arg(path, folder)
                     .arg(custom)
                     .arg(font)
                     .arg(size)
                     .arg(colour)
                     .arg(h)
                     .arg(v)
                     .arg(style);
    }
    void setImageWatermark(int off, const char *path, int w, int h, int x, int y)
    {
        calls << QString("image(%1,%2,%3,%4,%5,%6)").arg(off).arg(path).arg(w).arg(h).arg(x).arg(y);
    }
    // The logged text leaves the font out, so the font of the most recent text watermark is kept
    // here for the font test.
    QByteArray lastFont;
    void setTextWatermark(int off, const char *text, const char *font, int size, int64_t colour, int x, int y,
                          int, int64_t last)
    {
        lastFont = font;
        // The last parameter is logged as the seventh value, just as it was passed.
        calls << QString("text(%1,%2,%3,%4,%5,%6,%7)")
                     .arg(off)
                     .arg(text)
                     .arg(size)
                     .arg(colour)
                     .arg(x)
                     .arg(y)
                     .arg(last);
    }
    void setBrightness(int v) { calls << QString("brightness(%1)").arg(v); }
    void setContrast(int v) { calls << QString("contrast(%1)").arg(v); }
    void setSaturation(int v) { calls << QString("saturation(%1)").arg(v); }
    void setVolumeGain(int v) { calls << QString("volume(%1)").arg(v); }
    void setBlur(int off) { calls << QString("blur(%1)").arg(off); }
    void setNegate(int off) { calls << QString("negate(%1)").arg(off); }
    void setDeshake(int off) { calls << QString("deshake(%1)").arg(off); }
    void setSharpen(int off) { calls << QString("sharpen(%1)").arg(off); }
    void setDeinterlace(int off, int mode) { calls << QString("deinterlace(%1,%2)").arg(off).arg(mode); }
    void addHorizontalFlip(int off) { calls << QString("hflip(%1)").arg(off); }
    void addVerticalFlip(int off) { calls << QString("vflip(%1)").arg(off); }
};

// A user profile entry of its own, over a catalogue record.
struct Profile
{
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement *element;
    explicit Profile(const char *id)
    {
        element = doc.NewElement("Format");
        doc.InsertEndChild(element);
        element->SetAttribute("id", id);
    }
    // set returns the Profile, so calls can be chained. value() builds a new config from the
    // element each time, so an attribute set after one value() call shows up in the next one.
    Profile &set(const char *attribute, const char *value)
    {
        element->SetAttribute(attribute, value);
        return *this;
    }
    VideoProfileFormatUserConfig value() const { return VideoProfileFormatUserConfig(element); }
};

// The source is probed from the fixture folder without any check of its validity.
VideoInfo probed(const char *fixture)
{
    return VideoInfo(VideoBasicInfo(tc::fixture(fixture)));
}

// A text watermark with fixed values: colour (1,2,3), transparency 200, size 20, spacing 7 and 9.
// The "text without text" row relies on these exact values.
VideoEditSettings textWatermark(const QString &text)
{
    VideoEditSettings e;
    e.watermark.modified = true;
    e.watermark.enabled = true;
    e.watermark.type = WatermarkSettings::Text;
    e.watermark.text = text;
    e.watermark.fontName = "DejaVu Sans";
    e.watermark.color = QColor(1, 2, 3);
    e.watermark.transparency = 200;
    e.watermark.fontSize = 20;
    e.watermark.horizontalSpace = 7;
    e.watermark.verticalSpace = 9;
    return e;
}
} // namespace

class TestEncodeSettings : public QObject
{
    Q_OBJECT
private slots:
    void frameRateAndSizeFallbacks_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("frameRate");
        QTest::addColumn<QString>("size"); // "" keeps the catalogue's size
        QTest::addColumn<int>("expectedRate");
        QTest::addColumn<QSize>("expectedSize");
        // Profile 1002 is used for every row. A frame rate of 0 falls back to the source's rate in
        // thousandths, cut rather than rounded (23.976 gives 23976). A stated rate is kept as it
        // is. A size of 0*0 takes the catalogue's 320x240, while 640*0 is kept unchanged. A rate
        // that is not a number gives 0.
        QTest::newRow("29.97 source") << "ntsc2997.mp4"
                                      << "0"
                                      << "0*0" << 29970 << QSize(320, 240);
        QTest::newRow("23.976 truncated") << "film23976.mp4"
                                          << "0"
                                          << "0*0" << 23976 << QSize(320, 240);
        QTest::newRow("stated rate") << "film23976.mp4"
                                     << "25000"
                                     << "640*0" << 25000 << QSize(640, 0);
        QTest::newRow("not a number") << "clip5.avi"
                                      << "fast"
                                      << "320*240" << 0 << QSize(320, 240);
    }

    void frameRateAndSizeFallbacks()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, frameRate);
        QFETCH(QString, size);
        QFETCH(int, expectedRate);
        QFETCH(QSize, expectedSize);
        Profile profile("1002");
        profile.set("frameRate", frameRate.toUtf8());
        // The size string must contain exactly one '*', or wh.at(1) is out of range.
        const QStringList wh = size.split('*');
        profile.set("width", wh.at(0).toUtf8()).set("height", wh.at(1).toUtf8());
        const VideoProfileFormatUserConfig value = profile.value();
        QVERIFY(value.isValid());
        const VideoInfo source = probed(fixture.toUtf8());

        EncodeSettings record;
        QVERIFY(EncodeSettingsBuilder::build(&value, &source, &record));
        QCOMPARE(record.frameRate, expectedRate);
        QCOMPARE(QSize(record.width, record.height), expectedSize);
        // With the probe untouched, the start is 0 and the end is the source's end. Every row
        // expects 16 bits per sample and no DVD flag.
        QCOMPARE(record.startTime, 0);
        QCOMPARE(record.endTime, qint64(source.endTime));
        QCOMPARE(record.bitsPerSample, 16);
        QCOMPARE(record.isDvd, 0);
    }

    void valuesAsTheProfileWritesThem()
    {
        Profile profile("1002");
        // The encoder names are copied exactly: trailing spaces and an all-blank name are not
        // trimmed.
        profile.set("videoEncoder", "mpeg4  ").set("audioEncoder", "   ").set("videoBitrate", "1500000");
        profile.set("audioBitrate", "128000").set("sampleRate", "44100").set("channels", "2");
        const VideoProfileFormatUserConfig value = profile.value();
        VideoInfo source = probed("clip10.mp4");
        // A negative start must keep its sign when it is widened to 64 bits.
        source.startTime = -5; // widened with its sign
        source.endTime = 4000;

        EncodeSettings record;
        // The record is filled first, so zeros found afterwards in the padding and reserved fields
        // prove that build cleared them.
        scribble(record);
        QVERIFY(EncodeSettingsBuilder::build(&value, &source, &record));
        QCOMPARE(QByteArray(record.videoEncoder), QByteArray("mpeg4  "));
        QCOMPARE(QByteArray(record.audioEncoder), QByteArray("   "));
        QCOMPARE(record.videoBitrate, 1500000);
        QCOMPARE(record.audioBitrate, 128000);
        QCOMPARE(record.sampleRate, 44100);
        QCOMPARE(record.channels, 2);
        QCOMPARE(record.startTime, qint64(-5));
        QCOMPARE(record.endTime, qint64(4000));
        QCOMPARE(record.padding0, 0);
        QCOMPARE(record.reserved1, 0);
        QCOMPARE(QByteArray(record.reserved0, sizeof record.reserved0),
                 QByteArray(sizeof record.reserved0, '\0'));

        // A name longer than its field is cut, never written past the record.
        profile.set("audioEncoder", "an-audio-codec-name-far-too-long-for-its-field");
        const VideoProfileFormatUserConfig longName = profile.value();
        QVERIFY(EncodeSettingsBuilder::build(&longName, &source, &record));
        // The name is cut to the field size minus one, which leaves room for the terminating zero.
        QCOMPARE(qstrlen(record.audioEncoder), sizeof record.audioEncoder - 1);
    }

    void dvdFlagAndMissingProfile()
    {
        const VideoInfo source = probed("clip10.mp4");
        EncodeSettings record;
        Profile dvd("1023");
        const VideoProfileFormatUserConfig dvdValue = dvd.value();
        // Catalogue entry 1023 is the one named DVD, and it is the only one here that sets isDvd.
        QCOMPARE(dvdValue.name(), QString("DVD"));
        QVERIFY(EncodeSettingsBuilder::build(&dvdValue, &source, &record));
        QCOMPARE(record.isDvd, 1);

        // The record is filled again, so after the failed builds it shows that neither a
        // default-built config nor a null profile writes anything to it. A null record also makes
        // build fail.
        scribble(record);
        const VideoProfileFormatUserConfig none;
        QVERIFY(!EncodeSettingsBuilder::build(&none, &source, &record));
        QVERIFY(!EncodeSettingsBuilder::build(nullptr, &source, &record));
        QCOMPARE(record.isDvd, 0x5a5a5a5a);
        QVERIFY(!EncodeSettingsBuilder::build(&dvdValue, &source, nullptr));
    }

    void sourceRowRule()
    {
        // A row is kept when the flag is false. It becomes 0 when the flag is true, and a negative
        // row also becomes 0.
        QCOMPARE(EncodeSettingsBuilder::sourceRow(3, false), 3);
        QCOMPARE(EncodeSettingsBuilder::sourceRow(3, true), 0);
        QCOMPARE(EncodeSettingsBuilder::sourceRow(-1, false), 0);
    }

    void conversionEditCalls_data()
    {
        QTest::addColumn<VideoEditSettings>("edits");
        QTest::addColumn<QStringList>("calls");

        // Default edits set no modified flag, so no call is made.
        QTest::newRow("not edited") << VideoEditSettings() << QStringList();

        VideoEditSettings flipOnly;
        flipOnly.flipModified = true;
        flipOnly.horizontalFlip = true;
        // The crop values are ignored unless cropModified is set.
        flipOnly.cropLeft = 10; // not modified: not sent
        QTest::newRow("flip only") << flipOnly << QStringList({"hflip(0)"});
        VideoEditSettings bothFlips = flipOnly;
        bothFlips.verticalFlip = true;
        QTest::newRow("both flips") << bothFlips << QStringList({"hflip(0)", "vflip(0)"});
        VideoEditSettings flippedBack = flipOnly;
        flippedBack.horizontalFlip = false;
        // If the flip block is modified but both mirrors are off, nothing is sent.
        QTest::newRow("flipped twice") << flippedBack << QStringList();

        VideoEditSettings crop;
        crop.cropModified = true;
        crop.cropLeft = 8;
        crop.cropTop = 6;
        crop.cropWidth = 320;
        crop.cropHeight = 240;
        // The crop call takes 0 first, then x, y, width and height.
        QTest::newRow("crop") << crop << QStringList({"crop(0,8,6,320,240)"});

        VideoEditSettings emptySubtitle;
        emptySubtitle.subtitle.modified = true;
        emptySubtitle.subtitle.enabled = 1;
        // An enabled subtitle with no file path makes no call.
        QTest::newRow("subtitle without path") << emptySubtitle << QStringList();

        VideoEditSettings subtitle;
        subtitle.subtitle.modified = true;
        subtitle.subtitle.enabled = 1;
        subtitle.subtitle.customStyle = 1;
        subtitle.subtitle.filePath = "/home/me/subs/a\\b.srt";
        subtitle.subtitle.color = QColor(10, 20, 30);
        subtitle.subtitle.transparency = 128;
        subtitle.subtitle.horizontalSpace = 4;
        subtitle.subtitle.verticalSpace = 5;
        // The folder gets a trailing slash ("/tmp/work" becomes "/tmp/work/"), and the backslash
        // in the path is kept. Font Tahoma at 36 comes out without being set. The colour is packed
        // as R + G·256 + B·65536 + transparency·16777216, here 10 + 5120 + 1966080 + 2147483648 =
        // 2149454858, which is larger than an int32 can hold.
        QTest::newRow("subtitle")
            << subtitle
            << QStringList({QString("subtitle(0,/home/me/subs/a\\b.srt,/tmp/work/,1,Tahoma,36,%1,4,5,0)")
                                .arg(10 + 20 * 256 + 30 * 65536 + qint64(128) * 16777216)});

        VideoEditSettings italic = subtitle;
        // The font style is passed through as the last logged argument, so fontStyle 2 ends the
        // call with 2.
        italic.subtitle.fontStyle = 2;
        QTest::newRow("subtitle in italics")
            << italic
            << QStringList({QString("subtitle(0,/home/me/subs/a\\b.srt,/tmp/work/,1,Tahoma,36,%1,4,5,2)")
                                .arg(10 + 20 * 256 + 30 * 65536 + qint64(128) * 16777216)});

        VideoEditSettings ownStyle = subtitle;
        // Turning off the custom style changes only that flag; the colour, font and spacing are
        // sent all the same.
        ownStyle.subtitle.customStyle = 0;
        QTest::newRow("subtitle in its own style")
            << ownStyle
            << QStringList({QString("subtitle(0,/home/me/subs/a\\b.srt,/tmp/work/,0,Tahoma,36,%1,4,5,0)")
                                .arg(10 + 20 * 256 + 30 * 65536 + qint64(128) * 16777216)});

        VideoEditSettings pictureNoPath;
        pictureNoPath.watermark.modified = true;
        pictureNoPath.watermark.enabled = true;
        QTest::newRow("picture without path") << pictureNoPath << QStringList();

        // A watermark with an image path makes no call while it is switched off.
        VideoEditSettings pictureOff = pictureNoPath;
        pictureOff.watermark.imagePath = "/logo.png";
        pictureOff.watermark.enabled = false;
        QTest::newRow("watermark switched off") << pictureOff << QStringList();

        VideoEditSettings picture = pictureNoPath;
        picture.watermark.imagePath = "/home/me/logo\\1.png";
        picture.watermark.imageWidth = 64;
        picture.watermark.imageHeight = 32;
        picture.watermark.horizontalSpace = 10;
        picture.watermark.verticalSpace = 20;
        QTest::newRow("picture") << picture << QStringList({"image(0,/home/me/logo\\1.png,64,32,10,20)"});

        // An empty text still makes the call. Here the colour is packed the other way round from
        // the subtitle: red is highest and transparency lowest, so (1<<24)+(2<<16)+(3<<8)+200 =
        // 16909256.
        QTest::newRow("text without text")
            << textWatermark("")
            << QStringList({QString("text(0,,20,%1,7,9,16777215)")
                                .arg((qint64(1) << 24) + (2 << 16) + (3 << 8) + 200)});

        VideoEditSettings effectsNone;
        effectsNone.effectModified = true;
        effectsNone.brightness = 10;
        effectsNone.contrast = -20;
        effectsNone.saturation = 30;
        effectsNone.amplifier = -40;
        effectsNone.deinterlaceOption = 2;
        // With effect option 0, deinterlace option 2 is sent as deinterlace(0,1), and none of
        // blur, negate, deshake or sharpen is called.
        QTest::newRow("effect option 0") << effectsNone
                                         << QStringList({"deinterlace(0,1)", "brightness(10)",
                                                         "contrast(-20)", "saturation(30)", "volume(-40)"});
        // Options 1 to 4 each switch off one of the four effects, in the order sharpen, deshake,
        // blur, negate. The default deinterlace option 0 is sent as deinterlace(1,0).
        const QStringList base{"deinterlace(1,0)", "brightness(0)", "contrast(0)", "saturation(0)",
                               "volume(0)"};
        const QList<QStringList> rows{{"blur(1)", "negate(1)", "deshake(1)", "sharpen(0)"},
                                      {"blur(1)", "negate(1)", "deshake(0)", "sharpen(1)"},
                                      {"blur(0)", "negate(1)", "deshake(1)", "sharpen(1)"},
                                      {"blur(1)", "negate(0)", "deshake(1)", "sharpen(1)"}};
        for (int option = 1; option <= 4; ++option) {
            VideoEditSettings e;
            e.effectModified = true;
            e.effectOption = option;
            QTest::addRow("effect option %d", option) << e << base + rows.at(option - 1);
        }

        VideoEditSettings all = crop;
        all.subtitle = subtitle.subtitle;
        all.watermark = picture.watermark;
        all.effectModified = true;
        all.effectOption = 4;
        // The fixed order of calls is crop, then subtitle, then image watermark, and then the
        // effect block.
        QTest::newRow("order")
            << all
            << QStringList({"crop(0,8,6,320,240)",
                            QString("subtitle(0,/home/me/subs/a\\b.srt,/tmp/work/,1,Tahoma,36,%1,4,5,0)")
                                .arg(10 + 20 * 256 + 30 * 65536 + qint64(128) * 16777216),
                            "image(0,/home/me/logo\\1.png,64,32,10,20)"}) +
                   base + rows.at(3);
    }

    void conversionEditCalls()
    {
        QFETCH(VideoEditSettings, edits);
        QFETCH(QStringList, calls);
        CallLog log;
        // The folder is passed without a trailing slash; the subtitle call in the expected lists
        // carries one.
        ItemEdits::applyConversionEdits(log, edits, "/tmp/work");
        QCOMPARE(log.calls, calls);
    }

    void mergeEditCalls()
    {
        // Each block by its own flag; deinterlacing mapped; the amplifier and the mirrors as in a conversion.
        const QList<QPair<int, QString>> modes{{0, "deinterlace(1,0)"}, {1, "deinterlace(0,0)"},
                                               {2, "deinterlace(0,1)"}, {3, "deinterlace(0,2)"},
                                               {4, "deinterlace(0,3)"}, {9, ""}};
        for (const auto &[option, call] : modes) {
            VideoEditSettings e;
            e.effectModified = true;
            e.deinterlaceOption = option;
            e.amplifier = 50;
            // Effect option 3 switches off only blur, and the amplifier of 50 reaches volume
            // unchanged.
            e.effectOption = 3;
            CallLog log;
            ItemEdits::applyMergeEdits(log, e, "/tmp");
            QStringList expected;
            if (!call.isEmpty())
                expected << call;
            expected << "brightness(0)"
                     << "contrast(0)"
                     << "saturation(0)"
                     << "volume(50)"
                     << "blur(0)"
                     << "negate(1)"
                     << "deshake(1)"
                     << "sharpen(1)";
            QCOMPARE(log.calls, expected);
        }
        VideoEditSettings cropOnly;
        cropOnly.cropModified = true;
        cropOnly.cropWidth = 100;
        cropOnly.cropHeight = 50;
        CallLog log;
        ItemEdits::applyMergeEdits(log, cropOnly, "/tmp");
        // A crop with no offsets given sends 0,0 as its position.
        QCOMPARE(log.calls, QStringList({"crop(0,0,0,100,50)"}));
        VideoEditSettings mirrored;
        mirrored.flipModified = true;
        mirrored.verticalFlip = true;
        CallLog flipLog;
        ItemEdits::applyMergeEdits(flipLog, mirrored, "/tmp");
        QCOMPARE(flipLog.calls, QStringList({"vflip(0)"}));
    }

    void textWatermarkUsesTheFamilysFont()
    {
        CallLog log;
        ItemEdits::applyConversionEdits(log, textWatermark("hello"), "/tmp");
        // A family that is found gives its own font file. An unknown family gives the fallback
        // file, which must not be empty.
        QCOMPARE(QString::fromUtf8(log.lastFont), fontFileForFamily("DejaVu Sans"));
        VideoEditSettings unknown = textWatermark("hello");
        unknown.watermark.fontName = "No Such Family 4711";
        ItemEdits::applyConversionEdits(log, unknown, "/tmp");
        QCOMPARE(QString::fromUtf8(log.lastFont), fallbackFontFile());
        QVERIFY(!log.lastFont.isEmpty());
        // Bold is drawn with the family's bold face, as the preview draws it.
        VideoEditSettings bold = textWatermark("hello");
        bold.watermark.fontStyle = 1;
        ItemEdits::applyConversionEdits(log, bold, "/tmp");
        // Style 1 must pick a file other than the regular one for the same family.
        QCOMPARE(QString::fromUtf8(log.lastFont), FontLocator::fileForFamily("DejaVu Sans", 1));
        QVERIFY(log.lastFont != fontFileForFamily("DejaVu Sans").toUtf8());
    }
};

TC_TEST_MAIN(TestEncodeSettings)
#include "tst_encodesettings.moc"
