#pragma once

// Independent checks of what the engine wrote: the ffprobe and ffmpeg programs, never the engine.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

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

} // namespace mediatools
