#include "Widgets/scaledartwork.h"

#include <QFileInfo>
#include <QImage>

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
    return QPixmap(fileFor(path, devicePixelRatio));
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
