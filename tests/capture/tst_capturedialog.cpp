/*
 * Drives the Download Video dialog in a real web-engine application against a local HTTP server,
 * and also tests the address parser and the saved-extension list the dialog relies on. Message
 * boxes and external URL opening are replaced once by recorders, so each test reads m_boxes and
 * m_opened instead of seeing windows. init clears both recorders, empties the video list and
 * points the download folder at a fresh folder under home; cleanup requires that no capture job is
 * still running. Capture tests type an address, press Start and wait for the dialog to close
 * itself, then inspect the folder, the fileSaved signal and any recorded box.
 */
#include "app/runningjobs.h"
#include "config/videouserconfig.h"
#include "dialogs/appmessagebox.h"
#include "dialogs/captureaddress.h"
#include "dialogs/downloaddlg.h"
#include "dialogs/extendedwebview.h"
#include "dialogs/snifferthread.h"
#include "media/mediaextensions.h"
#include "media/videoinfomanager.h"
#include "platform/urlopener.h"

#include "ffprobe.h"
#include "streamfixtures.h"
#include "testenvironment.h"
#include "testhttpserver.h"

#include <captureengine/streamsniffer.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

namespace {

// Upper bound in milliseconds for every wait on a capture, a page or downloaded bytes in these
// tests.
constexpr int CaptureTimeout = 60000;

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

QPushButton *button(QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}

// Fills the address field and clicks Start; controls are found by object name, so renaming one
// breaks these helpers.
void startCapture(DownloadDlg &dialog, const QString &address)
{
    dialog.findChild<QLineEdit *>(QStringLiteral("editAddress"))->setText(address);
    button(&dialog, "btnStart")->click();
}

} // namespace

class TestCaptureDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void addresses_data();
    void addresses();
    void savedExtensionsAreListed();
    void controlsAreNamed();
    void keyboardReachesEveryControl();
    void closingBeforeStartReturnsAtOnce();
    void refusesAddressesOutsideTheWeb_data();
    void refusesAddressesOutsideTheWeb();
    void capturesIntoTheFolder_data();
    void capturesIntoTheFolder();
    void failedCaptureIsReported();
    void streamWithAGapIsSavedAndSaysSo();
    void closingOrQuittingStopsTheCapture_data();
    void closingOrQuittingStopsTheCapture();
    void newWindowsGoToTheBrowserOnce();

private:
    std::unique_ptr<QTemporaryDir> m_fixtureDir;
    std::unique_ptr<tc::TestHttpServer> m_server;
    std::unique_ptr<QTemporaryDir> m_download;
    ProbeResult m_source;
    QList<AppMessageBox::Request> m_boxes;
    QList<QUrl> m_opened;
};

void TestCaptureDialog::initTestCase()
{
    m_fixtureDir = std::make_unique<QTemporaryDir>();
    QString log;
    QVERIFY2(tc::makeStreamFixtures(m_fixtureDir->path(), &log), qPrintable(log));
    m_source = ffprobe(m_fixtureDir->path() + "/clip.mp4");
    QVERIFY(m_source.ok);

    m_server = std::make_unique<tc::TestHttpServer>();
    QVERIFY(m_server->start());
    QVERIFY(tc::serveCapturePages(*m_server, m_fixtureDir->path()));
    QVERIFY(m_server->serveFolder("/dash/", m_fixtureDir->path() + "/dash"));
    const QByteArray html = "text/html; charset=utf-8";
    // A page that reaches the DASH manifest only through a script fetch, never in its markup.
    m_server->serveData("/dash.html",
                        "<html><body><script>fetch('/dash/manifest.mpd')</script></body></html>", html);
    // Two scripted window.open calls plus a target=_blank link that is never clicked;
    // newWindowsGoToTheBrowserOnce expects exactly two window requests from it.
    m_server->serveData("/popup.html",
                        "<html><body><script>window.open('/video.html'); window.open('/hls.html', '_blank');"
                        "</script><a id=\"l\" href=\"/dash.html\" target=\"_blank\">x</a></body></html>",
                        html);

    // Every box is recorded and answered Ok, so no test blocks on a modal window.
    AppMessageBox::setHandler([this](const AppMessageBox::Request &request) {
        m_boxes << request;
        return QMessageBox::Ok;
    });
    // External opens are recorded and reported as done, so no real browser starts.
    UrlOpener::setHandler([this](const QUrl &url) {
        m_opened << url;
        return true;
    });
}

void TestCaptureDialog::init()
{
    m_boxes.clear();
    m_opened.clear();
    VideoInfoManager::instance()->clear();
    // QTemporaryDir replaces the XXXXXX, which gives each test a new, empty folder that is removed
    // afterwards; the dialog uses it as its download folder.
    m_download = std::make_unique<QTemporaryDir>(QDir::homePath() + "/Videos-XXXXXX");
    VideoUserConfig::instance()->setVideoDownloadFolder(m_download->path());
}

void TestCaptureDialog::cleanup()
{
    // A test that leaves a capture running fails here, after its own checks.
    QVERIFY(!RunningJobs::instance()->anyRunning());
}

void TestCaptureDialog::addresses_data()
{
    // An empty expected address means the input is refused.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("address");
    QTest::newRow("https host") << "https://video.example/watch?v=1"
                                << "https://video.example/watch?v=1";
    QTest::newRow("typed without scheme") << "video.example/clip.mp4"
                                          << "http://video.example/clip.mp4";
    QTest::newRow("host and port") << "127.0.0.1:8080/a"
                                   << "http://127.0.0.1:8080/a";
    QTest::newRow("blanks around") << "  http://h.example/x  "
                                   << "http://h.example/x";
    // Any scheme other than http or https is refused, and so is an http address with no host.
    QTest::newRow("ftp") << "ftp://h.example/x.mp4"
                         << "";
    QTest::newRow("file") << "file:///etc/passwd"
                          << "";
    QTest::newRow("local path") << "/etc/passwd"
                                << "";
    QTest::newRow("javascript") << "javascript:alert(1)"
                                << "";
    QTest::newRow("data") << "data:text/html,<b>x</b>"
                          << "";
    QTest::newRow("about") << "about:blank"
                           << "";
    QTest::newRow("no host") << "http://"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestCaptureDialog::addresses()
{
    QFETCH(QString, typed);
    QFETCH(QString, address);
    QCOMPARE(CaptureAddress::fromUserInput(typed).toString(), address);
}

// A saved file whose extension the list did not take would be dropped without a word.
void TestCaptureDialog::savedExtensionsAreListed()
{
    // The list is a null-terminated array of C strings; each entry is tested as the extension of a
    // file named "saved.", and a failure prints that extension.
    for (const char *const *extension = captureengine::StreamSniffer::savedExtensions(); *extension;
         ++extension)
        QVERIFY2(MediaExtensions::isSupported(QStringLiteral("saved.") + QLatin1String(*extension)),
                 *extension);
}

void TestCaptureDialog::controlsAreNamed()
{
    DownloadDlg dialog;
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Download Video"));
    // Every button, line edit, progress bar and web view needs an accessible name; a failure
    // prints the class of the control that lacks one.
    for (QWidget *control : dialog.findChildren<QWidget *>()) {
        if (qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control) ||
            qobject_cast<QProgressBar *>(control) || qobject_cast<QWebEngineView *>(control))
            QVERIFY2(!control->accessibleName().isEmpty(), control->metaObject()->className());
    }
    auto *progress = dialog.findChild<QProgressBar *>(QStringLiteral("progressBar"));
    QCOMPARE(progress->value(), 0);
    QCOMPARE(progress->format(), QStringLiteral("%p%"));
    QVERIFY(button(&dialog, "btnStart")->isEnabled());
    // The page starts at about:blank, so opening the dialog loads nothing.
    QCOMPARE(dialog.webView()->url(), QUrl(QStringLiteral("about:blank")));
    // The folder label shows the folder set in init.
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("lbFolder"))->text().contains(m_download->path()));
}

void TestCaptureDialog::keyboardReachesEveryControl()
{
    DownloadDlg dialog;
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *address = dialog.findChild<QLineEdit *>(QStringLiteral("editAddress"));
    QPushButton *start = button(&dialog, "btnStart");
    QPushButton *close = button(&dialog, "btnExit");
    // The address field takes the focus when the dialog opens; QTRY waits for the window system to
    // settle it.
    QTRY_COMPARE(QApplication::focusWidget(), address);

    // Each control the user reaches shows that it has the focus.
    const auto looksFocused = [&dialog](QWidget *control) {
        control->setFocus(Qt::TabFocusReason);
        const QImage focused = control->grab().toImage();
        dialog.setFocus(Qt::OtherFocusReason);
        const QImage unfocused = control->grab().toImage();
        return focused != unfocused;
    };
    // Each check grabs the control with the focus and again without it; identical pictures mean
    // the focus is not drawn.
    for (QWidget *control :
         {static_cast<QWidget *>(address), static_cast<QWidget *>(start), static_cast<QWidget *>(close)})
        QVERIFY2(looksFocused(control), qPrintable(control->objectName()));

    // The address, Start, the page, the close button, and round again.
    address->setFocus(Qt::TabFocusReason);
    QTest::keyClick(address, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), start);
    QTest::keyClick(start, Qt::Key_Tab);
    // The web engine may hand the focus to a child of the view, so either the view or any of its
    // descendants counts.
    QTRY_VERIFY(dialog.webView()->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == dialog.webView());
    // Tabbing inside the page is not checked; the test jumps to the close button to check the wrap
    // back to the address and the reverse step with Backtab.
    close->setFocus(Qt::TabFocusReason);
    QTest::keyClick(close, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), address);
    QTest::keyClick(address, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), close);
    // Space presses the focused close button.
    QTest::keyClick(close, Qt::Key_Space);
    QVERIFY(!dialog.isVisible());
}

void TestCaptureDialog::closingBeforeStartReturnsAtOnce()
{
    const int requests = m_server->requests().size();
    DownloadDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    button(&dialog, "btnExit")->click();
    // No event loop ran: nothing was waited for.
    QVERIFY(!dialog.isVisible());
    // Closing before Start must reject the dialog, send no request to the server and show no box.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(m_server->requests().size(), requests);
    QVERIFY(m_boxes.isEmpty());
}

void TestCaptureDialog::refusesAddressesOutsideTheWeb_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("ftp") << "ftp://127.0.0.1/clip.mp4";
    QTest::newRow("file") << "file:///etc/passwd";
    QTest::newRow("empty") << "";
}

void TestCaptureDialog::refusesAddressesOutsideTheWeb()
{
    QFETCH(QString, address);
    DownloadDlg dialog;
    dialog.show();
    startCapture(dialog, address);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().title, QStringLiteral("Error"));
    QVERIFY2(m_boxes.first().text.contains(QStringLiteral("http://")), qPrintable(m_boxes.first().text));
    QVERIFY(!dialog.isCapturing());
    QVERIFY(dialog.isVisible());
    QVERIFY(button(&dialog, "btnStart")->isEnabled());
    dialog.reject();
}

void TestCaptureDialog::capturesIntoTheFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("schemeTyped");
    QTest::addColumn<bool>("folderMissing");
    QTest::addColumn<QString>("name");
    QTest::newRow("page with a video element") << "/video.html" << false << false << "clip.mp4";
    QTest::newRow("media address") << "/clip.mp4" << true << false << "clip.mp4";
    QTest::newRow("page fetching hls") << "/hls.html" << true << false << "index.mp4";
    QTest::newRow("page fetching dash") << "/dash.html" << true << false << "manifest.mp4";
    // The stored folder is gone: the store falls back to Downloads, which is made for it.
    QTest::newRow("download folder missing") << "/clip.mp4" << true << true << "clip.mp4";
}

// The dialog reports the saved file; the capture program hands it to the window's list
// (tst_captureprocess.cpp).
void TestCaptureDialog::capturesIntoTheFolder()
{
    QFETCH(QString, path);
    QFETCH(bool, schemeTyped);
    QFETCH(bool, folderMissing);
    QFETCH(QString, name);
    QString folder = m_download->path();
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folderMissing) {
        // With the stored folder missing and Downloads deleted, a file landing in Downloads proves
        // the fallback creates that folder.
        VideoUserConfig::instance()->setVideoDownloadFolder(folder + "/gone");
        QVERIFY(QDir(downloads).removeRecursively());
        folder = downloads;
    }
    QString address = m_server->url(path.toUtf8()).toString();
    if (!schemeTyped)
        address.remove(QStringLiteral("http://"));

    DownloadDlg dialog;
    QSignalSpy saves(&dialog, &DownloadDlg::fileSaved);
    dialog.show();
    startCapture(dialog, address);
    QVERIFY(dialog.isCapturing());
    QVERIFY(!button(&dialog, "btnStart")->isEnabled());
    // Success closes the dialog by itself; a box recorded along the way fails the test and prints
    // its text.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), CaptureTimeout);
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.value(0).text));
    QCOMPARE(dialog.findChild<QProgressBar *>(QStringLiteral("progressBar"))->value(), 100);

    // Exactly one file with the expected name, and one fileSaved signal carrying its full path,
    // the same path savedFile() returns.
    QCOMPARE(entries(folder), QStringList{name});
    QCOMPARE(saves.size(), 1);
    QCOMPARE(saves.first().first().toString(), folder + '/' + name);
    QCOMPARE(dialog.savedFile(), folder + '/' + name);
    // The dialog itself adds nothing to the video list.
    QCOMPARE(VideoInfoManager::instance()->count(), 0);
    const ProbeResult saved = ffprobe(dialog.savedFile());
    // The saved file must match the reference duration within a quarter second, keep the reference
    // codecs and have one stream of each kind.
    QVERIFY2(qAbs(saved.duration - m_source.duration) < 0.25, qPrintable(QString::number(saved.duration)));
    QCOMPARE(saved.videoCodec, m_source.videoCodec);
    QCOMPARE(saved.audioCodec, m_source.audioCodec);
    QCOMPARE(saved.videoStreams, 1);
    QCOMPARE(saved.audioStreams, 1);
}

void TestCaptureDialog::failedCaptureIsReported()
{
    DownloadDlg dialog;
    dialog.show();
    // Nothing is expected to listen on port 1, so the capture cannot connect.
    startCapture(dialog, QStringLiteral("http://127.0.0.1:1/nothing-listens-here.html"));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), CaptureTimeout);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().title, QStringLiteral("Error"));
    QCOMPARE(m_boxes.first().icon, QMessageBox::Critical);
    // The engine's reason on the second line.
    const QStringList lines = m_boxes.first().text.split('\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.first(), QStringLiteral("Download File failed"));
    QVERIFY(!lines.last().isEmpty());
    // The second line is exactly the thread's message, and nothing is saved or left in the folder.
    QCOMPARE(lines.last(), dialog.thread()->message());
    QVERIFY(dialog.savedFile().isEmpty());
    QVERIFY(entries(m_download->path()).isEmpty());
}

void TestCaptureDialog::streamWithAGapIsSavedAndSaysSo()
{
    // The server is shared across tests, so the gap route is registered here: seg001.ts answers
    // 404 with a short body while the rest of the HLS folder is served.
    QVERIFY(m_server->serveFolder("/hls-gap/", m_fixtureDir->path() + "/hls"));
    tc::TestHttpServer::Route lost;
    lost.status = 404;
    lost.contentType = "text/plain";
    lost.body = "gone";
    m_server->route("/hls-gap/seg001.ts", lost);

    DownloadDlg dialog;
    QSignalSpy saves(&dialog, &DownloadDlg::fileSaved);
    dialog.show();
    startCapture(dialog, m_server->url("/hls-gap/index.m3u8").toString());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), CaptureTimeout);
    // The file joins the list all the same; the box says what it lacks.
    QCOMPARE(saves.size(), 1);
    QVERIFY(QFileInfo(dialog.savedFile()).size() > 0);
    QCOMPARE(m_boxes.size(), 1);
    // A gap is a warning, not an error: the box carries the dialog's own title, and the second
    // line says what the stream missed.
    QCOMPARE(m_boxes.first().title, QStringLiteral("Download Video"));
    QCOMPARE(m_boxes.first().icon, QMessageBox::Warning);
    const QStringList lines = m_boxes.first().text.split('\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.first(), QStringLiteral("The video was saved, but it is not whole."));
    QVERIFY2(lines.last().startsWith(QStringLiteral("the stream missed ")) &&
                 lines.last().endsWith(QStringLiteral("the saved file has a gap")),
             qPrintable(lines.last()));
}

void TestCaptureDialog::closingOrQuittingStopsTheCapture_data()
{
    QTest::addColumn<bool>("quit");
    QTest::newRow("close button") << false;
    QTest::newRow("program ends") << true;
}

void TestCaptureDialog::closingOrQuittingStopsTheCapture()
{
    QFETCH(bool, quit);
    DownloadDlg dialog;
    dialog.show();
    startCapture(dialog, m_server->url("/live.ts").toString());
    // Waiting for more than 256 KiB ensures a partial live.ts exists and the job counts as running
    // before it is stopped.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.thread()->sniffer().downloadedBytes() > 256 * 1024, CaptureTimeout);
    QCOMPARE(entries(m_download->path()), QStringList{"live.ts"});
    QVERIFY(RunningJobs::instance()->anyRunning());

    // Both ways stop the thread and wait for it before returning, so the checks right after need
    // no retries.
    if (quit)
        RunningJobs::instance()->stopAllAndWait();
    else
        button(&dialog, "btnExit")->click();
    // Stopped and waited for, not cut off: the thread is over and its partial file gone.
    QVERIFY(!dialog.thread()->isRunning());
    QVERIFY(entries(m_download->path()).isEmpty());
    // Stopping all jobs leaves the dialog open; only the close button hides it.
    QCOMPARE(dialog.isVisible(), quit);
    // Delivers whatever the stopped thread queued, so a late error box would be caught by the next
    // check.
    QCoreApplication::processEvents();
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(VideoInfoManager::instance()->count(), 0);
    // The server may see the connection close later, hence a retrying comparison.
    QTRY_COMPARE(m_server->openStreams(), 0);
    dialog.reject();
}

void TestCaptureDialog::newWindowsGoToTheBrowserOnce()
{
    DownloadDlg dialog;
    dialog.show();
    // Counted after show(), so any extra top-level window opened by the popups would change the
    // count.
    const int windows = QApplication::topLevelWidgets().size();
    dialog.webView()->load(m_server->url("/popup.html"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_opened.isEmpty(), CaptureTimeout);
    // Two window requests from the two scripted opens, yet only one external open of
    // ExtendedWebView::externalPage() and no new window in the application.
    QTRY_COMPARE(dialog.webView()->windowRequests(), 2);
    QCOMPARE(m_opened, QList<QUrl>{ExtendedWebView::externalPage()});
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    dialog.reject();
}

int main(int argc, char *argv[])
{
    tc::TestEnvironment environment;
    // What the web engine needs before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The Chromium flags are set only when the environment does not already give some.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage");
    QApplication app(argc, argv);
    // The screen is assumed to have 96 DPI, so control sizes do not depend on the machine's
    // display.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestCaptureDialog test;
    // Lets QFINDTESTDATA resolve paths against this source file's folder.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_capturedialog.moc"
