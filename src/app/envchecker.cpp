/*
 * Guards against a second running instance with a local socket. isFirstInstance first probes the
 * socket path. When something answers, it writes the files there as frames and reports that this
 * process is not first. Otherwise it creates an InstanceServer once. Each accepted connection gets
 * a PeerReader, which reads until the descriptor reports EAGAIN, feeds completed frames' paths to
 * IncomingFiles, and deletes itself at end of stream, on an error, on oversize input or after
 * going idle. Each connection also brings the main window to the front.
 */
#include "app/envchecker.h"

#include "app/incomingfiles.h"
#include "app/instancesocket.h"
#include "app/messageframes.h"
#include "config/runstate.h"
#include "config/videouserconfig.h"

#include <QDebug>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <unistd.h>

namespace {
// The probe limits the connect attempt; the hand-over limit bounds the write of the files.
constexpr int kProbeTimeoutMs = 500;
constexpr int kHandOverTimeoutMs = 5000;
// A peer that goes quiet this long is dropped, with whatever it half sent.
constexpr int kIdleTimeoutMs = 10000;
constexpr qint64 kReadChunk = 64 * 1024;

// One connection from a later start. Whatever arrives is untrusted: bounded frames, paths
// checked before they are taken.
class PeerReader : public QObject
{
public:
    // The reader takes the descriptor and closes it in its destructor.
    PeerReader(int fd, QObject *parent) : QObject(parent), m_fd(fd), m_notifier(fd, QSocketNotifier::Read)
    {
        m_idle.setSingleShot(true);
        m_idle.setInterval(kIdleTimeoutMs);
        connect(&m_idle, &QTimer::timeout, this, [this] {
            qDebug("single instance: idle peer dropped");
            drop();
        });
        connect(&m_notifier, &QSocketNotifier::activated, this, &PeerReader::read);
        m_idle.start();
        // Bytes may have come with the connection.
        read();
    }
    ~PeerReader() override { ::close(m_fd); }
    PeerReader(const PeerReader &) = delete;
    PeerReader &operator=(const PeerReader &) = delete;

private:
    void read()
    {
        if (m_done)
            return;
        // Every notification restarts the idle timer, so only a peer that stays quiet is dropped.
        m_idle.start();
        QByteArray chunk(kReadChunk, Qt::Uninitialized);
        for (;;) {
            const ssize_t got = ::read(m_fd, chunk.data(), size_t(chunk.size()));
            // EINTR retries the read. EAGAIN means the socket is drained for now, so the reader
            // waits for the next notification. A zero means the peer has closed the connection.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && errno == EAGAIN)
                return;
            if (got <= 0) {
                drop();
                return;
            }
            if (!m_reader.append(chunk.left(got))) {
                qDebug("single instance: message over the bound, peer dropped");
                drop();
                return;
            }
            QByteArray payload;
            // One chunk may complete several frames; a partial frame stays buffered for the next
            // read.
            while (m_reader.takeFrame(&payload))
                IncomingFiles::instance()->add(MessageFrames::decodePaths(payload));
        }
    }

    void drop()
    {
        // m_done stops any read before the deferred deletion happens, and deleteLater avoids
        // deleting the object inside its own signal handler.
        m_done = true;
        m_notifier.setEnabled(false);
        m_idle.stop();
        deleteLater();
    }

    int m_fd;
    QSocketNotifier m_notifier;
    QTimer m_idle;
    FrameReader m_reader;
    bool m_done = false;
};
} // namespace

EnvChecker::EnvChecker(QObject *parent) : QObject(parent) {}

bool EnvChecker::isFirstInstance(const QString &name, const QStringList &files)
{
    QString why;
    const QString path = InstanceSocket::pathFor(name, &why);
    if (path.isEmpty()) {
        // Better no guard than a socket another user could answer on.
        qDebug("single instance: no private place for the socket = [%s]", qPrintable(why));
        // The process then runs as first instance without listening.
        return true;
    }
    const int probe = InstanceSocket::connectTo(path, kProbeTimeoutMs);
    if (probe >= 0) {
        const QByteArray frames = MessageFrames::encodePaths(files);
        if (!InstanceSocket::writeAll(probe, frames, kHandOverTimeoutMs))
            qDebug("single instance: files not handed over = [%lld bytes]",
                   static_cast<long long>(frames.size()));
        ::close(probe);
        // The process reports it is not first whether or not the hand-over succeeded.
        return false;
    }

    // The claim on the name lives until the process ends.
    if (!m_server) {
        m_server = new InstanceServer(this);
        connect(m_server, &InstanceServer::connected, this, [this](int fd) {
            new PeerReader(fd, this);
            // The window is raised for every connection, even one that sends nothing.
            showMainWindow();
        });
        // A failed listen is only logged; the call still returns true.
        if (!m_server->listen(path))
            qDebug("single instance: cannot listen = [%s]", qPrintable(m_server->errorString()));
    }
    return true;
}

void showMainWindow()
{
    showWindowInFront(RunState::current()->mainWindow());
}

void showWindowInFront(QWidget *window)
{
    if (!window)
        return;
    // Only a hidden window is shown, so a visible one keeps its current state.
    if (window->isHidden())
        window->show();
    window->raise();
    window->activateWindow();
    window->setFocus(Qt::ActiveWindowFocusReason);
}
