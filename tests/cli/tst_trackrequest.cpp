/*
 * Tests how the track options are parsed and resolved against a file's tracks, without running any
 * conversion. The helpers build in-memory track lists and a TrackRequest from parsed
 * CommandLineOptions. Each test parses arguments and then calls resolve() with a track list and a
 * file name. It compares the TrackSettings that resolve() fills, or the error it reports. Users
 * name tracks by 1-based numbers counted separately for each kind, while the settings hold stream
 * numbers.
 */
#include "cli/commandlineoptions.h"
#include "cli/trackrequest.h"
#include "mediaengine/mediatracks.h"
#include "testenvironment.h"

#include <QtTest>

namespace {

// Sets only the stream index, language tag and default flag; every other MediaTrack field keeps
// its default.
MediaTrack track(int stream, const char *language, bool isDefault = false)
{
    MediaTrack t;
    t.streamIndex = stream;
    t.language = language;
    t.isDefault = isDefault;
    return t;
}

// Stream numbers unlike the track numbers, so that a mix-up of the two shows: the picture is
// stream 0, the subtitles come before the sound.
MediaTracks film()
{
    MediaTracks tracks;
    tracks.subtitles = {track(1, "eng"), track(2, "ger")};
    // Sound tracks 1 to 4 sit at streams 3 to 6, so "--sound-tracks 1" must come out as stream 3.
    // Track 2 (stream 4) is the default, track 3 has an empty tag that errors show as und, and
    // track 4 is tagged fra.
    tracks.sound = {track(3, "eng"), track(4, "ger", true), track(5, ""), track(6, "fra")};
    return tracks;
}

// One untagged sound track, no subtitles.
MediaTracks clip()
{
    MediaTracks tracks;
    // Its one sound track is track 1 at stream 1; with no subtitles, any subtitle choice must be
    // refused.
    tracks.sound = {track(1, "")};
    return tracks;
}

// A parse failure is only logged, and a TrackRequest is still built from whatever the options
// hold. The test then sees the effect through resolve() or needsTracks().
TrackRequest request(const QStringList &arguments)
{
    CommandLineOptions options;
    if (!options.parse(arguments))
        qWarning() << options.error();
    return TrackRequest(options);
}

} // namespace

// Checks value syntax, language matching, number-to-stream mapping and error texts, all against
// the film() and clip() track lists.
class TestTrackRequest : public QObject
{
    Q_OBJECT
private slots:
    void resolvesEachFilesTracks_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // When allSound or allSubtitles is true, every track of that kind is kept and the matching
        // stream list stays empty. burn is the stream of the subtitle to burn in, or -1 for none.
        QTest::addColumn<bool>("allSound");
        QTest::addColumn<QList<int>>("sound"); // stream numbers
        QTest::addColumn<bool>("allSubtitles");
        QTest::addColumn<QList<int>>("subtitles");
        QTest::addColumn<int>("burn");
        // Shorthand for rows that set only --sound-tracks: subtitles stay at all and nothing is
        // burnt.
        const auto sound = [](const char *tag, const QString &value, QList<int> streams) {
            QTest::newRow(tag) << QStringList{"--sound-tracks", value} << false << streams << true
                               << QList<int>() << -1;
        };
        // With no options, every track is kept and nothing is burnt.
        QTest::newRow("nothing chosen")
            << QStringList() << true << QList<int>() << true << QList<int>() << -1;
        QTest::newRow("all") << QStringList{"--sound-tracks", "all", "--subtitles", "all"} << true
                             << QList<int>() << true << QList<int>() << -1;
        QTest::newRow("none") << QStringList{"--sound-tracks", "none", "--subtitles", "none"} << false
                              << QList<int>() << false << QList<int>() << -1;
        // Tracks 3, 1 and 3 are streams 5, 3 and 5. The result is {3, 5}: in the file's order,
        // with the repeated 3 dropped.
        sound("numbers, in the file's order and once each", "3,1,3", {3, 5});
        // Languages match by two- or three-letter code, by English name in any case, by native
        // name or by the other three-letter code. en, eng, English and ENGLISH all pick track 1,
        // which is stream 3.
        sound("two-letter code", "lang:en", {3});
        sound("three-letter code", "lang:eng", {3});
        sound("English name", "lang:English", {3});
        sound("name in capitals", "lang:ENGLISH", {3});
        sound("German by its other code", "lang:deu", {4});
        sound("German by its native name", "lang:Deutsch", {4});
        sound("German as tagged", "lang:ger", {4});
        sound("French tagged by the other code", "lang:fre", {6});
        // lang:und picks the track whose tag is empty, stream 5.
        sound("untagged", "lang:und", {5});
        // The order of languages in the value does not matter: fr,en gives streams 3 and 6 in the
        // file's order.
        sound("two languages", "lang:fr,en", {3, 6});
        // A known language that the file lacks is skipped when another item matches. Only when
        // nothing matches does resolve() refuse, as in refusesTracksTheFileLacks.
        sound("a language the file lacks beside one it has", "lang:ja,de", {4});
        // A subtitle choice leaves sound at all. Subtitle track 2 is stream 2 because the
        // subtitles start at stream 1.
        QTest::newRow("subtitles by number")
            << QStringList{"--subtitles", "2"} << true << QList<int>() << false << QList<int>{2} << -1;
        QTest::newRow("subtitles by language")
            << QStringList{"--subtitles", "lang:en"} << true << QList<int>() << false << QList<int>{1} << -1;
        // Burning subtitle track 2 sets burnSubtitleStream to stream 2 while the carried subtitles
        // stay at all.
        QTest::newRow("burnt subtitle")
            << QStringList{"--burn-subtitle", "2"} << true << QList<int>() << true << QList<int>() << 2;
    }

    void resolvesEachFilesTracks()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, allSound);
        QFETCH(QList<int>, sound);
        QFETCH(bool, allSubtitles);
        QFETCH(QList<int>, subtitles);
        QFETCH(int, burn);
        TrackRequest chosen = request(arguments);
        TrackSettings settings;
        // resolve() returns false on failure and keeps the reason in error(), which becomes the
        // test message here.
        QVERIFY2(chosen.resolve(film(), "film.mkv", &settings), qPrintable(chosen.error()));
        QCOMPARE(settings.allSound, allSound);
        QCOMPARE(settings.soundStreams, sound);
        QCOMPARE(settings.allSubtitles, allSubtitles);
        QCOMPARE(settings.subtitleStreams, subtitles);
        QCOMPARE(settings.burnSubtitleStream, burn);
        // No row passes --no-chapters or --no-tags, so after resolve() both must be on.
        QVERIFY(settings.chapters && settings.tags);
    }

    // Only numbers, languages and a burnt subtitle need the file read; the rest is the same for all.
    void chaptersAndTagsNeedNoFile()
    {
        // With only switches and all/none, needsTracks() is false, and settings() can be taken
        // without reading any file.
        const TrackRequest plain = request({"--no-chapters", "--no-tags", "--sound-tracks", "none"});
        QVERIFY(!plain.needsTracks());
        const TrackSettings settings = plain.settings();
        QVERIFY(!settings.chapters && !settings.tags && !settings.allSound &&
                settings.soundStreams.isEmpty());
        // Subtitles that are not mentioned default to all, even though sound is none.
        QVERIFY(settings.allSubtitles);
        // A track number, a burnt subtitle or a language choice each make the file's tracks
        // necessary.
        QVERIFY(request({"--subtitles", "1"}).needsTracks());
        QVERIFY(request({"--burn-subtitle", "1"}).needsTracks());
        QVERIFY(request({"--sound-tracks", "lang:en"}).needsTracks());
    }

    // A track that is not there: the message names the option and what the file has.
    void refusesTracksTheFileLacks_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("isFilm"); // else the one-track clip
        QTest::addColumn<QString>("message");
        // The error gives the option and its value as typed, then every track of that kind by its
        // number and language, with und for an empty tag.
        const QString films = "film.mkv has 4 sound tracks: 1 eng, 2 ger, 3 und, 4 fra";
        QTest::newRow("number past the last")
            << QStringList{"--sound-tracks", "1,5"} << true << "--sound-tracks 1,5: " + films;
        QTest::newRow("language of none")
            << QStringList{"--sound-tracks", "lang:ja"} << true << "--sound-tracks lang:ja: " + films;
        QTest::newRow("subtitle past the last")
            << QStringList{"--subtitles", "3"} << true
            << "--subtitles 3: film.mkv has 2 subtitle tracks: 1 eng, 2 ger";
        QTest::newRow("burnt subtitle past the last")
            << QStringList{"--burn-subtitle", "3"} << true
            << "--burn-subtitle 3: film.mkv has 2 subtitle tracks: 1 eng, 2 ger";
        // A count of one is written in the singular: "1 sound track".
        QTest::newRow("one track") << QStringList{"--sound-tracks", "2"} << false
                                   << "--sound-tracks 2: clip.avi has 1 sound track: 1 und";
        // A file with no track of the asked kind gets the shorter form "has no subtitle tracks",
        // for burning as well as for carrying.
        QTest::newRow("no subtitles") << QStringList{"--burn-subtitle", "1"} << false
                                      << "--burn-subtitle 1: clip.avi has no subtitle tracks";
        QTest::newRow("language of no subtitle") << QStringList{"--subtitles", "lang:en"} << false
                                                 << "--subtitles lang:en: clip.avi has no subtitle tracks";
    }

    void refusesTracksTheFileLacks()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, isFilm);
        QFETCH(QString, message);
        TrackRequest chosen = request(arguments);
        TrackSettings settings;
        // A successful resolve would turn chapters on, since no row passes --no-chapters, so a
        // false value afterwards shows that nothing was written.
        settings.chapters = false; // untouched by a refusal
        QVERIFY(!chosen.resolve(isFilm ? film() : clip(), isFilm ? "film.mkv" : "clip.avi", &settings));
        QCOMPARE(chosen.error(), message);
        // allSound must still hold its default-constructed value, so a refusal leaves both fields
        // as they were.
        QVERIFY(!settings.chapters && settings.allSound);
    }

    void checksValues_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        // The same fourteen values are tried for both options, in rows named like "--subtitles
        // lang:xx".
        for (const char *option : {"--sound-tracks", "--subtitles"}) {
            const auto row = [option](const char *value, bool accepted) {
                QTest::addRow("%s %s", option, value) << QString(option) << QString(value) << accepted;
            };
            row("all", true);
            row("none", true);
            row("2", true);
            row("2,1", true);
            // One language list may mix codes, names and und.
            row("lang:en,German,und", true);
            // Numbers start at 1. Empty items, ranges, words other than all and none, an empty or
            // unknown language, and a bare code without "lang:" are all refused at parse time.
            row("0", false);
            row("-1", false);
            row("1,,2", false);
            row("1-2", false);
            row("some", false);
            row("lang:", false);
            row("lang:xx", false);
            // One unknown language spoils the whole list. This differs from resolve time, where a
            // known language that the file lacks is only skipped.
            row("lang:en,xx", false);
            row("en", false);
        }
    }

    void checksValues()
    {
        QFETCH(QString, option);
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        CommandLineOptions options;
        // On refusal, the message must start with the option, the value in quotes and the
        // beginning of the list of accepted forms.
        QCOMPARE(options.parse({option, value}), accepted);
        if (!accepted)
            QVERIFY2(options.error().startsWith(option + ": \"" + value +
                                                "\" is not accepted; it takes all, none"),
                     qPrintable(options.error()));
    }
};

TC_TEST_CORE_MAIN(TestTrackRequest)
#include "tst_trackrequest.moc"
