// The media engine module as the window program meets it: not loaded to build and show the
// window, reported once when it cannot be loaded, and waited for by a call that comes while it
// loads. One process, in this order: nothing may load the engine before these tests do.
#include "Widgets/mainwindow.h"
#include "app/incomingfiles.h"
#include "engine/engineaccess.h"
#include "engine/engineloadnotice.h"
#include "media/videoinfo.h"
#include "media/videoinfomanager.h"
#include "mediaengine/enginemodule.h"
#include "mediaengine/engineplayer.h"
#include "mediaengine/transcoder.h"
#include "messageboxwatch.h"
#include "testenvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <dlfcn.h>

namespace {
// The library a symbol of this process comes from.
QString libraryOf(const void *symbol)
{
    Dl_info info{};
    return ::dladdr(symbol, &info) && info.dli_fname ? QString::fromLocal8Bit(info.dli_fname) : QString();
}

QStringList engineMessages(const MessageBoxWatch &watch)
{
    QStringList texts;
    for (const AppMessageBox::Request &request : watch.seen)
        texts << request.text;
    return texts;
}
} // namespace

class TestEngineLoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        EngineLoadNotice::install();
    }

    void windowIsBuiltAndShownWithoutTheEngine()
    {
        m_window = std::make_unique<MainWindow>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QCoreApplication::processEvents();
        QVERIFY(getEnginePlayer());
        QVERIFY(!mediaengine::engineLoaded());
    }

    void unloadableModuleIsReportedOnce_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("reason");
        const QString notALibrary = m_folder.filePath("libtarvane-mediaengine.so");
        QFile text(notALibrary);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a library\n");
        text.close();
        QTest::newRow("missing") << m_folder.filePath("gone/libtarvane-mediaengine.so")
                                 << "No such file or directory";
        QTest::newRow("not a library") << notALibrary << "file too short";
        QTest::newRow("another library")
            << libraryOf(reinterpret_cast<const void *>(&qVersion)) << "not the media engine module";
    }

    // Adding a file, previewing and converting fail without a crash, and the user reads why
    // once, not a wrong reason per file.
    void unloadableModuleIsReportedOnce()
    {
        QFETCH(QString, module);
        QFETCH(QString, reason);
        QVERIFY(mediaengine::retryEngineLoadFrom(module.toStdString()));
        MessageBoxWatch watch;
        VideoInfoManager *list = VideoInfoManager::instance();
        IncomingFiles::instance()->add({tc::fixture("clip5.avi"), tc::fixture("tone.wav")});
        QTRY_COMPARE(watch.seen.size(), 1);
        const QString text = watch.seen.first().text;
        QVERIFY2(text.startsWith("The media engine could not be loaded: ") && text.contains(reason),
                 qPrintable(text));
        QVERIFY2(text.contains(module), qPrintable(text));
        QCOMPARE(list->count(), 0);

        EnginePlayer *player = getEnginePlayer();
        QCOMPARE(player->open(qPrintable(tc::fixture("clip5.avi"))), 0);
        QCOMPARE(player->play(), 0);
        QCOMPARE(player->openedFileName(), "");
        Transcoder transcoder;
        transcoder.setEncodeSettings(EncodeSettings{});
        QCOMPARE(transcoder.addInput(qPrintable(tc::fixture("clip5.avi"))), 0);
        QCOMPARE(transcoder.run(qPrintable(m_folder.filePath("out.mp4"))), 0);
        QCOMPARE(transcoder.lastFailure().reason, JobFailure::Internal);
        QVERIFY(QString::fromStdString(transcoder.lastFailure().detail).contains(reason));
        QCOMPARE(transcoder.outputFile(0), "");
        QVERIFY(!QFile::exists(m_folder.filePath("out.mp4")));

        QCoreApplication::processEvents();
        QCOMPARE(engineMessages(watch), QStringList{text});
        QVERIFY(!mediaengine::engineLoaded());
    }

    // The load after the first paint is still going on when a file comes: adding it waits for
    // the engine instead of failing or loading it twice.
    void fileAddedWhileTheEngineLoads()
    {
        QVERIFY(mediaengine::retryEngineLoadFrom({}));
        MessageBoxWatch watch;
        mediaengine::holdBackgroundLoadUntilNeeded();
        mediaengine::loadEngineInBackground();
        QVERIFY(!mediaengine::engineLoaded());
        const int waitedBefore = mediaengine::callsThatWaitedForTheLoad();

        VideoInfoManager *list = VideoInfoManager::instance();
        IncomingFiles::instance()->add({tc::fixture("clip5.avi")});
        QTRY_COMPARE(list->count(), 1);
        QVERIFY(mediaengine::callsThatWaitedForTheLoad() > waitedBefore);
        QVERIFY(mediaengine::engineLoaded());
        QVERIFY(list->item(0)->isValid());
        QVERIFY(qAbs(list->item(0)->endTime - 5000) < 100);
        QVERIFY(!list->item(0)->thumbnail.isNull());

        // The player the window made before the engine came is the engine's player now.
        EnginePlayer *player = getEnginePlayer();
        QCOMPARE(player->open(qPrintable(tc::fixture("clip5.avi"))), 1);
        MediaFileInfo info{};
        QCOMPARE(player->fileInfo(&info), 1);
        QCOMPARE(info.width, 320);
        QCOMPARE(engineMessages(watch), QStringList());
    }

    void cleanupTestCase()
    {
        VideoInfoManager::instance()->clear();
        m_window.reset();
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<MainWindow> m_window;
};

TC_TEST_MAIN(TestEngineLoad)
#include "tst_engineload.moc"
