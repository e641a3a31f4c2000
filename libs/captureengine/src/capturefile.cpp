/*
 * Creates, finishes and removes the one new file a capture writes into. create() takes the first
 * free numbered name and opens it exclusively, finish() flushes and keeps it, and the destructor
 * discards it unless finish() succeeded. freeSpace() lets callers check the disk before and during
 * writing.
 */
#include "capturefile.h"

#include "capturename.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace captureengine {
namespace {
constexpr int MaxCollisions = 1000;

bool taken(const QString &path)
{
    // A link that points nowhere "does not exist", yet it is a name we must not write through.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}
} // namespace

CaptureFile::~CaptureFile()
{
    if (!m_kept)
        discard();
}

bool CaptureFile::create(const QString &folder, const QString &stem, const QString &extension,
                         int maxPathBytes, QString *message)
{
    const QString base = QDir(folder).absolutePath();
    for (int n = 0; n < MaxCollisions; ++n) {
        const QString path = base + QLatin1Char('/') + CaptureName::fileName(stem, n, extension);
        // The + 1 leaves room for the terminating NUL that the caller's path buffer must also
        // hold.
        if (path.toUtf8().size() + 1 > maxPathBytes) {
            *message = QStringLiteral("the download folder's path is too long for a file name");
            return false;
        }
        if (taken(path))
            continue;
        m_file.setFileName(path);
        // NewOnly creates with O_EXCL, which also refuses a link put there in the meantime.
        if (m_file.open(QIODevice::NewOnly))
            return true;
        // The open failed and the name is now taken, so another writer got there between the check
        // and the open; the next number is tried. Any other failure ends the search.
        if (!taken(path)) {
            *message = QStringLiteral("cannot create %1: %2").arg(path, m_file.errorString());
            return false;
        }
    }
    *message = QStringLiteral("too many files named %1 in %2").arg(stem, base);
    return false;
}

bool CaptureFile::finish()
{
    if (!m_file.isOpen())
        return false;
    // A failed flush or an earlier write error leaves a partial file, so it is removed rather than
    // kept.
    const bool written = m_file.flush() && m_file.error() == QFileDevice::NoError;
    m_file.close();
    if (!written) {
        m_file.remove();
        return false;
    }
    m_kept = true;
    return true;
}

void CaptureFile::discard()
{
    if (!m_file.isOpen())
        return;
    m_file.close();
    m_file.remove();
}

qint64 CaptureFile::freeSpace(const QString &folder)
{
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

} // namespace captureengine
