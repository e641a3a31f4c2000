#include "streamfixtures.h"

#include "testhttpserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

namespace tc {
namespace {
bool ffmpeg(const QString &workingFolder, const QStringList &arguments, QString *log)
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("ffmpeg"),
                  QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments);
    const bool ok = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
                    process.exitCode() == 0;
    *log += QString::fromUtf8(process.readAll());
    return ok;
}
} // namespace

bool makeStreamFixtures(const QString &folder, QString *log)
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("hls")) || !dir.mkpath(QStringLiteral("dash")))
        return false;
    // ffmpeg -f lavfi -i testsrc=size=320x240:rate=25:duration=3 -f lavfi -i
    // sine=frequency=440:sample_rate=44100:duration=3
    //   -c:v libx264 -preset veryfast -pix_fmt yuv420p -g 25 -c:a aac -b:a 64k -ac 2 -movflags +faststart
    //   clip.mp4
    return ffmpeg(folder,
                  {"-f",       "lavfi",   "-i",        "testsrc=size=320x240:rate=25:duration=3",
                   "-f",       "lavfi",   "-i",        "sine=frequency=440:sample_rate=44100:duration=3",
                   "-c:v",     "libx264", "-preset",   "veryfast",
                   "-pix_fmt", "yuv420p", "-g",        "25",
                   "-c:a",     "aac",     "-b:a",      "64k",
                   "-ac",      "2",       "-movflags", "+faststart",
                   "clip.mp4"},
                  log) &&
           // ffmpeg -i clip.mp4 -c copy -f hls -hls_time 1 -hls_playlist_type vod
           //   -hls_segment_filename hls/seg%03d.ts hls/index.m3u8
           ffmpeg(folder,
                  {"-i", "clip.mp4", "-c", "copy", "-f", "hls", "-hls_time", "1", "-hls_playlist_type", "vod",
                   "-hls_segment_filename", "hls/seg%03d.ts", "hls/index.m3u8"},
                  log) &&
           // ffmpeg -i clip.mp4 -map 0 -c copy -f dash -seg_duration 1 dash/manifest.mpd
           ffmpeg(folder,
                  {"-i", "clip.mp4", "-map", "0", "-c", "copy", "-f", "dash", "-seg_duration", "1",
                   "dash/manifest.mpd"},
                  log);
}

bool serveCapturePages(TestHttpServer &server, const QString &folder)
{
    const auto read = [&folder](const QString &name) {
        QFile file(folder + QLatin1Char('/') + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    server.serveData("/clip.mp4", read(QStringLiteral("clip.mp4")), "video/mp4");
    if (!server.serveFolder("/hls/", folder + QStringLiteral("/hls")))
        return false;
    const QByteArray html = "text/html; charset=utf-8";
    server.serveData("/video.html",
                     "<html><body><video src=\"/clip.mp4\" autoplay muted></video></body></html>", html);
    // As players do: the script fetches the manifest and feeds the media element itself.
    server.serveData("/hls.html", "<html><body><script>fetch('/hls/index.m3u8')</script></body></html>",
                     html);
    TestHttpServer::Route live;
    live.kind = TestHttpServer::Route::Kind::Endless;
    live.contentType = "video/mp2t";
    live.body = read(QStringLiteral("hls/seg000.ts")).left(64 * 1024);
    server.route("/live.ts", live);
    return true;
}

} // namespace tc
