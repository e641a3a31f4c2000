/*
 * Reads and writes the user's lasting preferences through one QSettings store that belongs to a
 * single instance which is never destroyed. Folder getters check the stored path and fall back to
 * the UserFolders defaults without writing them back. Setters write at once, and a few emit
 * signals only on a real change. The static helpers build output names that avoid files already on
 * disk and names reserved by jobs that are still running.
 */
#include "config/videouserconfig.h"

#include "config/userfolders.h"
#include "platform/itunes.h"
#include "profiles/videoprofileuserconfig.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QThread>

#include <algorithm>

namespace {
// These two names decide where the native store lives; if either changes, values saved earlier are
// no longer found.
const QString kOrganisation = QStringLiteral("Tarvane Software");
const QString kApplication = QStringLiteral("Tarvane Corvalis");

const QString kConvertOutputFolder = QStringLiteral("ConvertOutputFolder");
const QString kSnapShotDir = QStringLiteral("SnapShotDir");
const QString kSnapShotFormat = QStringLiteral("SnapShotFormat");
const QString kVideoDownloadFolder = QStringLiteral("VideoDownloadFolder");
const QString kTempFolder = QStringLiteral("TempFolder");
const QString kLanguage = QStringLiteral("language");
const QString kSoundLanguage = QStringLiteral("soundLanguage");
const QString kCpuCoreNumber = QStringLiteral("CpuCoreNumber");
const QString kUseGpu = QStringLiteral("UseGpu");
const QString kKeepList = QStringLiteral("KeepList");
const QString kLastOpenDir = QStringLiteral("LastOpenDir");
const QString kRecentFiles = QStringLiteral("RecentFiles");
const QString kLastDvdFile = QStringLiteral("LastDvdFile");

constexpr int kMaxRecentFiles = 5;

// An empty value counts as missing before any file system check is made.
bool folderExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

// The pointer is never deleted, so the instance is still valid during exit.
VideoUserConfig *VideoUserConfig::instance()
{
    // Created on first use and never destroyed: windows and workers may still ask at exit.
    static VideoUserConfig *config = new VideoUserConfig;
    return config;
}

VideoUserConfig::VideoUserConfig()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, kOrganisation,
                                             kApplication))
{}

VideoUserConfig::~VideoUserConfig() = default;

// The defaults are not written back: they stay defaults, following the desktop's folders, and
// are made only when first used.
QString VideoUserConfig::convertOutputDirectory() const
{
    const QString stored = m_settings->value(kConvertOutputFolder).toString();
    // A stored folder that has gone away falls back to the default for this call only; the stored
    // value stays as it is.
    return folderExists(stored) ? stored : UserFolders::defaultOutput();
}

QString VideoUserConfig::chosenConvertOutputDirectory() const
{
    const QString stored = m_settings->value(kConvertOutputFolder).toString();
    // Unlike convertOutputDirectory(), this returns the stored path even when it no longer exists.
    return stored.isEmpty() ? UserFolders::defaultOutput() : stored;
}

void VideoUserConfig::setConvertOutputDirectory(const QString &dir)
{
    // The check compares against the raw stored string, so setting the default path while nothing
    // is stored still writes it and emits the signal.
    if (m_settings->value(kConvertOutputFolder).toString() == dir)
        return;
    m_settings->setValue(kConvertOutputFolder, dir);
    emit convertOutputDirectoryChanged(dir);
}

QString VideoUserConfig::snapshotDirectory()
{
    const QString stored = m_settings->value(kSnapShotDir).toString();
    // A relative stored path is refused even if it resolves from the current directory.
    if (folderExists(stored) && !QDir::isRelativePath(stored))
        return stored;
    return UserFolders::defaultSnapshots();
}

bool VideoUserConfig::setSnapshotDirectory(const QString &dir)
{
    // A missing folder is refused: nothing is written and the caller gets false.
    if (!folderExists(dir))
        return false;
    m_settings->setValue(kSnapShotDir, dir);
    return true;
}

QString VideoUserConfig::snapshotFormat()
{
    // A value written by hand into the store that no snapshot can use is repaired like an empty one.
    const QString stored = m_settings->value(kSnapShotFormat).toString();
    if (snapshotFormats().contains(stored))
        return stored;
    const QString fallback = QStringLiteral("jpg");
    // The fallback is written back, so the store holds a usable format from then on.
    m_settings->setValue(kSnapShotFormat, fallback);
    return fallback;
}

void VideoUserConfig::setSnapshotFormat(const QString &format)
{
    // A format outside snapshotFormats() is ignored and the old value stays.
    if (snapshotFormats().contains(format))
        m_settings->setValue(kSnapShotFormat, format);
}

void VideoUserConfig::sync()
{
    m_settings->sync();
}

QString VideoUserConfig::videoDownloadFolder()
{
    const QString stored = m_settings->value(kVideoDownloadFolder).toString();
    if (folderExists(stored))
        return stored;
    return UserFolders::defaultDownloads();
}

void VideoUserConfig::setVideoDownloadFolder(const QString &dir)
{
    m_settings->setValue(kVideoDownloadFolder, dir);
}

QString VideoUserConfig::tempFolder() const
{
    // Once the key exists, its value is returned even when it is empty; the system temp path is
    // used only while the key is absent.
    if (m_settings->contains(kTempFolder))
        return m_settings->value(kTempFolder).toString();
    return QDir::tempPath();
}

void VideoUserConfig::setTempFolder(const QString &dir)
{
    m_settings->setValue(kTempFolder, dir);
}

QString VideoUserConfig::language() const
{
    const QString stored = m_settings->value(kLanguage).toString();
    return stored.isEmpty() ? QStringLiteral("en") : stored;
}

QString VideoUserConfig::soundLanguage() const
{
    const QString stored = m_settings->value(kSoundLanguage).toString();
    // While no sound language is stored, it follows language(), which is "en" when that is unset
    // too.
    return stored.isEmpty() ? language() : stored;
}

QString VideoUserConfig::soundLanguageChoice() const
{
    return m_settings->value(kSoundLanguage).toString();
}

void VideoUserConfig::setSoundLanguage(const QString &code)
{
    m_settings->setValue(kSoundLanguage, code);
}

void VideoUserConfig::setLanguage(const QString &code)
{
    m_settings->setValue(kLanguage, code);
}

int VideoUserConfig::cpuCoreNumber() const
{
    // Every core unless the user chose fewer: only fewer caps the threads of a job.
    return m_settings->value(kCpuCoreNumber, defaultCpuCoreNumber()).toInt();
}

int VideoUserConfig::defaultCpuCoreNumber()
{
    // The result is at least 1 even if the thread count cannot be determined.
    return qMax(1, QThread::idealThreadCount());
}

void VideoUserConfig::setCpuCoreNumber(int count)
{
    m_settings->setValue(kCpuCoreNumber, count);
}

bool VideoUserConfig::useGpu() const
{
    return m_settings->value(kUseGpu, false).toBool();
}

bool VideoUserConfig::keepList() const
{
    return m_settings->value(kKeepList, true).toBool();
}

void VideoUserConfig::setKeepList(bool keep)
{
    // The comparison goes through keepList(), so with nothing stored, setting true writes nothing
    // and emits no signal.
    if (keep == keepList())
        return;
    m_settings->setValue(kKeepList, keep);
    emit keepListChanged(keep);
}

void VideoUserConfig::setUseGpu(bool use)
{
    m_settings->setValue(kUseGpu, use);
}

QString VideoUserConfig::lastOpenDir() const
{
    const QString stored = m_settings->value(kLastOpenDir).toString();
    if (stored.trimmed().isEmpty() || !folderExists(stored))
        return UserFolders::defaultOpen();
    return stored;
}

void VideoUserConfig::setLastOpenDir(const QString &dir)
{
    // A blank or missing folder is ignored, so the last usable folder stays.
    if (dir.trimmed().isEmpty() || !folderExists(dir))
        return;
    m_settings->setValue(kLastOpenDir, dir);
}

QStringList VideoUserConfig::recentFiles() const
{
    return m_settings->value(kRecentFiles).toStringList();
}

void VideoUserConfig::addRecentFiles(const QStringList &files)
{
    // Each added file is moved to the front. Recent [a,b,c] plus [b,d] gives [b,a,c] and then
    // [d,b,a,c], and the list is trimmed from the oldest end to five.
    QStringList recent = recentFiles();
    for (const QString &file : files) {
        recent.removeAll(file);
        recent.prepend(file);
    }
    while (recent.size() > kMaxRecentFiles)
        recent.removeLast();
    m_settings->setValue(kRecentFiles, recent);
}

QString VideoUserConfig::lastDvdFile() const
{
    const QString stored = m_settings->value(kLastDvdFile).toString();
    // A stored file that is gone or is not a regular file gives an empty result, though the stored
    // value stays.
    return !stored.isEmpty() && QFileInfo(stored).isFile() ? stored : QString();
}

void VideoUserConfig::setLastDvdFile(const QString &path)
{
    m_settings->setValue(kLastDvdFile, path);
}

QStringList VideoUserConfig::snapshotFormats()
{
    return {QStringLiteral("jpg"), QStringLiteral("bmp")};
}

QList<int> VideoUserConfig::cpuCoreNumbers()
{
    QList<int> numbers;
    // The offered choices run from 1 up to the machine's core count.
    const int cores = defaultCpuCoreNumber();
    for (int i = 1; i <= cores; ++i)
        numbers << i;
    return numbers;
}

bool VideoUserConfig::isItunesInstalled() const
{
    return Itunes::isInstalled();
}

bool VideoUserConfig::isAppleProfile(const VideoProfileFormatUserConfig &profile) const
{
    // Only the id is compared against each profile of the "Apple" group, so an invalid profile is
    // never matched.
    if (!profile.isValid())
        return false;
    const QList<VideoProfileFormatUserConfig> apple =
        VideoProfileUserConfig::instance()->profiles(QStringLiteral("Apple"), false);
    return std::any_of(apple.cbegin(), apple.cend(),
                       [&](const VideoProfileFormatUserConfig &entry) { return entry.id() == profile.id(); });
}

QString VideoUserConfig::outputPathFor(const QString &sourcePath, const QString &extension) const
{
    // Names are chosen in the current output folder, which falls back to the default when the
    // stored one is missing.
    if (sourcePath.isEmpty())
        return {};
    return freeOutputPath(convertOutputDirectory(), sourcePath, extension);
}

QString VideoUserConfig::freeOutputPath(const QString &outputFolder, const QString &sourcePath,
                                        const QString &extension, const QSet<QString> &taken)
{
    const QString source = sourcePath;
    if (source.isEmpty() || outputFolder.isEmpty())
        return {};
    // The base name is taken after the last '/' and cut at the last dot. "/a/clip.v1.mp4" gives
    // "clip.v1", and a name with no dot is kept whole.
    const QString fileName = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return freeOutputPathForName(outputFolder, dot >= 0 ? fileName.left(dot) : fileName, extension, taken);
}

QString VideoUserConfig::freeOutputPathForName(const QString &outputFolder, const QString &baseName,
                                               const QString &extension, const QSet<QString> &taken)
{
    if (outputFolder.isEmpty())
        return {};
    QString folder = outputFolder;
    // A separator is added only when the folder lacks one, so "out" and "out/" give the same
    // names.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');

    QString candidate = folder + baseName + extension;
    // A candidate is used when it is neither on disk nor in `taken`. If "clip.avi" exists,
    // "clip(1).avi" is tried, then "clip(2).avi", and so on.
    for (int n = 1; QFileInfo::exists(candidate) || taken.contains(candidate); ++n)
        candidate = QStringLiteral("%1%2(%3)%4").arg(folder, baseName, QString::number(n), extension);
    return candidate;
}
