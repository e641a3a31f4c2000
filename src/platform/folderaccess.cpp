#include "platform/folderaccess.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int FolderAccess::writeError(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    // An unnamed file vanishes when closed, so a file manager never shows it; file systems
    // without them get a named one, removed at once.
    int fd = ::open(path.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return errno;
    QByteArray name = path + "/.tarvane-write-check-XXXXXX";
    fd = ::mkstemp(name.data());
    if (fd < 0)
        return errno;
    ::close(fd);
    ::unlink(name.constData());
    return 0;
}
