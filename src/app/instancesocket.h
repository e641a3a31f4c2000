#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The single-instance socket on plain local sockets, so that the window program loads no network
// library for it. The socket lies where Qt's local sockets look for `name` (the temporary folder),
// and only its owner may connect.
namespace InstanceSocket {
QString pathFor(const QString &name);
// A connected socket to the instance listening on `path`, or -1 when none answers in time.
int connectTo(const QString &path, int timeoutMs);
// False when the peer does not take all of `bytes` in time.
bool writeAll(int fd, const QByteArray &bytes, int timeoutMs);
} // namespace InstanceSocket

// Listens on the socket and hands each connection over as a non-blocking descriptor. Removes its
// socket file when it goes, unless another instance has since put its own there.
class InstanceServer : public QObject
{
    Q_OBJECT
public:
    explicit InstanceServer(QObject *parent = nullptr);
    ~InstanceServer() override;

    // Replaces a socket file nobody answers on (left by a crashed instance).
    bool listen(const QString &path);
    QString errorString() const { return m_error; }

signals:
    // The receiver owns `fd` and closes it.
    void connected(int fd);

private:
    void acceptAll();

    int m_fd = -1;
    QString m_path;
    quint64 m_inode = 0;
    QString m_error;
};
