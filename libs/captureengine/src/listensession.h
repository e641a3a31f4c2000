#pragma once

#include "capturecontrol.h"
#include "capturefile.h"

#include <captureengine/streamsniffer.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <deque>
#include <memory>

class QNetworkReply;

namespace captureengine {

// One listen() of the sniffer, on the calling thread's own event loop: tries the address, then
// the page's media requests, then its script's requests, one at a time, until one of them is
// saved. A media file is saved from the very response that showed what it is; a manifest is
// handed to ManifestCapture.
class ListenSession : public QObject
{
    Q_OBJECT
public:
    ListenSession(StreamSniffer &sniffer, const CaptureControl &control, const QUrl &address,
                  bool waitForPage);
    ~ListenSession() override;

    CaptureOutcome run(QString *savedPath, QString *message);

private:
    struct Candidate
    {
        QUrl url;
        RequestKind kind = RequestKind::Page;
        bool isAddress = false;
    };
    enum class Phase
    {
        Idle,
        Probing,
        Saving
    };

    void onTick();
    void onReadyRead();
    void onFinished();
    void takeRequests();
    void startNext();
    void classifyHead();
    void saveFrom(const QString &extension, const QString &suggestedName);
    void captureManifest(const QString &suggestedName);
    bool writeData(const QByteArray &data);
    void finishSaving();
    void skip(const QString &reason);
    void end(CaptureOutcome outcome, const QString &message = QString());
    void dropReply();
    bool spaceLeft() const;

    StreamSniffer &m_sniffer;
    const CaptureControl &m_control;
    const QUrl m_address;
    const bool m_waitForPage;

    QNetworkAccessManager m_network;
    QEventLoop m_loop;
    QTimer m_tick;
    std::deque<Candidate> m_pending;
    QSet<QUrl> m_seen;
    Candidate m_current;
    QNetworkReply *m_reply = nullptr;
    Phase m_phase = Phase::Idle;
    QByteArray m_head;
    std::unique_ptr<CaptureFile> m_file;
    qint64 m_total = -1;
    qint64 m_written = 0;
    QElapsedTimer m_sinceStart;
    QElapsedTimer m_sinceData;
    QElapsedTimer m_sinceSpaceCheck;
    QString m_lastReason;

    bool m_ended = false;
    CaptureOutcome m_outcome = CaptureOutcome::Failed;
    QString m_savedPath;
    QString m_message;
};

} // namespace captureengine
