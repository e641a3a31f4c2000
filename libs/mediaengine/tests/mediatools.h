#pragma once

// Independent checks of what the engine wrote: the ffprobe and ffmpeg programs, never the engine.

#include <QByteArray>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cmath>
#include <cstdint>

namespace mediatools {

inline QByteArray runTool(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(120000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

struct Probe
{
    bool ok = false;
    QString format;
    double duration = 0;
    QJsonObject video; // empty when there is no video stream
    QJsonObject audio;
    int videoStreams = 0;
    int audioStreams = 0;

    double frameRate() const
    {
        const QStringList r = video.value("r_frame_rate").toString().split('/');
        return r.size() == 2 && r[1].toDouble() > 0 ? r[0].toDouble() / r[1].toDouble() : 0.0;
    }
    double videoDuration() const { return video.value("duration").toString().toDouble(); }
};

inline Probe probe(const QString &file)
{
    int rc = 0;
    const QByteArray out =
        runTool("ffprobe",
                {"-v", "error", "-count_packets", "-show_format", "-show_streams", "-of", "json", file}, &rc);
    Probe p;
    const QJsonObject root = QJsonDocument::fromJson(out).object();
    if (rc != 0 || root.isEmpty())
        return p;
    p.ok = true;
    p.format = root.value("format").toObject().value("format_name").toString();
    p.duration = root.value("format").toObject().value("duration").toString().toDouble();
    for (const QJsonValue &v : root.value("streams").toArray()) {
        const QJsonObject s = v.toObject();
        if (s.value("codec_type") == "video" && p.videoStreams++ == 0)
            p.video = s;
        if (s.value("codec_type") == "audio" && p.audioStreams++ == 0)
            p.audio = s;
    }
    return p;
}

// One decoded frame at a time (seconds) as raw bytes of pixFmt ("gray", "rgb24").
inline QByteArray frameAt(const QString &file, double seconds, const QString &pixFmt)
{
    return runTool("ffmpeg", {"-v", "error", "-ss", QString::number(seconds), "-i", file, "-frames:v", "1",
                              "-f", "rawvideo", "-pix_fmt", pixFmt, "-"});
}

inline double meanByte(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return -1;
    double sum = 0;
    for (char c : bytes)
        sum += static_cast<unsigned char>(c);
    return sum / bytes.size();
}

// Root mean square of the decoded sound, mono 16-bit, over its whole length.
inline double audioRms(const QString &file)
{
    const QByteArray pcm = runTool(
        "ffmpeg", {"-v", "error", "-i", file, "-vn", "-ac", "1", "-f", "s16le", "-acodec", "pcm_s16le", "-"});
    const auto *samples = reinterpret_cast<const int16_t *>(pcm.constData());
    const qsizetype n = pcm.size() / 2;
    double sum = 0;
    for (qsizetype i = 0; i < n; ++i)
        sum += double(samples[i]) * samples[i];
    return n ? std::sqrt(sum / n) : -1;
}

// Mean grey of a 16-pixel square 8 pixels inside each corner of a picture. The rot*.mp4 fixtures
// seen upright show white (top left), grey (top right), black, black.
struct Corners
{
    int topLeft = -1, topRight = -1, bottomLeft = -1, bottomRight = -1;

    bool near(int tl, int tr, int bl, int br) const
    {
        return std::abs(topLeft - tl) < 50 && std::abs(topRight - tr) < 50 &&
               std::abs(bottomLeft - bl) < 50 && std::abs(bottomRight - br) < 50;
    }
    QString text() const
    {
        return QString("%1 %2 / %3 %4").arg(topLeft).arg(topRight).arg(bottomLeft).arg(bottomRight);
    }
};

inline Corners corners(const QImage &picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    auto square = [&grey](int x0, int y0) {
        int sum = 0;
        for (int y = y0; y < y0 + 16; ++y)
            for (int x = x0; x < x0 + 16; ++x)
                sum += grey.constScanLine(y)[x];
        return sum / 256;
    };
    const int w = grey.width(), h = grey.height();
    if (w < 32 || h < 32)
        return {};
    return {square(8, 8), square(w - 24, 8), square(8, h - 24), square(w - 24, h - 24)};
}

// One decoded frame as a picture, taken by the ffmpeg program (which honours a display matrix).
inline QImage pictureAt(const QString &file, double seconds)
{
    const QByteArray png = runTool("ffmpeg", {"-v", "error", "-ss", QString::number(seconds), "-i", file,
                                              "-frames:v", "1", "-f", "image2pipe", "-c:v", "png", "-"});
    return QImage::fromData(png, "PNG");
}

// The times (seconds) at which the picture turns from dark to bright (mean grey over 128).
inline QVector<double> brightOnsets(const QString &file)
{
    const QStringList times =
        QString::fromLatin1(runTool("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                "frame=pts_time", "-of", "csv=p=0", file}))
            .split('\n', Qt::SkipEmptyParts);
    const QByteArray grey = runTool("ffmpeg", {"-v", "error", "-i", file, "-vsync", "passthrough", "-f",
                                               "rawvideo", "-pix_fmt", "gray", "-"});
    QVector<double> onsets;
    if (times.isEmpty() || grey.size() % times.size() != 0)
        return onsets;
    const qsizetype frameBytes = grey.size() / times.size();
    bool wasBright = true; // an opening bright picture is no onset
    for (qsizetype i = 0; i < times.size(); ++i) {
        const bool bright = meanByte(grey.mid(i * frameBytes, frameBytes)) > 128;
        if (bright && !wasBright)
            onsets.append(times[i].section(',', 0, 0).toDouble()); // a frame with side data adds a ','
        wasBright = bright;
    }
    return onsets;
}

// The times (seconds, to a millisecond) at which the sound turns from silence to loud (over a
// quarter of full scale).
inline QVector<double> loudOnsets(const QString &file)
{
    constexpr int rate = 8000;
    constexpr int block = rate / 100;
    const QByteArray pcm =
        runTool("ffmpeg", {"-v", "error", "-i", file, "-vn", "-ac", "1", "-ar", QString::number(rate), "-f",
                           "s16le", "-acodec", "pcm_s16le", "-"});
    const auto *samples = reinterpret_cast<const int16_t *>(pcm.constData());
    QVector<double> onsets;
    bool quiet = false;
    for (qsizetype start = 0; start + block <= pcm.size() / 2; start += block) {
        int peak = 0;
        for (qsizetype i = start; i < start + block; ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        if (peak > 8192 && quiet) {
            qsizetype i = start;
            while (std::abs(int(samples[i])) <= 8192)
                ++i;
            onsets.append(double(i) / rate);
        }
        quiet = peak < 2048 || (quiet && peak <= 8192);
    }
    return onsets;
}

} // namespace mediatools
