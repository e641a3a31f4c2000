#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QUrl>

#include <memory>

class QTcpServer;

namespace tc {

// A small HTTP server on 127.0.0.1 for tests. It runs on a thread of its own, so a test may block
// in a call that talks to it. Every answer closes its connection.
class TestHttpServer
{
public:
    struct Route
    {
        enum class Kind
        {
            Data,    // `body` at once, with its length; single byte ranges are honoured
            Endless, // `body` over and over in chunks, until the client goes
            Stall    // the head and `stallAfter` bytes of `body`, then silence
        };
        Kind kind = Kind::Data;
        QByteArray contentType;
        QByteArray body;
        QByteArray contentDisposition;
        int status = 200;
        int stallAfter = 0;
    };
    struct Request
    {
        QByteArray target;
        QByteArray range;
        QByteArray referer;
    };

    TestHttpServer();
    ~TestHttpServer();

    bool start();
    // `path` as it appears in the request line (percent-encoded as sent).
    QUrl url(const QByteArray &path) const;
    void route(const QByteArray &path, const Route &route);
    void serveData(const QByteArray &path, const QByteArray &body, const QByteArray &contentType,
                   const QByteArray &contentDisposition = QByteArray());
    // Every file of `folder` under `prefix` ("/hls/"), typed by its extension.
    bool serveFolder(const QByteArray &prefix, const QString &folder);

    QList<Request> requests() const;
    // Connections of endless or stalled answers that are still open.
    int openStreams() const;

    static QByteArray contentTypeFor(const QString &fileName);

private:
    friend class HttpConnection;
    bool find(const QByteArray &target, Route *route) const;
    void record(const Request &request);
    void streamOpened(int delta);

    mutable QMutex m_mutex;
    QHash<QByteArray, Route> m_routes;
    QList<Request> m_requests;
    int m_openStreams = 0;
    quint16 m_port = 0;
    QThread m_thread;
    QTcpServer *m_server = nullptr;
};

} // namespace tc
