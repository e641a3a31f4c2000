/*
 * Runs one burn off the GUI thread. setup() makes a private temporary folder, writes an XML
 * authoring file naming the source, and configures the image creator and the burner. run() then
 * empties the DVD folder, authors into it and writes the result to the target. The GUI thread
 * reads progress and the result while the run goes on: the result and the finished flag are
 * atomics, and message() stays empty until the flag is set. Every exit of run() deletes the
 * working folder, then sets the result to 1 (written) or 0 (failed).
 */
#include "burn/burnthread.h"

#include "config/videouserconfig.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <tinyxml2.h>

namespace {
// The engine's message buffer.
constexpr int MessageSize = 262140;
} // namespace

// The message buffer is allocated once and zero-filled; the engine writes its text into it during
// run.
BurnThread::BurnThread(QObject *parent) : QThread(parent), m_message(MessageSize, '\0') {}

BurnThread::~BurnThread()
{
    // wait() returns at once if the thread never started or has already ended.
    wait();
}

QString BurnThread::targetFor(const QString &choice)
{
    const QString text = choice.trimmed();
    // Device nodes and already-prefixed targets pass through unchanged: "/dev/sr0" stays as it is,
    // while "/home/a/disc.iso" becomes "stdio:/home/a/disc.iso".
    if (text.startsWith(QLatin1String("/dev/")) || text.startsWith(QLatin1String("stdio:")))
        return text;
    // Anything not absolute reaches the engine as it is and is refused there.
    if (QFileInfo(text).isAbsolute())
        return QStringLiteral("stdio:") + text;
    return text;
}

QString BurnThread::spaceProblem(const QString &sourceFile, const QString &workFolder)
{
    const QStorageInfo disk(workFolder);
    // The folder must exist as a directory, and QStorageInfo must resolve it to a mounted volume,
    // or no free space can be read.
    if (!QFileInfo(workFolder).isDir() || !disk.isValid())
        return tr("The temporary folder does not exist: %1").arg(workFolder);
    // The DVD folder holds the source again, and the disc image once more.
    const qint64 needed = 2 * QFileInfo(sourceFile).size();
    const qint64 free = disk.bytesAvailable();
    if (free >= needed)
        return {};
    constexpr qint64 MiB = 1024 * 1024;
    // Free space rounds down and the need rounds up to whole MiB: a 1,000,000,000-byte source
    // needs 2,000,000,000 bytes, reported as 1908 MB.
    return tr("The temporary folder %1 has %2 MB free; burning this file needs %3 MB there. Free some "
              "space or choose another temporary folder in the settings.")
        .arg(workFolder)
        .arg(free / MiB)
        .arg((needed + MiB - 1) / MiB);
}

QString BurnThread::workFolder() const
{
    // m_work is null before setup, after a failed setup and once a run has ended, so all three
    // paths are empty then.
    return m_work ? m_work->path() : QString();
}

QString BurnThread::authoringFile() const
{
    return m_work ? m_work->filePath(QStringLiteral("dvd.xml")) : QString();
}

QString BurnThread::dvdFolder() const
{
    return m_work ? m_work->filePath(QStringLiteral("dvd")) : QString();
}

void BurnThread::setup(const QString &sourceFile, const QString &drive, const QString &label, int speed,
                       const QString &workFolder)
{
    m_sourceFile = sourceFile;
    m_drive = drive;
    m_volumeLabel = label;
    // Source size in MiB as a float: 1,048,576,000 bytes gives 1000.0, which the creator receives
    // along with the folder.
    m_sourceSizeMiB = float(QFileInfo(sourceFile).size()) * (1.0f / 1024) * (1.0f / 1024);
    // A folder of its own: nothing another user planted in a shared folder is followed or reused.
    const QString parent = workFolder.isEmpty() ? VideoUserConfig::instance()->tempFolder() : workFolder;
    // QTemporaryDir replaces XXXXXX with random characters and creates the folder; it deletes the
    // folder and its contents when m_work is reset or destroyed.
    m_work = std::make_unique<QTemporaryDir>(QDir(parent).filePath(QStringLiteral("tarvane-dvd-XXXXXX")));
    if (!m_work->isValid()) {
        qDebug("burn: no working folder in = [%s]: [%s]", qUtf8Printable(parent),
               qUtf8Printable(m_work->errorString()));
        // With no folder, setup just returns; run() then reports the failure in its message.
        m_work.reset();
        m_authoringWritten = false;
        return;
    }

    // Builds dvdauthor with an empty vmgm and one titleset > titles > pgc holding the source as
    // its single vob.
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement *root = document.NewElement("dvdauthor");
    document.InsertEndChild(root);
    root->InsertEndChild(document.NewElement("vmgm"));
    tinyxml2::XMLElement *titleset = document.NewElement("titleset");
    root->InsertEndChild(titleset);
    tinyxml2::XMLElement *titles = document.NewElement("titles");
    titleset->InsertEndChild(titles);
    tinyxml2::XMLElement *pgc = document.NewElement("pgc");
    titles->InsertEndChild(pgc);
    tinyxml2::XMLElement *vob = document.NewElement("vob");
    // The engine reads the file as UTF-8, whatever the locale.
    vob->SetAttribute("file", sourceFile.toUtf8().constData());
    pgc->InsertEndChild(vob);
    const QString authoring = authoringFile();
    // A failed save is only recorded here; run() turns it into its failure message.
    m_authoringWritten = document.SaveFile(QFile::encodeName(authoring).constData()) == tinyxml2::XML_SUCCESS;

    // encodeName gives the path in the file system's encoding, as the engine takes char paths.
    const QByteArray folder = QFile::encodeName(m_work->path());
    m_creator.setToolPath(folder.constData(), m_sourceSizeMiB);
    m_burner.setSourcePath(folder.constData());
    m_burner.setSpeed(speed);
}

int BurnThread::creationProgress() const
{
    // The creator's progress is treated as a fraction, e.g. 0.37 becomes 37, clamped to 0–100.
    return qBound(0, int(m_creator.progress() * 100), 100);
}

int BurnThread::burnProgress() const
{
    // Once the run has ended the burn bar reads full, whatever the burner last reported; the
    // burner's own value is already a percentage.
    if (m_finished.load())
        return 100;
    return qBound(0, int(m_burner.progress()), 100);
}

QString BurnThread::message() const
{
    // Empty while the run goes on, since the engine may still be writing the buffer.
    if (!m_finished.load())
        return {};
    // The buffer is read up to its first zero byte.
    return QString::fromUtf8(m_message.data());
}

bool BurnThread::emptyFolder(const QString &folder)
{
    const QFileInfo info(folder);
    // A link, or a file standing where the folder should be, is removed itself and never followed.
    if (info.isSymLink() || (info.exists() && !info.isDir())) {
        if (!QFile::remove(folder))
            return false;
    } else if (info.isDir()) {
        const QDir dir(folder);
        const QFileInfoList entries =
            dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo &entry : entries) {
            // removeRecursively deletes links without entering them.
            const bool removed = entry.isDir() && !entry.isSymLink()
                                     ? QDir(entry.absoluteFilePath()).removeRecursively()
                                     : QFile::remove(entry.absoluteFilePath());
            if (!removed)
                return false;
        }
    }
    // mkpath makes the folder, or succeeds when it already stands empty; in a fresh working folder
    // the DVD folder does not exist yet and is simply made.
    return QDir().mkpath(folder);
}

void BurnThread::run()
{
    // Reset first, so a poll during this run sees -1 and no message from an earlier run.
    m_result = -1;
    m_finished = false;
    std::fill(m_message.begin(), m_message.end(), '\0');
    // Every exit goes through finish. The folder is removed before m_finished is set, so once
    // isDone is true the working files are already gone.
    auto finish = [this](int result) {
        // The DVD folder and the image weigh as much as the disc: they go at once.
        m_work.reset();
        m_result = result;
        m_finished = true;
    };
    if (!m_work) {
        qstrncpy(m_message.data(), "no working folder could be made in the temporary folder",
                 size_t(MessageSize));
        finish(0);
        return;
    }
    if (!m_authoringWritten) {
        qstrncpy(m_message.data(), "the authoring file could not be written", size_t(MessageSize));
        finish(0);
        return;
    }
    const QString folder = dvdFolder();
    if (!emptyFolder(folder)) {
        qstrncpy(m_message.data(), "the DVD folder could not be emptied", size_t(MessageSize));
        finish(0);
        return;
    }
    QString drive = m_drive;
    // One trailing slash or backslash is dropped from the target, e.g. "/dev/sr0/" becomes
    // "/dev/sr0".
    if (drive.endsWith(QLatin1Char('/')) || drive.endsWith(QLatin1Char('\\')))
        drive.chop(1);

    const QByteArray folderPath = QFile::encodeName(folder);
    // Anything but 1 from the creator stops the run before any writing; whatever the creator put
    // in the buffer becomes the message.
    if (m_creator.create(QFile::encodeName(authoringFile()).constData(), folderPath.constData(),
                         m_message.data(), MessageSize) != 1) {
        qDebug("burn: authoring failed: %s", m_message.data());
        finish(0);
        return;
    }
    // The burner writes the DVD folder to the target under the UTF-8 label; only a return of 1
    // counts as written.
    const int result = m_burner.start(folderPath.constData(), m_volumeLabel.toUtf8().constData(),
                                      QFile::encodeName(drive).constData(), m_message.data(), MessageSize);
    qDebug("burn: %s", m_message.data());
    finish(result == 1 ? 1 : 0);
}
