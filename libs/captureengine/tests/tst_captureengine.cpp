/*
 * Exercises the capture engine from its pure helpers up to whole captures. CaptureName and
 * StreamClassifier are checked table by table, and StreamSniffer::listen runs against a local
 * TestHttpServer. That server serves a clip, HLS and DASH folders, a page and some failing routes,
 * all built once in initTestCase. init() gives each test, and each of its data rows, a fresh
 * download folder under the home folder, and cleanup() deletes it. A listing of that folder
 * therefore shows exactly what one capture left. Saved files are compared with an ffprobe of the
 * source clip, and the server's request log shows what the sniffer fetched.
 */
#include "captureengine/streamsniffer.h"

#include "capturename.h"
#include "ffprobe.h"
#include "streamclassifier.h"
#include "streamfixtures.h"
#include "testenvironment.h"
#include "testhttpserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

using captureengine::RequestKind;
using captureengine::StreamClassifier;
using captureengine::StreamSniffer;
namespace CaptureName = captureengine::CaptureName;

// Declared as metatypes so they can be carried as test data columns; classification_data uses the
// Type column.
Q_DECLARE_METATYPE(RequestKind)
Q_DECLARE_METATYPE(StreamClassifier::Type)

namespace {

// The outcome of one listen call, read back from the sniffer as soon as it returns.
struct Capture
{
    // Stays -1 until listen returns; the tests expect 1 for a saved file and 0 for a refusal,
    // failure or stop.
    int result = -1;
    // The saved file's path, taken from the buffer listen fills; it is empty on failure.
    QString path;
    QString message;
    QString warning;
};

Capture listen(StreamSniffer &sniffer, const QUrl &address, const QString &folder)
{
    // Filled with 'x' rather than NUL, so an empty path in the Capture means listen itself wrote
    // an empty string there, as the failure tests expect.
    std::vector<char> buffer(StreamSniffer::PathBufferSize, 'x');
    Capture capture;
    // The address is passed in its fully encoded form, so percent escapes in a test path reach the
    // sniffer as escapes; both strings are passed as UTF-8.
    capture.result = sniffer.listen(address.toString(QUrl::FullyEncoded).toUtf8().constData(),
                                    folder.toUtf8().constData(), buffer.data());
    capture.path = QString::fromUtf8(buffer.data());
    // Read from the same sniffer after the call; missingSegmentLeavesANamedGap shows that a later
    // listen on that sniffer replaces the warning.
    capture.message = QString::fromStdString(sniffer.lastMessage());
    capture.warning = QString::fromStdString(sniffer.lastWarning());
    return capture;
}

// Gives an empty array when the file cannot be opened; a negative size reads the whole file, any
// other size reads at most that many bytes.
QByteArray readFile(const QString &path, qint64 size = -1)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // classification_data passes StreamClassifier::HeadSize here, so each head is the same prefix
    // the classifier would look at.
    return size < 0 ? file.readAll() : file.read(size);
}

QStringList entries(const QString &folder)
{
    // Hidden and system entries are listed too, so a stray dot file left by a capture makes a
    // comparison fail; "." and ".." are left out.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Every path under `root` but those under `except`, so a test can see that nothing else changed.
QStringList tree(const QString &root, const QString &except)
{
    QStringList paths;
    // Walks the whole subtree, hidden and system entries included, so a change anywhere under root
    // shows in the list.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Both the excluded folder itself and everything below it are skipped; the added '/' keeps
        // a sibling such as "Downloads-abc2" from counting as a child of "Downloads-abc".
        if (!path.startsWith(except + '/') && path != except)
            paths << path;
    }
    // Sorted so that two snapshots compare equal whatever order the iterator walked in.
    paths.sort();
    return paths;
}

} // namespace

// One test function per behaviour; the shared server and fixtures live for the whole run, and only
// m_download is made anew for each test.
class TestCaptureEngine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void suggestedNames_data();
    void suggestedNames();
    void safeNames_data();
    void safeNames();
    void classification_data();
    void classification();

    void capturesAddress_data();
    void capturesAddress();
    void capturesWhatThePageRequested_data();
    void capturesWhatThePageRequested();
    void hostileNamesStayInsideTheFolder();
    void stopEndsAnEndlessStreamPromptly_data();
    void stopEndsAnEndlessStreamPromptly();
    void stallFailsByItself_data();
    void stallFailsByItself();
    void missingSegmentLeavesANamedGap();
    void pageWithoutVideoEndsTheWait();
    void refusals_data();
    void refusals();
    void stopBeforeListenEndsItAtOnce();

private:
    // Path of the fixture folder that the data functions read heads and playlists from.
    QString m_fixtures;
    // Owns the fixture folder; it is removed when the test object goes away.
    std::unique_ptr<QTemporaryDir> m_fixtureDir;
    // Serves every address the captures use; routes added by one test stay for the later ones.
    std::unique_ptr<tc::TestHttpServer> m_server;
    // Recreated by init() and dropped by cleanup(), so nothing saved by one test is seen by the
    // next.
    std::unique_ptr<QTemporaryDir> m_download;
    // ffprobe result for clip.mp4; saved files are checked against its duration, codecs and width.
    ProbeResult m_source;
};

void TestCaptureEngine::initTestCase()
{
    // Built once per run, so every test and data function can read the same fixtures.
    m_fixtureDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_fixtureDir->isValid());
    m_fixtures = m_fixtureDir->path();
    QString log;
    // On failure the log that makeStreamFixtures fills becomes the failure text.
    QVERIFY2(tc::makeStreamFixtures(m_fixtures, &log), qPrintable(log));
    // The source must probe cleanly; otherwise every later duration and codec comparison would be
    // meaningless.
    m_source = ffprobe(m_fixtures + "/clip.mp4");
    QVERIFY(m_source.ok);

    m_server = std::make_unique<tc::TestHttpServer>();
    QVERIFY(m_server->start());
    const QByteArray clip = readFile(m_fixtures + "/clip.mp4");
    // Registered under the routes that the tests name.
    m_server->serveData("/clip.mp4", clip, "video/mp4");
    // The same bytes under a second target, so a row can fetch the clip without it matching the
    // media request for "/clip.mp4".
    m_server->serveData("/clip.mp4?by-script", clip, "video/mp4");
    // A player's address that says nothing about the file: only the content tells.
    m_server->serveData("/play?id=7", clip, "application/octet-stream");
    // The HLS and DASH folders are served whole, so playlists and manifests can fetch their
    // segments by relative name.
    QVERIFY(m_server->serveFolder("/hls/", m_fixtures + "/hls"));
    QVERIFY(m_server->serveFolder("/dash/", m_fixtures + "/dash"));
    // A page whose only video is clip.mp4; page captures start from it, and as an address alone it
    // is not media.
    m_server->serveData("/page.html", "<html><body><video src=\"clip.mp4\"></video></body></html>",
                        "text/html; charset=utf-8");
    m_server->serveData("/api/list.json", "{\"items\": []}", "application/json");
    // An empty body with a media type, for the "server sent nothing" refusal.
    m_server->serveData("/empty.mp4", QByteArray(), "video/mp4");
}

void TestCaptureEngine::init()
{
    // Under the home folder, so hostileNamesStayInsideTheFolder can snapshot home and put a link
    // target there; QTemporaryDir replaces the XXXXXX with random characters.
    m_download = std::make_unique<QTemporaryDir>(QDir::homePath() + "/Downloads-XXXXXX");
    QVERIFY(m_download->isValid());
}

void TestCaptureEngine::cleanup()
{
    // Deletes the folder and everything in it after each test function or data row.
    m_download.reset();
}

void TestCaptureEngine::suggestedNames_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QString>("name");
    QTest::newRow("quoted") << QByteArray("attachment; filename=\"my clip.mp4\"") << "my clip.mp4";
    QTest::newRow("token") << QByteArray("inline; filename=clip.webm") << "clip.webm";
    // The ';' inside the quotes must not end the parameter; the trailing size parameter is
    // ignored.
    QTest::newRow("separator in quotes")
        << QByteArray("attachment; filename=\"a;b.mp4\"; size=3") << "a;b.mp4";
    // Backslash escapes inside a quoted string are undone.
    QTest::newRow("escaped quote") << QByteArray("attachment; filename=\"say \\\"hi\\\".mp4\"")
                                   << "say \"hi\".mp4";
    // The percent-encoded UTF-8 filename* value is taken over the plain filename.
    QTest::newRow("extended wins")
        << QByteArray("attachment; filename=\"plain.mp4\"; filename*=UTF-8''%C3%BCber.mp4")
        << QString::fromUtf8("\xC3\xBC"
                             "ber.mp4");
    // The parser returns the name as sent, path and all; stripping it is left to stem().
    QTest::newRow("path kept for stem()")
        << QByteArray("attachment; filename=\"../../x.mp4\"") << "../../x.mp4";
    // A header with no filename gives an empty string.
    QTest::newRow("none") << QByteArray("attachment") << QString();
}

void TestCaptureEngine::suggestedNames()
{
    QFETCH(QByteArray, header);
    QFETCH(QString, name);
    // Only the parsing is checked here; making the name safe is tested in safeNames.
    QCOMPARE(CaptureName::fromContentDisposition(header), name);
}

void TestCaptureEngine::safeNames_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("stem");
    // stem() drops the suffix and any path part, removes control and direction characters, trims
    // blanks and dots at both ends, and falls back to "video" when nothing is left.
    QTest::newRow("plain") << "holiday.mp4"
                           << "holiday";
    QTest::newRow("no suffix") << "holiday"
                               << "holiday";
    QTest::newRow("dots inside") << "a.b.c.webm"
                                 << "a.b.c";
    // Both "/" and "\" separators count, so only the last part survives.
    QTest::newRow("parent path") << "../../x.mp4"
                                 << "x";
    QTest::newRow("backslashes") << "..\\..\\windows\\x.mp4"
                                 << "x";
    // Names that are only path parts or dots leave nothing, so the fallback "video" is used.
    QTest::newRow("trailing slash") << "../"
                                    << "video";
    QTest::newRow("dot") << "."
                         << "video";
    QTest::newRow("dot dot") << ".."
                             << "video";
    QTest::newRow("empty") << ""
                           << "video";
    // A leading dot is removed, so a capture never makes a hidden file.
    QTest::newRow("hidden") << ".profile"
                            << "profile";
    QTest::newRow("newline") << "a\nb.mp4"
                             << "ab";
    // A NUL and an escape character are both dropped, leaving "ab".
    QTest::newRow("nul and escape") << QString("a") + QChar(0) + QChar(27) + "b"
                                    << "ab";
    // The direction override character is removed, so the shown name cannot run backwards and hide
    // its real suffix.
    QTest::newRow("right-to-left override") << QString("clip") + QChar(0x202E) + "4pm.exe"
                                            << "clip4pm";
    // Only the outer blanks and dots go; the inner " . mp4" stays in the stem.
    QTest::newRow("blanks and dots") << " . name . mp4 . "
                                     << "name . mp4";
}

void TestCaptureEngine::safeNames()
{
    QFETCH(QString, raw);
    QFETCH(QString, stem);
    QCOMPARE(CaptureName::stem(raw), stem);
    // fileName puts the number in parentheses before the extension: "holiday" with 2 and "mp4"
    // gives "holiday(2).mp4". Checking this for every row shows that each stem can take the
    // suffix.
    const QString name = CaptureName::fileName(CaptureName::stem(raw), 2, "mp4");
    QCOMPARE(name, stem + "(2).mp4");
}

void TestCaptureEngine::classification_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<StreamClassifier::Type>("type");
    QTest::addColumn<QString>("extension");

    // Media heads are cut to HeadSize, as the sniffer would see them; playlists and manifests are
    // read whole.
    const QByteArray mp4 = readFile(m_fixtures + "/clip.mp4", StreamClassifier::HeadSize);
    const QByteArray ts = readFile(m_fixtures + "/hls/seg000.ts", StreamClassifier::HeadSize);
    const QByteArray mp3 = readFile(tc::fixture("tone.mp3"), StreamClassifier::HeadSize);
    const QByteArray m3u8 = readFile(m_fixtures + "/hls/index.m3u8");
    const QByteArray mpd = readFile(m_fixtures + "/dash/manifest.mpd");
    const QByteArray html = "<!DOCTYPE html><html><body>Not found</body></html>";
    using T = StreamClassifier::Type;
    // A generic content type and a bare name: the bytes alone show that this is mp4.
    QTest::newRow("mp4 by content") << QByteArray("application/octet-stream") << "play" << mp4 << T::MediaFile
                                    << "mp4";
    // A name suffix that fits the content is kept.
    QTest::newRow("mp4 keeps m4v") << QByteArray("video/mp4") << "a.m4v" << mp4 << T::MediaFile << "m4v";
    // A name suffix that does not fit the content is replaced by "mp4", whatever the suffix
    // claims.
    QTest::newRow("mp4 named .php") << QByteArray("video/mp4") << "get.php" << mp4 << T::MediaFile << "mp4";
    QTest::newRow("mp4 named .avi") << QByteArray("video/mp4") << "x.avi" << mp4 << T::MediaFile << "mp4";
    QTest::newRow("ts") << QByteArray("video/mp2t") << "seg.ts" << ts << T::MediaFile << "ts";
    QTest::newRow("mp3") << QByteArray("audio/mpeg") << "song" << mp3 << T::MediaFile << "mp3";
    // Sixteen zero bytes prove nothing, so the content type alone decides "webm".
    QTest::newRow("type only") << QByteArray("video/webm") << "stream" << QByteArray(16, '\0') << T::MediaFile
                               << "webm";
    // Stream types (HLS, DASH) give no extension, since the capture decides the saved container.
    QTest::newRow("hls by body") << QByteArray("text/plain") << "index.m3u8" << m3u8 << T::Hls << QString();
    // The head begins with three bytes before "#EXTM3U", and it is still taken as HLS.
    QTest::newRow("hls by type") << QByteArray("application/x-mpegURL") << "live"
                                 << QByteArray("\xEF\xBB\xBF#EXTM3U\n") << T::Hls << QString();
    QTest::newRow("dash") << QByteArray("application/dash+xml") << "manifest.mpd" << mpd << T::Dash
                          << QString();
    QTest::newRow("dash by body") << QByteArray("application/xml") << "x" << mpd << T::Dash << QString();
    // A media name on an HTML body does not make it media.
    QTest::newRow("html") << QByteArray("text/html") << "clip.mp4" << html << T::NotMedia << QString();
    // A playlist content type over an HTML body is still refused; the body decides.
    QTest::newRow("html as hls type")
        << QByteArray("application/vnd.apple.mpegurl") << "x.m3u8" << html << T::NotMedia << QString();
    QTest::newRow("json") << QByteArray("application/json") << "list.json" << QByteArray("{\"a\":1}")
                          << T::NotMedia << QString();
    // Plain text named like a video file is refused.
    QTest::newRow("text with media name")
        << QByteArray("text/plain") << "x.mp4" << QByteArray("hello") << T::NotMedia << QString();
}

void TestCaptureEngine::classification()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QString, name);
    QFETCH(QByteArray, head);
    QFETCH(StreamClassifier::Type, type);
    QFETCH(QString, extension);
    // The result comes from the content type, the name and the head together; the rows show which
    // of them wins in each case.
    const StreamClassifier::Result result = StreamClassifier::classify(contentType, name, head);
    QCOMPARE(result.type, type);
    QCOMPARE(result.extension, extension);
}

void TestCaptureEngine::capturesAddress_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("media file") << QByteArray("/clip.mp4") << "clip.mp4";
    // The address names nothing, so the name is built from "play" plus the extension that the
    // content gave.
    QTest::newRow("media file without a name") << QByteArray("/play?id=7") << "play.mp4";
    // Streams are saved as mp4, named after their playlist or manifest.
    QTest::newRow("hls") << QByteArray("/hls/index.m3u8") << "index.mp4";
    QTest::newRow("dash") << QByteArray("/dash/manifest.mpd") << "manifest.mp4";
}

// Without a page, as the command line does: the address itself is the video.
void TestCaptureEngine::capturesAddress()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, name);
    StreamSniffer sniffer;
    // No page is waited for: the given address is taken as the video at once.
    sniffer.setWaitForPage(false);
    const Capture capture = listen(sniffer, m_server->url(path), m_download->path());
    QVERIFY2(capture.result == 1, qPrintable(capture.message));
    QCOMPARE(capture.warning, QString());
    // The path that listen reports is the folder, a '/' and the expected name.
    QCOMPARE(capture.path, m_download->path() + '/' + name);
    // Exactly one file is left, with no leftovers such as partial or temporary files.
    QCOMPARE(entries(m_download->path()), QStringList{name});
    double progress = 0;
    // The progress is written through the pointer; a finished capture reports 100.
    sniffer.downloadProgress(&progress);
    QCOMPARE(progress, 100.0);

    const ProbeResult saved = ffprobe(capture.path);
    QVERIFY(saved.ok);
    // Within a quarter second of the source; the failure text shows both durations.
    QVERIFY2(qAbs(saved.duration - m_source.duration) < 0.25,
             qPrintable(QString("%1 s instead of %2 s").arg(saved.duration).arg(m_source.duration)));
    QCOMPARE(saved.videoCodec, m_source.videoCodec);
    QCOMPARE(saved.audioCodec, m_source.audioCodec);
    // One video and one audio stream, so a stream capture is muxed into a single file.
    QCOMPARE(saved.videoStreams, 1);
    QCOMPARE(saved.audioStreams, 1);
    // The same width shows that the picture was not re-encoded to another size.
    QCOMPARE(saved.width, m_source.width);
}

void TestCaptureEngine::capturesWhatThePageRequested_data()
{
    // fetched are script requests added as Fetch, media are requests added as Media; name is the
    // file expected in the folder.
    QTest::addColumn<QList<QByteArray>>("fetched");
    QTest::addColumn<QList<QByteArray>>("media");
    QTest::addColumn<QString>("name");
    QTest::newRow("video element") << QList<QByteArray>{} << QList<QByteArray>{"/clip.mp4"} << "clip.mp4";
    QTest::newRow("script fetched hls")
        << QList<QByteArray>{"/api/list.json", "/hls/index.m3u8"} << QList<QByteArray>{} << "index.mp4";
    QTest::newRow("script fetched dash")
        << QList<QByteArray>{"/dash/manifest.mpd"} << QList<QByteArray>{} << "manifest.mp4";
    // A segment and a clip were fetched before the playlist, yet the playlist is what gets saved.
    QTest::newRow("script fetched a segment first")
        << QList<QByteArray>{"/hls/seg000.ts", "/clip.mp4?by-script", "/hls/index.m3u8"}
        << QList<QByteArray>{} << "index.mp4";
    // A media element's request is expected to win over a fetched playlist.
    QTest::newRow("media before script")
        << QList<QByteArray>{"/hls/index.m3u8"} << QList<QByteArray>{"/clip.mp4"} << "clip.mp4";
}

// The page's requests come in before listen() starts, as a page that loads at once sends them.
void TestCaptureEngine::capturesWhatThePageRequested()
{
    QFETCH(QList<QByteArray>, fetched);
    QFETCH(QList<QByteArray>, media);
    QFETCH(QString, name);
    StreamSniffer sniffer;
    // Never taken: only the web counts.
    sniffer.addRequest("file:///etc/passwd", RequestKind::Media);
    // data:, blob: and qrc: requests are refused just as file: is.
    sniffer.addRequest("data:video/mp4;base64,AAAA", RequestKind::Media);
    sniffer.addRequest("blob:http://127.0.0.1/1234", RequestKind::Media);
    sniffer.addRequest("qrc:/images/logo.png", RequestKind::Fetch);
    // Pictures and scripts are not candidates, whatever they are.
    sniffer.addRequest(m_server->url("/clip.mp4?as-image").toString().toUtf8(), RequestKind::Other);
    // Fetched requests are always added before media ones, so in "media before script" the media
    // request wins although it came later.
    for (const QByteArray &path : fetched)
        sniffer.addRequest(m_server->url(path).toString().toUtf8(), RequestKind::Fetch);
    for (const QByteArray &path : media)
        sniffer.addRequest(m_server->url(path).toString().toUtf8(), RequestKind::Media);

    // Counted first, so that only the requests this capture sent are checked below.
    const int before = m_server->requests().size();
    const Capture capture = listen(sniffer, m_server->url("/page.html"), m_download->path());
    QVERIFY2(capture.result == 1, qPrintable(capture.message));
    QCOMPARE(entries(m_download->path()), QStringList{name});
    const ProbeResult saved = ffprobe(capture.path);
    QVERIFY(qAbs(saved.duration - m_source.duration) < 0.25);
    // One video and one audio stream between them, for files and streams alike.
    QCOMPARE(saved.videoStreams + saved.audioStreams, 2);

    bool sawImage = false;
    bool refererSent = false;
    for (const tc::TestHttpServer::Request &request : m_server->requests().mid(before)) {
        // The image-kind request must never reach the server.
        sawImage |= request.target.contains("as-image");
        if (request.target != "/page.html")
            refererSent |= request.referer == m_server->url("/page.html").toEncoded();
    }
    QVERIFY(!sawImage);
    QVERIFY(refererSent);
}

void TestCaptureEngine::hostileNamesStayInsideTheFolder()
{
    struct Case
    {
        QByteArray path;
        QByteArray disposition;
        QString expected;
    };
    const QString longName = QString(300, QChar('n'));
    // The cases run in order into one folder, so names repeat on purpose. h1 saves x.mp4, so h7
    // gets x(1).mp4; h2 saves video.mp4, and h8, whose ".." leaves nothing, gets video(1).mp4.
    const QList<Case> cases = {
        {"/h1", "attachment; filename=\"../../x.mp4\"", "x.mp4"},
        {"/h2/%2e%2e%2f", QByteArray(), "video.mp4"},
        {"/h3/..%2F..%2Fescape.mp4", QByteArray(), "escape.mp4"},
        // A newline cannot stand in a header line; it comes encoded.
        {"/h4", "attachment; filename*=UTF-8''evil%0Aname.mp4", "evilname.mp4"},
        {"/h4/new%0Aline%0D.mp4", QByteArray(), "newline.mp4"},
        {"/h5", "attachment; filename=\"" + longName.toUtf8() + ".mp4\"", QString(146, QChar('n')) + ".mp4"},
        {"/h6", "attachment; filename*=UTF-8''%2E%2E%2F%2E%2E%2Fetc%2Fpasswd", "passwd.mp4"},
        // The same name again: a new file beside the first, never over it.
        {"/h7", "attachment; filename=\"x.mp4\"", "x(1).mp4"},
        {"/h8", "attachment; filename=\"..\"", "video(1).mp4"},
    };
    // Every case serves the whole clip, so each saved size must equal it.
    const QByteArray clip = readFile(m_fixtures + "/clip.mp4");
    const QString folder = m_download->path();
    // A link where the next name would be: it must not be written through.
    QVERIFY(QFile::link(QDir::homePath() + "/target-of-link", folder + "/x(2).mp4"));
    // Snapshot of home without the download folder, compared at the end to show that no case wrote
    // outside the folder.
    const QStringList homeBefore = tree(QDir::homePath(), folder);

    for (const Case &c : cases) {
        // Routed as the request will name it (QUrl writes "%2e" as ".").
        const QUrl url = m_server->url(c.path);
        // The route is keyed by the path and query exactly as they will be requested, without
        // scheme or host.
        m_server->serveData(url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority), clip, "video/mp4",
                            c.disposition);
        StreamSniffer sniffer;
        sniffer.setWaitForPage(false);
        const Capture capture = listen(sniffer, url, folder);
        QVERIFY2(capture.result == 1, qPrintable(c.path + ": " + capture.message));
        // The file's folder is the download folder itself, not a parent and not a subfolder.
        QCOMPARE(QFileInfo(capture.path).absolutePath(), folder);
        QCOMPARE(QFileInfo(capture.path).fileName(), c.expected);
        QVERIFY(QFileInfo(capture.path).fileName().toUtf8().size() <= 150);
        // The full body was saved, not a part of it.
        QCOMPARE(QFileInfo(capture.path).size(), qint64(clip.size()));
    }
    // And once more with the link in the way.
    m_server->serveData("/h9", clip, "video/mp4", "attachment; filename=\"x.mp4\"");
    StreamSniffer sniffer;
    sniffer.setWaitForPage(false);
    const Capture capture = listen(sniffer, m_server->url("/h9"), folder);
    // x.mp4 and x(1).mp4 are taken and x(2).mp4 is the link, so the next free name is x(3).mp4.
    QCOMPARE(QFileInfo(capture.path).fileName(), QStringLiteral("x(3).mp4"));
    QVERIFY(!QFileInfo::exists(QDir::homePath() + "/target-of-link"));

    QCOMPARE(tree(QDir::homePath(), folder), homeBefore);
    // Nine saved files, the link, and the h9 file: cases.size() + 2 entries.
    QCOMPARE(entries(folder).size(), int(cases.size()) + 2);
}

void TestCaptureEngine::stopEndsAnEndlessStreamPromptly_data()
{
    QTest::addColumn<QByteArray>("path");
    // saving is the byte count the test waits for before stopping: 1 MiB for the chunked file, and
    // any written byte for the live stream.
    QTest::addColumn<qint64>("saving");
    QTest::addColumn<QString>("name");
    // A media file keeps its own "ts" extension; only streams are saved as mp4.
    QTest::newRow("chunked media") << QByteArray("/live.ts") << qint64(1024 * 1024) << "live.ts";
    // A live playlist that never gains a segment: the demuxer waits for one, until stopped.
    QTest::newRow("live hls") << QByteArray("/hls-live/index.m3u8") << qint64(1) << "index.mp4";
}

void TestCaptureEngine::stopEndsAnEndlessStreamPromptly()
{
    QFETCH(QByteArray, path);
    QFETCH(qint64, saving);
    QFETCH(QString, name);
    tc::TestHttpServer::Route endless;
    endless.kind = tc::TestHttpServer::Route::Kind::Endless;
    endless.contentType = "video/mp2t";
    // The Endless route's body is the first 64 KiB of a real segment, so it classifies as
    // transport stream.
    endless.body = readFile(m_fixtures + "/hls/seg000.ts", 64 * 1024);
    m_server->route("/live.ts", endless);
    QVERIFY(m_server->serveFolder("/hls-live/", m_fixtures + "/hls"));
    const QByteArray vod = readFile(m_fixtures + "/hls/index.m3u8");
    // The VOD playlist with its end and type lines taken out, so it reads as live. It is served
    // over the folder's route, so its segments still resolve under /hls-live/.
    m_server->serveData(
        "/hls-live/index.m3u8",
        QByteArray(vod).replace("#EXT-X-ENDLIST\n", "").replace("#EXT-X-PLAYLIST-TYPE:VOD\n", ""),
        "application/vnd.apple.mpegurl");

    StreamSniffer sniffer;
    sniffer.setWaitForPage(false);
    Capture capture;
    const QUrl address = m_server->url(path);
    const QString folder = m_download->path();
    // listen blocks, so it runs on its own thread. The sniffer and capture are shared by
    // reference, and capture is read only after the thread has ended.
    std::unique_ptr<QThread> thread(QThread::create([&] { capture = listen(sniffer, address, folder); }));
    thread->start();
    // Polls for up to 20 s until the capture has written the threshold.
    QTRY_VERIFY_WITH_TIMEOUT(sniffer.downloadedBytes() >= saving, 20000);
    // While it runs, the capture's file is already in the folder under its final name.
    QCOMPARE(entries(folder), QStringList{name});
    double progress = -1;
    sniffer.downloadProgress(&progress);
    // With no known end the progress stays at 0 rather than guessing.
    QCOMPARE(progress, 0.0);
    QTest::qWait(300);
    // After 300 ms the capture is still running: it does not end by itself.
    QVERIFY(thread->isRunning());

    sniffer.stopListening();
    // A second stop while the first is taking effect must do no harm.
    sniffer.stopListening();
    // The stop must end listen within 2 s, even while it is waiting on the network or the demuxer.
    QVERIFY2(thread->wait(2000), "stop did not end the capture within 2 s");
    QCOMPARE(capture.result, 0);
    QCOMPARE(capture.path, QString());
    QCOMPARE(capture.message, QStringLiteral("stopped"));
    // A stopped capture leaves no partial file behind.
    QCOMPARE(entries(folder), QStringList());
    // Every connection the sniffer opened is closed eventually.
    QTRY_COMPARE(m_server->openStreams(), 0);
}

void TestCaptureEngine::stallFailsByItself_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("message");
    // The message tells whether the direct download or the stream stalled.
    QTest::newRow("media file") << QByteArray("/stall.mp4") << "the download stalled";
    // The demuxer would take the silent last segment for the end of the stream.
    QTest::newRow("last hls segment") << QByteArray("/hls-stall/index.m3u8") << "the stream stalled";
    QTest::newRow("middle hls segment") << QByteArray("/hls-stall/middle.m3u8") << "the stream stalled";
}

void TestCaptureEngine::stallFailsByItself()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, message);
    tc::TestHttpServer::Route stall;
    stall.kind = tc::TestHttpServer::Route::Kind::Stall;
    stall.contentType = "video/mp4";
    stall.body = readFile(m_fixtures + "/clip.mp4");
    // The stall comes after three classifier heads, so the file is first taken as media and then
    // goes silent mid-download.
    stall.stallAfter = 3 * StreamClassifier::HeadSize;
    m_server->route("/stall.mp4", stall);
    // The VOD's playlist with its last segment served halfway, and one that stalls in the middle.
    QVERIFY(m_server->serveFolder("/hls-stall/", m_fixtures + "/hls"));
    stall.contentType = "video/mp2t";
    stall.body = readFile(m_fixtures + "/hls/seg002.ts");
    // The segment stops halfway, after the demuxer has started reading it.
    stall.stallAfter = int(stall.body.size() / 2);
    m_server->route("/hls-stall/seg002.ts", stall);
    const QByteArray playlist = readFile(m_fixtures + "/hls/index.m3u8");
    QVERIFY(playlist.contains("seg001.ts\n"));
    // The stalling segment also takes seg001's place, so the stall can be hit before the last
    // entry.
    m_server->serveData("/hls-stall/middle.m3u8", QByteArray(playlist).replace("seg001.ts\n", "seg002.ts\n"),
                        "application/vnd.apple.mpegurl");

    StreamSniffer sniffer;
    sniffer.setWaitForPage(false);
    // After 500 ms without data the capture fails on its own; no stop is called.
    sniffer.setStallTimeout(500);
    const Capture capture = listen(sniffer, m_server->url(path), m_download->path());
    QCOMPARE(capture.result, 0);
    QCOMPARE(capture.message, message);
    // A stalled capture leaves no file behind.
    QCOMPARE(entries(m_download->path()), QStringList());
    QTRY_COMPARE(m_server->openStreams(), 0);
}

// The stream's player skips a segment the server lost; the file is saved, and says what it lacks.
void TestCaptureEngine::missingSegmentLeavesANamedGap()
{
    QVERIFY(m_server->serveFolder("/hls-gap/", m_fixtures + "/hls"));
    tc::TestHttpServer::Route lost;
    // One segment answers 404 while its neighbours are served from the folder.
    lost.status = 404;
    lost.contentType = "text/plain";
    lost.body = "gone";
    m_server->route("/hls-gap/seg001.ts", lost);

    StreamSniffer sniffer;
    sniffer.setWaitForPage(false);
    const Capture capture = listen(sniffer, m_server->url("/hls-gap/index.m3u8"), m_download->path());
    QVERIFY2(capture.result == 1, qPrintable(capture.message));
    // The capture still succeeds; the warning names the missing span and its start time.
    QVERIFY2(capture.warning.startsWith("the stream missed ") &&
                 capture.warning.endsWith(" at 00:00:01: the saved file has a gap"),
             qPrintable(capture.warning));
    // About the one second of the lost segment.
    const double missing = capture.warning.section(' ', 3, 3).toDouble();
    // Accepts 0.6 to 1.4 around the one second that was lost.
    QVERIFY2(missing > 0.6 && missing < 1.4, qPrintable(capture.warning));
    const ProbeResult saved = ffprobe(capture.path);
    QVERIFY(saved.ok);
    QCOMPARE(saved.videoStreams + saved.audioStreams, 2);

    // The next capture of a whole stream says nothing of the old gap.
    const Capture whole = listen(sniffer, m_server->url("/hls/index.m3u8"), m_download->path());
    QVERIFY2(whole.result == 1, qPrintable(whole.message));
    QCOMPARE(whole.warning, QString());
}

void TestCaptureEngine::pageWithoutVideoEndsTheWait()
{
    StreamSniffer sniffer;
    sniffer.setWaitForPage(true);
    // With a 400 ms page timeout, the expected message gives the wait as "1 s".
    sniffer.setPageTimeout(400);
    // The page itself is tried first and is no video; then nothing else comes.
    const Capture capture = listen(sniffer, m_server->url("/page.html"), m_download->path());
    // The page is no video and nothing else comes, so listen fails once the wait ends.
    QCOMPARE(capture.result, 0);
    QCOMPARE(capture.message,
             QStringLiteral("the page played no video within 1 s (the last address tried: the "
                            "address is neither a media file nor an HLS or DASH stream)"));
    // Nothing is saved when no video was found.
    QCOMPARE(entries(m_download->path()), QStringList());
}

void TestCaptureEngine::refusals_data()
{
    QTest::addColumn<QString>("address");
    // The folder path is deepened until its UTF-8 length reaches folderDepth bytes (0 leaves it as
    // is); floor is the free space the sniffer requires.
    QTest::addColumn<int>("folderDepth");
    QTest::addColumn<qint64>("floor");
    QTest::addColumn<QString>("message");
    const qint64 noFloor = 0;
    const QString webOnly = "only http and https addresses can be captured";
    // Only http and https are accepted; even a local ftp address or an address without a scheme is
    // refused.
    QTest::newRow("ftp") << "ftp://127.0.0.1/clip.mp4" << 0 << noFloor << webOnly;
    QTest::newRow("file") << "file:///etc/passwd" << 0 << noFloor << webOnly;
    QTest::newRow("no scheme") << "127.0.0.1/clip.mp4" << 0 << noFloor << webOnly;
    QTest::newRow("javascript") << "javascript:alert(1)" << 0 << noFloor << webOnly;
    QTest::newRow("a page, no video")
        << "/page.html" << 0 << noFloor << "the address is neither a media file nor an HLS or DASH stream";
    QTest::newRow("missing") << "/missing.mp4" << 0 << noFloor << "the server answered 404";
    QTest::newRow("empty") << "/empty.mp4" << 0 << noFloor << "the server sent nothing";
    // Port 1 on the local host is used as an address that cannot be reached.
    QTest::newRow("unreachable") << "http://127.0.0.1:1/clip.mp4" << 0 << noFloor
                                 << "the address cannot be reached";
    // A floor of 2^60 bytes is more than any disk has, so the free-space check must refuse.
    QTest::newRow("disk full") << "/clip.mp4" << 0 << (qint64(1) << 60)
                               << "there is not enough free space in the download folder";
    // The same floor check also applies to a stream, whose size is not known beforehand.
    QTest::newRow("disk full for a stream") << "/hls/index.m3u8" << 0 << (qint64(1) << 60)
                                            << "there is not enough free space in the download folder";
    // 1000 bytes of folder path leaves no room for a file name.
    QTest::newRow("path too long") << "/clip.mp4" << 1000 << noFloor
                                   << "the download folder's path is too long for a file name";
}

void TestCaptureEngine::refusals()
{
    QFETCH(QString, address);
    QFETCH(int, folderDepth);
    QFETCH(qint64, floor);
    QFETCH(QString, message);
    QString folder = m_download->path();
    // Each step adds a 101-byte component: a 40-byte temporary path reaches 1050 bytes after ten
    // steps.
    while (folderDepth > 0 && folder.toUtf8().size() < folderDepth) {
        folder += "/" + QString(100, QChar('d'));
        QVERIFY(QDir().mkpath(folder));
    }
    StreamSniffer sniffer;
    sniffer.setWaitForPage(false);
    sniffer.setFreeSpaceFloor(floor);
    // Rows that start with '/' are served locally; the others are used exactly as given.
    const QUrl url = address.startsWith('/') ? m_server->url(address.toUtf8()) : QUrl(address);
    const Capture capture = listen(sniffer, url, folder);
    QCOMPARE(capture.result, 0);
    QCOMPARE(capture.path, QString());
    // Only the prefix is compared, since a message may carry more detail after it.
    QVERIFY2(capture.message.startsWith(message), qPrintable(capture.message));
    // A refusal leaves no file in the folder that it would have written to.
    QCOMPARE(entries(folder), QStringList());
}

void TestCaptureEngine::stopBeforeListenEndsItAtOnce()
{
    StreamSniffer sniffer;
    sniffer.setWaitForPage(true);
    // A stop given before listen is kept and ends the next listen.
    sniffer.stopListening();
    // A page listen waits for its page's requests: only the stop given before ends it.
    Capture capture = listen(sniffer, m_server->url("/page.html"), m_download->path());
    QCOMPARE(capture.result, 0);
    QCOMPARE(capture.message, QStringLiteral("stopped"));
    // The stop was used up: the next capture runs.
    sniffer.setWaitForPage(false);
    // The stop was used up, so this capture of the clip must run through.
    capture = listen(sniffer, m_server->url("/clip.mp4"), m_download->path());
    QVERIFY2(capture.result == 1, qPrintable(capture.message));
}

TC_TEST_CORE_MAIN(TestCaptureEngine)
#include "tst_captureengine.moc"
