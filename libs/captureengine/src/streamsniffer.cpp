/*
 * Keeps a mutex-guarded queue of the page's media and fetch requests, which addRequest fills and
 * ListenSession drains through takeRequest while listen() runs a session on the calling thread.
 * listen() checks the address and folder, resets progress, bytes and message, then hands the
 * session a CaptureControl that shares the stop flag, progress and byte counters. Afterwards it
 * empties the queue, clears the stop flag and reports either the saved path in the caller's buffer
 * or a failure text through lastMessage().
 */
#include "captureengine/streamsniffer.h"

#include "capturecontrol.h"
#include "listensession.h"
#include "streamclassifier.h"

#include <QDebug>
#include <QFileInfo>
#include <QString>
#include <QUrl>

#include <cstring>

namespace captureengine {

StreamSniffer::StreamSniffer() = default;
StreamSniffer::~StreamSniffer() = default;

void StreamSniffer::addRequest(const char *url, RequestKind kind)
{
    // Null and non-web URLs are dropped before the lock is taken, so only http and https media or
    // fetch requests ever reach the queue.
    if (!url)
        return;
    // Only the web: file:, data:, blob: and the program's own qrc: are never captured.
    if (std::strncmp(url, "http://", 7) != 0 && std::strncmp(url, "https://", 8) != 0)
        return;
    // Pictures, styles, scripts and frames are never the video; kept, they would only pile up.
    if (kind != RequestKind::Media && kind != RequestKind::Fetch)
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back({url, kind});
}

// Hands out requests first in, first out; returns false without touching `request` when the queue
// is empty.
bool StreamSniffer::takeRequest(Request *request)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_requests.empty())
        return false;
    *request = std::move(m_requests.front());
    m_requests.pop_front();
    return true;
}

void StreamSniffer::setMessage(const std::string &message, const std::string &warning)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_message = message;
    m_warning = warning;
}

std::string StreamSniffer::lastMessage() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_message;
}

std::string StreamSniffer::lastWarning() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_warning;
}

void StreamSniffer::downloadProgress(double *percent) const
{
    if (percent)
        *percent = m_progress.load();
}

// Only raises the flag; a stop set before listen() starts makes it return Stopped at once, and
// listen() clears the flag when it ends.
void StreamSniffer::stopListening()
{
    m_stop.store(true);
}

const char *const *StreamSniffer::savedExtensions()
{
    return StreamClassifier::extensions();
}

// The buffer must hold PathBufferSize bytes, the limit CaptureFile is given; returns 1 with the
// path there, or 0 with an empty string and a message.
int StreamSniffer::listen(const char *address, const char *folder, char *buffer)
{
    if (!buffer)
        return 0;
    buffer[0] = '\0';
    m_progress.store(0);
    m_bytes.store(0);
    setMessage(std::string());

    const QUrl url(QString::fromUtf8(address ? address : ""));
    const QString dir = QString::fromUtf8(folder ? folder : "");
    QString message;
    CaptureOutcome outcome = CaptureOutcome::Failed;
    QString saved;
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        message = QStringLiteral("only http and https addresses can be captured");
    } else if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
        message = QStringLiteral("the download folder does not exist");
    } else if (m_stop.load()) {
        outcome = CaptureOutcome::Stopped;
    } else {
        const CaptureControl control{
            m_stop,         m_progress, m_bytes, m_stallTimeoutMs, m_pageTimeoutMs, m_freeSpaceFloor,
            PathBufferSize, dir,        url};
        ListenSession session(*this, control, url, m_waitForPage);
        outcome = session.run(&saved, &message);
    }

    {
        // What the page asked for belongs to this listen only.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.clear();
    }
    // Cleared only after the session, so a later listen() is not stopped by an earlier request.
    m_stop.store(false);

    if (outcome == CaptureOutcome::Saved) {
        const QByteArray path = saved.toUtf8();
        // CaptureFile refused any path that would not fit.
        std::memcpy(buffer, path.constData(), size_t(path.size()) + 1);
        if (!message.isEmpty()) {
            qDebug("capture saved with a warning: [%s]", qUtf8Printable(message));
            // A saved capture leaves the message empty; any gap warning is reported through
            // lastWarning() instead.
            setMessage(std::string(), message.toStdString());
        }
        return 1;
    }
    if (outcome == CaptureOutcome::Stopped)
        message = QStringLiteral("stopped");
    qDebug("capture failed: [%s]", qUtf8Printable(message));
    setMessage(message.toStdString());
    return 0;
}

} // namespace captureengine
