/*
 * Lets a frameless widget be moved, resized from its edges and painted with a nine-piece
 * background, all by filtering the widget's own events. A left press records the press point and
 * its hit region. It then either hands the move or resize to the Wayland compositor, or grabs the
 * mouse so that later moves drive drag() until release. Resize events rebuild the widget mask from
 * the background's pieces without composing the picture. Paint events compose the stretched
 * picture lazily, using the @2x sibling on a scaled screen when one exists. The static helpers
 * hold no state, so they can be called on their own.
 */
#include "Widgets/widgetenhancer.h"

#include "Widgets/scaledartwork.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {
// Inclusive at both ends.
bool within(int v, int from, int to)
{
    return v >= from && v <= to;
}

// Opposite corners share a diagonal cursor; None, Inside and any other value get the arrow.
Qt::CursorShape cursorFor(WidgetEnhancer::Region region)
{
    switch (region) {
    case WidgetEnhancer::TopLeft:
    case WidgetEnhancer::BottomRight:
        return Qt::SizeFDiagCursor;
    case WidgetEnhancer::Top:
    case WidgetEnhancer::Bottom:
        return Qt::SizeVerCursor;
    case WidgetEnhancer::TopRight:
    case WidgetEnhancer::BottomLeft:
        return Qt::SizeBDiagCursor;
    case WidgetEnhancer::Right:
    case WidgetEnhancer::Left:
        return Qt::SizeHorCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Corners give two edges and sides give one; None and Inside give no edges, so resizedGeometry
// leaves the geometry unchanged for them.
Qt::Edges edgesOf(WidgetEnhancer::Region region)
{
    Qt::Edges edges;
    if (region == WidgetEnhancer::TopLeft || region == WidgetEnhancer::BottomLeft ||
        region == WidgetEnhancer::Left)
        edges |= Qt::LeftEdge;
    if (region == WidgetEnhancer::TopRight || region == WidgetEnhancer::Right ||
        region == WidgetEnhancer::BottomRight)
        edges |= Qt::RightEdge;
    if (region == WidgetEnhancer::TopLeft || region == WidgetEnhancer::Top ||
        region == WidgetEnhancer::TopRight)
        edges |= Qt::TopEdge;
    if (region == WidgetEnhancer::BottomRight || region == WidgetEnhancer::Bottom ||
        region == WidgetEnhancer::BottomLeft)
        edges |= Qt::BottomEdge;
    return edges;
}

enum class Cover
{
    Clear,
    Full,
    Mixed
};

// Whether any, all or some pixels of `rect` show (alpha above 0, as a pixmap's mask counts them).
Cover coverOf(const QImage &image, const QRect &rect)
{
    // The rect must lie inside a 32-bit ARGB image, because scan lines are read as QRgb without
    // bounds checks. The scan stops at the end of the first row once both a shown and a hidden
    // pixel have been seen.
    bool any = false;
    bool all = true;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qAlpha(line[x]) > 0)
                any = true;
            else
                all = false;
        }
        if (any && !all)
            return Cover::Mixed;
    }
    return all ? Cover::Full : Cover::Clear;
}

// The showing pixels of `rect`, relative to its corner.
QRegion shownIn(const QImage &image, const QRect &rect)
{
    // Collects runs of shown pixels row by row. For example, with rect.left() at 10 and alphas
    // 0,1,1,0 in columns 10 to 13, the run starts at 11 and closes at 13, which adds QRect(1, y,
    // 2, 1).
    QRegion region;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int start = -1;
        // The extra column past the right edge counts as hidden, so a run that reaches the edge is
        // still closed and added.
        for (int x = rect.left(); x <= rect.right() + 1; ++x) {
            const bool shown = x <= rect.right() && qAlpha(line[x]) > 0;
            if (shown && start < 0) {
                start = x;
            } else if (!shown && start >= 0) {
                region += QRect(start - rect.left(), y - rect.top(), x - start, 1);
                start = -1;
            }
        }
    }
    return region;
}
} // namespace

WidgetEnhancer *WidgetEnhancer::create(QWidget *widget, bool movable, bool resizable)
{
    // The enhancer is parented to the widget, so it is deleted along with it.
    return widget ? new WidgetEnhancer(widget, movable, resizable) : nullptr;
}

WidgetEnhancer::WidgetEnhancer(QWidget *widget, bool movable, bool resizable)
    : QObject(widget), m_widget(widget), m_movable(movable), m_resizable(resizable)
{
    // Mouse tracking makes MouseMove arrive with no button held, which the hover cursor needs.
    m_widget->setMouseTracking(true);
    m_widget->installEventFilter(this);
}

void WidgetEnhancer::deleteEnhancer()
{
    delete this;
}

bool WidgetEnhancer::setBackground(const QString &imagePath, int top, int right, int bottom, int left)
{
    // If loading fails, nothing below runs and the previous background, borders and shape stay in
    // place.
    const QPixmap image = ScaledArtwork::pixmap(imagePath, 1.0);
    if (image.isNull()) {
        qDebug("background not loaded = [%s]", qPrintable(imagePath));
        return false;
    }
    m_background = image;
    m_backgroundPath = imagePath;
    // Clearing the twin, its lookup flag and the composed picture makes the next paint recompose
    // from the new image and look for its @2x sibling again.
    m_background2x = QPixmap();
    m_twinLooked = false;
    m_borders = QMargins(left, top, right, bottom);
    m_composed = QPixmap();
    // A hidden widget gets its real size when shown; the picture itself is composed when painted.
    if (m_widget->isVisible())
        updateShape();
    m_widget->update();
    return true;
}

// w and h are the last pixel indexes. The bands overlap and are tested in enum order, so the first
// match wins. For example, in a 100x50 widget the point (98,1) fails Top (x from 3 to 96) and is
// TopRight. The right and bottom bands accept points up to two pixels past the widget.
WidgetEnhancer::Region WidgetEnhancer::hitRegion(const QSize &size, const QPoint &pos)
{
    const int w = size.width() - 1;
    const int h = size.height() - 1;
    const int x = pos.x();
    const int y = pos.y();
    if (within(x, 0, 4) && within(y, 0, 4))
        return TopLeft;
    if (within(x, 3, w - 3) && within(y, 0, 2))
        return Top;
    if (within(x, w - 2, w + 2) && within(y, 0, 4))
        return TopRight;
    if (within(x, w - 2, w + 2) && within(y, 5, h - 1))
        return Right;
    if (within(x, w - 2, w + 2) && within(y, h - 2, h + 2))
        return BottomRight;
    if (within(x, 3, w - 3) && within(y, h - 2, h + 2))
        return Bottom;
    if (within(x, 0, 4) && within(y, h - 2, h + 2))
        return BottomLeft;
    if (within(x, 0, 4) && within(y, 5, h - 1))
        return Left;
    if (within(x, 5, w - 1) && within(y, 5, h - 1))
        return Inside;
    return None;
}

// A resizable widget resizes from any edge band and moves only from Inside. A widget that is not
// resizable moves from every region except None, edges included.
WidgetEnhancer::Action WidgetEnhancer::actionFor(Region region, bool movable, bool resizable)
{
    if (region == None)
        return NoAction;
    if (resizable)
        return region == Inside ? (movable ? Move : NoAction) : Resize;
    return movable ? Move : NoAction;
}

// For example, take a widget at x 100 and 200 wide (right 299), pressed at pressPos.x 198, so
// pressFromBottomRight.x is -2. A pointer at 310 in the parent sets right to 310 + 2 - 1 = 311,
// and at 298 it gives back 299.
QRect WidgetEnhancer::resizedGeometry(const QRect &geometry, Region region, const QPoint &pointer,
                                      const QPoint &pressPos, const QPoint &pressFromBottomRight,
                                      const QSize &minimumSize)
{
    QRect g = geometry;
    const Qt::Edges edges = edgesOf(region);
    // Each moved edge keeps the distance it had from the pointer at the press; at or below the
    // minimum it stops at the minimum's distance from the opposite edge.
    if (edges & Qt::LeftEdge) {
        g.setLeft(pointer.x() - pressPos.x());
        if (g.width() <= minimumSize.width())
            g.setLeft(g.right() - minimumSize.width());
    } else if (edges & Qt::RightEdge) {
        g.setRight(pointer.x() - pressFromBottomRight.x() - 1);
        if (g.width() <= minimumSize.width())
            g.setRight(g.left() + minimumSize.width());
    }
    if (edges & Qt::TopEdge) {
        g.setTop(pointer.y() - pressPos.y());
        if (g.height() <= minimumSize.height())
            g.setTop(g.bottom() - minimumSize.height());
    } else if (edges & Qt::BottomEdge) {
        g.setBottom(pointer.y() - pressFromBottomRight.y() - 1);
        if (g.height() <= minimumSize.height())
            g.setBottom(g.top() + minimumSize.height());
    }
    return g;
}

QPixmap WidgetEnhancer::composeNinePieces(const QPixmap &image, const QMargins &borders, const QSize &size,
                                          qreal devicePixelRatio)
{
    // The output has size times ratio device pixels. For example, a 100x50 size at ratio 2 gives a
    // 200x100 pixmap.
    const qreal ratio = qMax<qreal>(1.0, devicePixelRatio);
    QPixmap out(size * ratio);
    out.setDevicePixelRatio(ratio);
    // The transparent fill leaves uncovered areas clear, such as the centre when the borders add
    // up to more than the size.
    out.fill(Qt::transparent);
    if (image.isNull() || size.isEmpty())
        return out;
    // Destinations are logical; sources are the image's own pixels.
    const qreal s = image.devicePixelRatio();
    const int l = borders.left(), t = borders.top(), r = borders.right(), b = borders.bottom();
    // For example, a 30x30 image at ratio 1 with borders of 10 and a size of 100x50 copies its
    // four 10x10 corners, stretches the 10x10 top edge to 80x10 and the 10x10 centre to 80x30. A
    // 60x60 @2x image gives the same logical sizes, read from doubled source pixels.
    const int iw = qRound(image.width() / s), ih = qRound(image.height() / s);
    const int w = size.width(), h = size.height();
    const int cw = qMax(0, iw - l - r), ch = qMax(0, ih - t - b);
    const int tw = qMax(0, w - l - r), th = qMax(0, h - t - b);
    QPainter painter(&out);
    // Source mode replaces the destination, alpha included, so where pieces overlap in a small
    // widget the later piece wins instead of blending.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    auto piece = [&](int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) {
        // Any piece with a zero or negative width or height, in the source or the destination, is
        // skipped; a zero border is one example.
        if (dw > 0 && dh > 0 && sw > 0 && sh > 0)
            painter.drawPixmap(QRectF(dx, dy, dw, dh), image, QRectF(sx * s, sy * s, sw * s, sh * s));
    };
    piece(0, 0, l, t, 0, 0, l, t);
    piece(w - r, 0, r, t, iw - r, 0, r, t);
    piece(0, h - b, l, b, 0, ih - b, l, b);
    piece(w - r, h - b, r, b, iw - r, ih - b, r, b);
    piece(l, 0, tw, t, l, 0, cw, t);
    piece(l, h - b, tw, b, l, ih - b, cw, b);
    piece(0, t, l, th, 0, t, l, ch);
    piece(w - r, t, r, th, iw - r, t, r, ch);
    piece(l, t, tw, th, l, t, cw, ch);
    return out;
}

QRegion WidgetEnhancer::ninePieceShape(const QPixmap &pixmap, const QMargins &borders, const QSize &size)
{
    // A null pixmap or an empty size gives an empty region.
    if (pixmap.isNull() || size.isEmpty())
        return {};
    const int l = borders.left(), t = borders.top(), r = borders.right(), b = borders.bottom();
    const int w = size.width(), h = size.height();
    const auto composed = [&] { return QRegion(composeNinePieces(pixmap, borders, size).mask()); };
    // Pieces overlap in a widget smaller than its borders: the composed picture answers that.
    if (pixmap.devicePixelRatio() != 1.0 || w < l + r || h < t + b)
        return composed();
    // With no alpha channel every pixel shows, so the whole widget is the shape.
    if (!pixmap.hasAlphaChannel())
        return QRegion(0, 0, w, h);
    QImage image = pixmap.toImage();
    // coverOf and shownIn read scan lines as QRgb, so the image must be 32-bit ARGB first.
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    const int iw = image.width(), ih = image.height();
    const int cw = qMax(0, iw - l - r), ch = qMax(0, ih - t - b);
    // These cannot go negative here, because the check above already sent such sizes to
    // composition.
    const int tw = w - l - r, th = h - t - b;

    QRegion shape;
    // False where a stretched piece shows only in part along its stretch: smoothing decides
    // those edges, so only the composed picture knows them.
    const auto piece = [&](int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) {
        if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
            return true;
        const QRect source(sx, sy, sw, sh);
        const Cover cover = coverOf(image, source);
        // A uniform piece needs no scan whatever its stretch: Full adds the whole destination, and
        // Clear adds nothing.
        if (cover != Cover::Mixed) {
            if (cover == Cover::Full)
                shape += QRect(dx, dy, dw, dh);
            return true;
        }
        // An unstretched piece maps pixel for pixel, so its shown runs are moved to the
        // destination.
        if (dw == sw && dh == sh) {
            shape += shownIn(image, source).translated(dx, dy);
            return true;
        }
        if (dh == sh || dw == sw) {
            // Stretched one way only: each line across the stretch must show whole or not at all.
            const bool rows = dh == sh;
            // For example, a 10x10 top edge stretched to 80x10 has each of its 10 source rows
            // checked; a fully shown row 3 adds QRect(dx, dy + 3, 80, 1).
            for (int i = 0; i < (rows ? sh : sw); ++i) {
                const QRect line = rows ? QRect(sx, sy + i, sw, 1) : QRect(sx + i, sy, 1, sh);
                const Cover lineCover = coverOf(image, line);
                if (lineCover == Cover::Mixed)
                    return false;
                if (lineCover == Cover::Full)
                    shape += rows ? QRect(dx, dy + i, dw, 1) : QRect(dx + i, dy, 1, dh);
            }
            return true;
        }
        // A piece stretched both ways with mixed coverage cannot be worked out from its source.
        return false;
    };
    // The && chain stops at the first unknown piece, and then the whole shape comes from the
    // composed picture, discarding what was gathered.
    const bool known = piece(0, 0, l, t, 0, 0, l, t) && piece(w - r, 0, r, t, iw - r, 0, r, t) &&
                       piece(0, h - b, l, b, 0, ih - b, l, b) &&
                       piece(w - r, h - b, r, b, iw - r, ih - b, r, b) && piece(l, 0, tw, t, l, 0, cw, t) &&
                       piece(l, h - b, tw, b, l, ih - b, cw, b) && piece(0, t, l, th, 0, t, l, ch) &&
                       piece(w - r, t, r, th, iw - r, t, r, ch) && piece(l, t, tw, th, l, t, cw, ch);
    return known ? shape : composed();
}

bool WidgetEnhancer::eventFilter(QObject *watched, QEvent *event)
{
    // Events for any other object are ignored.
    if (watched != m_widget)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            press(mouse);
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The grab state decides between dragging and merely updating the hover cursor.
        if (m_grabbing)
            drag(mouse);
        else
            hover(mouse);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            release();
        break;
    case QEvent::Resize:
        // The mask follows every size change.
        updateShape();
        break;
    case QEvent::Paint:
        paint();
        break;
    default:
        break;
    }
    // No event is ever consumed, so the widget still handles each one itself.
    return false;
}

void WidgetEnhancer::press(QMouseEvent *event)
{
    // A repeated press, or one made while the widget already holds the grab, does not restart the
    // drag.
    if (m_grabbing || QWidget::mouseGrabber() == m_widget)
        return;
    m_pressPos = event->position().toPoint();
    // This is non-positive for a press inside the widget. For example, a press at (190,95) in a
    // 200x100 widget gives (-10,-5).
    m_pressFromBottomRight = m_pressPos - QPoint(m_widget->width(), m_widget->height());
    m_pressRegion = hitRegion(m_widget->size(), m_pressPos);
    // The move band applies only when the widget is not resizable. For example, with a band of 40,
    // a press at y 50 becomes None and so does nothing.
    if (m_moveBand > 0 && !m_resizable && m_pressPos.y() >= m_moveBand)
        m_pressRegion = None;
    const Action action = actionFor(m_pressRegion, m_movable, m_resizable);
    // When the compositor takes the drag, no grab is made. A press with no action still grabs the
    // mouse, and drag() then does nothing until release.
    if (action != NoAction && startSystemDrag(action))
        return;
    m_widget->grabMouse();
    m_grabbing = true;
}

bool WidgetEnhancer::startSystemDrag(Action action)
{
    // Wayland lets no client place its own top-level windows: ask the compositor instead.
    if (!m_widget->isWindow() || QGuiApplication::platformName() != QLatin1String("wayland"))
        return false;
    QWindow *window = m_widget->windowHandle();
    if (!window)
        return false;
    // A false result from Qt also falls back to the grab.
    return action == Move ? window->startSystemMove() : window->startSystemResize(edgesOf(m_pressRegion));
}

void WidgetEnhancer::drag(QMouseEvent *event)
{
    const Action action = actionFor(m_pressRegion, m_movable, m_resizable);
    const QPoint global = event->globalPosition().toPoint();
    // The pointer is taken in the parent's coordinates for a child and in global ones for a
    // window, the same space that move() and geometry() use.
    QWidget *parent = m_widget->isWindow() ? nullptr : m_widget->parentWidget();
    const QPoint pointer = parent ? parent->mapFromGlobal(global) : global;
    if (action == Move) {
        QPoint pos = pointer - m_pressPos;
        // For example, in a 400x300 parent a 100x50 widget aimed at (-20,280) lands at (0,250). A
        // window with no screen gets an empty area and is pinned at (0,0).
        if (m_keepInside) {
            QSize area;
            if (parent) {
                area = parent->size();
            } else if (const QScreen *screen = m_widget->screen()) {
                area = screen->virtualSize();
            }
            pos.setX(qBound(0, pos.x(), qMax(0, area.width() - m_widget->width())));
            pos.setY(qBound(0, pos.y(), qMax(0, area.height() - m_widget->height())));
        }
        m_widget->move(pos);
    } else if (action == Resize) {
        m_widget->setGeometry(resizedGeometry(m_widget->geometry(), m_pressRegion, pointer, m_pressPos,
                                              m_pressFromBottomRight, m_widget->minimumSize()));
    }
}

void WidgetEnhancer::hover(QMouseEvent *event)
{
    if (!m_resizable)
        return;
    const Qt::CursorShape shape = cursorFor(hitRegion(m_widget->size(), event->position().toPoint()));
    // The cursor is set only when the shape changes.
    if (m_widget->cursor().shape() != shape)
        m_widget->setCursor(shape);
}

void WidgetEnhancer::release()
{
    if (!m_grabbing)
        return;
    m_grabbing = false;
    m_widget->releaseMouse();
    // The arrow is restored after every grabbed drag, resizable or not.
    m_widget->setCursor(Qt::ArrowCursor);
}

void WidgetEnhancer::updateComposed()
{
    if (m_background.isNull())
        return;
    const qreal ratio = m_widget->devicePixelRatioF();
    // The twin is read only for a scaled screen: most screens never need it.
    if (ratio > 1.0 && !m_twinLooked) {
        m_twinLooked = true;
        m_background2x = ScaledArtwork::pixmap(m_backgroundPath, 2.0);
        // A result below ratio 2 counts as no twin.
        if (m_background2x.devicePixelRatio() < 2.0)
            m_background2x = QPixmap();
    }
    // Without a twin, the picture is composed at ratio 1 and the painter scales it up.
    const bool sharp = ratio > 1.0 && !m_background2x.isNull();
    m_composed = composeNinePieces(sharp ? m_background2x : m_background, m_borders, m_widget->size(),
                                   sharp ? ratio : 1.0);
}

void WidgetEnhancer::updateShape()
{
    // The transparent corners become the widget's shape, in logical pixels. It is found from the
    // image's pieces: a window-sized picture composed before the window first shows costs more
    // than the rest of the window's showing.
    if (!m_background.isNull())
        m_widget->setMask(ninePieceShape(m_background, m_borders, m_widget->size()));
}

void WidgetEnhancer::paint()
{
    if (m_background.isNull())
        return;
    // A sharper picture may still be had before the twin lookup, or once a twin exists. After a
    // failed lookup, a 1x picture is kept instead of being recomposed on every paint.
    const bool sharperPossible = !m_twinLooked || !m_background2x.isNull();
    // The picture is recomposed when there is none, when the widget's size has changed, or when it
    // is below the screen's ratio while a sharper one may still be had.
    if (m_composed.isNull() || m_composed.deviceIndependentSize().toSize() != m_widget->size() ||
        (m_composed.devicePixelRatio() < m_widget->devicePixelRatioF() && sharperPossible))
        updateComposed();
    QPainter painter(m_widget);
    // The painter honours the pixmap's ratio, so the picture covers the widget in logical pixels.
    painter.drawPixmap(0, 0, m_composed);
}
