/*
 * Tests the program's per-user settings and the run state beside them by driving the config
 * singleton through its getters and setters, then checking both the returned values and what ends
 * up in the shared settings store. init empties that store before every slot, so each slot starts
 * from first-start values. Slots run in declaration order, so firstStartDefaults, which expects
 * the desktop folders to be absent, runs before folderRepairs creates a Pictures folder in the
 * home folder. The last slot swaps in a D-Bus caller that records the shutdown request instead of
 * sending it.
 */
#include "config/runstate.h"
#include "config/videouserconfig.h"
#include "convert/convertoptions.h"
#include "platform/systempower.h"
#include "testenvironment.h"

#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {
// The same store the program uses; objects on one location share their values at once.
QSettings &store()
{
    // A function-local static: every slot reads and writes through this one QSettings object,
    // built on first use, so clearing it in init resets what the config then reads.
    static QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Tarvane Software",
                              "Tarvane Corvalis");
    return settings;
}

QString desktopFolder(QStandardPaths::StandardLocation location)
{
    // writableLocation gives the path whether or not the folder exists, so defaults can be
    // compared before anything creates them.
    return QStandardPaths::writableLocation(location);
}

QString videos()
{
    return desktopFolder(QStandardPaths::MoviesLocation);
}

QString pictures()
{
    return desktopFolder(QStandardPaths::PicturesLocation);
}

QString downloads()
{
    return desktopFolder(QStandardPaths::DownloadLocation);
}

void touch(const QString &path)
{
    QFile file(path);
    // QVERIFY inside a helper returns only from the helper: a failure is recorded, but the calling
    // slot goes on. The file is created empty and closed when the QFile goes out of scope.
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Gives RunState a selected path chosen by the test, with no media list behind it.
struct FixedMediaPaths : MediaPathSource
{
    QString selected;
    QString selectedSourcePath() const override { return selected; }
};
} // namespace

class TestVideoUserConfig : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Runs before every slot. Syncing writes the emptied store at once, so no earlier value
        // can return from disk.
        store().clear();
        store().sync();
    }

    // The desktop's own folders, none of them made by asking: they are made on first use.
    void firstStartDefaults()
    {
        VideoUserConfig *config = VideoUserConfig::instance();
        // The rest of the slot assumes the usual Videos name under the home folder; on another
        // layout it fails here first.
        QCOMPARE(videos(), QDir::homePath() + "/Videos");
        QCOMPARE(config->convertOutputDirectory(), videos());
        QCOMPARE(config->chosenConvertOutputDirectory(), videos());
        QCOMPARE(config->snapshotDirectory(), pictures());
        QCOMPARE(config->videoDownloadFolder(), downloads());
        // Reading a folder default must not write it into the store.
        for (const char *key : {"ConvertOutputFolder", "SnapShotDir", "VideoDownloadFolder"})
            QVERIFY2(!store().contains(key), key);
        // Nor may it create the folder.
        for (const QString &folder : {videos(), pictures(), downloads()})
            QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));

        QCOMPARE(config->tempFolder(), QDir::tempPath());
        QVERIFY(!store().contains("TempFolder"));
        // Unlike the folders, the snapshot format default is written to the store as soon as it is
        // read.
        QCOMPARE(config->snapshotFormat(), QString("jpg"));
        QCOMPARE(store().value("SnapShotFormat").toString(), QString("jpg"));
        QCOMPARE(config->language(), QString("en"));
        // Every core: no cap on the threads of a job (see ConvertOptions).
        QCOMPARE(config->cpuCoreNumber(), qMax(1, QThread::idealThreadCount()));
        QCOMPARE(config->useGpu(), false);
        // The first Add dialog opens in the home folder while there is no Videos folder.
        QCOMPARE(config->lastOpenDir(), QDir::homePath());
        QVERIFY(config->recentFiles().isEmpty());
        // A fresh run has merging off and nothing planned after a conversion.
        QCOMPARE(RunState::current()->isMerge(), false);
        QCOMPARE(RunState::current()->afterConvertAction(), AfterConvertNothing);
    }

    void folderRepairs_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored"); // "<gone>" = a folder deleted since it was stored
        QTest::addColumn<QString>("expected");
        // Every row is false: a repaired value is only returned, and the stored one is left as it
        // was.
        QTest::addColumn<bool>("writtenBack");

        // What the user chose stays in the store as it was; the default stands in for it.
        QTest::newRow("snapshot folder deleted") << "SnapShotDir"
                                                 << "<gone>" << pictures() << false;
        // Home/Pictures exists and the current folder is home, yet the relative name is still
        // refused.
        QTest::newRow("snapshot folder relative") << "SnapShotDir"
                                                  << "Pictures" << pictures() << false;
        QTest::newRow("download folder deleted") << "VideoDownloadFolder"
                                                 << "<gone>" << downloads() << false;
        QTest::newRow("download folder empty") << "VideoDownloadFolder"
                                               << "" << downloads() << false;
        QTest::newRow("output folder deleted") << "ConvertOutputFolder"
                                               << "<gone>" << videos() << false;
        QTest::newRow("last folder deleted") << "LastOpenDir"
                                             << "<gone>" << QDir::homePath() << false;
        // A value of only spaces counts as no folder.
        QTest::newRow("last folder blank") << "LastOpenDir"
                                           << "   " << QDir::homePath() << false;
        // The temp folder is not checked: a deleted folder comes back just as it was stored.
        QTest::newRow("temp folder unchecked") << "TempFolder"
                                               << "<gone>"
                                               << "<gone>" << false;
        // An empty language falls back to "en".
        QTest::newRow("language empty") << "language"
                                        << ""
                                        << "en" << false;
    }

    void folderRepairs()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QFETCH(bool, writtenBack);

        QTemporaryDir scratch;
        // Creating and then removing the folder inside a temporary one gives an absolute path that
        // surely does not exist.
        const QString gone = scratch.path() + "/deleted";
        QVERIFY(QDir().mkpath(gone));
        QVERIFY(QDir(gone).removeRecursively());
        if (stored == "<gone>")
            stored = gone;
        if (expected == "<gone>")
            expected = gone;
        // Relative paths must not pass because the current folder happens to contain them.
        QDir::setCurrent(QDir::homePath());
        // Makes the relative "Pictures" row resolvable from the current folder, so the row proves
        // relative paths are refused, not merely missing. The folder is left in place.
        QDir().mkpath(QDir::homePath() + "/Pictures");
        store().setValue(key, stored);

        VideoUserConfig *config = VideoUserConfig::instance();
        // Every key used by the data rows needs an entry here; a missing key yields an empty
        // std::function, and calling that throws.
        const QHash<QString, std::function<QString()>> getters{
            {"SnapShotDir", [&] { return config->snapshotDirectory(); }},
            {"VideoDownloadFolder", [&] { return config->videoDownloadFolder(); }},
            {"ConvertOutputFolder", [&] { return config->convertOutputDirectory(); }},
            {"LastOpenDir", [&] { return config->lastOpenDir(); }},
            {"TempFolder", [&] { return config->tempFolder(); }},
            {"language", [&] { return config->language(); }},
        };
        QCOMPARE(getters.value(key)(), expected);
        // With writtenBack false, the store must still hold exactly what the row put there.
        QCOMPARE(store().value(key).toString(), writtenBack ? expected : stored);
    }

    // Where the desktop names no folder of a kind (its entry points at the home folder, as
    // xdg-user-dirs writes for one the user removed), the home folder is the default; the first
    // Add dialog opens in Videos once that exists.
    void defaultsFollowTheDesktopsFolders_data()
    {
        QTest::addColumn<QByteArray>("userDirs"); // the user-dirs.dirs file
        QTest::addColumn<bool>("videosExists");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("firstOpen");
        const QString home = QDir::homePath();
        // Only a documents entry is given: the default is home/Videos, which does not exist yet,
        // so the first Add dialog opens in home.
        QTest::newRow("the usual folders, Videos not made yet")
            << QByteArray("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n") << false << home + "/Videos" << home;
        QTest::newRow("Videos made") << QByteArray("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n") << true
                                     << home + "/Videos" << home + "/Videos";
        QTest::newRow("the desktop's own name for it")
            << QByteArray("XDG_VIDEOS_DIR=\"$HOME/Filme\"\n") << true << home + "/Filme" << home + "/Filme";
        // The videos entry names the home folder itself, so home is both the output default and
        // the first folder opened.
        QTest::newRow("no videos folder on this desktop")
            << QByteArray("XDG_VIDEOS_DIR=\"$HOME/\"\n") << false << home << home;
    }

    void defaultsFollowTheDesktopsFolders()
    {
        QFETCH(QByteArray, userDirs);
        QFETCH(bool, videosExists);
        QFETCH(QString, output);
        QFETCH(QString, firstOpen);
        // This is the user's real user-dirs.dirs, which QStandardPaths reads for the desktop's
        // folder names.
        const QString file = QDir::homePath() + "/.config/user-dirs.dirs";
        QFile dirs(file);
        // The slot requires the file to exist already; its contents are kept so they can be put
        // back.
        QVERIFY(dirs.open(QIODevice::ReadOnly));
        const QByteArray kept = dirs.readAll();
        dirs.close();
        // The guard runs even when a QCOMPARE returns early. It puts the file back and removes the
        // made videos folder, but never when that folder is home.
        const auto restore = qScopeGuard([&] {
            QFile back(file);
            if (back.open(QIODevice::WriteOnly))
                back.write(kept);
            if (videosExists && output != QDir::homePath())
                QDir(output).removeRecursively();
        });
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write(userDirs);
        dirs.close();
        // Only rows that expect an existing videos folder create one.
        if (videosExists && output != QDir::homePath())
            QVERIFY(QDir().mkpath(output));
        VideoUserConfig *config = VideoUserConfig::instance();
        QCOMPARE(config->convertOutputDirectory(), output);
        QCOMPARE(config->lastOpenDir(), firstOpen);
    }

    void storedFolderKept()
    {
        QTemporaryDir folder;
        VideoUserConfig *config = VideoUserConfig::instance();
        // Setting an existing folder returns true and is read back unchanged.
        QVERIFY(config->setSnapshotDirectory(folder.path()));
        QCOMPARE(config->snapshotDirectory(), folder.path());
        config->setConvertOutputDirectory(folder.path());
        QCOMPARE(config->convertOutputDirectory(), folder.path());
        config->setLastOpenDir(folder.path());
        QCOMPARE(config->lastOpenDir(), folder.path());
        config->setVideoDownloadFolder(folder.path());
        QCOMPARE(config->videoDownloadFolder(), folder.path());
    }

    void settersRefuseUnusableValues()
    {
        VideoUserConfig *config = VideoUserConfig::instance();
        // A missing folder is refused with false and leaves no entry in the store.
        QVERIFY(!config->setSnapshotDirectory(QDir::homePath() + "/no/such/folder"));
        QVERIFY(!store().contains("SnapShotDir"));

        // Blank and missing folders are refused without a return value, and nothing is stored.
        config->setLastOpenDir("   ");
        config->setLastOpenDir(QDir::homePath() + "/no/such/folder");
        QVERIFY(!store().contains("LastOpenDir"));

        config->setSnapshotFormat("bmp");
        QCOMPARE(config->snapshotFormat(), QString("bmp"));
        // Only exact entries of snapshotFormats are taken: "png" is not one, "JPG" differs in
        // case, and "" and " jpg" are not exact. Each refusal keeps "bmp".
        for (const char *refused : {"png", "JPG", "", " jpg"}) {
            config->setSnapshotFormat(refused);
            QCOMPARE(config->snapshotFormat(), QString("bmp"));
        }
    }

    void unusableSnapshotFormatRepaired()
    {
        // A format that is not allowed, already in the store, is replaced by "jpg" when read, and
        // the repair is written back, unlike the folders.
        store().setValue("SnapShotFormat", "png");
        QCOMPARE(VideoUserConfig::instance()->snapshotFormat(), QString("jpg"));
        QCOMPARE(store().value("SnapShotFormat").toString(), QString("jpg"));
    }

    void plainValuesRoundTrip()
    {
        VideoUserConfig *config = VideoUserConfig::instance();
        config->setCpuCoreNumber(2);
        config->setUseGpu(true);
        config->setLanguage("de");
        // The temp folder is stored without any check that it exists.
        config->setTempFolder("/some/where");
        QCOMPARE(config->cpuCoreNumber(), 2);
        QCOMPARE(config->useGpu(), true);
        QCOMPARE(config->language(), QString("de"));
        QCOMPARE(config->tempFolder(), QString("/some/where"));
        QCOMPARE(VideoUserConfig::snapshotFormats(), QStringList({"jpg", "bmp"}));
        // The list starts at 1 and has one entry per core, so its size is the core count.
        const QList<int> cores = VideoUserConfig::cpuCoreNumbers();
        QCOMPARE(cores.first(), 1);
        QCOMPARE(cores.size(), qMax(1, QThread::idealThreadCount()));
    }

    // Only a core count below this computer's caps a job's threads; at every core each decoder,
    // encoder and filter chooses, as a cap at the core count is slower (x264 wants more threads).
    void coreCountCapsOnlyBelowTheMachine_data()
    {
        QTest::addColumn<int>("stored"); // 0: never stored
        QTest::addColumn<int>("threads");
        // With 8 cores: 0 or 8 stored gives no cap (threads 0), 16 gives 0, 7 gives 7, and 1 gives
        // 1.
        const int cores = VideoUserConfig::defaultCpuCoreNumber();
        QTest::newRow("default") << 0 << 0;
        QTest::newRow("every core") << cores << 0;
        QTest::newRow("more than this computer has") << cores + 8 << 0;
        // A "fewer" row exists only when the machine has more than one core.
        if (cores > 1)
            QTest::newRow("fewer") << cores - 1 << cores - 1;
        // On a single-core machine, 1 is every core, so it means no cap.
        QTest::newRow("one") << 1 << (cores > 1 ? 1 : 0);
    }

    void coreCountCapsOnlyBelowTheMachine()
    {
        QFETCH(int, stored);
        QFETCH(int, threads);
        // A stored value of 0 skips the setter, leaving the store empty after init.
        if (stored)
            VideoUserConfig::instance()->setCpuCoreNumber(stored);
        // fromSettings builds the options from the store; threads 0 leaves the thread count to
        // each decoder, encoder and filter.
        QCOMPARE(ConvertOptions::fromSettings().threads, threads);
    }

    void recentFilesKeepLastFiveNewestFirst()
    {
        VideoUserConfig *config = VideoUserConfig::instance();
        // Seven paths go in oldest first; only the last five stay, newest first, so 1 and 2 drop.
        config->addRecentFiles(
            {"/m/1.avi", "/m/2.avi", "/m/3.avi", "/m/4.avi", "/m/5.avi", "/m/6.avi", "/m/7.avi"});
        QCOMPARE(config->recentFiles(),
                 QStringList({"/m/7.avi", "/m/6.avi", "/m/5.avi", "/m/4.avi", "/m/3.avi"}));

        // Adding a path already in the list moves it to the front with no second copy.
        config->addRecentFiles({"/m/5.avi"});
        QCOMPARE(config->recentFiles(),
                 QStringList({"/m/5.avi", "/m/7.avi", "/m/6.avi", "/m/4.avi", "/m/3.avi"}));

        // A path repeated within one call is kept once; 3, the oldest, drops to make room.
        config->addRecentFiles({"/m/8.avi", "/m/8.avi"});
        QCOMPARE(config->recentFiles(),
                 QStringList({"/m/8.avi", "/m/5.avi", "/m/7.avi", "/m/6.avi", "/m/4.avi"}));
    }

    void outputPath_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected"); // relative to the output folder; empty = none

        QTest::newRow("free name") << "/media/clip.mov"
                                   << ".avi" << QStringList() << "clip.avi";
        // clip.avi and clip(1).avi are taken, so the number goes to 2, placed before the new
        // extension.
        QTest::newRow("two taken") << "/media/clip.mov"
                                   << ".avi" << QStringList({"clip.avi", "clip(1).avi"}) << "clip(2).avi";
        // The lowest free number is used, not one past the highest: (1) is free even though (2)
        // exists.
        QTest::newRow("first free number")
            << "/media/clip.mov"
            << ".avi" << QStringList({"clip.avi", "clip(2).avi"}) << "clip(1).avi";
        // With no extension, the new one is simply appended.
        QTest::newRow("no dot") << "/media/README"
                                << ".mp4" << QStringList() << "README.mp4";
        // Only the last suffix is replaced; earlier dots belong to the name.
        QTest::newRow("several dots") << "/media/a.b.c.mkv"
                                      << ".mp3" << QStringList() << "a.b.c.mp3";
        // '\\' is an ordinary character of a Linux file name: the name keeps it.
        QTest::newRow("backslash in name") << "/media/a\\b.wmv"
                                           << ".mp4" << QStringList() << "a\\b.mp4";
        // A name containing "%1" comes through unchanged, and the number goes before the new
        // extension.
        QTest::newRow("percent in name") << "/media/100%1 x.avi"
                                         << ".mp4" << QStringList({"100%1 x.mp4"}) << "100%1 x(1).mp4";
        // With no source there is no output path: the result is empty.
        QTest::newRow("nothing selected") << ""
                                          << ".avi" << QStringList() << "";
    }

    void outputPath()
    {
        QFETCH(QString, source);
        QFETCH(QString, extension);
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);

        QTemporaryDir out;
        for (const QString &name : existing)
            touch(out.path() + '/' + name);
        VideoUserConfig *config = VideoUserConfig::instance();
        config->setConvertOutputDirectory(out.path());

        // An empty expected value means an empty result, not the output folder itself.
        const QString want = expected.isEmpty() ? QString() : out.path() + '/' + expected;
        QCOMPARE(config->outputPathFor(source, extension), want);
    }

    void outputPathUsesTheRightItem()
    {
        QTemporaryDir out;
        VideoUserConfig *config = VideoUserConfig::instance();
        config->setConvertOutputDirectory(out.path() + "/"); // a trailing slash is not doubled
        RunState *state = RunState::current();
        FixedMediaPaths paths;
        paths.selected = "/films/second.mkv";
        // paths lives on the stack, so the source is reset to nullptr below before it goes out of
        // scope.
        state->setMediaPathSource(&paths);
        QCOMPARE(state->selectedFilePath(), QString("/films/second.mkv"));
        QCOMPARE(config->outputPathFor(state->selectedFilePath(), ".mp4"), out.path() + "/second.mp4");
        state->setMediaPathSource(nullptr);
        // Without a source, the selection is empty and so is the output path.
        QCOMPARE(state->selectedFilePath(), QString());
        QCOMPARE(config->outputPathFor(state->selectedFilePath(), ".mp4"), QString());
    }

    void setMergeAlwaysEmits()
    {
        RunState *state = RunState::current();
        QSignalSpy spy(state, &RunState::mergeStatusChanged);
        state->setMerge(true);
        state->setMerge(true);
        state->setMerge(false);
        // setMerge signals on every call, even when the value does not change: three calls, three
        // signals, each carrying the new value.
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(1).at(0).toBool(), true);
        QCOMPARE(spy.at(2).at(0).toBool(), false);
        QCOMPARE(state->isMerge(), false);
    }

    void noItunesOnLinux()
    {
        VideoUserConfig *config = VideoUserConfig::instance();
        QVERIFY(!config->isItunesInstalled());
        RunState::current()->setAddToItunes(true);
        // On Linux, asking to add to iTunes is never honoured.
        QVERIFY(!RunState::current()->shouldAddToItunes());
        // Reset so later slots do not start with it set; init clears only the settings store.
        RunState::current()->setAddToItunes(false);
    }

    void shutdownAsksLogindToPowerOff()
    {
        QList<QDBusMessage> sent;
        // The caller stands in for the real D-Bus call; its return value becomes what
        // shutdownComputer returns.
        SystemPower::setBusCaller([&](const QDBusMessage &message) {
            sent << message;
            return true;
        });
        QVERIFY(shutdownComputer());
        SystemPower::setBusCaller([&](const QDBusMessage &message) {
            sent << message;
            return false;
        });
        QVERIFY(!shutdownComputer());
        // Clears the caller, so nothing appends to sent after this slot ends.
        SystemPower::setBusCaller({});

        // One message per shutdownComputer call, whether or not the call succeeded.
        QCOMPARE(sent.size(), 2);
        const QDBusMessage &request = sent.first();
        QCOMPARE(request.type(), QDBusMessage::MethodCallMessage);
        QCOMPARE(request.service(), QString("org.freedesktop.login1"));
        QCOMPARE(request.path(), QString("/org/freedesktop/login1"));
        QCOMPARE(request.interface(), QString("org.freedesktop.login1.Manager"));
        QCOMPARE(request.member(), QString("PowerOff"));
        // logind's Manager.PowerOff, with its interactive argument false, so no authorization
        // prompt is asked for.
        QCOMPARE(request.arguments(), QVariantList({false}));
    }
};

TC_TEST_MAIN(TestVideoUserConfig)
#include "tst_videouserconfig.moc"
