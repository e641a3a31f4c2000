/*
 * Drives the editor's Tracks tab through a real main window. Each widget test loads a media item
 * into the shared item manager, selects its row, opens the editor through its menu command, and
 * works the tab's lists, burn-in combo and check boxes the way a user does. The editor runs
 * modally, so onTracksTab arms a polling timer with onEditor before the command blocks in exec();
 * the timer's callback does the work and closes the dialog. A data-driven test checks the
 * tick-to-settings mapping without any widgets. The conversion test confirms the applied choice
 * through the sound languages ffprobe reads from the output file.
 */
#include "Widgets/ceventhandler.h"
#include "Widgets/mainwindow.h"
#include "Widgets/profileedit.h"
#include "Widgets/videoconvertwidget.h"
#include "Widgets/videolistwidget.h"
#include "app/listkeeper.h"
#include "config/runstate.h"
#include "config/videouserconfig.h"
#include "dialogs/appmessagebox.h"
#include "edit/editordialog.h"
#include "edit/trackticks.h"
#include "edit/videoedittabtracks.h"
#include "engine/engineaccess.h"
#include "media/savedlist.h"
#include "media/videoinfo.h"
#include "media/videoinfomanager.h"
#include "mediaengine/engineplayer.h"
#include "messageboxwatch.h"
#include "profiles/videoprofilemenuwidget.h"
#include "profiles/videoprofileuserconfig.h"
#include "testenvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

// Registers TrackSettings with the meta-type system so QTest data columns can carry it as an
// expected value.
Q_DECLARE_METATYPE(TrackSettings)

namespace {
// Milliseconds to wait for the saved list to be written after the editor closes.
constexpr int Slow = 20000;
// Milliseconds allowed for a whole conversion job, from the start button to its finishing message
// box.
constexpr int JobTimeout = 180000;

using Ticks = QList<TrackTicks::Tick>;

// A failed QVERIFY2 here returns from this helper only; the calling test is marked failed but goes
// on. The failure message names the path.
void addItem(const QString &path)
{
    VideoInfo item{VideoBasicInfo(path, -1, -1)};
    QVERIFY2(item.isValid(), qPrintable(path));
    VideoInfoManager::instance()->appendLoaded({item});
}

// Runs `answer` on the editor as soon as it is up (the command blocks in exec()).
void onEditor(std::function<void(EditorDialog *)> answer)
{
    // Parented to the application so the timer outlives this call. The 20 ms polling catches the
    // dialog once exec() has made it the active modal widget.
    auto *timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (auto *dialog = qobject_cast<EditorDialog *>(QApplication::activeModalWidget())) {
            // Stops the timer and schedules its deletion before answering, so the callback runs
            // once even if answer spins the event loop again.
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

// Opens the editor through its command on the current row, shows the Tracks tab, runs `work` on
// it and closes the editor.
void onTracksTab(MainWindow &window, std::function<void(VideoEditTabTracks *)> work)
{
    // Locals are captured by reference. This is sound because onEditor's callback runs inside the
    // command's exec(), before this function returns.
    bool ran = false;
    onEditor([&](EditorDialog *dialog) {
        dialog->tabs()->setCurrentWidget(dialog->tracksTab());
        QCOMPARE(dialog->tabs()->tabText(dialog->tabs()->currentIndex()), QString("Tracks"));
        work(dialog->tracksTab());
        ran = true;
        // Closing ends the editor's exec(), which lets the command below return.
        dialog->findChild<QPushButton *>("btnWinClose")->click();
    });
    // Blocks until the editor closes. The timer armed above must already be running, or nothing
    // would answer the dialog.
    window.eventHandler()->onMenuEditVideoEdit();
    // Fails if the editor never opened or the work lambda did not reach its end, for example when
    // a QCOMPARE inside it returned early.
    QVERIFY(ran);
}

// The rows of a track list as "text|ticked|enabled".
QStringList rows(const QListWidget *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem *row = list->item(i);
        // For example, a ticked, enabled row reads "Stream 3: subrip, eng|ticked|enabled". A
        // partially checked row counts as unticked.
        result << QStringLiteral("%1|%2|%3")
                      .arg(row->text())
                      .arg(row->checkState() == Qt::Checked ? "ticked" : "unticked")
                      .arg(row->flags() & Qt::ItemIsEnabled ? "enabled" : "disabled");
    }
    return result;
}

// Toggles a row's tick the way the keyboard does: the row becomes current, Space flips it.
void toggleRow(QListWidget *list, int row)
{
    // Focus comes first so the key click reaches the list's own key handling. Space then toggles
    // the check state of the current item.
    list->setFocus();
    list->setCurrentRow(row);
    QTest::keyClick(list, Qt::Key_Space);
}

// The languages of the file's sound streams, in order, as ffprobe reads them.
QStringList soundLanguages(const QString &path)
{
    QProcess process;
    // Asks only for the audio streams' language tags, one per line with no prefix, so the result
    // lists the languages in stream order, e.g. eng then ger.
    process.start("ffprobe", {"-v", "error", "-select_streams", "a", "-show_entries", "stream_tags=language",
                              "-of", "csv=p=0", path});
    // A timeout or a non-zero exit gives a one-entry list that no expected language list matches,
    // so the comparison fails with a readable value.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {QStringLiteral("ffprobe failed")};
    return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// Picks a profile the way a user does: the field opens the menu, the mouse enters the
// category's button, a click on the profile.
void pickProfile(MainWindow &window, const QString &category, const QString &profile)
{
    // A click on the profile field opens the profile menu. An Enter event is then sent straight to
    // the category's button instead of moving the pointer there.
    QTest::mouseClick(window.convertWidget()->profileEdit(), Qt::LeftButton);
    VideoProfileMenuWidget *menu = window.profileMenu();
    QToolButton *button = menu->categoryButton(category);
    QVERIFY(button && button->isVisible());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button, &enter);
    QListWidgetItem *item = menu->profileList()->findItems(profile, Qt::MatchExactly).value(0);
    QVERIFY2(item, qPrintable(profile));
    // Clicks the centre of the item's rectangle, in viewport coordinates, because the viewport is
    // where the list takes mouse events.
    QTest::mouseClick(menu->profileList()->viewport(), Qt::LeftButton, {},
                      menu->profileList()->visualItemRect(item).center());
    QCOMPARE(window.convertWidget()->profileEdit()->text(), profile);
}
} // namespace

class TestTracksTab : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Path of the fixture with two sound streams (1, 2) and two subtitle streams (3, 4); most
    // tests load it.
    QString m_film;
    // Rebuilt in init for every test and destroyed in cleanup. The run state points at it only in
    // between.
    std::unique_ptr<MainWindow> m_window;

private slots:
    void initTestCase()
    {
        m_film = tc::fixture("tracks.mkv");
        // Seeds the user profile file from the copy beside the test binary. Temporary files then
        // go to a directory removed together with this test object.
        QVERIFY(VideoProfileUserConfig::seedUserFile(VideoProfileUserConfig::userFileName(),
                                                     tc::binDir() + "/upc.xml"));
        VideoUserConfig::instance()->setTempFolder(m_dir.path());
    }

    void init()
    {
        m_window = std::make_unique<MainWindow>();
        // Registered before the window is shown, so code that looks up the main window through the
        // run state finds this one.
        RunState::current()->setMainWindow(m_window.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        // Unregistered before the window is destroyed, so the run state is not left pointing at a
        // deleted window.
        RunState::current()->setMainWindow(nullptr);
        m_window.reset();
        // Emptied so each test's first item sits at row 0.
        VideoInfoManager::instance()->clear();
        EnginePlayer::setWindowId(0);
    }

    void ticksMakeTheChoice_data()
    {
        QTest::addColumn<Ticks>("sound");
        QTest::addColumn<Ticks>("subtitles");
        QTest::addColumn<int>("burn");
        QTest::addColumn<TrackSettings>("expected");
        // Stream numbers follow the fixture: sound 1 and 2, subtitles 3 and 4. A burn column of -1
        // is passed when nothing is burnt in.
        const Ticks allSound{{1, true}, {2, true}};
        const Ticks allSubtitles{{3, true}, {4, true}};
        TrackSettings everything;
        // When every row is ticked and nothing is burnt in, the expected value is a
        // default-constructed TrackSettings.
        QTest::newRow("all ticked stays the default") << allSound << allSubtitles << -1 << everything;

        TrackSettings secondSound;
        secondSound.allSound = false;
        // Unticking any sound row turns allSound off and lists the streams that are kept, here
        // only 2.
        secondSound.soundStreams = {2};
        QTest::newRow("one sound unticked")
            << Ticks{{1, false}, {2, true}} << allSubtitles << -1 << secondSound;

        TrackSettings noSound;
        noSound.allSound = false;
        // With every sound row unticked, allSound is false and the stream list stays empty.
        QTest::newRow("no sound at all") << Ticks{{1, false}, {2, false}} << allSubtitles << -1 << noSound;

        TrackSettings burnt;
        burnt.burnSubtitleStream = 4;
        // Stream 4's row is unticked only because it is burnt in, so allSubtitles stays on.
        QTest::newRow("the burnt-in track does not count as unticked")
            << allSound << Ticks{{3, true}, {4, false}} << 4 << burnt;

        TrackSettings burntAndUnticked;
        burntAndUnticked.allSubtitles = false;
        burntAndUnticked.burnSubtitleStream = 3;
        // Stream 3 is unticked and stream 4 is burnt in: allSubtitles goes off, and stream 4's
        // unticked state again does not count.
        QTest::newRow("burn one, untick the other")
            << allSound << Ticks{{3, false}, {4, false}} << 3 << burntAndUnticked;
    }

    // Ticks and the stored choice say the same thing both ways.
    void ticksMakeTheChoice()
    {
        QFETCH(Ticks, sound);
        QFETCH(Ticks, subtitles);
        QFETCH(int, burn);
        QFETCH(TrackSettings, expected);
        // The check runs both ways: the ticks build settings equal to the expected value, and the
        // kept queries on those settings give back each row's tick.
        const TrackSettings made = TrackTicks::settings(sound, subtitles, burn, true, true);
        QVERIFY(made == expected);
        for (const TrackTicks::Tick &tick : sound)
            QCOMPARE(TrackTicks::soundKept(made, tick.stream), tick.ticked);
        for (const TrackTicks::Tick &tick : subtitles)
            QCOMPARE(TrackTicks::subtitleKept(made, tick.stream), tick.ticked && tick.stream != burn);
    }

    // Unticking a track, burning another and leaving out the tags, all through the tab's
    // controls, becomes the item's choice on Apply; a restart brings it back from the saved list
    // and the tab shows it again.
    void choiceIsAppliedAndSurvivesARestart()
    {
        // The list file lives in its own temporary directory, so it outlasts the first keeper and
        // a second keeper can restore from it.
        QTemporaryDir listDir;
        const QString listPath = listDir.filePath("list.json");
        auto keeper = std::make_unique<ListKeeper>(nullptr, listPath);
        addItem(m_film);
        m_window->listWidget()->selectRow(0);

        onTracksTab(*m_window, [&](VideoEditTabTracks *tab) {
            QVERIFY(!tab->noTracksLabel()->isVisible());
            // At first every track is ticked and enabled and nothing is burnt in. The combo holds
            // None plus the two subtitle streams, which makes three entries.
            QCOMPARE(
                rows(tab->soundList()),
                (QStringList{"Stream 1: aac, eng, \u201cEnglish\u201d, 2 channels|ticked|enabled",
                             "Stream 2: aac, ger, \u201cDeutsch\u201d, 1 channel, default|ticked|enabled"}));
            QCOMPARE(rows(tab->subtitleList()), (QStringList{"Stream 3: subrip, eng|ticked|enabled",
                                                             "Stream 4: ass, ger|ticked|enabled"}));
            QCOMPARE(tab->burnCombo()->currentText(), QString("None"));
            QCOMPARE(tab->burnCombo()->count(), 3);
            QVERIFY(tab->chaptersCheck()->isChecked() && tab->tagsCheck()->isChecked());

            toggleRow(tab->soundList(), 0);
            // Burning stream 4 in unticks and disables its row, so it can no longer be kept as a
            // separate track.
            tab->burnCombo()->setCurrentIndex(tab->burnCombo()->findData(4));
            QCOMPARE(rows(tab->subtitleList()).value(1), QString("Stream 4: ass, ger|unticked|disabled"));
            // Another burnt-in track gives the first its tick back.
            tab->burnCombo()->setCurrentIndex(tab->burnCombo()->findData(3));
            QCOMPARE(rows(tab->subtitleList()), (QStringList{"Stream 3: subrip, eng|unticked|disabled",
                                                             "Stream 4: ass, ger|ticked|enabled"}));
            // Goes back to burning stream 4; this, together with tags off, is the state applied
            // below.
            tab->burnCombo()->setCurrentIndex(tab->burnCombo()->findData(4));
            QTest::mouseClick(tab->tagsCheck(), Qt::LeftButton);
            // Nothing is stored before Apply.
            QVERIFY(tab->item()->editSettings.tracks.isDefault());
            tab->findChild<QPushButton *>("btnApply")->click();
        });

        TrackSettings expected;
        expected.allSound = false;
        expected.soundStreams = {2};
        expected.burnSubtitleStream = 4;
        expected.tags = false;
        // The item holds the applied choice as soon as Apply and the close are done.
        QVERIFY(VideoInfoManager::instance()->item(0)->editSettings.tracks == expected);
        // Closing the editor announces the edits; the keeper writes them soon after.
        QTRY_VERIFY_WITH_TIMEOUT(SavedList::read(listPath).value(0).edits.tracks == expected, Slow);
        // The keeper is destroyed and the manager emptied before restoring, so the restored item
        // can come only from the file.
        keeper.reset();
        VideoInfoManager::instance()->clear();

        // Records any message box raised during the restore; none is expected.
        MessageBoxWatch boxes;
        ListKeeper restored(nullptr, listPath);
        restored.restore();
        QCOMPARE(VideoInfoManager::instance()->count(), 1);
        const VideoInfo *item = VideoInfoManager::instance()->item(0);
        QVERIFY(item->editSettings.tracks == expected);
        // Tracks are probed again at load, not read from the list.
        QCOMPARE(int(item->tracks.sound.size()), 2);
        QVERIFY(boxes.seen.isEmpty());

        m_window->listWidget()->selectRow(0);
        onTracksTab(*m_window, [&](VideoEditTabTracks *tab) {
            QCOMPARE(
                rows(tab->soundList()),
                (QStringList{"Stream 1: aac, eng, \u201cEnglish\u201d, 2 channels|unticked|enabled",
                             "Stream 2: aac, ger, \u201cDeutsch\u201d, 1 channel, default|ticked|enabled"}));
            QCOMPARE(rows(tab->subtitleList()).value(1), QString("Stream 4: ass, ger|unticked|disabled"));
            QCOMPARE(tab->burnCombo()->currentData().toInt(), 4);
            QVERIFY(tab->chaptersCheck()->isChecked());
            QVERIFY(!tab->tagsCheck()->isChecked());
            // Reset brings back what was applied, not what was last clicked.
            toggleRow(tab->soundList(), 0);
            tab->findChild<QPushButton *>("btnReset")->click();
            QCOMPARE(tab->soundList()->item(0)->checkState(), Qt::Unchecked);
        });
    }

    void whatTheTabShows_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("noTracksText");
        QTest::addColumn<int>("soundRows");
        QTest::addColumn<bool>("subtitlesShown");
        // Picture only: just the no-tracks text. One sound track: a sound list with neither
        // subtitles nor the burn combo. An empty path stands for m_film.
        QTest::newRow("picture only") << tc::fixture("silent.mp4") << true << 0 << false;
        QTest::newRow("one sound track") << tc::fixture("clip10.mp4") << false << 1 << false;
        QTest::newRow("sound and subtitles") << QString() << false << 2 << true;
    }

    // Only the kinds of track a file holds are offered; a file with none says so. Every control
    // has a name for screen readers.
    void whatTheTabShows()
    {
        QFETCH(QString, file);
        QFETCH(bool, noTracksText);
        QFETCH(int, soundRows);
        QFETCH(bool, subtitlesShown);
        addItem(file.isEmpty() ? m_film : file);
        m_window->listWidget()->selectRow(0);
        onTracksTab(*m_window, [&](VideoEditTabTracks *tab) {
            QCOMPARE(tab->noTracksLabel()->isVisible(), noTracksText);
            // The text is checked even when the label is hidden, so it is set whatever the file
            // holds.
            QCOMPARE(tab->noTracksLabel()->text(), QString("This file has no sound or subtitle tracks."));
            QCOMPARE(tab->soundList()->isVisible(), soundRows > 0);
            QCOMPARE(tab->soundList()->count(), soundRows);
            QCOMPARE(tab->subtitleList()->isVisible(), subtitlesShown);
            QCOMPARE(tab->burnCombo()->isVisible(), subtitlesShown);
            QVERIFY(tab->chaptersCheck()->isVisible() && tab->tagsCheck()->isVisible());
            // Every button, combo box and list widget inside the tab must have an accessible name.
            // A failure names the widget by its objectName.
            for (QWidget *control : tab->findChildren<QWidget *>()) {
                if (qobject_cast<QAbstractButton *>(control) || qobject_cast<QComboBox *>(control) ||
                    qobject_cast<QListWidget *>(control))
                    QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
            }
        });
    }

    void convertedOutputKeepsTheTicked_data()
    {
        QTest::addColumn<bool>("untickEnglish");
        QTest::addColumn<QStringList>("languages");
        // Languages are listed in the output's stream order, as soundLanguages returns them.
        QTest::newRow("everything ticked") << false << QStringList{"eng", "ger"};
        QTest::newRow("English unticked") << true << QStringList{"ger"};
    }

    // The choice reaches the conversion the panel starts: an unticked sound track is not in the
    // output.
    void convertedOutputKeepsTheTicked()
    {
        QFETCH(bool, untickEnglish);
        QFETCH(QStringList, languages);
        QTemporaryDir out;
        // Output goes into a directory removed at the end of this test.
        VideoUserConfig::instance()->setConvertOutputDirectory(out.path());
        addItem(m_film);
        m_window->listWidget()->selectRow(0);
        if (untickEnglish) {
            onTracksTab(*m_window, [&](VideoEditTabTracks *tab) {
                toggleRow(tab->soundList(), 0);
                tab->findChild<QPushButton *>("btnApply")->click();
            });
        }
        pickProfile(*m_window, "Common Video", "MP4 Video");
        // The profile is picked through the menu as a user does, and then the current profile's
        // output size is set to 320*240.
        RunState::current()->currentProfile().setOutputSize("320*240");

        MessageBoxWatch boxes;
        m_window->convertWidget()->findChild<QPushButton *>("startConvertButton")->click();
        // The finishing message box marks the end of the job; the wait allows up to JobTimeout.
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, JobTimeout);
        QCOMPARE(boxes.seen.last().text, QString("Convert Finished. 1 file converted."));
        // The output path comes from the convert widget. Its sound streams must match the
        // languages left ticked.
        QCOMPARE(soundLanguages(m_window->convertWidget()->outputPath()), languages);
    }
};

TC_TEST_MAIN(TestTracksTab)
#include "tst_trackstab.moc"
