#include "Widgets/scaledartwork.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>

namespace {
QPixmap pixmapOf(const QString &file)
{
    // Every menu asks for the same separator, every window for the same logo: read each once.
    const QString key = QStringLiteral("tc-artwork:") + file;
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QImageReader reader(file);
    // Our artwork is PNG: naming the format spares the probe of every image plug-in, which loads
    // them all (and their libraries) the first time any picture is read.
    if (file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        reader.setFormat("png");
        reader.setAutoDetectImageFormat(false);
    }
    const QPixmap pixmap = QPixmap::fromImage(reader.read());
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}
} // namespace

QString ScaledArtwork::fileFor(const QString &path, qreal devicePixelRatio)
{
    if (devicePixelRatio <= 1.0)
        return path;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= path.lastIndexOf(QLatin1Char('/')))
        return path;
    const QString sharp = path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
    return QFileInfo::exists(sharp) ? sharp : path;
}

QPixmap ScaledArtwork::pixmap(const QString &path, qreal devicePixelRatio)
{
    return pixmapOf(fileFor(path, devicePixelRatio));
}

QIcon ScaledArtwork::icon(const QString &path, qreal devicePixelRatio)
{
    QIcon icon;
    icon.addPixmap(pixmapOf(path));
    const QString sharp = fileFor(path, devicePixelRatio);
    if (sharp != path)
        icon.addPixmap(pixmapOf(sharp));
    return icon;
}

QPixmap ScaledArtwork::fitted(const QPixmap &source, const QSize &box, qreal devicePixelRatio)
{
    if (source.isNull() || box.isEmpty())
        return {};
    QImage image = source.toImage();
    image.setDevicePixelRatio(1.0);
    const qreal ratio = qMax<qreal>(1.0, devicePixelRatio);
    const QSize target = image.size().scaled(box * ratio, Qt::KeepAspectRatio);
    QPixmap out = QPixmap::fromImage(
        image.scaled(target.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    out.setDevicePixelRatio(ratio);
    return out;
}
