/*
 * Runs the ffprobe and ffmpeg tools as separate processes, so tests can check the engine's files
 * against an outside reading. ffprobe() parses ffprobe's JSON report into a ProbeResult, keeping
 * details of the first video and first audio stream and counting the others. frameRgb() extracts
 * one frame as raw rgb24 bytes. Both tools must be on PATH, and each call waits at most a minute.
 */
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

// What ffprobe (an independent tool) says about a file written by the engine.
struct ProbeResult
{
    // Stays false when ffprobe times out, cannot start or exits non-zero; all other fields are
    // then zero or empty.
    bool ok = false;
    QString formatName;
    double duration = 0;
    QString videoCodec;
    int width = 0;
    int height = 0;
    QString audioCodec;
    int videoStreams = 0;
    int audioStreams = 0;
    int otherStreams = 0; // subtitles, data, cover pictures
    QString pixelFormat;
    int channels = 0;
    int sampleRate = 0;
};

inline ProbeResult ffprobe(const QString &path)
{
    QProcess process;
    process.start("ffprobe", {"-v", "error", "-show_format", "-show_streams", "-of", "json", path});
    ProbeResult r;
    // waitForFinished is false on a timeout or when the program cannot start.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return r;
    const QJsonObject root = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    r.formatName = root.value("format").toObject().value("format_name").toString();
    // ffprobe's JSON gives duration as a string, hence the conversion through toString.
    r.duration = root.value("format").toObject().value("duration").toString().toDouble();
    for (const QJsonValue &value : root.value("streams").toArray()) {
        const QJsonObject stream = value.toObject();
        const QString type = stream.value("codec_type").toString();
        // Attached pictures such as covers are counted under otherStreams, not as video.
        if (type == "video" && stream.value("disposition").toObject().value("attached_pic").toInt() == 0) {
            // The post-increment keeps details from the first stream of a type only; later ones
            // are just counted.
            if (r.videoStreams++ == 0) {
                r.videoCodec = stream.value("codec_name").toString();
                r.width = stream.value("width").toInt();
                r.height = stream.value("height").toInt();
                r.pixelFormat = stream.value("pix_fmt").toString();
            }
        } else if (type == "audio") {
            if (r.audioStreams++ == 0) {
                r.audioCodec = stream.value("codec_name").toString();
                r.channels = stream.value("channels").toInt();
                // sample_rate is also a string in the JSON.
                r.sampleRate = stream.value("sample_rate").toString().toInt();
            }
        } else {
            ++r.otherStreams;
        }
    }
    r.ok = true;
    return r;
}

// One decoded frame as packed RGB, taken by the ffmpeg program.
inline QByteArray frameRgb(const QString &path, double seconds, const QString &filter = QString())
{
    // -ss before -i seeks in the input before decoding.
    QStringList args{"-v", "error", "-ss", QString::number(seconds), "-i", path};
    if (!filter.isEmpty())
        args << "-vf" << filter;
    args << "-frames:v"
         << "1"
         << "-f"
         << "rawvideo"
         << "-pix_fmt"
         << "rgb24"
         << "-";
    QProcess process;
    process.start("ffmpeg", args);
    // The outcome is not checked: on failure or timeout the result is whatever was read, possibly
    // empty. A full frame is width × height × 3 bytes after any filter.
    process.waitForFinished(60000);
    return process.readAllStandardOutput();
}
