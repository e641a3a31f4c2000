#pragma once

#include <QByteArray>
#include <QString>

namespace captureengine {

// Tells from a response's type, its suggested name and its first bytes whether it is a media file (and
// which extension it is saved with), an HLS or DASH manifest, or something else.
class StreamClassifier
{
public:
    enum class Type
    {
        NotMedia,
        MediaFile,
        Hls,
        Dash
    };
    struct Result
    {
        Type type = Type::NotMedia;
        // For a media file: the extension it is saved with, without the dot.
        QString extension;
    };

    // How many first bytes classify() wants when the response has that many.
    static constexpr int HeadSize = 4096;

    // `suggestedName` is the server's or the URL's name, whose own extension is kept when it
    // fits the content.
    static Result classify(const QByteArray &contentType, const QString &suggestedName,
                           const QByteArray &head);

    // Every extension classify() gives, without the dot.
    static const char *const *extensions();

private:
    static QString sniffedExtension(const QByteArray &head, const QString &nameExtension);
};

} // namespace captureengine
