#pragma once

#include <QString>
#include <QUrl>

// The address a user typed for capturing, as a whole web address.
class CaptureAddress
{
public:
    // "example.com/v" becomes "http://example.com/v"; anything but an http or https address with a
    // host (ftp:, file:, a local path, javascript:) gives an empty URL.
    static QUrl fromUserInput(const QString &text);
};
