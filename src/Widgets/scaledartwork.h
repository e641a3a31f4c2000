#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// Our images come as name.png and name@2x.png. Icons and style sheets pick the @2x file by
// themselves; a plain pixmap does not, so the program loads its pixmaps here.
namespace ScaledArtwork {
// `path` itself, or its @2x sibling when `devicePixelRatio` is above 1 and the sibling exists.
QString fileFor(const QString &path, qreal devicePixelRatio);
// The picture of `path` for a screen of `devicePixelRatio` (the @2x file comes tagged with ratio 2).
QPixmap pixmap(const QString &path, qreal devicePixelRatio);
// The picture of `path` as an icon: the plain file, and its @2x sibling on a scaled screen.
QIcon icon(const QString &path, qreal devicePixelRatio);
// `source` scaled smoothly to fit inside `box` (logical pixels), its whole picture kept, drawn at
// `devicePixelRatio`.
QPixmap fitted(const QPixmap &source, const QSize &box, qreal devicePixelRatio);
} // namespace ScaledArtwork
