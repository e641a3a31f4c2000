#pragma once

#include <captureengine/streamsniffer.h>

#include <QString>
#include <QThread>
#include <QUrl>

#include <atomic>

// Runs one capture of the capture engine off the GUI thread.
class SnifferThread : public QThread
{
    Q_OBJECT
public:
    explicit SnifferThread(QObject *parent = nullptr);
    // Stops and waits: a capture is never cut off, nor left running.
    ~SnifferThread() override;

    // On the GUI thread before start(): what to capture and where to (an existing folder; the
    // settings store is not read from this thread).
    void setup(const QUrl &url, const QString &folder);

    captureengine::StreamSniffer &sniffer() { return m_sniffer; }
    // 0..100
    int progress() const;
    // Asks a running capture to end; its partial file is removed.
    void stop();
    bool stopRequested() const { return m_stopRequested.load(); }

    // Read once the thread has finished: the saved file ("" when none) and, when none, why.
    QString fileName() const { return m_fileName; }
    QString message() const { return m_message; }
    // What the saved file lacks (a stream that missed pieces leaves a gap); empty when whole.
    QString warning() const { return m_warning; }

protected:
    void run() override;

private:
    captureengine::StreamSniffer m_sniffer;
    QUrl m_url;
    QString m_folder;
    QString m_fileName;
    QString m_message;
    QString m_warning;
    std::atomic<bool> m_stopRequested{false};
};
