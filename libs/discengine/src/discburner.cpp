/*
 * Burns a DVD-Video folder in two steps: genisoimage builds a temporary ISO, and xorriso writes it
 * in its cdrecord mode to a /dev drive or to a "stdio:" image file. The drive, the VIDEO_TS folder
 * and both programs are checked before anything runs. Progress comes from each tool's output
 * lines: the image step fills 0 to ImageShare, and the writing step fills the rest. Each failure
 * goes through EngineTools::fail into the caller's message buffer. The temporary image is removed
 * once writing ends.
 */
#include "discengine/discburner.h"

#include "enginetools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace discengine {

namespace {

// Building the image takes this share of the progress, writing it the rest.
constexpr float ImageShare = 30;
// The volume identifier field holds 32 bytes.
constexpr int LabelBytes = 32;

// True for any C0 control character or DEL.
bool hasControl(const QString &text)
{
    // Checks UTF-16 code units, which is enough because every control character below 0x20, and
    // DEL, fits in one unit.
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

// Empty when the drive may be handed to xorriso.
QString driveRefusal(const QString &drive)
{
    if (drive.isEmpty())
        return QStringLiteral("no drive given");
    if (hasControl(drive))
        return QStringLiteral("drive name holds a control character");
    if (drive.startsWith(QLatin1String("stdio:"))) {
        const QString path = drive.mid(6);
        // An image target must be an absolute path whose parent folder already exists; the file
        // itself may be new.
        if (!QFileInfo(path).isAbsolute() || !QFileInfo(QFileInfo(path).absolutePath()).isDir())
            return QStringLiteral("image file must be an absolute path in an existing folder: %1").arg(path);
        return {};
    }
    // Any other target must be an existing device under /dev/ that this user can both read and
    // write.
    if (!drive.startsWith(QLatin1String("/dev/")))
        return QStringLiteral("not a drive: %1").arg(drive);
    const QFileInfo device(drive);
    if (!device.exists())
        return QStringLiteral("no such drive: %1").arg(drive);
    if (!device.isReadable() || !device.isWritable())
        return QStringLiteral("this user may not write to the drive %1").arg(drive);
    return {};
}

// At most LabelBytes of UTF-8, cut between characters.
QString cutLabel(const QString &label)
{
    QString cut;
    for (int i = 0; i < label.size();) {
        // A surrogate pair is taken whole, so a character outside the basic plane is never split.
        const int length = label.at(i).isHighSurrogate() && i + 1 < label.size() ? 2 : 1;
        const QString next = cut + label.mid(i, length);
        // Stops at the first character that would pass 32 bytes: 31 bytes followed by a 2-byte
        // character stays at 31.
        if (next.toUtf8().size() > LabelBytes)
            break;
        cut = next;
        i += length;
    }
    return cut;
}

} // namespace

void DiscBurner::setSourcePath(const char *folder)
{
    m_sourcePath = folder ? folder : "";
}

int DiscBurner::start(const char *dvdFolder, const char *label, const char *drive, char *message,
                      int messageSize)
{
    // Progress and message are reset first, so a failing run never shows the previous run's
    // values.
    m_progress = 0;
    EngineTools::write(message, messageSize, {});
    const QString folder = QString::fromUtf8(dvdFolder ? dvdFolder : "");
    const QString target = QString::fromUtf8(drive ? drive : "");
    // Control characters are removed after the cut, so the label can come out shorter than 32
    // bytes.
    const QString volume = cutLabel(QString::fromUtf8(label ? label : ""))
                               .remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")));

    const QString refusal = driveRefusal(target);
    if (!refusal.isEmpty())
        return EngineTools::fail(message, messageSize, refusal);
    if (!QFileInfo::exists(folder + QStringLiteral("/VIDEO_TS/VIDEO_TS.IFO")))
        return EngineTools::fail(message, messageSize, QStringLiteral("no DVD folder in %1").arg(folder));
    const QString genisoimage = EngineTools::find(QStringLiteral("genisoimage"));
    const QString xorriso = EngineTools::find(QStringLiteral("xorriso"));
    if (genisoimage.isEmpty() || xorriso.isEmpty())
        return EngineTools::fail(
            message, messageSize,
            QStringLiteral("the program %1 is not installed")
                .arg(genisoimage.isEmpty() ? QStringLiteral("genisoimage") : QStringLiteral("xorriso")));

    // A DVD-Video image carries an AUDIO_TS folder even when it is empty.
    QDir().mkpath(folder + QStringLiteral("/AUDIO_TS"));
    const QString imageFolder =
        m_sourcePath.empty() ? QDir::tempPath() : QString::fromStdString(m_sourcePath);
    // A fresh UUID name for each run, so images made in the same folder never clash.
    const QString image = imageFolder + QStringLiteral("/dvd-") +
                          QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".iso");
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

    static const QRegularExpression percent(QStringLiteral("^\\s*([0-9.]+)% done"));
    QString log;
    QStringList makeArguments{QStringLiteral("-dvd-video"), QStringLiteral("-input-charset"),
                              QStringLiteral("utf-8")};
    if (!volume.isEmpty())
        makeArguments << QStringLiteral("-V") << volume;
    makeArguments << QStringLiteral("-o") << image << folder;
    int code = EngineTools::run(
        genisoimage, makeArguments, environment,
        [this](const QString &line) {
            const QRegularExpressionMatch match = percent.match(line);
            if (match.hasMatch())
                m_progress = qBound(0.0f, match.captured(1).toFloat() * ImageShare / 100, ImageShare);
        },
        &log);
    const qint64 imageSize = QFileInfo(image).size();
    // An image that is missing or empty counts as failure even when genisoimage exited with 0.
    if (code != 0 || imageSize <= 0) {
        QFile::remove(image);
        return EngineTools::fail(message, messageSize,
                                 QStringLiteral("genisoimage failed (exit %1): %2")
                                     .arg(code)
                                     .arg(log.trimmed().section('\n', -3)));
    }
    m_progress = ImageShare;

    static const QRegularExpression written(QStringLiteral("(\\d+) of (\\d+) MB written"));
    log.clear();
    QStringList writeArguments{QStringLiteral("-as"), QStringLiteral("cdrecord"), QStringLiteral("-v"),
                               QStringLiteral("dev=") + target};
    // A bare number: the medium in the drive decides its unit (DVD x-speed for a DVD).
    if (m_speed > 0)
        writeArguments << QStringLiteral("speed=%1").arg(m_speed);
    writeArguments << image;
    code = EngineTools::run(
        xorriso, writeArguments, environment,
        [this](const QString &line) {
            const QRegularExpressionMatch match = written.match(line);
            // "350 of 700 MB written" gives 30 + 0.5 × 70 = 65; lines without a positive total
            // leave the progress alone.
            const float total = match.hasMatch() ? match.captured(2).toFloat() : 0;
            if (total > 0)
                m_progress =
                    ImageShare + qBound(0.0f, match.captured(1).toFloat() / total, 1.0f) * (100 - ImageShare);
        },
        &log);
    // The image is removed whether writing succeeded or not.
    QFile::remove(image);
    // Success needs both exit code 0 and xorriso's completion text in the log.
    bool complete = code == 0 && log.contains(QLatin1String("completed successfully"));
    if (complete && target.startsWith(QLatin1String("stdio:")))
        complete = QFileInfo(target.mid(6)).size() >= imageSize;
    if (!complete)
        return EngineTools::fail(
            message, messageSize,
            QStringLiteral("writing failed (exit %1): %2").arg(code).arg(log.trimmed().section('\n', -3)));
    m_progress = 100;
    EngineTools::write(message, messageSize, QStringLiteral("written to %1").arg(target));
    return 1;
}

} // namespace discengine
