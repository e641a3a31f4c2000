/*
 * Turns a dvdauthor XML authoring file into a DVD folder. create reads the file attribute of every
 * vob element and refuses any path that is not a plain, absolute, regular file. It then finds
 * dvdauthor and ffprobe on PATH, probes the first video to pick PAL or NTSC, and runs dvdauthor
 * with that choice in VIDEO_FORMAT. m_progress is reset at the start and raised from dvdauthor's
 * STAT lines against the size given to setToolPath; it reaches 1 only once VIDEO_TS.IFO exists. On
 * failure a message goes into the caller's buffer and 0 is returned; on success the result is 1.
 */
#include "discengine/dvdimagecreator.h"

#include "enginetools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace discengine {

namespace {

// dvdauthor runs a name ending in "|" as a command and reads "-" or "&n" as streams; only plain
// files are let through.
QString vobRefusal(const QString &path)
{
    // Any code unit below 0x20, or equal to 0x7f, refuses the path. For example, a name holding a
    // newline fails here before any other check.
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QStringLiteral("video file name holds a control character");
    }
    // A '|' anywhere refuses the path, not only at the end. So "/v/a|b.mpg" is refused even when
    // that file exists.
    if (path.contains(QLatin1Char('|')) || path.startsWith(QLatin1Char('&')) ||
        path.startsWith(QLatin1Char('-')))
        return QStringLiteral("video file name is not a plain path: %1").arg(path);
    const QFileInfo info(path);
    // A relative name such as "source.mpg" is refused even if it exists in the working directory.
    // An empty file attribute also ends here.
    if (!info.isAbsolute())
        return QStringLiteral("video file path is not absolute: %1").arg(path);
    // Missing paths and directories both fail here.
    if (!info.exists() || !info.isFile())
        return QStringLiteral("video file is not a regular file: %1").arg(path);
    // An empty result means accepted, and callers test it with isEmpty.
    return {};
}

// PAL or NTSC from the first video stream; empty with `error` set when it is no DVD video.
QString videoFormat(const QString &ffprobe, const QString &path, QString *error)
{
    QString output;
    // Only the first video stream is asked for, and each field comes back as its own "key=value"
    // line because the section wrappers are turned off.
    const int code =
        EngineTools::run(ffprobe,
                         {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                          QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                          QStringLiteral("stream=codec_name,height,r_frame_rate"), QStringLiteral("-of"),
                          QStringLiteral("default=noprint_wrappers=1"), QStringLiteral("-i"), path},
                         QProcessEnvironment::systemEnvironment(), {}, &output);
    QString codec;
    int height = 0;
    double rate = 0;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        // The value is everything after the first '='. A line without '=' gives an empty value.
        const QString value = line.section(QLatin1Char('='), 1);
        if (line.startsWith(QLatin1String("codec_name=")))
            codec = value;
        else if (line.startsWith(QLatin1String("height=")))
            height = value.toInt();
        else if (line.startsWith(QLatin1String("r_frame_rate="))) {
            // The rate is a fraction: "30000/1001" gives 29.97003, and "25/1" gives 25. A zero or
            // unreadable denominator leaves rate at 0, so only the height can decide the format.
            const double den = value.section(QLatin1Char('/'), 1).toDouble();
            if (den > 0)
                rate = value.section(QLatin1Char('/'), 0, 0).toDouble() / den;
        }
    }
    // `error` must be non-null, since every refusal writes through it.
    if (code != 0 || codec.isEmpty()) {
        *error = QStringLiteral("no video stream readable in %1").arg(path);
        return {};
    }
    if (codec != QLatin1String("mpeg2video")) {
        *error = QStringLiteral("video is %1, not MPEG-2: %2").arg(codec, path);
        return {};
    }
    // PAL is tested first and either test is enough. So a 480-line stream at 25/1 counts as PAL,
    // while 720x576 at any rate is PAL too.
    if (height == 576 || qAbs(rate - 25.0) < 0.01)
        return QStringLiteral("PAL");
    // 24000/1001 = 23.976 lies within 0.01 of 23.976, so film-rate streams count as NTSC.
    if (height == 480 || qAbs(rate - 29.97) < 0.01 || qAbs(rate - 23.976) < 0.01)
        return QStringLiteral("NTSC");
    *error = QStringLiteral("frame size and rate are neither PAL nor NTSC: %1").arg(path);
    return {};
}

} // namespace

// A null folder becomes empty. A size of zero or below turns off the STAT-based progress in
// create.
void DvdImageCreator::setToolPath(const char *folder, float sourceSizeMiB)
{
    m_toolPath = folder ? folder : "";
    m_sourceSizeMiB = sourceSizeMiB;
}

int DvdImageCreator::create(const char *authoringFile, const char *outputFolder, char *message,
                            int messageSize)
{
    // Progress and message are cleared first, so a failure never leaves the previous run's values
    // visible.
    m_progress = 0;
    EngineTools::write(message, messageSize, {});
    // Null arguments become empty strings and are refused just below.
    const QString authoring = QString::fromUtf8(authoringFile ? authoringFile : "");
    const QString output = QString::fromUtf8(outputFolder ? outputFolder : "");
    if (authoring.isEmpty() || output.isEmpty())
        return EngineTools::fail(message, messageSize,
                                 QStringLiteral("no authoring file or output folder given"));

    QFile file(authoring);
    if (!file.open(QIODevice::ReadOnly))
        return EngineTools::fail(message, messageSize, QStringLiteral("cannot read %1").arg(authoring));
    QStringList vobs;
    QXmlStreamReader xml(&file);
    // vob elements are collected at any depth in the document, in document order.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("vob"))
            vobs << xml.attributes().value(QLatin1String("file")).toString();
    }
    // A parse error fails the whole call, even when some vob elements were read before it.
    if (xml.hasError())
        return EngineTools::fail(message, messageSize,
                                 QStringLiteral("authoring file unreadable: %1").arg(xml.errorString()));
    if (vobs.isEmpty())
        return EngineTools::fail(message, messageSize, QStringLiteral("authoring file names no video"));
    // Every path is checked before any tool is looked up, so a bad path is reported even where
    // dvdauthor is absent.
    for (const QString &vob : vobs) {
        const QString refusal = vobRefusal(vob);
        if (!refusal.isEmpty())
            return EngineTools::fail(message, messageSize, refusal);
    }

    const QString dvdauthor = EngineTools::find(QStringLiteral("dvdauthor"));
    const QString ffprobe = EngineTools::find(QStringLiteral("ffprobe"));
    // When both tools are missing, dvdauthor is the one named.
    if (dvdauthor.isEmpty() || ffprobe.isEmpty())
        return EngineTools::fail(
            message, messageSize,
            QStringLiteral("the program %1 is not installed")
                .arg(dvdauthor.isEmpty() ? QStringLiteral("dvdauthor") : QStringLiteral("ffprobe")));

    QString error;
    // Only the first vob decides the television system; later ones are not probed.
    const QString format = videoFormat(ffprobe, vobs.first(), &error);
    if (format.isEmpty())
        return EngineTools::fail(message, messageSize, error);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // dvdauthor refuses to guess the television system.
    environment.insert(QStringLiteral("VIDEO_FORMAT"), format);
    // The capture is the megabytes written so far. For example, 3MB against a 6 MiB source gives
    // 0.5. The cap at 0.99 leaves 1 to the success path alone.
    static const QRegularExpression stat(QStringLiteral("^STAT: VOBU \\d+ at (\\d+)MB"));
    // The size is copied into the lambda, so progress uses the value set before this call.
    const float size = m_sourceSizeMiB;
    QString log;
    const int code = EngineTools::run(
        dvdauthor, {QStringLiteral("-o"), output, QStringLiteral("-x"), authoring}, environment,
        [this, size](const QString &line) {
            const QRegularExpressionMatch match = stat.match(line);
            if (match.hasMatch() && size > 0)
                m_progress = qBound(0.0f, match.captured(1).toFloat() / size, 0.99f);
        },
        &log);
    // A zero exit code is not enough on its own; the IFO file must exist as well.
    if (code != 0 || !QFileInfo::exists(output + QStringLiteral("/VIDEO_TS/VIDEO_TS.IFO"))) {
        // section with -3 keeps the log from its third-last line to the end, so the message
        // carries the last three lines.
        const QString last = log.trimmed().section(QLatin1Char('\n'), -3);
        return EngineTools::fail(message, messageSize,
                                 QStringLiteral("dvdauthor failed (exit %1): %2").arg(code).arg(last));
    }
    m_progress = 1;
    EngineTools::write(message, messageSize, QStringLiteral("DVD folder written (%1)").arg(format));
    return 1;
}

} // namespace discengine
