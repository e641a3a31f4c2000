#include "app/envchecker.h"

#include "app/incomingfiles.h"
#include "app/messageframes.h"
#include "config/videouserconfig.h"

#include <QDebug>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {
constexpr int kProbeTimeoutMs = 500;
constexpr int kHandOverTimeoutMs = 5000;
// A peer that goes quiet this long is dropped, with whatever it half sent.
constexpr int kIdleTimeoutMs = 10000;
constexpr qint64 kReadChunk = 64 * 1024;
} // namespace

EnvChecker::EnvChecker(QObject *parent) : QObject(parent) {}

bool EnvChecker::isFirstInstance(const QString &name, const QStringList &files)
{
    // Both live until the process ends, like the claim on the name itself.
    if (!m_probe)
        m_probe = new QLocalSocket(this);
    m_probe->connectToServer(name, QIODevice::ReadWrite);
    if (m_probe->waitForConnected(kProbeTimeoutMs)) {
        handFiles(files);
        return false;
    }
    m_probe->abort();

    if (!m_server) {
        m_server = new QLocalServer(this);
        // The socket carries files into the list: only this user may connect.
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &EnvChecker::newConnection);
        if (!m_server->listen(name)) {
            // A socket file left by a crashed instance blocks the name; nobody answered on it.
            QLocalServer::removeServer(name);
            if (!m_server->listen(name))
                qDebug("single instance: cannot listen = [%s]", qPrintable(m_server->errorString()));
        }
    }
    return true;
}

void EnvChecker::handFiles(const QStringList &files)
{
    const QByteArray frames = MessageFrames::encodePaths(files);
    if (!frames.isEmpty()) {
        m_probe->write(frames);
        while (m_probe->bytesToWrite() > 0 && m_probe->waitForBytesWritten(kHandOverTimeoutMs)) {
        }
        if (m_probe->bytesToWrite() > 0)
            qDebug("single instance: files not handed over = [%lld bytes]", m_probe->bytesToWrite());
    }
    m_probe->disconnectFromServer();
}

void EnvChecker::newConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection())
        readFrom(socket);
    showMainWindow();
}

void EnvChecker::readFrom(QLocalSocket *socket)
{
    // Whatever arrives is untrusted: bounded frames, paths checked before they are taken.
    socket->setReadBufferSize(kReadChunk);
    auto reader = std::make_shared<FrameReader>();
    auto *idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setInterval(kIdleTimeoutMs);
    connect(idle, &QTimer::timeout, socket, [socket] {
        qDebug("single instance: idle peer dropped");
        socket->abort();
    });
    auto read = [socket, reader, idle] {
        idle->start();
        while (socket->bytesAvailable() > 0) {
            if (!reader->append(socket->read(kReadChunk))) {
                qDebug("single instance: message over the bound, peer dropped");
                socket->abort();
                return;
            }
            QByteArray payload;
            while (reader->takeFrame(&payload))
                IncomingFiles::instance()->add(MessageFrames::decodePaths(payload));
        }
    };
    connect(socket, &QLocalSocket::readyRead, socket, read);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    idle->start();
    // Bytes may have come with the connection.
    read();
}

void showMainWindow()
{
    showWindowInFront(VideoUserConfig::instance()->mainWindow());
}

void showWindowInFront(QWidget *window)
{
    if (!window)
        return;
    if (window->isHidden())
        window->show();
    window->raise();
    window->activateWindow();
    window->setFocus(Qt::ActiveWindowFocusReason);
}
