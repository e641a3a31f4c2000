/*
 * Runs the converter end to end as a child process on generated fixtures and checks its exit code,
 * its stdout and stderr, and what ffprobe reads back from the output. initTestCase writes subtitle
 * and chapter text files into a temporary directory and has ffmpeg build film.mkv and
 * reordered.mkv from them. Every later test depends on m_film and m_reordered being set there.
 * convert() captures one run, and readBack() sums up an output as sound languages, subtitle
 * codecs, chapter titles and two format tags, so the checks do not depend on the converter's own
 * reading of files.
 */
#include "notfiles.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Holds the result of one converter run. After a timeout, exitCode stays -1 and both texts stay
// empty. After a crash, exitCode is -1 but the output is still read.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run convert(const QStringList &arguments)
{
    QProcess process;
    process.start(TC_CONVERT, arguments);
    Run run;
    // A run still going after 300000 ms, five minutes, returns the default Run without reading its
    // output.
    if (!process.waitForFinished(300000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Prepends -v error and -y, so only errors are printed and an existing output is overwritten. On a
// timeout or a non-zero exit it logs stderr and returns false, which initTestCase turns into a
// failure through QVERIFY.
bool ffmpeg(const QStringList &arguments)
{
    QProcess process;
    process.start("ffmpeg", QStringList{"-v", "error", "-y"} + arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        qWarning() << process.readAllStandardError();
        return false;
    }
    return true;
}

bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    // True only when the file opened and every byte was written; the QFile closes the file when it
    // goes out of scope.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// A language as a name, whichever code a container stores ("ger" or "deu").
QString languageName(const QString &code)
{
    // AnyLanguageCode accepts the two-letter code and both three-letter forms, so eng gives
    // English and both ger and deu give German. A code QLocale cannot map comes back as "und".
    const QLocale::Language language = QLocale::codeToLanguage(code, QLocale::AnyLanguageCode);
    return language == QLocale::AnyLanguage ? QStringLiteral("und") : QLocale::languageToString(language);
}

// What an output holds beside its picture, as ffprobe (not the engine) reads it.
struct Written
{
    bool ok = false;
    // Kept in stream order; only streams of type audio are added.
    QStringList sound;     // languages, as names ("und" for none)
    QStringList subtitles; // codecs
    QStringList chapters;  // titles
    QString title;
    // The raw string from the format tags; callers compare only a prefix of it.
    QString creationTime;
};

Written readBack(const QString &path)
{
    QProcess process;
    process.start("ffprobe",
                  {"-v", "error", "-show_format", "-show_streams", "-show_chapters", "-of", "json", path});
    Written w;
    // After any failure, ok stays false and every list stays empty.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return w;
    const QJsonObject root = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    // Streams are visited in file order, so sound and subtitles keep the output's order. Video and
    // other kinds are skipped.
    for (const QJsonValue &value : root.value("streams").toArray()) {
        const QJsonObject stream = value.toObject();
        const QString type = stream.value("codec_type").toString();
        // A sound stream with no tags or no language gives an empty string, which languageName
        // turns into und.
        if (type == "audio")
            w.sound << languageName(stream.value("tags").toObject().value("language").toString());
        else if (type == "subtitle")
            w.subtitles << stream.value("codec_name").toString();
    }
    // A chapter without a title tag adds an empty string, so the count of chapters is still
    // compared.
    for (const QJsonValue &value : root.value("chapters").toArray())
        w.chapters << value.toObject().value("tags").toObject().value("title").toString();
    const QJsonObject tags = root.value("format").toObject().value("tags").toObject();
    // Keys are compared without regard to case, so TITLE and title both count; all other format
    // tags are ignored.
    for (auto it = tags.begin(); it != tags.end(); ++it) {
        if (it.key().compare("title", Qt::CaseInsensitive) == 0)
            w.title = it.value().toString();
        else if (it.key().compare("creation_time", Qt::CaseInsensitive) == 0)
            w.creationTime = it.value().toString();
    }
    w.ok = true;
    return w;
}
} // namespace

// Every test converts or lists m_film or m_reordered, or fixtures from the shared test
// environment, and checks the result from outside the converter.
class TestTracks : public QObject
{
    Q_OBJECT
    QTemporaryDir m_fixtures;
    QString m_film;      // picture, sound eng + ger (default), SRT + ASS, two chapters, tags
    QString m_reordered; // picture, sound ger + eng: the same languages at other numbers

    // Path of a file inside the temporary fixture directory, whether or not it exists yet.
    QString fixture(const QString &name) const { return m_fixtures.filePath(name); }

private slots:
    void initTestCase()
    {
        // Every later fixture lives in m_fixtures, so a failure here stops the rest.
        QVERIFY(m_fixtures.isValid());
        // Each subtitle input holds a single event: a one-cue SRT here and an ASS script with one
        // style and one dialogue line below.
        QVERIFY(writeText(fixture("a.srt"), "1\n00:00:00,500 --> 00:00:02,000\nHello\n\n"));
        QVERIFY(
            writeText(fixture("a.ass"),
                      "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\n"
                      "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
                      "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
                      "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
                      "Style: Default,Sans,20,&H00FFFFFF,&H00FFFFFF,&H00000000,&H00000000,0,0,0,0,100,100,"
                      "0,0,1,1,0,2,10,10,10,1\n\n[Events]\n"
                      "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                      "Dialogue: 0,0:00:01.00,0:00:03.00,Default,,0,0,0,,Hallo\n"));
        // An ffmetadata file with two chapters in milliseconds, 0 to 2000 and 2000 to 4000.
        // --show-tracks prints them in seconds as 0.000 to 2.000 and 2.000 to 4.000.
        QVERIFY(writeText(fixture("chapters.txt"),
                          ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=2000\n"
                          "title=Beach\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=2000\n"
                          "END=4000\ntitle=Dinner\n"));
        // ffmpeg -f lavfi -i testsrc=size=320x240:rate=25:duration=4 -f lavfi -i sine=440:duration=4
        //   -f lavfi -i sine=880:duration=4 -i a.srt -i a.ass -i chapters.txt
        //   -map 0:v -map 1:a -map 2:a -map 3:s -map 4:s -map_chapters 5 -c:v libx264 -preset ultrafast
        //   -c:a aac -ac:a:1 2 -c:s copy -metadata:s:a:0 language=eng -metadata:s:a:0 "title=Original
        //   mix" -metadata:s:a:1 language=ger -metadata:s:a:1 title=Deutsch -metadata:s:s:0 language=eng
        //   -metadata:s:s:1 language=ger -disposition:a:0 0 -disposition:a:1 default -disposition:s:0 0
        //   -disposition:s:1 forced -metadata title=Holiday
        //   -metadata creation_time=2024-05-01T10:00:00.000000Z film.mkv
        // (the first sound track's title holds a line break)
        m_film = fixture("film.mkv");
        // Inputs 0 to 2 are generated and inputs 3 to 5 are the files above. The maps make sound
        // track 1 the 440 Hz tone tagged eng and track 2 the 880 Hz tone tagged ger and marked
        // default. -ac:a:1 2 makes only the second sound track stereo, and -c:s copy keeps the
        // subtitles as subrip and ass.
        QVERIFY(ffmpeg({"-f",
                        "lavfi",
                        "-i",
                        "testsrc=size=320x240:rate=25:duration=4",
                        "-f",
                        "lavfi",
                        "-i",
                        "sine=frequency=440:duration=4",
                        "-f",
                        "lavfi",
                        "-i",
                        "sine=frequency=880:duration=4",
                        "-i",
                        fixture("a.srt"),
                        "-i",
                        fixture("a.ass"),
                        "-i",
                        fixture("chapters.txt"),
                        "-map",
                        "0:v",
                        "-map",
                        "1:a",
                        "-map",
                        "2:a",
                        "-map",
                        "3:s",
                        "-map",
                        "4:s",
                        "-map_chapters",
                        "5",
                        "-c:v",
                        "libx264",
                        "-preset",
                        "ultrafast",
                        "-c:a",
                        "aac",
                        "-ac:a:1",
                        "2",
                        "-c:s",
                        "copy",
                        "-metadata:s:a:0",
                        "language=eng",
                        "-metadata:s:a:0",
                        "title=Original\nmix",
                        "-metadata:s:a:1",
                        "language=ger",
                        "-metadata:s:a:1",
                        "title=Deutsch",
                        "-metadata:s:s:0",
                        "language=eng",
                        "-metadata:s:s:1",
                        "language=ger",
                        "-disposition:a:0",
                        "0",
                        "-disposition:a:1",
                        "default",
                        "-disposition:s:0",
                        "0",
                        "-disposition:s:1",
                        "forced",
                        "-metadata",
                        "title=Holiday",
                        "-metadata",
                        "creation_time=2024-05-01T10:00:00.000000Z",
                        m_film}));
        // ffmpeg -f lavfi -i testsrc=size=320x240:rate=25:duration=2 -f lavfi -i sine=440:duration=2
        //   -f lavfi -i sine=880:duration=2 -map 0:v -map 1:a -map 2:a -c:v libx264 -preset ultrafast
        //   -c:a aac -metadata:s:a:0 language=ger -metadata:s:a:1 language=eng reordered.mkv
        m_reordered = fixture("reordered.mkv");
        // The same two tones with the languages swapped, so ger is sound track 1 and eng is track
        // 2; there are no subtitles or chapters.
        QVERIFY(ffmpeg({"-f",
                        "lavfi",
                        "-i",
                        "testsrc=size=320x240:rate=25:duration=2",
                        "-f",
                        "lavfi",
                        "-i",
                        "sine=frequency=440:duration=2",
                        "-f",
                        "lavfi",
                        "-i",
                        "sine=frequency=880:duration=2",
                        "-map",
                        "0:v",
                        "-map",
                        "1:a",
                        "-map",
                        "2:a",
                        "-c:v",
                        "libx264",
                        "-preset",
                        "ultrafast",
                        "-c:a",
                        "aac",
                        "-metadata:s:a:0",
                        "language=ger",
                        "-metadata:s:a:1",
                        "language=eng",
                        m_reordered}));
    }

    // One line a track, numbered per kind in the file's order, fields as the manual page lists them.
    void showTracksListsWhatTheFileHolds()
    {
        const Run run = convert({"--show-tracks", m_film});
        QCOMPARE(run.exitCode, 0);
        // Empty lines are dropped. Tag lines are set aside and checked with contains() below, so
        // their order and any other tags do not matter.
        const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        QStringList tracks;
        for (const QString &line : lines) {
            if (!line.startsWith("tag\t"))
                tracks << line;
        }
        // Fields are tab-separated. A picture line gives size and frame rate. Sound lines give
        // number, codec, language, channels, disposition and title, and subtitle lines the same
        // without channels. Chapter lines give number, start and end in seconds to three decimals,
        // and title. The first sound track's title line break comes out as a space, and an empty
        // disposition or title leaves an empty field.
        QCOMPARE(tracks, QStringList({
                             "picture\t320x240\t25",
                             "sound\t1\taac\teng\t1\t\tOriginal mix",
                             "sound\t2\taac\tger\t2\tdefault\tDeutsch",
                             "subtitle\t1\tsubrip\teng\t\t",
                             "subtitle\t2\tass\tger\tforced\t",
                             "chapter\t1\t0.000\t2.000\tBeach",
                             "chapter\t2\t2.000\t4.000\tDinner",
                             "cover\tno",
                         }));
        QVERIFY2(lines.contains("tag\ttitle\tHoliday"), qPrintable(run.out));
        QVERIFY2(lines.contains("tag\tcreation_time\t2024-05-01T10:00:00.000000Z"), qPrintable(run.out));
        // A successful listing writes nothing to stderr.
        QVERIFY(run.err.isEmpty());

        // Sound only: no picture line.
        const Run tone = convert({"--show-tracks", tc::fixture("tone.wav")});
        QCOMPARE(tone.exitCode, 0);
        // An untagged stereo WAV gives und with an empty disposition and title. The listing starts
        // with the sound line because there is no picture.
        QVERIFY2(tone.out.startsWith("sound\t1\tpcm_s16le\tund\t2\t\t\n"), qPrintable(tone.out));
        QVERIFY(tone.out.endsWith("cover\tno\n"));
    }

    // What cannot be read is refused as a conversion refuses it; a pipe is never opened.
    void showTracksRefuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // A file that is not media is refused with exit code 1 and the message a conversion gives.
        const QString text = tc::fixture("notavideo.avi");
        QTest::newRow("not media") << QStringList{"--show-tracks", text} << 1
                                   << text + " is not a valid multi-media file.";
        // The first entry from makeNotFiles is used as the named-pipe row and supplies both its
        // path and the expected message.
        const tc::NotFile pipe = tc::makeNotFiles(m_fixtures.filePath("notfiles")).first();
        QTest::newRow("named pipe") << QStringList{"--show-tracks", pipe.path} << 1 << pipe.message();
        // Mistakes in the arguments are usage errors with exit code 2: --show-tracks accepts
        // exactly one file and no other option.
        QTest::newRow("a second file") << QStringList{"--show-tracks", m_film, m_reordered} << 2
                                       << "--show-tracks takes one file and nothing else";
        QTest::newRow("with a track option") << QStringList{"--show-tracks", m_film, "--no-tags"} << 2
                                             << "--show-tracks takes one file and nothing else";
        QTest::newRow("no file") << QStringList{"--show-tracks"} << 2 << "--show-tracks needs a value: FILE";
    }

    void showTracksRefuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const Run run = convert(arguments);
        QCOMPARE(run.exitCode, exitCode);
        // The message must appear as a whole line ending in a newline, and stdout stays empty for
        // every refusal.
        QVERIFY2(run.err.contains(message + "\n"), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }

    // A track a file lacks is a usage error naming what the file has, before anything is written.
    void missingTracksAreUsageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString clip = tc::fixture("clip5.avi");
        const QString silent = tc::fixture("silent.mp4");
        // m_film has two sound tracks, so track 3 is past the end.
        const QString films = m_film + " has 2 sound tracks: 1 eng, 2 ger";
        QTest::newRow("sound track past the last")
            << QStringList{"--sound-tracks", "3", m_film} << "--sound-tracks 3: " + films;
        QTest::newRow("no sound track in that language")
            << QStringList{"--sound-tracks", "lang:fr", m_film} << "--sound-tracks lang:fr: " + films;
        QTest::newRow("subtitle past the last")
            << QStringList{"--subtitles", "1,3", m_film}
            << "--subtitles 1,3: " + m_film + " has 2 subtitle tracks: 1 eng, 2 ger";
        QTest::newRow("burnt subtitle past the last")
            << QStringList{"--burn-subtitle", "3", m_film}
            << "--burn-subtitle 3: " + m_film + " has 2 subtitle tracks: 1 eng, 2 ger";
        // The first file has the track: it is not converted either.
        QTest::newRow("the second file lacks it")
            << QStringList{"--sound-tracks", "2", m_film, clip}
            << "--sound-tracks 2: " + clip + " has 1 sound track: 1 und";
        // In a merge each item is checked as well. silent.mp4 has no sound at all, so even a
        // language choice gets the "no sound tracks" form.
        QTest::newRow("an item of a merge lacks it")
            << QStringList{"--merge", "--sound-tracks", "lang:de", m_film, silent}
            << "--sound-tracks lang:de: " + silent + " has no sound tracks";
        QTest::newRow("a subtitle to burn in a file without")
            << QStringList{"--burn-subtitle", "1", clip}
            << "--burn-subtitle 1: " + clip + " has no subtitle tracks";
        // The list of accepted forms that ends every refusal of a --sound-tracks or --subtitles
        // value.
        const QString choices =
            "it takes all, none, track numbers as --show-tracks lists them (1,3) or languages (lang:en,de)";
        QTest::newRow("not a choice") << QStringList{"--sound-tracks", "first", m_film}
                                      << "--sound-tracks: \"first\" is not accepted; " + choices;
        QTest::newRow("not a language") << QStringList{"--subtitles", "lang:elvish", m_film}
                                        << "--subtitles: \"lang:elvish\" is not accepted; " + choices;
        // --burn-subtitle takes a single number, so its refusal states a different rule from the
        // list options.
        QTest::newRow("subtitle 0")
            << QStringList{"--burn-subtitle", "0", m_film}
            << "--burn-subtitle: \"0\" is not accepted; it takes a whole number of at least 1";
        // A switch such as --no-chapters refuses an attached "=value".
        QTest::newRow("switch with a value")
            << QStringList{"--no-chapters=yes", m_film} << "--no-chapters takes no value";
    }

    void missingTracksAreUsageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir out;
        // The profile and an empty output directory come first; the row's arguments, files
        // included, follow.
        const Run run = convert(QStringList{"--profile", "1006", "--output-dir", out.path()} + arguments);
        QCOMPARE(run.exitCode, 2);
        // stderr must carry the message prefixed with the program's name on a line of its own,
        // followed at some point by the usage text.
        QVERIFY2(run.err.contains("tarvane-convert: " + message + "\n") && run.err.contains("usage:"),
                 qPrintable(run.err));
        // The directory must stay empty: the check comes before any output is written, even for
        // files listed before the one that fails.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList());
    }

    // Each option's effect on what the output holds, read back with ffprobe.
    void optionsShapeTheOutput_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("sound");
        QTest::addColumn<QStringList>("subtitles");
        QTest::addColumn<bool>("chapters");
        QTest::addColumn<bool>("tags");
        // Expected sound is given as language names because readBack turns codes into names.
        const QStringList both{"English", "German"};
        const QStringList texts{"subrip", "ass"};
        // With profile 1004 (MP4) both text subtitles arrive as mov_text; profile 1006 (MKV) keeps
        // them as subrip and ass.
        const QStringList movTexts{"mov_text", "mov_text"};
        QTest::newRow("MKV, nothing chosen") << "1006" << QStringList() << both << texts << true << true;
        QTest::newRow("MKV, second sound track")
            << "1006" << QStringList{"--sound-tracks", "2"} << QStringList{"German"} << texts << true << true;
        QTest::newRow("MKV, sound by a language's name")
            << "1006" << QStringList{"--sound-tracks", "lang:English"} << QStringList{"English"} << texts
            << true << true;
        QTest::newRow("MKV, no sound")
            << "1006" << QStringList{"--sound-tracks", "none"} << QStringList() << texts << true << true;
        QTest::newRow("MKV, second subtitle")
            << "1006" << QStringList{"--subtitles", "2"} << both << QStringList{"ass"} << true << true;
        QTest::newRow("MKV, no subtitles")
            << "1006" << QStringList{"--subtitles", "none"} << both << QStringList() << true << true;
        // Burning subtitle 1 takes it out of the carried tracks, so only the ass track remains.
        QTest::newRow("MKV, first subtitle burnt in, not carried")
            << "1006" << QStringList{"--burn-subtitle", "1"} << both << QStringList{"ass"} << true << true;
        QTest::newRow("MKV, no chapters")
            << "1006" << QStringList{"--no-chapters"} << both << texts << false << true;
        QTest::newRow("MKV, no tags") << "1006" << QStringList{"--no-tags"} << both << texts << true << false;
        QTest::newRow("MP4, second sound track") << "1004" << QStringList{"--sound-tracks", "2"}
                                                 << QStringList{"German"} << movTexts << true << true;
        QTest::newRow("MP4, no sound")
            << "1004" << QStringList{"--sound-tracks", "none"} << QStringList() << movTexts << true << true;
        QTest::newRow("MP4, no subtitles")
            << "1004" << QStringList{"--subtitles", "none"} << both << QStringList() << true << true;
        QTest::newRow("MP4, no chapters")
            << "1004" << QStringList{"--no-chapters"} << both << movTexts << false << true;
        QTest::newRow("MP4, no tags")
            << "1004" << QStringList{"--no-tags"} << both << movTexts << true << false;
    }

    void optionsShapeTheOutput()
    {
        QFETCH(QString, profile);
        QFETCH(QStringList, options);
        QFETCH(QStringList, sound);
        QFETCH(QStringList, subtitles);
        QFETCH(bool, chapters);
        QFETCH(bool, tags);
        QTemporaryDir out;
        // m_film goes last, after the row's options.
        const Run run = convert(QStringList{"--profile", profile, "--output-dir", out.path()} + options +
                                QStringList{m_film});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QStringList written = QDir(out.path()).entryList(QDir::Files);
        // Exactly one output file is expected, and its name is not assumed.
        QCOMPARE(written.size(), 1);
        const Written w = readBack(out.filePath(written.first()));
        QVERIFY(w.ok);
        QCOMPARE(w.sound, sound);
        QCOMPARE(w.subtitles, subtitles);
        QCOMPARE(w.chapters, chapters ? QStringList({"Beach", "Dinner"}) : QStringList());
        QCOMPARE(w.title, tags ? QString("Holiday") : QString());
        // Only the first 19 characters, date and time to the second, are compared, so differences
        // in fractional seconds or the zone suffix do not count.
        QCOMPARE(w.creationTime.left(19), tags ? QString("2024-05-01T10:00:00") : QString());
    }

    // Numbers and languages are resolved for each file: the same language sits at another number in
    // the second file, for a conversion of both and for a merge.
    void eachFileByItsOwnTracks_data()
    {
        QTest::addColumn<bool>("merge");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        // Asking for eng keeps sound track 1 of film.mkv and track 2 of reordered.mkv. de names
        // German by its two-letter code, track 2 and track 1 respectively.
        QTest::newRow("two files, English") << false << "eng"
                                            << "English";
        QTest::newRow("a merge, German") << true << "de"
                                         << "German";
    }

    void eachFileByItsOwnTracks()
    {
        QFETCH(bool, merge);
        QFETCH(QString, language);
        QFETCH(QString, name);
        QTemporaryDir out;
        QStringList arguments{"--profile", "1006",           "--output-dir",
                              out.path(),  "--sound-tracks", "lang:" + language};
        if (merge)
            arguments << "--merge";
        const Run run = convert(arguments + QStringList{m_film, m_reordered});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // Sorted by name, so the comparison does not depend on directory order.
        const QStringList written = QDir(out.path()).entryList(QDir::Files, QDir::Name);
        // A merge writes one file named after the first input; separate conversions keep each
        // input's own name.
        QCOMPARE(written, merge ? QStringList({"film.mkv"}) : QStringList({"film.mkv", "reordered.mkv"}));
        // Every output, the merged one included, must hold only the one sound track in the chosen
        // language.
        for (const QString &file : written)
            QCOMPARE(readBack(out.filePath(file)).sound, QStringList{name});
    }
};

TC_TEST_CORE_MAIN(TestTracks)
#include "tst_tracks.moc"
