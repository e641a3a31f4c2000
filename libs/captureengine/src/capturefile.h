#pragma once

#include <QFile>
#include <QString>

namespace captureengine {

// The file a capture writes. It is always a new file in the folder: never an existing one, never
// through a link. Until finish() succeeds it is a partial file, which is removed when the object
// goes (a stop, a failure, a stall).
class CaptureFile
{
public:
    CaptureFile() = default;
    ~CaptureFile();
    CaptureFile(const CaptureFile &) = delete;
    CaptureFile &operator=(const CaptureFile &) = delete;

    // Creates "stem.ext", else "stem(1).ext", "stem(2).ext"... in `folder`. A path longer than
    // `maxPathBytes` of UTF-8 fails rather than being cut.
    bool create(const QString &folder, const QString &stem, const QString &extension, int maxPathBytes,
                QString *message);
    bool isOpen() const { return m_file.isOpen(); }
    QFile &file() { return m_file; }
    QString path() const { return m_file.fileName(); }
    // Closes the complete file and keeps it; false (file removed) when it could not be written.
    bool finish();
    // Closes and removes the partial file.
    void discard();

    // Free bytes on the disk of `folder` (-1 when unknown).
    static qint64 freeSpace(const QString &folder);

private:
    QFile m_file;
    bool m_kept = false;
};

} // namespace captureengine
