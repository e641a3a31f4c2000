/*
 * Checks the rename dialog and the file information text and dialog. Rows from each `_data` slot
 * feed the slot of the same name. The rename test works on row 0 of the `VideoInfoManager`
 * singleton, which `cleanup` empties after every run. The info text tests split `fileInfoText` at
 * line breaks and compare single lines or the whole text. `TrackText` builds the per-track lines
 * and the listing of tracks, chapters and tags, and `FileInfoDialog` shows the finished text in a
 * read-only field.
 */
#include "dialogs/fileinfodialog.h"
#include "dialogs/videorenamedlg.h"
#include "media/fileinfotext.h"
#include "media/tracktext.h"
#include "media/videoinfo.h"
#include "media/videoinfomanager.h"
#include "mediaengine/mediafileinfo.h"
#include "testenvironment.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

// The summary is a plain record; the rows below carry it whole.
Q_DECLARE_METATYPE(MediaSummary)
Q_DECLARE_METATYPE(MediaTrack)

namespace {
// The summary of a file as the engine would report it.
MediaSummary summary(int width, int height, double frameRate, int videoBitrate, int sampleRate,
                     int audioBitrate, int channels)
{
    // The record is value-initialized, so every field not set here keeps its default. Only the
    // duration is the same for every summary built by this helper.
    MediaFileInfo info{};
    info.duration = 60000;
    info.width = width;
    info.height = height;
    info.frameRate = frameRate;
    info.videoBitrate = videoBitrate;
    info.sampleRate = sampleRate;
    info.audioBitrate = audioBitrate;
    info.channels = channels;
    return MediaSummary::fromMediaFileInfo(info);
}

// A frame rate of 30000/1001 is about 29.97, which the "frame rate truncated" row expects to read
// as 29. The 1500000 video bit rate is expected to show as 1500 kbps.
const MediaSummary ntsc = summary(640, 480, 30000.0 / 1001, 1500000, 44100, 128000, 2);

// Returns the first push button, searched recursively among the dialog's children, whose visible
// text or object name equals the argument, or nullptr if there is none. Matching either one lets a
// row name "OK" by its text and "closeButton" by its object name.
QPushButton *button(QDialog &dialog, const QString &textOrName)
{
    const QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
    for (QPushButton *b : buttons) {
        if (b->text() == textOrName || b->objectName() == textOrName)
            return b;
    }
    return nullptr;
}
} // namespace

class TestItemDialogs : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs cleanup after every data row as well as after every test function. Emptying the
    // singleton therefore keeps row 0 pointing at the item the current row appended.
    void cleanup() { VideoInfoManager::instance()->clear(); }

    // The action column is looked up in the key map in `rename`, and any other value is taken as a
    // button name. The last row accepts an empty name, after which the display name falls back to
    // the file name after the last slash. The backslash stays in the name, so the expected name is
    // clip\5.avi.
    void rename_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("action"); // a key, or the button clicked
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("shownName");
        QTest::newRow("Enter in the field") << "holiday"
                                            << "Enter" << true << "holiday";
        QTest::newRow("Return in the field") << "holiday"
                                             << "Return" << true << "holiday";
        QTest::newRow("OK") << "holiday"
                            << "OK" << true << "holiday";
        QTest::newRow("Escape") << "holiday"
                                << "Escape" << false << "old";
        QTest::newRow("Cancel") << "holiday"
                                << "Cancel" << false << "old";
        QTest::newRow("close button") << "holiday"
                                      << "closeButton" << false << "old";
        QTest::newRow("empty name shows the file name") << ""
                                                        << "Return" << true << "clip\\5.avi";
    }

    void rename()
    {
        QFETCH(QString, typed);
        QFETCH(QString, action);
        QFETCH(bool, accepted);
        QFETCH(QString, shownName);
        VideoInfoManager *manager = VideoInfoManager::instance();
        VideoInfo item;
        item.filePath = "/videos/clip\\5.avi";
        item.probed = item.valid = true;
        // The item is appended and then renamed, so the dialog opens with "old" rather than the
        // file name.
        manager->appendLoaded({item});
        manager->rename(0, "old");

        VideoRenameDlg dialog;
        dialog.setName(manager->displayName(0));
        dialog.show();
        auto *edit = dialog.findChild<QLineEdit *>();
        QVERIFY(edit);
        QCOMPARE(edit->text(), QString("old"));
        // `keyClicks` inserts at the cursor, so the field is emptied first to make the typed text
        // the whole name.
        edit->clear();
        QTest::keyClicks(edit, typed);
        // Enter from the keypad and Return are both expected to accept, and Escape to reject.
        const QMap<QString, Qt::Key> keys{
            {"Enter", Qt::Key_Enter}, {"Return", Qt::Key_Return}, {"Escape", Qt::Key_Escape}};
        if (keys.contains(action)) {
            QTest::keyClick(edit, keys.value(action));
        } else {
            QPushButton *b = button(dialog, action);
            QVERIFY(b);
            // Every button a row can click must give a screen reader something to read: a text or
            // an accessible name.
            QVERIFY(!b->accessibleName().isEmpty() || !b->text().isEmpty());
            b->click();
        }

        // Every action, accepting or not, must close the dialog.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        // What the rename command does with the answer.
        if (accepted) {
            QCOMPARE(dialog.name(), typed);
            manager->rename(0, dialog.name());
        }
        QCOMPARE(manager->displayName(0), shownName);
    }

    // End followed by Backspace removes the "b" and typing adds "c", giving "ac". None of these
    // keys closes the dialog.
    void otherKeysReachTheField()
    {
        VideoRenameDlg dialog;
        dialog.setName("ab");
        dialog.show();
        auto *edit = dialog.findChild<QLineEdit *>();
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, "c");
        QVERIFY(dialog.isVisible());
        QCOMPARE(edit->text(), QString("ac"));
        QCOMPARE(dialog.name(), QString("ab")); // taken only on OK
    }

    // The line column indexes the text split at line breaks. A full text has Name at 0, Duration
    // at 1, Resolution at 2, Video Bit Rate at 3, Frame Rate at 4, Sample Rate at 5, Audio Bit
    // Rate at 6 and Channels at 7. Missing sections shift the lines after them.
    void infoText_data()
    {
        QTest::addColumn<VideoBasicInfo>("basic");
        QTest::addColumn<MediaSummary>("summary");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        const VideoBasicInfo clip("/videos/clip.avi", 0, 60000);
        QTest::newRow("frame rate truncated") << clip << ntsc << 4 << "Frame Rate:29";
        QTest::newRow("video bit rate in kbps") << clip << ntsc << 3 << "Video Bit Rate:1500 kbps";
        // A video bit rate of 1999 bit/s becomes 1999 / 1000 = 1 kbps, because the fraction is
        // dropped rather than rounded.
        QTest::newRow("kbps truncated")
            << clip << summary(640, 480, 25, 1999, 44100, 999, 2) << 3 << "Video Bit Rate:1 kbps";
        QTest::newRow("resolution") << clip << ntsc << 2 << QString("Resolution:640\u00d7480");
        // The range from 10000 to 70000 ms lasts 60000 ms, which is shown as 00:01:00.
        QTest::newRow("duration of the kept range")
            << VideoBasicInfo("/videos/clip.avi", 10000, 70000) << ntsc << 1 << "Duration:00:01:00";
        QTest::newRow("sample rate in Hz") << clip << ntsc << 5 << "Sample Rate:44100 Hz";
        QTest::newRow("audio bit rate") << clip << ntsc << 6 << "Audio Bit Rate:128 kbps";
        QTest::newRow("channels") << clip << ntsc << 7 << "Channels:2";
        // A song: no picture lines; a silent film: no sound lines.
        QTest::newRow("song") << clip << summary(0, 0, 0, 0, 44100, 128000, 2) << 2 << "Sample Rate:44100 Hz";
        QTest::newRow("silent film") << clip << summary(640, 480, 25, 800000, 0, 0, 0) << 5 << "";
        // The %3, %1, <b> and & in the name come through unchanged, with no argument substitution
        // and no HTML escaping.
        QTest::newRow("placeholders in the name")
            << VideoBasicInfo("/v/a%3<b>&c%1.avi", 0, 1000) << ntsc << 0 << "Name:a%3<b>&c%1.avi";
        // Only the slash separates directories, so the backslash remains part of the shown name.
        QTest::newRow("backslash in the name")
            << VideoBasicInfo("/home/me/old\\clip.avi", 0, 1000) << ntsc << 0 << "Name:old\\clip.avi";
        QTest::newRow("bare name") << VideoBasicInfo("clip.avi", 0, 1000) << ntsc << 0 << "Name:clip.avi";
    }

    void infoText()
    {
        QFETCH(VideoBasicInfo, basic);
        QFETCH(MediaSummary, summary);
        QFETCH(int, line);
        QFETCH(QString, text);
        // `value` returns an empty string for an index past the last line, so a missing line fails
        // the comparison instead of crashing.
        QCOMPARE(fileInfoText(basic, summary).split('\n').value(line), text);
    }

    void infoTextWhole()
    {
        // 4000500 ms is 4000.5 s, which is 1 h 6 min 40.5 s, and the duration shows 01:06:40 with
        // the half second dropped. The text ends with a line break.
        QCOMPARE(
            fileInfoText(VideoBasicInfo("/videos/clip.avi", 0, 4000500), ntsc),
            QString("Name:clip.avi\nDuration:01:06:40\nResolution:640\u00d7480\nVideo Bit Rate:1500 kbps\n"
                    "Frame Rate:29\nSample Rate:44100 Hz\nAudio Bit Rate:128 kbps\nChannels:2\n"));
    }

    // After the figures, every track of the file with its marks, the chapters and the tags that
    // people sort by; the container's technical tags stay out.
    void infoTextListsTheTracks()
    {
        VideoInfo film{VideoBasicInfo(tc::fixture("tracks.mkv"))};
        QVERIFY(film.isValid());
        const QString text = fileInfoText(
            film.basicInfo(), MediaSummary::fromMediaFileInfo(*film.mediaFileInfo()), film.tracks);
        const QStringList lines = text.split('\n');
        QCOMPARE(lines.mid(0, 4), (QStringList{"Name:tracks.mkv", "Container:Matroska / WebM",
                                               "Duration:00:00:10", "Video Codec:h264"}));
        QCOMPARE(lines.value(7), QString("Audio Codec:aac"));
        QCOMPARE(
            lines.mid(11, 11),
            (QStringList{"Sound tracks:", "  Stream 1: aac, eng, \u201cEnglish\u201d, 2 channels",
                         "  Stream 2: aac, ger, \u201cDeutsch\u201d, 1 channel, default",
                         "Subtitle tracks:", "  Stream 3: subrip, eng", "  Stream 4: ass, ger",
                         "Chapters:", "  00:00:00 Beach", "  00:00:05 Dinner", "Tags:", "  Title: Holiday"}));
        // Only the start of the creation time line is compared. The text is printed when the check
        // fails.
        QVERIFY2(lines.value(22).startsWith("  Creation time: 2024-06-01T12:00:00"), qPrintable(text));
        // There are 23 lines of text, at 0 to 22, plus the empty piece after the final line break.
        QCOMPARE(lines.size(), 24); // the text ends with a line break
        // A file with one sound track and nothing else reads as before.
        QVERIFY(!fileInfoText(film.basicInfo(), ntsc, MediaTracks()).contains("Sound tracks:"));
    }

    // The expectations cover several rules. One channel is written in the singular. A language,
    // title or channel count that is missing, or a count of 0, leaves its part out. A title is set
    // in curly quotes, and its %1 and %2 are kept as typed.
    void trackLine_data()
    {
        QTest::addColumn<MediaTrack>("track");
        QTest::addColumn<QString>("line");
        QTest::newRow("mono, untagged")
            << MediaTrack{5, "mp3", "", "", 1, 44100} << "Stream 5: mp3, 1 channel";
        QTest::newRow("commentary")
            << MediaTrack{2, "ac3", "eng", "Director", 6, 48000, false, false, true}
            << QString("Stream 2: ac3, eng, \u201cDirector\u201d, 6 channels, commentary");
        QTest::newRow("picture subtitle, forced")
            << MediaTrack{7, "hdmv_pgs_subtitle", "fre", "", 0, 0, true, true, false, true}
            << "Stream 7: hdmv_pgs_subtitle, fre, default, forced, picture";
        QTest::newRow("placeholders in the title stay")
            << MediaTrack{3, "subrip", "", "%1 and %2"} << QString("Stream 3: subrip, \u201c%1 and %2\u201d");
    }

    void trackLine()
    {
        QFETCH(MediaTrack, track);
        QFETCH(QString, line);
        QCOMPARE(TrackText::track(track), line);
    }

    // A song's tags and cover; tags the list does not name are left out.
    void tagsAndCover()
    {
        // The encoder tag is not in the listing. The other tags come out in the listing's own
        // order, not the order they were inserted. The cover adds a last "Cover picture" line,
        // with no line break after it.
        MediaTracks song;
        song.sound.push_back(MediaTrack{0, "mp3", "", "", 2, 44100});
        song.tags = {{"encoder", "Lavf"}, {"artist", "Band"}, {"album", "Record"},
                     {"title", "Song"},   {"date", "2019"},   {"comment", "live"}};
        song.cover = true;
        QCOMPARE(TrackText::listing(song),
                 QString("Sound tracks:\n  Stream 0: mp3, 2 channels\nTags:\n  Title: Song\n  Artist: Band\n"
                         "  Album: Record\n  Date: 2019\n  Comment: live\n  Cover picture"));
    }

    // The file name holds %3, <b> and &, to check that the dialog shows the text exactly as given.
    void infoDialogShowsTextLiterally()
    {
        const QString text = fileInfoText(VideoBasicInfo("/v/a%3<b>&c%1.avi", 0, 1000), ntsc);
        FileInfoDialog dialog;
        dialog.setInfoText(text);
        dialog.show();
        auto *field = dialog.findChild<QPlainTextEdit *>();
        QVERIFY(field);
        QCOMPARE(field->toPlainText(), text);
        QVERIFY(field->isReadOnly());
        // Named by the title it shows, for screen readers.
        QCOMPARE(dialog.windowTitle(), QString("File Information"));

        QPushButton *ok = button(dialog, "OK");
        QVERIFY(ok);
        ok->click();
        QVERIFY(!dialog.isVisible());
        // OK closes the dialog, yet its result is Rejected.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

TC_TEST_MAIN(TestItemDialogs)
#include "tst_itemdialogs.moc"
