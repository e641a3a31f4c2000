/*
 * Runs one capture on a worker thread. setup() runs on the GUI thread; it records the URL and
 * folder and clears the last results. run() hands both to the sniffer's listen call, which writes
 * the saved path into a buffer. The three result strings are read once the thread has finished.
 * stop() sets the atomic flag before telling the sniffer to stop listening, and the destructor
 * stops and then waits.
 */
#include "dialogs/snifferthread.h"

#include <vector>

SnifferThread::SnifferThread(QObject *parent) : QThread(parent) {}

SnifferThread::~SnifferThread()
{
    stop();
    wait();
}

void SnifferThread::setup(const QUrl &url, const QString &folder)
{
    m_url = url;
    m_folder = folder;
    m_fileName.clear();
    m_message.clear();
    m_warning.clear();
    m_stopRequested = false;
}

int SnifferThread::progress() const
{
    double percent = 0;
    m_sniffer.downloadProgress(&percent);
    return static_cast<int>(percent);
}

void SnifferThread::stop()
{
    // Only a running capture is stopped: a stop for none would end the next one at once.
    if (!isRunning())
        return;
    m_stopRequested = true;
    m_sniffer.stopListening();
}

void SnifferThread::run()
{
    // Zero-filled and sized by the engine's own constant; listen writes the saved path here and
    // returns nonzero when a file was saved.
    std::vector<char> buffer(captureengine::StreamSniffer::PathBufferSize, '\0');
    const int saved = m_sniffer.listen(m_url.toString(QUrl::FullyEncoded).toUtf8().constData(),
                                       m_folder.toUtf8().constData(), buffer.data());
    // Each result is set on both branches, so a failed capture leaves no file name and a saved one
    // leaves no error message.
    m_fileName = saved ? QString::fromUtf8(buffer.data()) : QString();
    m_message = saved ? QString() : QString::fromStdString(m_sniffer.lastMessage());
    m_warning = saved ? QString::fromStdString(m_sniffer.lastWarning()) : QString();
}
