/*
 * Runs one capture for StreamSniffer::listen(). It keeps a queue of candidate addresses, starting
 * with the address itself and adding the page's media and script requests as they arrive, and
 * fetches them one at a time. The first bytes of each answer are classified, and the candidate is
 * then skipped, saved as a media file, or handed to ManifestCapture as a stream. A periodic tick
 * checks the stop flag, the timeouts and free space, and pulls in new requests. Every way out goes
 * through end(), which records the outcome, removes any partial file and quits the loop that run()
 * waits in.
 */
#include "listensession.h"

#include "capturename.h"
#include "manifestcapture.h"
#include "streamclassifier.h"

#include <QDebug>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

namespace captureengine {
namespace {
// How often the stop flag, the stall clock and new requests are looked at.
constexpr int TickMs = 50;
// While saving, free space is checked at most once a second rather than on every tick.
constexpr int SpaceCheckMs = 1000;

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

QUrl withoutFragment(QUrl url)
{
    url.setFragment(QString());
    return url;
}
} // namespace

ListenSession::ListenSession(StreamSniffer &sniffer, const CaptureControl &control, const QUrl &address,
                             bool waitForPage)
    : m_sniffer(sniffer), m_control(control), m_address(address), m_waitForPage(waitForPage)
{
    // Redirects are followed, except those from https to http.
    m_network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_tick.setInterval(TickMs);
    connect(&m_tick, &QTimer::timeout, this, &ListenSession::onTick);
}

ListenSession::~ListenSession()
{
    dropReply();
}

CaptureOutcome ListenSession::run(QString *savedPath, QString *message)
{
    // The address is the first candidate and is flagged as the address, so failing to reach it
    // ends the capture rather than skipping it; marking it seen keeps the page's own request for
    // it from being queued again.
    m_pending.push_back({m_address, RequestKind::Page, true});
    m_seen.insert(withoutFragment(m_address));
    m_sinceStart.start();
    m_tick.start();
    // Started from the loop: an end before exec() would be lost by it.
    QTimer::singleShot(0, this, &ListenSession::startNext);
    m_loop.exec();
    m_tick.stop();
    dropReply();
    *savedPath = m_savedPath;
    *message = m_message;
    return m_outcome;
}

void ListenSession::onTick()
{
    if (m_ended)
        return;
    if (m_control.stopped()) {
        end(CaptureOutcome::Stopped);
        return;
    }
    takeRequests();
    if (m_phase == Phase::Idle) {
        startNext();
        // Still idle after startNext() means nothing was left to try; only then does the page
        // timeout count, measured from the start of run().
        if (m_phase == Phase::Idle && !m_ended && m_sinceStart.elapsed() > m_control.pageTimeoutMs) {
            // A page without a video would otherwise keep its dialog waiting for ever.
            QString message = QStringLiteral("the page played no video within %1 s")
                                  .arg((m_control.pageTimeoutMs + 999) / 1000);
            if (!m_lastReason.isEmpty())
                message += QStringLiteral(" (the last address tried: %1)").arg(m_lastReason);
            end(CaptureOutcome::Failed, message);
        }
        return;
    }
    // m_sinceData restarts with each request and each block received. A silent probe skips to the
    // next candidate, but a silent save fails, since part of the file is already written.
    if (m_sinceData.elapsed() > m_control.stallTimeoutMs) {
        if (m_phase == Phase::Saving)
            end(CaptureOutcome::Failed, QStringLiteral("the download stalled"));
        else
            skip(QStringLiteral("the server did not answer"));
        return;
    }
    if (m_phase == Phase::Saving && m_sinceSpaceCheck.elapsed() > SpaceCheckMs) {
        m_sinceSpaceCheck.restart();
        if (!spaceLeft())
            end(CaptureOutcome::Failed,
                QStringLiteral("there is not enough free space in the download folder"));
    }
}

void ListenSession::takeRequests()
{
    StreamSniffer::Request request;
    while (m_sniffer.takeRequest(&request)) {
        if (request.kind != RequestKind::Media && request.kind != RequestKind::Fetch)
            continue;
        const QUrl url = withoutFragment(QUrl(QString::fromUtf8(request.url.c_str())));
        // Addresses are compared without their fragment, so "a.mp4#t=5" and "a.mp4" are fetched
        // only once.
        if (!isWebAddress(url) || m_seen.contains(url))
            continue;
        m_seen.insert(url);
        Candidate candidate{url, request.kind, false};
        // The page's media come before whatever its script fetched.
        if (request.kind == RequestKind::Media) {
            const auto firstFetch = std::find_if(m_pending.begin(), m_pending.end(), [](const Candidate &c) {
                return c.kind == RequestKind::Fetch;
            });
            // Media go before the first fetched request but after earlier media, keeping arrival
            // order within each kind: the queue [M1, F1, F2] plus M2 becomes [M1, M2, F1, F2].
            m_pending.insert(firstFetch, candidate);
        } else {
            m_pending.push_back(candidate);
        }
    }
}

void ListenSession::startNext()
{
    // This can be reached from the zero-delay timer, from skip() and from every idle tick, so it
    // may run after the end or while a candidate is still in flight.
    if (m_ended || m_phase != Phase::Idle)
        return;
    takeRequests();
    if (m_pending.empty()) {
        // Without waiting for a page, running out of candidates fails with the reason the last one
        // was skipped.
        if (!m_waitForPage)
            end(CaptureOutcome::Failed, m_lastReason);
        return;
    }
    m_current = m_pending.front();
    m_pending.pop_front();
    QNetworkRequest request(m_current.url);
    if (!m_current.isAddress)
        request.setRawHeader("Referer", m_address.toString(QUrl::FullyEncoded).toUtf8());
    m_reply = m_network.get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &ListenSession::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &ListenSession::onFinished);
    m_phase = Phase::Probing;
    m_head.clear();
    m_sinceData.start();
    qDebug("capture candidate = [%s]", qUtf8Printable(loggable(m_current.url)));
}

void ListenSession::onReadyRead()
{
    if (m_ended || !m_reply)
        return;
    m_sinceData.restart();
    if (m_phase == Phase::Probing) {
        m_head += m_reply->readAll();
        // Classification waits for HeadSize bytes, or for the end of a shorter answer in
        // onFinished().
        if (m_head.size() >= StreamClassifier::HeadSize)
            classifyHead();
    } else if (m_phase == Phase::Saving) {
        writeData(m_reply->readAll());
    }
}

void ListenSession::onFinished()
{
    if (m_ended || !m_reply)
        return;
    if (m_reply->error() != QNetworkReply::NoError) {
        // Qt's texts name the whole address, keys in its query included.
        QString reason = m_reply->errorString();
        reason.replace(m_reply->url().toString(), loggable(m_reply->url()));
        reason.replace(m_current.url.toString(), loggable(m_current.url));
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // An error while saving always fails. While probing, an HTTP status skips the candidate,
        // and a network error fails only for the address itself.
        if (m_phase == Phase::Saving)
            end(CaptureOutcome::Failed, QStringLiteral("the download broke off: %1").arg(reason));
        else if (status.isValid())
            skip(QStringLiteral("the server answered %1").arg(status.toInt()));
        else if (m_current.isAddress)
            end(CaptureOutcome::Failed, QStringLiteral("the address cannot be reached: %1").arg(reason));
        else
            skip(reason);
        return;
    }
    if (m_phase == Phase::Probing) {
        m_head += m_reply->readAll();
        classifyHead();
    }
    // classifyHead() may have skipped or ended the session and dropped the reply, so the reply is
    // checked again before the rest is written.
    if (m_phase == Phase::Saving && m_reply && m_reply->isFinished()) {
        writeData(m_reply->readAll());
        finishSaving();
    }
}

void ListenSession::classifyHead()
{
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A missing status reads as 0, which also falls outside this range and is skipped.
    if (status < 200 || status > 299) {
        skip(QStringLiteral("the server answered %1").arg(status));
        return;
    }
    // Called with an empty head only when the answer is complete: an empty file is no video.
    if (m_head.isEmpty()) {
        skip(QStringLiteral("the server sent nothing"));
        return;
    }
    QString suggested = CaptureName::fromContentDisposition(m_reply->rawHeader("Content-Disposition"));
    // A name from the header is preferred; the reply's URL, after redirects, is the fallback.
    if (suggested.isEmpty())
        suggested = CaptureName::fromUrl(m_reply->url());
    const StreamClassifier::Result result =
        StreamClassifier::classify(m_reply->rawHeader("Content-Type"), suggested, m_head);
    switch (result.type) {
    case StreamClassifier::Type::NotMedia:
        skip(QStringLiteral("the address is neither a media file nor an HLS or DASH stream"));
        return;
    case StreamClassifier::Type::Hls:
    case StreamClassifier::Type::Dash:
        captureManifest(suggested);
        return;
    case StreamClassifier::Type::MediaFile:
        // What a page's script fetches as media is a piece of a stream (a segment), not the video.
        if (m_current.kind == RequestKind::Fetch) {
            skip(QStringLiteral("a piece of a stream, not a whole video"));
            return;
        }
        saveFrom(result.extension, suggested);
        return;
    }
}

void ListenSession::saveFrom(const QString &extension, const QString &suggestedName)
{
    if (!spaceLeft()) {
        end(CaptureOutcome::Failed, QStringLiteral("there is not enough free space in the download folder"));
        return;
    }
    auto file = std::make_unique<CaptureFile>();
    QString problem;
    if (!file->create(m_control.folder, CaptureName::stem(suggestedName), extension, m_control.maxPathBytes,
                      &problem)) {
        end(CaptureOutcome::Failed, problem);
        return;
    }
    m_file = std::move(file);
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // -1 marks an unknown length: progress is then never updated, and finishSaving() cannot detect
    // a cut-off download.
    m_total = length.isValid() ? length.toLongLong() : -1;
    m_written = 0;
    m_phase = Phase::Saving;
    m_sinceSpaceCheck.start();
    // Large blocks are written as they come; nothing piles up in memory.
    m_reply->setReadBufferSize(1024 * 1024);
    // The probed head holds the file's first bytes, so it is written before any later block.
    const QByteArray head = m_head;
    m_head.clear();
    writeData(head);
}

void ListenSession::captureManifest(const QString &suggestedName)
{
    const QUrl url = m_reply->url();
    // The probe reply is no longer needed, since ManifestCapture is given the final URL and
    // fetches the manifest itself.
    dropReply();
    ManifestCapture capture(m_control);
    QString saved;
    QString problem;
    const CaptureOutcome outcome = capture.run(url, CaptureName::stem(suggestedName), &saved, &problem);
    // A skipped stream lets the session try its next candidate; any other outcome ends the session
    // with ManifestCapture's path and message.
    if (outcome == CaptureOutcome::Skipped) {
        skip(problem);
        return;
    }
    m_savedPath = saved;
    end(outcome, problem);
}

bool ListenSession::writeData(const QByteArray &data)
{
    // Returns false once the session has ended, so callers stop writing; empty data writes
    // nothing.
    if (data.isEmpty() || m_ended)
        return !m_ended;
    if (m_file->file().write(data) != data.size()) {
        end(CaptureOutcome::Failed,
            QStringLiteral("cannot write %1: %2").arg(m_file->path(), m_file->file().errorString()));
        return false;
    }
    m_written += data.size();
    m_control.bytes.store(m_written);
    if (m_total > 0)
        m_control.progress.store(std::min(99.0, 100.0 * double(m_written) / double(m_total)));
    return true;
}

void ListenSession::finishSaving()
{
    if (m_ended)
        return;
    // A known length that was not reached means the connection ended early: Content-Length 1000
    // with 900 bytes written fails.
    if (m_total >= 0 && m_written < m_total) {
        end(CaptureOutcome::Failed, QStringLiteral("the download broke off"));
        return;
    }
    if (!m_file->finish()) {
        end(CaptureOutcome::Failed, QStringLiteral("cannot write %1").arg(m_file->path()));
        return;
    }
    m_savedPath = m_file->path();
    m_control.progress.store(100.0);
    qDebug("capture saved = [%s] from = [%s]", qUtf8Printable(m_savedPath),
           qUtf8Printable(loggable(m_current.url)));
    end(CaptureOutcome::Saved);
}

void ListenSession::skip(const QString &reason)
{
    qDebug("capture candidate skipped = [%s]: [%s]", qUtf8Printable(loggable(m_current.url)),
           qUtf8Printable(reason));
    dropReply();
    m_lastReason = reason;
    m_phase = Phase::Idle;
    // Deferred to the event loop, so the next request never starts inside a handler of the reply
    // just dropped.
    QTimer::singleShot(0, this, &ListenSession::startNext);
}

void ListenSession::end(CaptureOutcome outcome, const QString &message)
{
    // Only the first end counts; later calls from queued handlers or ticks change nothing.
    if (m_ended)
        return;
    m_ended = true;
    m_outcome = outcome;
    m_message = message;
    dropReply();
    if (outcome != CaptureOutcome::Saved) {
        // A partial file never stays behind.
        m_file.reset();
        m_savedPath.clear();
    }
    m_loop.quit();
}

void ListenSession::dropReply()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    // Disconnected before abort(), so signals raised by the abort reach no handler of this
    // session.
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    // deleteLater() rather than delete, because this can run inside one of the reply's own signal
    // handlers.
    reply->deleteLater();
}

bool ListenSession::spaceLeft() const
{
    const qint64 space = CaptureFile::freeSpace(m_control.folder);
    // A free space that cannot be found (-1) does not stop the capture.
    return space < 0 || space >= m_control.freeSpaceFloor;
}

} // namespace captureengine
