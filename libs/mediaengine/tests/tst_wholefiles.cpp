// Every track, chapter and tag of a source reaches the output it can be kept in.

#include "jobhelpers.h"
#include "mediaengine/fileprobe.h"
#include "mediaengine/mediatracks.h"
#include "mediatools.h"
#include "testenvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// Runs whole conversions of fixture media through Transcoder and checks, by reading each output
// back with ffprobe, which tracks, chapters and tags it carries. Each test goes through convert,
// which sets the settings, adds the input, sets the TrackChoice and runs, in that order; readWhole
// then parses ffprobe's JSON into a Whole, sorting streams by codec_type, and the checks compare
// its lists with expected values. The data-driven tests pass EncodeSettings and TrackChoice
// through QTest columns, which needs both types registered as metatypes here. All outputs are
// written into one temporary directory owned by the test object, and one test reads the fixture
// through FileProbe directly.
Q_DECLARE_METATYPE(EncodeSettings)
Q_DECLARE_METATYPE(TrackChoice)

namespace {

// What ffprobe reads of an output: its streams by kind, chapters and the file's tags.
struct Whole
{
    // Stays false when ffprobe exits nonzero or prints no JSON object, so a failed probe is not
    // mistaken for an output with no streams.
    bool ok = false;
    // Filled from codec_type; streams of any other type, such as data or attachments, are dropped.
    QList<QJsonObject> video, sound, subtitles;
    QList<QJsonObject> chapters;
    QJsonObject tags;

    // One entry per stream in stream order; a stream without a language tag gives an empty string
    // rather than being skipped, which is why the DVD row expects {"", ""}.
    QStringList soundLanguages() const { return values(sound, "language"); }
    QStringList subtitleCodecs() const
    {
        QStringList codecs;
        for (const QJsonObject &s : subtitles)
            codecs << s.value("codec_name").toString();
        return codecs;
    }
    // ffprobe gives times as strings of seconds, which are parsed and rounded, so a chapter named
    // Dinner from 5.000000 to 10.000000 becomes "Dinner 5-10".
    QStringList chapterTexts() const
    {
        QStringList texts;
        for (const QJsonObject &c : chapters)
            texts << QString("%1 %2-%3")
                         .arg(c.value("tags").toObject().value("title").toString())
                         .arg(qRound(c.value("start_time").toString().toDouble()))
                         .arg(qRound(c.value("end_time").toString().toDouble()));
        return texts;
    }
    // Compares keys case-insensitively, so TITLE and title both match; gives an empty string when
    // no key matches.
    QString tag(const QString &key) const
    {
        for (auto it = tags.begin(); it != tags.end(); ++it) {
            if (it.key().compare(key, Qt::CaseInsensitive) == 0)
                return it.value().toString();
        }
        return {};
    }
    // A stream with no tags object or without the key adds an empty string, keeping the list as
    // long as the stream list.
    static QStringList values(const QList<QJsonObject> &streams, const QString &key)
    {
        QStringList list;
        for (const QJsonObject &s : streams)
            list << s.value("tags").toObject().value(key).toString();
        return list;
    }
};

// Asks ffprobe for streams, chapters and format in one JSON document, with only errors printed so
// stderr noise stays out of the way.
Whole readWhole(const QString &file)
{
    int rc = 0;
    const QByteArray json = mediatools::runTool(
        "ffprobe", {"-v", "error", "-show_streams", "-show_chapters", "-show_format", "-of", "json", file},
        &rc);
    Whole w;
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    // A failed run or output that is not a non-empty object returns ok false with every list
    // empty.
    if (rc != 0 || root.isEmpty())
        return w;
    w.ok = true;
    for (const QJsonValue &v : root.value("streams").toArray()) {
        const QJsonObject s = v.toObject();
        const QString type = s.value("codec_type").toString();
        if (type == "video")
            w.video << s;
        else if (type == "audio")
            w.sound << s;
        else if (type == "subtitle")
            w.subtitles << s;
    }
    for (const QJsonValue &v : root.value("chapters").toArray())
        w.chapters << v.toObject();
    // Only format-level tags land here; per-stream tags stay inside each stream object.
    w.tags = root.value("format").toObject().value("tags").toObject();
    return w;
}

bool isDefault(const QJsonObject &stream)
{
    // ffprobe reports disposition flags as 0 or 1; a missing disposition counts as not default.
    return stream.value("disposition").toObject().value("default").toInt() == 1;
}

// The defaults keep all sound and subtitle tracks, chapters and tags, with no preferred language.
// The language pointer is stored as given, so it must be valid for this call.
TrackChoice choice(int soundMode = TrackChoice::All, std::vector<int> sound = {},
                   int subtitleMode = TrackChoice::All, bool chapters = true, bool tags = true,
                   const char *language = "")
{
    TrackChoice c;
    c.soundMode = soundMode;
    c.soundStreams = std::move(sound);
    c.subtitleMode = subtitleMode;
    c.chapters = chapters;
    c.tags = tags;
    c.preferredLanguage = language;
    return c;
}

} // namespace

class TestWholeFiles : public QObject
{
    Q_OBJECT

private:
    // One directory for the whole test case; every output name is joined onto it by out.
    QTemporaryDir m_dir;
    QString out(const QString &name) const { return m_dir.filePath(name); }

    // Returns the Transcoder's last status; the warning is copied out only when a pointer is
    // given, and it replaces the caller's whole JobWarning.
    int convert(const QString &fixture, const QString &output, const EncodeSettings &settings,
                const TrackChoice &tracks, JobWarning *warning = nullptr)
    {
        Transcoder t;
        t.setEncodeSettings(settings);
        t.addInput(tc::fixture(fixture).toUtf8().constData());
        t.setTrackChoice(tracks);
        t.run(out(output).toUtf8().constData());
        if (warning)
            *warning = t.lastWarning();
        return t.lastStatus();
    }

private slots:
    // A failure here skips every test function, as none of them could write an output.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Expects tracks.mkv to hold an English stereo track that is not default, a German mono
    // default track, SubRip then ASS subtitles, two chapters and the title Holiday.
    void probeTellsEveryTrack()
    {
        FileProbe probe;
        QVERIFY(probe.open(tc::fixture("tracks.mkv").toUtf8().constData()));
        MediaTracks tracks;
        QVERIFY(probe.tracks(&tracks));
        QCOMPARE(tracks.sound.size(), size_t(2));
        QCOMPARE(tracks.sound[0].language, std::string("eng"));
        QCOMPARE(tracks.sound[0].title, std::string("English"));
        QCOMPARE(tracks.sound[0].channels, 2);
        QVERIFY(!tracks.sound[0].isDefault);
        QCOMPARE(tracks.sound[1].language, std::string("ger"));
        QCOMPARE(tracks.sound[1].channels, 1);
        QVERIFY(tracks.sound[1].isDefault);
        QCOMPARE(tracks.subtitles.size(), size_t(2));
        QCOMPARE(tracks.subtitles[0].codec, std::string("subrip"));
        QCOMPARE(tracks.subtitles[1].codec, std::string("ass"));
        QVERIFY(!tracks.subtitles[0].picture);
        QCOMPARE(tracks.chapters.size(), size_t(2));
        QCOMPARE(tracks.chapters[1].title, std::string("Dinner"));
        QCOMPARE(tracks.chapters[1].startMs, int64_t(5000));
        QCOMPARE(tracks.chapters[1].endMs, int64_t(10000));
        // Matches keys exactly and case-sensitively, unlike Whole::tag; an empty string when
        // missing.
        auto tag = [&](const std::string &key) {
            for (const MediaTag &t : tracks.tags) {
                if (t.key == key)
                    return t.value;
            }
            return std::string();
        };
        QCOMPARE(tag("title"), std::string("Holiday"));
        // rfind from position 0 is a prefix test on the date.
        QVERIFY(tag("creation_time").rfind("2024-06-01", 0) == 0);
        QVERIFY(!tracks.cover);

        // The same MediaTracks is filled again, so the size check below expects tracks() to
        // replace the earlier two sound tracks, not append to them.
        QVERIFY(probe.open(tc::fixture("song.mp3").toUtf8().constData()));
        QVERIFY(probe.tracks(&tracks));
        QVERIFY(tracks.cover);
        QCOMPARE(tracks.sound.size(), size_t(1));
    }

    void outputsKeepWhatTheyCanHold_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("output");
        QTest::addColumn<EncodeSettings>("settings");
        QTest::addColumn<TrackChoice>("tracks");
        QTest::addColumn<QStringList>("soundLanguages");
        QTest::addColumn<int>("defaultSound"); // which output sound track is marked default, -1: none checked
        QTest::addColumn<QStringList>("subtitleCodecs");
        QTest::addColumn<QStringList>("chapters");
        QTest::addColumn<QString>("title");

        // tracks.mkv's chapters are Beach 0-5 s and Dinner 5-10 s; rows that cut the file expect
        // shortened lists.
        const QStringList both{"eng", "ger"};
        const QStringList chapters{"Beach 0-5", "Dinner 5-10"};
        const auto mp4 = makeSettings("libx264", "aac", 0, 0, 0);
        const auto mkv = makeSettings("libx264", "ac3", 0, 0, 0);
        QTest::newRow("mp4 keeps both sound tracks, subtitles as mov_text, chapters, title")
            << "tracks.mkv"
            << "all.mp4" << mp4 << choice() << both << 1 << QStringList{"mov_text", "mov_text"} << chapters
            << "Holiday";
        QTest::newRow("mkv keeps SubRip and ASS as they are")
            << "tracks.mkv"
            << "all.mkv" << mkv << choice() << both << 1 << QStringList{"subrip", "ass"} << chapters
            << "Holiday";
        // The cut ends at 2 s, so Dinner (5-10) falls wholly outside and is dropped while Beach is
        // cut to 0-2.
        QTest::newRow("webm takes WebVTT")
            << "tracks.mkv"
            << "all.webm" << makeSettings("vp8", "vorbis", 160, 120, 0, 0, 2000) << choice() << both << -1
            << QStringList{"webvtt", "webvtt"} << QStringList{"Beach 0-2"} << "Holiday";
        // Chapters move back by the 3 s start and are clipped at 7 s: Beach 0-5 becomes 0-2,
        // Dinner 5-10 becomes 2-4.
        QTest::newRow("a trim 3-7 s shifts and cuts the chapters")
            << "tracks.mkv"
            << "trim.mkv" << makeSettings("libx264", "ac3", 0, 0, 0, 3000, 7000) << choice() << both << 1
            << QStringList{"subrip", "ass"} << QStringList{"Beach 0-2", "Dinner 2-4"} << "Holiday";
        // Stream 2 of the input is the German track; with tags off the title is expected empty,
        // and the lone track is expected as default.
        QTest::newRow("listed sound track, no subtitles, no chapters, no tags")
            << "tracks.mkv"
            << "chosen.mp4" << mp4 << choice(TrackChoice::Listed, {2}, TrackChoice::None, false, false)
            << QStringList{"ger"} << 0 << QStringList{} << QStringList{} << "";
        QTest::newRow("no sound") << "tracks.mkv"
                                  << "silent.mkv" << mkv << choice(TrackChoice::None) << QStringList{} << -1
                                  << QStringList{"subrip", "ass"} << chapters << "Holiday";
        // Listed mode with an empty list carries no subtitles at all, not all of them.
        QTest::newRow("an empty list of subtitles carries none")
            << "tracks.mkv"
            << "onesub.mkv" << mkv << choice(TrackChoice::All, {}, TrackChoice::Listed) << both << 1
            << QStringList{} << chapters << "Holiday";
        TrackChoice second = choice(TrackChoice::All, {}, TrackChoice::Listed);
        // Stream 4 of the input is the ASS subtitle.
        second.subtitleStreams = {4};
        QTest::newRow("listed ASS subtitle")
            << "tracks.mkv"
            << "asssub.mkv" << mkv << second << both << 1 << QStringList{"ass"} << chapters << "Holiday";
        TrackChoice device = choice();
        // With one sound track, the fixture's default German track is the one expected.
        device.oneSound = true;
        QTest::newRow("a device's player takes the default track")
            << "tracks.mkv"
            << "device.mp4" << mp4 << device << QStringList{"ger"} << -1
            << QStringList{"mov_text", "mov_text"} << chapters << "Holiday";
        // A DVD output is expected to lose subtitles, chapters, title and track languages but keep
        // both sound tracks.
        auto dvd = makeSettings("mpeg2video", "ac3", 720, 576, 25000, 0, 3000);
        dvd.isDvd = 1;
        QTest::newRow("a DVD keeps both sound tracks") << "tracks.mkv"
                                                       << "dvd.vob" << dvd << choice() << QStringList{"", ""}
                                                       << -1 << QStringList{} << QStringList{} << "";
    }

    void outputsKeepWhatTheyCanHold()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, output);
        QFETCH(EncodeSettings, settings);
        QFETCH(TrackChoice, tracks);
        QFETCH(QStringList, soundLanguages);
        QFETCH(int, defaultSound);
        QFETCH(QStringList, subtitleCodecs);
        QFETCH(QStringList, chapters);
        QFETCH(QString, title);

        QCOMPARE(convert(fixture, output, settings, tracks), int(Transcoder::Finished));
        const Whole w = readWhole(out(output));
        QVERIFY(w.ok);
        QCOMPARE(w.video.size(), 1);
        QCOMPARE(w.soundLanguages(), soundLanguages);
        // When given, exactly the named track must be marked default and every other must not; the
        // index is printed on failure.
        if (defaultSound >= 0) {
            for (int i = 0; i < w.sound.size(); ++i)
                QVERIFY2(isDefault(w.sound[i]) == (i == defaultSound), qPrintable(QString::number(i)));
        }
        QCOMPARE(w.subtitleCodecs(), subtitleCodecs);
        QCOMPARE(w.chapterTexts(), chapters);
        QCOMPARE(w.tag("title"), title);
        // creation_time is checked only where a title is expected and never for webm.
        if (!title.isEmpty() && !output.endsWith(".webm"))
            QVERIFY2(w.tag("creation_time").startsWith("2024-06-01"), qPrintable(w.tag("creation_time")));
        // Each track's title, where the container names tracks (MP4 as the handler's name).
        if (!w.sound.isEmpty() && !output.endsWith(".vob")) {
            // MP4 names a track through handler_name, other containers through title; English
            // names the English track, Deutsch the German one.
            const QJsonObject tags = w.sound[0].value("tags").toObject();
            const QString name = tags.value(output.endsWith(".mp4") ? "handler_name" : "title").toString();
            QCOMPARE(name, soundLanguages.first() == "eng" ? QString("English") : QString("Deutsch"));
        }
    }

    // A song's output holds one track: the default one, else the first in the user's language,
    // told apart here by their channels (English stereo, German mono).
    void oneSoundTrackIsTheRightOne_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("channels");
        QTest::newRow("the default track (ger), whatever the language") << "tracks.mkv"
                                                                        << "en" << 1;
        QTest::newRow("no default: the user's language, English") << "tracksnodefault.mkv"
                                                                  << "en" << 2;
        QTest::newRow("no default: the user's language, German") << "tracksnodefault.mkv"
                                                                 << "de" << 1;
        QTest::newRow("no default, no match: the first") << "tracksnodefault.mkv"
                                                         << "fr" << 2;
    }

    void oneSoundTrackIsTheRightOne()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, language);
        QFETCH(int, channels);
        // The name joins fixture base name and language, e.g. one-tracksnodefault-fr.mp3, so rows
        // never overwrite each other.
        const QString output = QString("one-%1-%2.mp3").arg(QFileInfo(fixture).baseName(), language);
        // Holds the UTF-8 bytes alive while choice reads their pointer.
        const QByteArray lang = language.toUtf8();
        // An empty video codec gives an audio-only output; the rows give two-letter languages
        // while the fixture tags tracks with three-letter codes, and still expect them to match.
        QCOMPARE(convert(fixture, output, makeSettings("", "libmp3lame", 0, 0, 0),
                         choice(TrackChoice::All, {}, TrackChoice::All, true, true, lang.constData())),
                 int(Transcoder::Finished));
        const Whole w = readWhole(out(output));
        QCOMPARE(w.sound.size(), 1);
        QCOMPARE(w.sound[0].value("channels").toInt(), channels);
        QCOMPARE(w.tag("title"), QString("Holiday"));
    }

    void songsKeepTheirTagsAndCover_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("audio");
        // Two sources times three targets make six rows, including same-format runs such as flac
        // to flac.
        for (const QString source : {"song.flac", "song.m4a"}) {
            for (const auto &[ext, codec] :
                 {std::pair{"mp3", "libmp3lame"}, {"m4a", "aac"}, {"flac", "flac"}}) {
                // Named after the source's suffix and the target, e.g. flac-to.mp3.
                const QString output = QString("%1-to.%2").arg(QFileInfo(source).suffix(), ext);
                QTest::newRow(qPrintable(source + " to " + ext)) << source << output << codec;
            }
        }
    }

    void songsKeepTheirTagsAndCover()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, output);
        QFETCH(QString, audio);
        QCOMPARE(convert(fixture, output, makeSettings("", audio.toUtf8().constData(), 0, 0, 0), choice()),
                 int(Transcoder::Finished));
        const Whole w = readWhole(out(output));
        QCOMPARE(w.sound.size(), 1);
        QCOMPARE(w.tag("title"), QString("Evening Song"));
        QCOMPARE(w.tag("artist"), QString("The Testers"));
        QCOMPARE(w.tag("album"), QString("Fixtures"));
        QCOMPARE(w.video.size(), 1);
        // The cover comes out as a video stream marked attached_pic, 64 pixels wide.
        QCOMPARE(w.video[0].value("disposition").toObject().value("attached_pic").toInt(), 1);
        QCOMPARE(w.video[0].value("width").toInt(), 64);

        // Without tags, neither tags nor cover.
        const QString bare = "bare-" + output;
        // Turning tags off is expected to drop the cover along with the text tags.
        QCOMPARE(convert(fixture, bare, makeSettings("", audio.toUtf8().constData(), 0, 0, 0),
                         choice(TrackChoice::All, {}, TrackChoice::All, true, false)),
                 int(Transcoder::Finished));
        const Whole b = readWhole(out(bare));
        QVERIFY(b.tag("title").isEmpty());
        QVERIFY(b.video.isEmpty());
    }

    void containerWithoutSubtitlesSaysSo()
    {
        JobWarning warning;
        QCOMPARE(convert("tracks.mkv", "nosubs.avi", makeSettings("mpeg4", "libmp3lame", 0, 0, 0, 0, 2000),
                         choice(), &warning),
                 int(Transcoder::Finished));
        // Both subtitle tracks are counted as left out, since AVI holds none.
        QCOMPARE(warning.subtitlesLeftOut, 2);
        QVERIFY(warning.warns());
        QCOMPARE(readWhole(out("nosubs.avi")).sound.size(), 2);

        QCOMPARE(convert("tracks.mkv", "nosubs2.avi", makeSettings("mpeg4", "libmp3lame", 0, 0, 0, 0, 2000),
                         choice(TrackChoice::All, {}, TrackChoice::None), &warning),
                 int(Transcoder::Finished));
        // Choosing no subtitles leaves nothing to report, and the count is reset because convert
        // replaces the whole warning.
        QCOMPARE(warning.subtitlesLeftOut, 0);
    }

    // A text track drawn into the picture is not carried as well; a picture track or one that does
    // not exist cannot be drawn and says so.
    void burnsAChosenTrack()
    {
        TrackChoice burn;
        // Stream 3 is the SubRip track; the rest of the choice keeps its defaults.
        burn.burnSubtitleStream = 3;
        const auto settings = makeSettings("libx264", "aac", 0, 0, 0, 0, 3000);
        QCOMPARE(convert("tracks.mkv", "burnt.mp4", settings, burn), int(Transcoder::Finished));
        QCOMPARE(convert("tracks.mkv", "plain.mp4", settings, choice()), int(Transcoder::Finished));
        // Only the ASS track is still carried; the drawn SubRip track is not.
        QCOMPARE(readWhole(out("burnt.mp4")).subtitleCodecs(), QStringList{"mov_text"});
        const QByteArray burnt = mediatools::frameAt(out("burnt.mp4"), 2.0, "gray");
        const QByteArray plain = mediatools::frameAt(out("plain.mp4"), 2.0, "gray");
        // Equal sizes make the byte-by-byte loop below index both frames safely.
        QCOMPARE(burnt.size(), plain.size());
        int changed = 0;
        for (int i = 0; i < burnt.size(); ++i)
            changed += std::abs(int(uchar(burnt[i])) - int(uchar(plain[i]))) > 60 ? 1 : 0;
        QVERIFY2(changed > 100, qPrintable(QString::number(changed)));

        // Stream 1 is a sound track and stream 9 does not exist; both must fail with
        // SubtitleUnreadable and leave no output file behind.
        for (int stream : {1, 9}) {
            burn.burnSubtitleStream = stream;
            Transcoder t;
            t.setEncodeSettings(settings);
            t.addInput(tc::fixture("tracks.mkv").toUtf8().constData());
            t.setTrackChoice(burn);
            t.run(out("noburn.mp4").toUtf8().constData());
            QCOMPARE(t.lastStatus(), int(Transcoder::Failed));
            QCOMPARE(t.lastFailure().reason, JobFailure::SubtitleUnreadable);
            QVERIFY(!QFileInfo::exists(out("noburn.mp4")));
        }
    }

    void mergeWritesOneChapterPerItem()
    {
        Transcoder t;
        t.setEncodeSettings(makeSettings("libx264", "aac", 320, 240, 25000));
        t.addInput(tc::fixture("tracks.mkv").toUtf8().constData());
        // Each merge item follows its own input: here 0-3 s of tracks.mkv, then 1-3 s of
        // clip5.avi.
        QVERIFY(t.addMergeItem(0, 3000));
        t.addInput(tc::fixture("clip5.avi").toUtf8().constData());
        QVERIFY(t.addMergeItem(1000, 3000));
        const QString output = out("merged.mkv");
        QVERIFY(t.run(output.toUtf8().constData()));
        const Whole w = readWhole(output);
        // Chapters are named from each input's base name; the second item's 2 s run from 3 to 5 in
        // the merged output.
        QCOMPARE(w.chapterTexts(), (QStringList{"tracks 0-3", "clip5 3-5"}));
        // One sound track: the first item's default.
        QCOMPARE(w.sound.size(), 1);
        QVERIFY(w.subtitles.isEmpty());
    }
};

// Runs the test object under a QGuiApplication.
TC_TEST_MAIN_WITH(TestWholeFiles, QGuiApplication)
#include "tst_wholefiles.moc"
