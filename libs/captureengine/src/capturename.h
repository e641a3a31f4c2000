#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace captureengine {

// File names for saved captures. A web page chooses the names it offers, so they are taken
// apart here until only a plain name is left that can never point out of the folder.
namespace CaptureName {

constexpr int MaxNameBytes = 150;

// The name a server suggests in a Content-Disposition header ("" when none).
QString fromContentDisposition(const QByteArray &header);
// The last segment of the URL's path, percent-decoded.
QString fromUrl(const QUrl &url);
// What is left of `raw` as a name without its type suffix: its base name, without control
// characters and without dots or blanks at either end; "video" when nothing is left.
QString stem(const QString &raw);
// stem, "(n)" when n > 0, "." and the extension; the stem is cut (at a whole character) so that
// the name stays within MaxNameBytes of UTF-8.
QString fileName(const QString &stem, int n, const QString &extension);

} // namespace CaptureName
} // namespace captureengine
