#include "app/instancesocket.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
bool addressOf(const QString &path, sockaddr_un *address)
{
    const QByteArray file = QFile::encodeName(path);
    std::memset(address, 0, sizeof(*address));
    address->sun_family = AF_UNIX;
    if (file.isEmpty() || size_t(file.size()) >= sizeof(address->sun_path))
        return false;
    std::memcpy(address->sun_path, file.constData(), size_t(file.size()));
    return true;
}

// Binds `fd` at `staged`, owner-only, listens and moves it to `path`; the step that failed, if any.
const char *placeSocket(int fd, const QByteArray &staged, const QString &path, struct stat *file)
{
    if (fd < 0)
        return "socket";
    sockaddr_un address;
    if (!addressOf(QFile::decodeName(staged), &address)) {
        errno = ENAMETOOLONG;
        return "bind";
    }
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0)
        return "bind";
    if (::chmod(staged.constData(), S_IRUSR | S_IWUSR) != 0 || ::stat(staged.constData(), file) != 0)
        return "chmod";
    if (::listen(fd, SOMAXCONN) != 0)
        return "listen";
    if (::rename(staged.constData(), QFile::encodeName(path).constData()) != 0)
        return "rename";
    return nullptr;
}

QString errorText(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}
} // namespace

QString InstanceSocket::pathFor(const QString &name)
{
    return name.startsWith(QLatin1Char('/')) ? name : QDir::tempPath() + QLatin1Char('/') + name;
}

int InstanceSocket::connectTo(const QString &path, int timeoutMs)
{
    sockaddr_un address;
    if (!addressOf(path, &address))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0)
            return fd;
        // A listener with a full backlog takes the connection a little later.
        if ((errno != EAGAIN && errno != EINTR) || deadline.hasExpired())
            break;
        ::poll(nullptr, 0, 10);
    }
    ::close(fd);
    return -1;
}

bool InstanceSocket::writeAll(int fd, const QByteArray &bytes, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (written > 0) {
            done += written;
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno != EAGAIN)
            return false;
        pollfd wait{fd, POLLOUT, 0};
        const qint64 left = deadline.remainingTime();
        if (left == 0 || ::poll(&wait, 1, int(left)) <= 0)
            return false;
    }
    return true;
}

InstanceServer::InstanceServer(QObject *parent) : QObject(parent) {}

InstanceServer::~InstanceServer()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    struct stat file;
    if (::stat(QFile::encodeName(m_path).constData(), &file) == 0 && quint64(file.st_ino) == m_inode)
        ::unlink(QFile::encodeName(m_path).constData());
}

bool InstanceServer::listen(const QString &path)
{
    sockaddr_un target;
    if (!addressOf(path, &target)) {
        m_error = QStringLiteral("the socket path is too long");
        return false;
    }
    // Made in a folder only we may enter, made ours alone, then moved into place: nobody else can
    // connect in between.
    QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath()) + "/.tc-instance-XXXXXX";
    if (!::mkdtemp(folder.data())) {
        m_error = errorText("mkdtemp");
        return false;
    }
    const QByteArray staged = folder + "/socket";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    struct stat file;
    const char *failed = placeSocket(fd, staged, path, &file);
    if (failed) {
        m_error = errorText(failed);
        ::unlink(staged.constData());
    }
    ::rmdir(folder.constData());
    if (failed) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    m_inode = quint64(file.st_ino);
    auto *notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &InstanceServer::acceptAll);
    return true;
}

void InstanceServer::acceptAll()
{
    for (;;) {
        const int peer = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (peer < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        emit connected(peer);
    }
}
