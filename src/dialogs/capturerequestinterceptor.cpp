#include "dialogs/capturerequestinterceptor.h"

#include <captureengine/streamsniffer.h>

using captureengine::RequestKind;

namespace {
RequestKind kindOf(QWebEngineUrlRequestInfo::ResourceType type)
{
    switch (type) {
    case QWebEngineUrlRequestInfo::ResourceTypeMedia:
        return RequestKind::Media;
    // Players fetch their manifests from script; plug-ins and "other" requests may carry them too.
    case QWebEngineUrlRequestInfo::ResourceTypeXhr:
    case QWebEngineUrlRequestInfo::ResourceTypeObject:
    case QWebEngineUrlRequestInfo::ResourceTypePluginResource:
    case QWebEngineUrlRequestInfo::ResourceTypeSubResource:
        return RequestKind::Fetch;
    case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
        return RequestKind::Page;
    default:
        return RequestKind::Other;
    }
}
} // namespace

CaptureRequestInterceptor::CaptureRequestInterceptor(captureengine::StreamSniffer *sniffer, QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent), m_sniffer(sniffer)
{}

void CaptureRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    // The engine is thread-safe and keeps only http and https requests.
    m_sniffer->addRequest(info.requestUrl().toString(QUrl::FullyEncoded).toUtf8().constData(),
                          kindOf(info.resourceType()));
}
