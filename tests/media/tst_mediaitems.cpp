/*
 * Checks how media files become items in the shared VideoInfoManager. It covers which paths are
 * accepted by extension and what a probed item holds: size, range, thumbnail and tracks. It also
 * covers the signals the manager emits as rows are added, moved, duplicated, renamed and removed.
 * The manager numbers all items and, separately, only those with video, so SignalLog records both
 * signal families in emission order, and take() hands each step only what came since the last
 * call. BoxRecorder replaces the message box handler, so error boxes for refused files are
 * captured as requests and answered with OK instead of being shown.
 */
#include "config/videouserconfig.h"
#include "dialogs/appfiledialog.h"
#include "dialogs/appmessagebox.h"
#include "dialogs/loadvideofilesprogressdialog.h"
#include "engine/engineaccess.h"
#include "media/itemprobe.h"
#include "media/mediaextensions.h"
#include "media/mediafilechooser.h"
#include "media/tracktext.h"
#include "media/videoinfomanager.h"
#include "mediaengine/engineplayer.h"
#include "mediaengine/fileprobe.h"
#include "mediaengine/mediafileinfo.h"
#include "notfiles.h"
#include "otheruser.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSettings>
#include <QtTest>

#include <cmath>

#include <sys/stat.h>

namespace {
// Every signal of the manager, in the order it came, as "name(args)".
struct SignalLog
{
    // Entries in emission order, such as "inserted(0,1)" or "fileRemovedInfo(clip5.avi)".
    QStringList events;

    // Each connection uses the manager as its context object and appends one formatted entry. The
    // removal signals have an int overload and a VideoBasicInfo overload, told apart with
    // qOverload; the info form logs only the file name.
    explicit SignalLog(VideoInfoManager *m)
    {
        auto add = [this](const QString &text) { events << text; };
        QObject::connect(m, &VideoInfoManager::videoInserted, m,
                         [add](int a, int b) { add(QString("inserted(%1,%2)").arg(a).arg(b)); });
        QObject::connect(m, qOverload<int>(&VideoInfoManager::videoRemoved), m,
                         [add](int r) { add(QString("removed(%1)").arg(r)); });
        QObject::connect(
            m, qOverload<VideoBasicInfo &>(&VideoInfoManager::videoRemoved), m,
            [add](VideoBasicInfo &i) { add("removedInfo(" + QFileInfo(i.filePath).fileName() + ")"); });
        QObject::connect(m, &VideoInfoManager::videoUpdated, m,
                         [add](int r) { add(QString("updated(%1)").arg(r)); });
        QObject::connect(m, &VideoInfoManager::videoCountChanged, m,
                         [add](int c) { add(QString("count(%1)").arg(c)); });
        QObject::connect(m, &VideoInfoManager::videoFileInserted, m,
                         [add](int a, int b) { add(QString("fileInserted(%1,%2)").arg(a).arg(b)); });
        QObject::connect(m, qOverload<int>(&VideoInfoManager::videoFileRemoved), m,
                         [add](int r) { add(QString("fileRemoved(%1)").arg(r)); });
        QObject::connect(
            m, qOverload<VideoBasicInfo &>(&VideoInfoManager::videoFileRemoved), m,
            [add](VideoBasicInfo &i) { add("fileRemovedInfo(" + QFileInfo(i.filePath).fileName() + ")"); });
        QObject::connect(m, &VideoInfoManager::videoFileUpdated, m,
                         [add](int r) { add(QString("fileUpdated(%1)").arg(r)); });
        QObject::connect(m, &VideoInfoManager::videoFileCountChanged, m,
                         [add](int c) { add(QString("fileCount(%1)").arg(c)); });
    }
    // Drops every connection to the manager's instance, the log's and any other, so no lambda
    // keeps writing into this log's events after it is destroyed.
    ~SignalLog() { QObject::disconnect(VideoInfoManager::instance(), nullptr, nullptr, nullptr); }
    // Returns the events so far and leaves the list empty, so each comparison sees only what the
    // step just before it emitted.
    QStringList take() { return std::exchange(events, {}); }
};

// Answers every message box with OK and remembers it.
struct BoxRecorder
{
    QList<AppMessageBox::Request> boxes;
    BoxRecorder()
    {
        // The handler captures this, so the recorder must stay alive for as long as boxes can
        // appear. The destructor clears the handler again.
        AppMessageBox::setHandler([this](const AppMessageBox::Request &r) {
            boxes << r;
            return QMessageBox::Ok;
        });
    }
    ~BoxRecorder() { AppMessageBox::setHandler({}); }
};

VideoInfoManager *manager()
{
    return VideoInfoManager::instance();
}

// Display names of all rows in row order, as the manager reports them, so a renamed row shows its
// new name.
QStringList names()
{
    QStringList list;
    for (int row = 0; row < manager()->count(); ++row)
        list << manager()->displayName(row);
    return list;
}
} // namespace

class TestMediaItems : public QObject
{
    Q_OBJECT
    QTemporaryDir m_notFiles;

private slots:
    // Each test starts with an empty manager, so rows start at 0.
    void init() { manager()->clear(); }

    void extensionTest_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("supported");
        // Case does not matter, .mts and .m2ts are accepted, and so is a name with more than one
        // dot. A name with no dot, and the empty path, are refused.
        QTest::newRow("upper case") << "/v/MOVIE.MP4" << true;
        QTest::newRow("text file") << "/v/notes.txt" << false;
        QTest::newRow("mts via ts") << "/v/cam.mts" << true;
        QTest::newRow("m2ts") << "/v/disc.M2TS" << true;
        QTest::newRow("dotted suffix") << "/v/raw.h.264" << true;
        QTest::newRow("Tivo any case") << "/v/show.tivo" << true;
        QTest::newRow("no suffix") << "/v/avi" << false;
        QTest::newRow("empty") << "" << false;
    }

    void extensionTest()
    {
        QFETCH(QString, path);
        QFETCH(bool, supported);
        QCOMPARE(MediaExtensions::isSupported(path), supported);
    }

    void probedItem()
    {
        // With no range given, the item starts at 0 and ends at the probed duration in
        // milliseconds, about 10000 for this clip (checked to within 100).
        VideoInfo video(VideoBasicInfo(tc::fixture("clip10.mp4")));
        QVERIFY(video.isValid());
        QVERIFY(!video.audioOnly);
        QCOMPARE(video.startTime, 0);
        QCOMPARE(video.endTime, static_cast<qint64>(video.mediaFileInfo()->duration));
        QVERIFY(std::abs(video.endTime - 10000) < 100);
        QCOMPARE(video.width, 640);
        QCOMPARE(video.height, 480);
        // The thumbnail has the same size as the video, 640 by 480.
        QCOMPARE(video.thumbnail.size(), QSize(640, 480));
        QCOMPARE(video.name(), QString("clip10.mp4"));

        // A copy holds its own media info object, not the source's, but with equal values.
        VideoInfo copy(video);
        QVERIFY(copy.mediaFileInfo() != video.mediaFileInfo());
        QCOMPARE(copy.mediaFileInfo()->duration, video.mediaFileInfo()->duration);

        VideoInfo audio(VideoBasicInfo(tc::fixture("tone.mp3")));
        QVERIFY(audio.isValid());
        QVERIFY(audio.audioOnly);
        // An audio-only item gets the audio icon as its thumbnail. The icon is converted to the
        // thumbnail's image format so the two images compare pixel by pixel.
        QCOMPARE(audio.thumbnail.toImage(),
                 QImage(":/images/icon_audio.png").convertToFormat(audio.thumbnail.toImage().format()));
    }

    void itemsKnowTheirTracks_data()
    {
        QTest::addColumn<bool>("throughPlayer");
        QTest::newRow("read directly") << false;
        QTest::newRow("through the shared player") << true;
    }

    // Loading an item reads its tracks, chapters and tags with the rest, whichever way it is
    // probed; a copy keeps them, and a file with one sound track has no note.
    void itemsKnowTheirTracks()
    {
        QFETCH(bool, throughPlayer);
        // In the "read directly" row, nullptr is installed as the probe while both items load; the
        // probe in use before is put back right after, so later code sees it unchanged.
        if (throughPlayer)
            getEnginePlayer();
        ItemProbe &before = ItemProbe::current();
        if (!throughPlayer)
            ItemProbe::install(nullptr);
        VideoInfo film{VideoBasicInfo(tc::fixture("tracks.mkv"))};
        VideoInfo clip{VideoBasicInfo(tc::fixture("clip10.mp4"))};
        ItemProbe::install(&before);
        QVERIFY(film.isValid() && clip.isValid());

        // The fixture has sound streams 1 and 2 (eng, then ger, which is the default) and subtitle
        // streams 3 and 4, matching what the Tracks tab test expects.
        QCOMPARE(int(film.tracks.sound.size()), 2);
        QCOMPARE(film.tracks.sound[0].streamIndex, 1);
        QCOMPARE(film.tracks.sound[0].language, std::string("eng"));
        QCOMPARE(film.tracks.sound[1].language, std::string("ger"));
        QVERIFY(film.tracks.sound[1].isDefault && !film.tracks.sound[0].isDefault);
        QCOMPARE(int(film.tracks.subtitles.size()), 2);
        QCOMPARE(film.tracks.subtitles[1].streamIndex, 4);
        QCOMPARE(int(film.tracks.chapters.size()), 2);
        // The note sums up the counts when there is more than one track; a file with one sound
        // track and no subtitles gets an empty note.
        QCOMPARE(TrackText::note(film.tracks), QString("2 sound, 2 subtitles"));
        const VideoInfo copy(film);
        QCOMPARE(TrackText::listing(copy.tracks), TrackText::listing(film.tracks));

        QCOMPARE(int(clip.tracks.sound.size()), 1);
        QVERIFY(clip.tracks.subtitles.empty());
        QVERIFY(TrackText::note(clip.tracks).isEmpty());
    }

    // In the window, probing borrows the shared player, so whatever the preview had open is
    // replaced; the converter reads files directly. Both give the same item.
    void probingBorrowsTheSharedPlayer()
    {
        const QString path = tc::fixture("clip10.mp4");
        FileProbe direct;
        MediaFileInfo expected{};
        // A direct FileProbe gives the reference values that the item probed through the player
        // must match.
        QVERIFY(direct.open(path.toUtf8().constData()) && direct.fileInfo(&expected));

        EnginePlayer *player = getEnginePlayer();
        // The shared player is first opened on another file. After the item loads, the player
        // reports no opened file.
        QVERIFY(player->open(tc::fixture("gray2.mp4").toUtf8().constData()));
        VideoInfo item(VideoBasicInfo{path});
        QVERIFY(item.isValid());
        QCOMPARE(QString::fromUtf8(player->openedFileName()), QString());
        QCOMPARE(item.mediaFileInfo()->duration, expected.duration);
        QCOMPARE(item.mediaFileInfo()->frameRate, expected.frameRate);
        QCOMPARE(item.mediaFileInfo()->videoBitrate, expected.videoBitrate);
        QCOMPARE(item.mediaFileInfo()->sampleRate, expected.sampleRate);
        QCOMPARE(QSize(item.width, item.height), QSize(expected.width, expected.height));
    }

    void rangeRules()
    {
        VideoInfo whole(VideoBasicInfo(tc::fixture("clip10.mp4"), -1, -1));
        QVERIFY(whole.isValid());
        const double duration = whole.mediaFileInfo()->duration;
        // The end is the duration truncated to whole milliseconds: e.g. 10010.5 ms allows an end
        // of 10010 but not 10011.
        const qint64 end = static_cast<qint64>(duration);

        QVERIFY(VideoInfo(VideoBasicInfo(tc::fixture("clip10.mp4"), 1000, end)).isValid());
        QVERIFY(!VideoInfo(VideoBasicInfo(tc::fixture("clip10.mp4"), 0,
                                          static_cast<qint64>(std::floor(duration)) + 1))
                     .isValid());
        VideoInfo part(VideoBasicInfo(tc::fixture("clip10.mp4"), 2000, 5000));
        QVERIFY(part.isValid());
        // A range from 2000 to 5000 gives a length of 3000.
        QCOMPARE(part.length(), 3000);
        QVERIFY(!VideoInfo(VideoBasicInfo(tc::fixture("missing.mp4"))).isValid());
        // A missing file and an .avi that holds no media are both invalid.
        QVERIFY(!VideoInfo(VideoBasicInfo(tc::fixture("notavideo.avi"))).isValid());
    }

    void samePathInOneCallAndInTwo()
    {
        SignalLog log(manager());
        const QString clip = tc::fixture("clip5.avi");
        // Equal paths are not merged. Both copies arrive in one inserted(0,1) range, and each
        // single add below gets its own row and its own signals.
        manager()->addFiles({clip, clip});
        QCOMPARE(log.take(), QStringList({"inserted(0,1)", "count(2)", "fileInserted(0,1)", "fileCount(2)"}));
        manager()->addFile(clip);
        manager()->addFile(clip);
        QCOMPARE(log.take(), QStringList({"inserted(2,2)", "count(3)", "fileInserted(2,2)", "fileCount(3)",
                                          "inserted(3,3)", "count(4)", "fileInserted(3,3)", "fileCount(4)"}));
        QCOMPARE(manager()->count(), 4);
    }

    void recentFilesAndLastFolder()
    {
        // Adding files records them as recent, newest first, and remembers their folder as the
        // last open directory, in the native user settings.
        manager()->addFiles({tc::fixture("clip5.avi"), tc::fixture("tone.wav")});
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Tarvane Software",
                           "Tarvane Corvalis");
        QCOMPARE(settings.value("RecentFiles").toStringList(),
                 QStringList({tc::fixture("tone.wav"), tc::fixture("clip5.avi")}));
        QCOMPARE(settings.value("LastOpenDir").toString(), QDir(tc::fixture("")).absolutePath());
    }

    void numberingWithAudioItems()
    {
        SignalLog log(manager());
        // rows: 0 audio, 1 video, 2 audio, 3 video
        manager()->addFiles({tc::fixture("tone.mp3"), tc::fixture("clip5.avi"), tc::fixture("tone.wav"),
                             tc::fixture("ntsc2997.mp4")});
        // Rows 0 and 2 are audio, so one inserted(0,3) covers all four rows, but fileInserted(0,1)
        // counts only the two video rows.
        QCOMPARE(log.take(), QStringList({"inserted(0,3)", "count(4)", "fileInserted(0,1)", "fileCount(2)"}));
        QCOMPARE(manager()->videoFileCount(), 2);
        // videoFileIndex maps a row to its place among video files, -1 for audio.
        // itemIndexOfVideoFile maps back and gives -1 past the end.
        const QList<int> positions{-1, 0, -1, 1};
        for (int row = 0; row < 4; ++row)
            QCOMPARE(manager()->videoFileIndex(row), positions.at(row));
        QCOMPARE(manager()->itemIndexOfVideoFile(0), 1);
        QCOMPARE(manager()->itemIndexOfVideoFile(1), 3);
        QCOMPARE(manager()->itemIndexOfVideoFile(2), -1);
        QCOMPARE(manager()->videoFileItem(1)->filePath, tc::fixture("ntsc2997.mp4"));
        VideoBasicInfo basic;
        QVERIFY(manager()->videoFileBasicInfo(0, basic));
        QCOMPARE(basic.filePath, tc::fixture("clip5.avi"));
        // Position 5 is beyond the video files, so the call fails and returns false.
        QVERIFY(!manager()->videoFileBasicInfo(5, basic));
        MediaSummary summary;
        QVERIFY(manager()->videoFileMediaSummary(1, summary));
        // The summary holds whole numbers: the frame rate reads as 29 for this clip.
        QCOMPARE(summary.frameRate, 29);
        QCOMPARE(summary.width, 320);

        // Only audio: nothing for the video-file numbering.
        manager()->addFile(tc::fixture("tone.mp3"));
        QCOMPARE(log.take(), QStringList({"inserted(4,4)", "count(5)"}));

        // Renaming an audio item says nothing to the video-file side.
        manager()->rename(0, "song");
        // Row 3 is a video file, so renaming it also emits fileUpdated with its video position, 1.
        manager()->rename(3, "clip");
        QCOMPARE(log.take(), QStringList({"updated(0)", "updated(3)", "fileUpdated(1)"}));
    }

    void removeRowsHighestFirst()
    {
        manager()->addFiles({tc::fixture("clip5.avi"), tc::fixture("tone.mp3"), tc::fixture("film23976.mp4"),
                             tc::fixture("ntsc2997.mp4"), tc::fixture("clip10.mp4")});
        SignalLog log(manager());
        // Rows are removed highest first, so removing row 3 does not shift row 1. Row 3 (ntsc2997,
        // video position 2) emits both signal families; row 1, which is audio, emits only the item
        // family.
        manager()->remove(QList<int>{1, 3});
        QCOMPARE(log.take(), QStringList({"removed(3)", "removedInfo(ntsc2997.mp4)", "count(4)",
                                          "fileRemoved(2)", "fileRemovedInfo(ntsc2997.mp4)", "fileCount(3)",
                                          "removed(1)", "removedInfo(tone.mp3)", "count(3)"}));
        QCOMPARE(names(), QStringList({"clip5.avi", "film23976.mp4", "clip10.mp4"}));

        // Rows above the count or below zero are ignored without any signal.
        manager()->remove(7);
        manager()->remove(-1);
        QVERIFY(log.take().isEmpty());

        // clear removes from the last row down, with the same signal sequence for each row. All
        // three rows are video here.
        manager()->clear();
        QCOMPARE(log.take(), QStringList({"removed(2)", "removedInfo(clip10.mp4)", "count(2)",
                                          "fileRemoved(2)", "fileRemovedInfo(clip10.mp4)", "fileCount(2)",
                                          "removed(1)", "removedInfo(film23976.mp4)", "count(1)",
                                          "fileRemoved(1)", "fileRemovedInfo(film23976.mp4)", "fileCount(1)",
                                          "removed(0)", "removedInfo(clip5.avi)", "count(0)",
                                          "fileRemoved(0)", "fileRemovedInfo(clip5.avi)", "fileCount(0)"}));
    }

    void movesDuplicateRename()
    {
        manager()->addFiles({tc::fixture("clip5.avi"), tc::fixture("tone.mp3"), tc::fixture("clip10.mp4")});
        SignalLog log(manager());
        // Moving the first row up or the last row down does nothing and emits nothing.
        manager()->moveUp(0);
        manager()->moveDown(2);
        QVERIFY(log.take().isEmpty());
        // The video files' side hears of the swap too: the editor's thumbnails follow it.
        manager()->moveUp(2);
        // tone.mp3 and clip10.mp4 swap. Row 1 now holds a video at position 1, so it gets
        // fileUpdated(1); row 2 now holds audio and gets none.
        QCOMPARE(log.take(), QStringList({"updated(1)", "fileUpdated(1)", "updated(2)"}));
        QCOMPARE(names(), QStringList({"clip5.avi", "clip10.mp4", "tone.mp3"}));
        manager()->moveDown(0);
        // Both swapped rows are video, so both positions hear of it.
        QCOMPARE(log.take(), QStringList({"updated(1)", "fileUpdated(1)", "updated(0)", "fileUpdated(0)"}));
        QCOMPARE(names(), QStringList({"clip10.mp4", "clip5.avi", "tone.mp3"}));

        manager()->item(0)->editSettings.brightness = 40;
        manager()->item(0)->editSettings.effectModified = true;
        manager()->duplicate(0);
        // The duplicate goes to the end with the source's edit settings. As a video it also joins
        // the video numbering, at position 2.
        QCOMPARE(log.take(), QStringList({"inserted(3,3)", "count(4)", "fileInserted(2,2)", "fileCount(3)"}));
        QCOMPARE(manager()->item(3)->editSettings.brightness, 40);
        QVERIFY(manager()->item(3)->editSettings.isEdited());
        manager()->duplicate(2); // audio: no video-file signals
        QCOMPARE(log.take(), QStringList({"inserted(4,4)", "count(5)"}));
        manager()->duplicate(9);
        QVERIFY(log.take().isEmpty());

        manager()->rename(1, "holiday");
        QCOMPARE(manager()->displayName(1), QString("holiday"));
        // An empty name goes back to the file name.
        manager()->rename(1, "");
        QCOMPARE(manager()->displayName(1), QString("clip5.avi"));
        // Drops the rename signals; this test does not check them.
        log.take();

        // Out-of-range reads give the empty answers.
        QVERIFY(!manager()->item(5));
        QCOMPARE(manager()->displayName(5), QString());
        QCOMPARE(manager()->filePath(-1), QString());
        QCOMPARE(manager()->startTime(5), 0);
        QCOMPARE(manager()->endTime(5), 0);
        QVERIFY(manager()->thumbnail(5).isNull());
        MediaSummary summary;
        QVERIFY(!manager()->mediaSummary(5, summary));
    }

    void nameIsThePartAfterTheLastSlash()
    {
        // A backslash is an ordinary character of a file name here.
        VideoInfo item;
        item.filePath = "/home/me/Videos/old\\clip.avi";
        QCOMPARE(item.name(), QString("old\\clip.avi"));
        item.filePath = "plain.avi";
        // With displayName cleared, name() gives the part of the path after the last slash, which
        // is the whole string when there is none.
        item.displayName.clear();
        QCOMPARE(item.name(), QString("plain.avi"));
    }

    void brokenAndValidAvi()
    {
        BoxRecorder recorder;
        const QString broken = tc::fixture("notavideo.avi");
        // The bad .avi gives one error box naming its path. subs.srt is dropped without a box and
        // the valid clip is added.
        manager()->addFiles({broken, tc::fixture("clip5.avi"), tc::fixture("subs.srt")});
        QCOMPARE(recorder.boxes.size(), 1);
        QCOMPARE(recorder.boxes.at(0).title, QString("Error"));
        QCOMPARE(recorder.boxes.at(0).text, broken + " is not a valid multi-media file.");
        QCOMPARE(recorder.boxes.at(0).buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(names(), QStringList({"clip5.avi"}));
    }

    // Added as files are added (chosen, dropped, recent), each is refused at once with what it
    // is, and the files beside it still load; nothing opens it (a named pipe would wait for ever).
    void notFilesAreRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        // makeNotFiles builds the five entries inside m_notFiles. Each row passes a path and the
        // message expected for it.
        const QList<tc::NotFile> notFiles = tc::makeNotFiles(m_notFiles.path());
        QCOMPARE(notFiles.size(), 5);
        for (const tc::NotFile &notFile : notFiles)
            QTest::newRow(qPrintable(notFile.tag)) << notFile.path << notFile.message();
    }

    void notFilesAreRefusedAtOnce()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        BoxRecorder recorder;
        // The refused path comes first, so the valid clip after it shows that loading goes on.
        manager()->addFiles({path, tc::fixture("clip5.avi")});
        QCOMPARE(recorder.boxes.size(), 1);
        QCOMPARE(recorder.boxes.at(0).title, QString("Error"));
        QCOMPARE(recorder.boxes.at(0).text, message);
        QCOMPARE(names(), QStringList({"clip5.avi"}));
    }

    // Several files that cannot be added give one box, each file on a line of its own with its
    // own reason; the good file among them is added.
    void unreadableFilesInOneBox()
    {
        QTemporaryDir dir;
        // Files are made in the folder given by tc::OtherUser::allOpen and added inside a
        // tc::OtherUser scope. locked.avi is passed to forbid, while good.avi is left readable by
        // others.
        const QString folder = tc::OtherUser::allOpen(dir.path());
        const auto file = [&folder](const char *name) { return folder + '/' + QLatin1String(name); };
        const auto write = [](const QString &path, const QByteArray &bytes) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        };
        write(file("notes.avi"), "These are notes, not a film.\n");
        write(file("empty.mp4"), {});
        // The head of an MP4, its index cut off: a media file, but nothing can be read of it.
        QFile clip(tc::fixture("clip10.mp4"));
        QVERIFY(clip.open(QIODevice::ReadOnly));
        // Only the first 4096 bytes of the clip are written.
        write(file("cut.mp4"), clip.read(4096));
        QVERIFY(QFile::copy(tc::fixture("clip5.avi"), file("locked.avi")));
        tc::OtherUser::forbid(file("locked.avi"));
        QVERIFY(QDir(folder).mkdir("folder.mp4"));
        // Makes a named pipe, mode 0644; the expected message names it as a pipe.
        QVERIFY(::mkfifo(QFile::encodeName(file("pipe.mp4")).constData(), 0644) == 0);
        QVERIFY(QFile::copy(tc::fixture("clip5.avi"), file("good.avi")));
        QFile::setPermissions(file("good.avi"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);

        BoxRecorder recorder;
        {
            tc::OtherUser user;
            manager()->addFiles({file("notes.avi"), file("empty.mp4"), file("cut.mp4"), file("locked.avi"),
                                 file("good.avi"), file("folder.mp4"), file("pipe.mp4"), file("gone.mp4")});
        }
        QCOMPARE(names(), QStringList({"good.avi"}));
        QCOMPARE(recorder.boxes.size(), 1);
        QCOMPARE(recorder.boxes.at(0).title, QString("Error"));
        QCOMPARE(recorder.boxes.at(0).icon, QMessageBox::Critical);
        const QStringList expected{"These files could not be added:",
                                   file("notes.avi") + " is not a valid multi-media file.",
                                   file("empty.mp4") + " is empty.",
                                   file("cut.mp4") +
                                       " is damaged: it is a media file, but it cannot be read.",
                                   file("locked.avi") + " cannot be read: you have no permission to read it.",
                                   file("folder.mp4") + " is a folder, not a file.",
                                   file("pipe.mp4") + " is a named pipe, not a file.",
                                   file("gone.mp4") + " does not exist."};
        // The box text is a heading line, then one line per refused file in the order the files
        // were passed; the good file has no line.
        QCOMPARE(recorder.boxes.at(0).text.split('\n'), expected);
    }

    void upperCaseAcceptedTextSkippedSilently()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(tc::fixture("clip5.avi"), dir.path() + "/MOVIE.MP4"));
        QFile notes(dir.path() + "/notes.txt");
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();
        BoxRecorder recorder;
        // notes.txt has an unsupported extension, so it is skipped without any box. MOVIE.MP4
        // holds an AVI's bytes but still loads.
        manager()->addFiles({dir.path() + "/notes.txt", dir.path() + "/MOVIE.MP4"});
        QVERIFY(recorder.boxes.isEmpty());
        QCOMPARE(names(), QStringList({"MOVIE.MP4"}));
    }

    void progressShowsShareBeforeEachFile()
    {
        LoadVideoFilesProgressDialog dialog;
        auto *bar = dialog.findChild<QProgressBar *>("progressBar");
        QVERIFY(bar);
        // The bar runs from 0 to 100 and is set before each file to that file's whole-number share
        // of the ones already done.
        QCOMPARE(bar->maximum(), 100);
        QList<int> values;
        connect(bar, &QProgressBar::valueChanged, this, [&](int v) { values << v; });
        QVERIFY(dialog.findChild<QLabel *>("loadTip"));
        // exec returns 1 once all three files have loaded.
        QCOMPARE(dialog.exec(QStringList{tc::fixture("clip5.avi"), tc::fixture("tone.mp3"),
                                         tc::fixture("clip10.mp4")}),
                 1);
        // 0 is the bar's value already, so it shows as no change.
        QCOMPARE(values, QList<int>({33, 66}));
        // The tip shows the last file loaded.
        QCOMPARE(dialog.findChild<QLabel *>("loadTip")->text(), "loaded file:" + tc::fixture("clip10.mp4"));
        QCOMPARE(dialog.loadedVideos().size(), 3);
    }

    void choosersAskAsTheCommandsDo()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("sub");
        for (const char *name : {"b.avi", "sub/c.avi"}) {
            QFile file(dir.path() + '/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QList<AppFileDialog::Request> asked;
        QStringList answer;
        // Replaces the file dialogs with a handler that records each request and returns whatever
        // answer holds at that moment.
        AppFileDialog::setHandler([&](const AppFileDialog::Request &r) {
            asked << r;
            return answer;
        });
        answer = QStringList({"/v/a.avi", "/v/b.mp3"});
        // The chosen files come back unchanged.
        QCOMPARE(MediaFileChooser::chooseFiles(nullptr), answer);
        answer = QStringList({dir.path()});
        // For a folder, only the files directly inside it come back, so sub/c.avi is left out.
        QCOMPARE(MediaFileChooser::chooseFolderFiles(nullptr), QStringList({dir.path() + "/b.avi"}));
        // An empty answer, a blank one and a missing folder each give an empty list.
        for (const QString &cancelled : {QString(), QString("   "), dir.path() + "/missing"}) {
            answer = QStringList({cancelled});
            QVERIFY(MediaFileChooser::chooseFolderFiles(nullptr).isEmpty());
        }
        AppFileDialog::setHandler({});

        // The requests are kept in call order: first the file chooser, then the folder chooser.
        QCOMPARE(asked.at(0).kind, AppFileDialog::Kind::OpenFiles);
        QCOMPARE(asked.at(0).caption, QString("Open Video Files"));
        QVERIFY(asked.at(0).filter.startsWith("All Supported Formats(*.m4v *.4ma"));
        QVERIFY(asked.at(0).filter.endsWith(";;WEBM Files(*.webm)"));
        QCOMPARE(asked.at(1).kind, AppFileDialog::Kind::Folder);
        QCOMPARE(asked.at(1).caption, QString("Open Directory"));
        // The folder dialog opens at the last open directory.
        QCOMPARE(asked.at(1).directory, VideoUserConfig::instance()->lastOpenDir());
    }

    void folderFilesOnlyDirectlyInside()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("sub");
        for (const char *name : {"b.avi", "A.mp4", "sub/c.avi", ".hidden.avi"}) {
            QFile file(dir.path() + '/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Named like media, but nothing a folder's files are: never handed on to be opened.
        QCOMPARE(tc::makeNotFiles(dir.path()).size(), 5);
        // Hidden files, files in subfolders and the not-files made just above are left out. The
        // result lists A.mp4 before b.avi.
        QCOMPARE(MediaFileChooser::filesOfFolder(dir.path()),
                 QStringList({dir.path() + "/A.mp4", dir.path() + "/b.avi"}));
    }
};

TC_TEST_MAIN(TestMediaItems)
#include "tst_mediaitems.moc"
