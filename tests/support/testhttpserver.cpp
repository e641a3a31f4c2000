/*
 * Serves fixed HTTP answers to tests from a QTcpServer that lives on a thread owned by
 * TestHttpServer. start() creates the listening server on that thread and blocks on a semaphore
 * until the port is known. Each accepted socket gets an HttpConnection, which buffers the request
 * head, records its target, Range and Referer, and looks the route up by exact target. It then
 * answers with data, an endless chunked stream or a stalled body. Routes, recorded requests and
 * the open-stream count are shared by the test thread and the server thread, so their accessors
 * lock m_mutex.
 */
#include "testhttpserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace tc {

// One client connection: reads the request head, answers by the route, closes.
class HttpConnection : public QObject
{
public:
    // The connection is parented to its socket, so it goes away when onDisconnected deletes the
    // socket.
    HttpConnection(TestHttpServer *server, QTcpSocket *socket)
        : QObject(socket), m_server(server), m_socket(socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::onReadyRead);
        connect(socket, &QTcpSocket::disconnected, this, &HttpConnection::onDisconnected);
    }

private:
    void onReadyRead()
    {
        // Only one request per connection is answered; bytes arriving after the head, such as a
        // body or a second request, are dropped.
        if (m_answered)
            return;
        m_head += m_socket->readAll();
        // readyRead may deliver the head in several pieces, so nothing is parsed until the blank
        // line ending it has accumulated in m_head.
        const int end = m_head.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        m_answered = true;
        // Splitting on '\n' leaves a '\r' at the end of each line, which trimmed() removes below;
        // for "GET /a HTTP/1.1" the target is "/a", and a missing part gives an empty array
        // through value().
        const QList<QByteArray> lines = m_head.left(end).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        TestHttpServer::Request request;
        request.target = requestLine.value(1);
        for (const QByteArray &line : lines.mid(1)) {
            const int colon = line.indexOf(':');
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "range")
                request.range = value;
            else if (name == "referer")
                request.referer = value;
        }
        // Recorded before routing, so requests() also lists targets that were answered with 404.
        m_server->record(request);
        TestHttpServer::Route route;
        // The route is copied out under the lock, so the answer is built without holding the
        // mutex.
        if (!m_server->find(request.target, &route)) {
            answer(404, "text/plain", "not found", {});
            return;
        }
        switch (route.kind) {
        case TestHttpServer::Route::Kind::Data:
            answerData(route, request.range);
            return;
        case TestHttpServer::Route::Kind::Endless:
            startEndless(route);
            return;
        case TestHttpServer::Route::Kind::Stall:
            startStall(route);
            return;
        }
    }

    void onDisconnected()
    {
        // Only endless and stalled answers counted themselves up, so only they count down here.
        if (m_streaming) {
            m_streaming = false;
            m_server->streamOpened(-1);
        }
        m_socket->deleteLater();
    }

    void answer(int status, const QByteArray &type, const QByteArray &body, const QByteArray &extraHeaders)
    {
        // Every status below 300 gets the reason "OK" and every other one "Error"; each extra
        // header must end in CRLF, since it is pasted straight before Connection.
        QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + (status < 300 ? " OK" : " Error") +
                          "\r\nContent-Type: " + type +
                          "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + extraHeaders +
                          "Connection: close\r\n\r\n";
        m_socket->write(head + body);
        // Closes once the queued bytes are written, so every answer ends its connection.
        m_socket->disconnectFromHost();
    }

    void answerData(const TestHttpServer::Route &route, const QByteArray &range)
    {
        QByteArray extra = "Accept-Ranges: bytes\r\n";
        if (!route.contentDisposition.isEmpty())
            extra += "Content-Disposition: " + route.contentDisposition + "\r\n";
        static const QRegularExpression single(QStringLiteral("^bytes=(\\d+)-(\\d*)$"));
        const QRegularExpressionMatch match = single.match(QString::fromLatin1(range));
        // Only a single range on a 200 route gives 206, and a last byte beyond the body is
        // clipped: for a 10-byte body, "bytes=4-" gives "Content-Range: bytes 4-9/10" and 6 bytes.
        // A start at or past the end falls through to the full body.
        if (route.status == 200 && match.hasMatch()) {
            const qint64 size = route.body.size();
            const qint64 first = match.captured(1).toLongLong();
            const qint64 last =
                match.captured(2).isEmpty() ? size - 1 : qMin(size - 1, match.captured(2).toLongLong());
            if (first < size && first <= last) {
                extra += "Content-Range: bytes " + QByteArray::number(first) + '-' +
                         QByteArray::number(last) + '/' + QByteArray::number(size) + "\r\n";
                answer(206, route.contentType, route.body.mid(first, last - first + 1), extra);
                return;
            }
        }
        answer(route.status, route.contentType, route.body, extra);
    }

    void startEndless(const TestHttpServer::Route &route)
    {
        m_socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + route.contentType +
                        "\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
        m_streaming = true;
        m_server->streamOpened(1);
        auto *timer = new QTimer(this);
        // A chunk is the body's length in hex, then CRLF, the body and CRLF; a 26-byte body goes
        // out as "1a\r\n", the body and "\r\n".
        const QByteArray chunk = QByteArray::number(route.body.size(), 16) + "\r\n" + route.body + "\r\n";
        connect(timer, &QTimer::timeout, this, [this, chunk] {
            // Only as fast as the client reads: the stream is endless, memory is not.
            if (m_socket->bytesToWrite() < 4 * chunk.size())
                m_socket->write(chunk);
        });
        // The timer is a child of the connection, so it stops ticking when the socket and the
        // connection are deleted.
        timer->start(10);
    }

    void startStall(const TestHttpServer::Route &route)
    {
        // Content-Length announces the whole body but only the first stallAfter bytes are sent, so
        // the client waits for the rest until it gives up.
        m_socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + route.contentType +
                        "\r\nContent-Length: " + QByteArray::number(route.body.size()) +
                        "\r\nConnection: close\r\n\r\n" + route.body.left(route.stallAfter));
        m_streaming = true;
        m_server->streamOpened(1);
    }

    TestHttpServer *m_server;
    QTcpSocket *m_socket;
    QByteArray m_head;
    bool m_answered = false;
    bool m_streaming = false;
};

TestHttpServer::TestHttpServer() = default;

TestHttpServer::~TestHttpServer()
{
    // The thread deletes the server and its connections as it finishes.
    if (m_server)
        m_server->deleteLater();
    // wait() blocks until the thread's event loop has ended, so no connection still runs once the
    // mutex and routes are destroyed.
    m_thread.quit();
    m_thread.wait();
}

bool TestHttpServer::start()
{
    m_thread.start();
    QSemaphore ready;
    QObject context;
    // The context object only gives the queued lambda a target on the server thread, so that the
    // QTcpServer is created there and belongs to that thread.
    context.moveToThread(&m_thread);
    QMetaObject::invokeMethod(
        &context,
        [this, &ready] {
            m_server = new QTcpServer;
            if (m_server->listen(QHostAddress::LocalHost, 0))
                m_port = m_server->serverPort();
            QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] {
                // One newConnection signal may stand for several sockets, so the loop takes every
                // pending one.
                while (QTcpSocket *socket = m_server->nextPendingConnection())
                    new HttpConnection(this, socket);
            });
            ready.release();
        },
        Qt::QueuedConnection);
    // Blocks the caller until the lambda has run on the server thread and m_port is set.
    ready.acquire();
    // The port stays 0 when listen() failed, which gives false.
    return m_port != 0;
}

QUrl TestHttpServer::url(const QByteArray &path) const
{
    // The path is appended as it stands and read as already encoded, so its percent escapes reach
    // the request line unchanged and match the route key.
    return QUrl::fromEncoded("http://127.0.0.1:" + QByteArray::number(m_port) + path);
}

void TestHttpServer::route(const QByteArray &path, const Route &route)
{
    QMutexLocker lock(&m_mutex);
    // insert() replaces any earlier route for the same path.
    m_routes.insert(path, route);
}

void TestHttpServer::serveData(const QByteArray &path, const QByteArray &body, const QByteArray &contentType,
                               const QByteArray &contentDisposition)
{
    Route r;
    r.body = body;
    r.contentType = contentType;
    r.contentDisposition = contentDisposition;
    route(path, r);
}

bool TestHttpServer::serveFolder(const QByteArray &prefix, const QString &folder)
{
    // Only files directly in the folder are served, each under prefix plus its file name, so the
    // prefix should end with '/'.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
    for (const QFileInfo &info : files) {
        QFile file(info.absoluteFilePath());
        // Stops at the first file that cannot be opened, leaving the files before it served.
        if (!file.open(QIODevice::ReadOnly))
            return false;
        serveData(prefix + info.fileName().toUtf8(), file.readAll(), contentTypeFor(info.fileName()));
    }
    // An empty or missing folder gives false.
    return !files.isEmpty();
}

QList<TestHttpServer::Request> TestHttpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

int TestHttpServer::openStreams() const
{
    QMutexLocker lock(&m_mutex);
    return m_openStreams;
}

bool TestHttpServer::find(const QByteArray &target, Route *route) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_routes.constFind(target);
    if (it == m_routes.constEnd())
        return false;
    *route = it.value();
    return true;
}

void TestHttpServer::record(const Request &request)
{
    QMutexLocker lock(&m_mutex);
    m_requests << request;
}

void TestHttpServer::streamOpened(int delta)
{
    QMutexLocker lock(&m_mutex);
    m_openStreams += delta;
}

QByteArray TestHttpServer::contentTypeFor(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    static const QHash<QString, QByteArray> types = {
        {"html", "text/html; charset=utf-8"},
        {"mp4", "video/mp4"},
        {"m4s", "video/iso.segment"},
        {"ts", "video/mp2t"},
        {"m3u8", "application/vnd.apple.mpegurl"},
        {"mpd", "application/dash+xml"},
        {"webm", "video/webm"},
        {"mp3", "audio/mpeg"},
    };
    // The suffix was lowercased, so "A.MP4" matches; an unknown or absent suffix is served as
    // application/octet-stream.
    return types.value(suffix, "application/octet-stream");
}

} // namespace tc
