/*
 * Writes three small text inputs into the folder: a SubRip subtitle, an ASS subtitle and an ffmpeg
 * metadata file with chapters. It then runs ffmpeg in that folder to mux them with a generated
 * test picture and two sine tones into tracks.mkv. The inputs are named without a folder, so the
 * working directory set on the process is what makes ffmpeg find them. A failure at either stage
 * returns an empty string and appends the reason to log.
 */
#include "trackfixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

namespace tc {
namespace {
bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    // A short write counts as a failure, not only a failed open.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}
} // namespace

QString makeTracksFile(const QString &folder, QString *log)
{
    const QDir dir(folder);
    // The && chain stops at the first file that cannot be written.
    const bool written =
        writeText(dir.filePath(QStringLiteral("tracks.srt")),
                  "1\n00:00:00,500 --> 00:00:03,000\nHello\n\n") &&
        writeText(
            dir.filePath(QStringLiteral("tracks.ass")),
            "[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 240\n\n"
            "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
            "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, "
            "Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
            "Style: Default,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,1,0,"
            "2,10,10,10,1\n\n"
            "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
            "Dialogue: 0,0:00:01.00,0:00:03.50,Default,,0,0,0,,Hallo\n") &&
        writeText(dir.filePath(QStringLiteral("tracks.meta")),
                  ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=2000\ntitle=Beach\n"
                  "[CHAPTER]\nTIMEBASE=1/1000\nSTART=2000\nEND=4000\ntitle=Dinner\n");
    // log is dereferenced without a check, so callers must pass a valid string.
    if (!written) {
        *log += QStringLiteral("cannot write the subtitle and chapter files into %1\n").arg(folder);
        return {};
    }
    // No argument holds a space, so the command reads as typed.
    const QStringList arguments =
        QStringLiteral(
            "-hide_banner -loglevel error -y"
            " -f lavfi -i testsrc=size=320x240:rate=25:duration=4"
            " -f lavfi -i sine=frequency=440:duration=4 -f lavfi -i sine=frequency=880:duration=4"
            " -i tracks.srt -i tracks.ass -i tracks.meta"
            " -map 0:v -map 1:a -map 2:a -map 3:s -map 4:s -map_chapters 5"
            " -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -ac 2 -c:s copy"
            " -metadata:s:a:0 language=eng -metadata:s:a:0 title=English -metadata:s:a:1 language=ger"
            " -metadata:s:s:0 language=eng -metadata:s:s:1 language=ger"
            " -disposition:a:0 0 -disposition:a:1 default -disposition:s:0 0 -disposition:s:1 forced"
            " -metadata title=Holiday -metadata creation_time=2024-05-01T10:00:00Z tracks.mkv")
            .split(QLatin1Char(' '));
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("ffmpeg"), arguments);
    // Waits at most 120 s; a timeout, a crash or a non-zero exit code all count as failure.
    const bool ok = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
                    process.exitCode() == 0;
    *log += QString::fromUtf8(process.readAll());
    return ok ? dir.filePath(QStringLiteral("tracks.mkv")) : QString();
}

} // namespace tc
