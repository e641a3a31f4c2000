#pragma once

#include "capturecontrol.h"

#include <QElapsedTimer>
#include <QString>
#include <QUrl>

namespace captureengine {

// Saves an HLS or DASH stream as one file through libavformat: the best video and the best audio,
// copied without re-encoding, into MP4 (or Matroska for codecs MP4 cannot hold).
class ManifestCapture
{
public:
    explicit ManifestCapture(const CaptureControl &control) : m_control(control) {}

    CaptureOutcome run(const QUrl &url, const QString &stem, QString *savedPath, QString *message);

private:
    static int onInterrupt(void *opaque);
    bool interrupted() const;

    const CaptureControl &m_control;
    QElapsedTimer m_sinceData;
    // Set by the interrupt callback, which runs on the capturing thread.
    mutable bool m_stalled = false;
    bool m_stallClockRunning = false;
};

} // namespace captureengine
