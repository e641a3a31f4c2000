#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace captureengine {
class StreamSniffer;
}

// Tells the capture engine what the capture dialog's page requests. It is installed on that one
// page only, never on a profile, so no other page is watched; the dialog removes it before the
// engine goes.
class CaptureRequestInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    CaptureRequestInterceptor(captureengine::StreamSniffer *sniffer, QObject *parent);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    captureengine::StreamSniffer *m_sniffer;
};
