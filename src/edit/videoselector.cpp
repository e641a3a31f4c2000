/*
 * Keeps a crop rectangle over a video preview widget in two forms: m_selectedArea, in pixels
 * relative to m_screenRect, and m_source, in pixels of the video. The two are converted through
 * SelectorGeometry whenever both sizes are usable. attach must run first: it filters the target's
 * events and creates nine grips as children of the target's parent, so they float above the
 * picture. Grip drags, arrow keys and drags inside the frame all pass through acceptSelection,
 * which clamps, stores both forms and emits, and the constructor's connection turns every
 * selectAreaChanged into a grip relayout. Spin-box setters go through showSpinArea instead and
 * emit nothing.
 */
#include "edit/videoselector.h"

#include "edit/selectorgeometry.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QWidget>

using namespace SelectorGeometry;

VideoSelector::VideoSelector(QObject *parent) : QObject(parent)
{
    // Every emitted screen area moves the grips, so code that changes m_selectedArea only needs to
    // emit.
    connect(this, &VideoSelector::selectAreaChanged, this, &VideoSelector::updateToSelectedRect);
}

void VideoSelector::attach(QWidget *target, const QRect &screenRect)
{
    // A null target is ignored, and a second call keeps the first target and its grips.
    if (!target || m_target)
        return;
    m_target = target;
    target->installEventFilter(this);
    // Click focus lets the target receive the arrow keys handled in handleKey once it has been
    // clicked.
    target->setFocusPolicy(Qt::ClickFocus);
    // Grips live in the target's parent when there is one, so updateToSelectedRect maps positions
    // into that parent.
    QWidget *host = target->parentWidget() ? target->parentWidget() : target;
    static const struct
    {
        int part;
        Qt::CursorShape cursor;
    } grips[] = {{Move, Qt::OpenHandCursor},        {Left, Qt::SizeHorCursor},
                 {Top, Qt::SizeVerCursor},          {Right, Qt::SizeHorCursor},
                 {Bottom, Qt::SizeVerCursor},       {TopLeft, Qt::SizeFDiagCursor},
                 {TopRight, Qt::SizeBDiagCursor},   {BottomLeft, Qt::SizeBDiagCursor},
                 {BottomRight, Qt::SizeFDiagCursor}};
    // The part number is each grip's key in m_grips and its object-name suffix; eventFilter finds
    // the part again by looking the widget up in the map.
    for (const auto &g : grips) {
        auto *grip = new QWidget(host);
        grip->setObjectName(QStringLiteral("cropGrip%1").arg(g.part));
        grip->setAccessibleName(tr("Crop Frame"));
        grip->setCursor(g.cursor);
        grip->setAutoFillBackground(true);
        QPalette palette = grip->palette();
        palette.setColor(QPalette::Window, Qt::red);
        grip->setPalette(palette);
        grip->installEventFilter(this);
        grip->show();
        m_grips.insert(g.part, grip);
    }
    m_screenRect = screenRect;
    // Example: an empty rect over a 640x360 target gives QRect(0, 0, 640, 360).
    if (m_screenRect.isEmpty())
        m_screenRect = QRect(QPoint(0, 0), target->size());
    // Emitted before the area is set, so a listener that answers with setScreenRect changes
    // m_screenRect before its size is read below.
    emit screenRectRequired();
    QRect area(QPoint(0, 0), m_screenRect.size());
    m_selectedArea = area;
    emit selectAreaChanged(area);
}

QRect VideoSelector::sourceSelection() const
{
    return toSource(m_selectedArea, screenSize(), m_videoSize);
}

void VideoSelector::showSelector()
{
    // Grips are shown before placing because updateToSelectedRect shows the Move grip only while
    // the Left grip is not hidden.
    for (QWidget *grip : qAsConst(m_grips))
        grip->show();
    QRect area = m_selectedArea;
    updateToSelectedRect(area);
}

void VideoSelector::hideSelector()
{
    // Hiding also turns off dragging inside the frame, since handleTargetMouse checks that the
    // Left grip is shown.
    for (QWidget *grip : qAsConst(m_grips))
        grip->hide();
}

QSize VideoSelector::screenSize() const
{
    return m_screenRect.isEmpty() ? QSize() : m_screenRect.size();
}

QSize VideoSelector::activeRatio() const
{
    // The ratio reaches the geometry functions only while keeping is on and it is usable;
    // otherwise they get (-1, -1).
    return m_keepRatio && isUsable(m_ratio) ? m_ratio : QSize(-1, -1);
}

bool VideoSelector::canConvert() const
{
    return isUsable(screenSize()) && isUsable(m_videoSize);
}

void VideoSelector::setScreenRect(QRect &rect)
{
    // QRect's right is left + width - 1, so zero-width or zero-height rects are ignored, as is an
    // unchanged one; e.g. QRect(0, 0, 0, 10) has right -1.
    if (rect.left() > rect.right() || rect.top() > rect.bottom() || rect == m_screenRect)
        return;
    // The frame keeps covering the same part of the picture on the new screen.
    m_screenRect = rect;
    // With a known source selection and usable sizes the frame is rebuilt from m_source; otherwise
    // the old screen area is only passed through accepted for the new size.
    QRect area = m_source.isValid() && canConvert()
                     ? accepted(toScreen(m_source, screenSize(), m_videoSize), screenSize())
                     : accepted(m_selectedArea, screenSize());
    m_selectedArea = area;
    emit selectAreaChanged(area);
}

void VideoSelector::setVideoSize(QSize &size)
{
    m_videoSize = size;
    // A fixed ratio from setCurrentRatio survives a new video; an unusable one is replaced. The
    // selection is not remapped here.
    if (m_ratioFollowsVideo || !isUsable(m_ratio))
        m_ratio = size;
}

void VideoSelector::setKeepRatio(bool keep)
{
    // Takes effect on the next edit through activeRatio; the current frame stays as it is.
    m_keepRatio = keep;
}

void VideoSelector::showSpinArea(const QRect &area)
{
    // m_source is recomputed so a later setScreenRect keeps this area, but no signal is emitted
    // and the grips are placed directly.
    m_selectedArea = area;
    m_source = sourceSelection();
    QRect shown = area;
    updateToSelectedRect(shown);
}

void VideoSelector::setLeft(int value)
{
    showSpinArea(withLeft(m_selectedArea, value, screenSize(), m_videoSize));
}

void VideoSelector::setTop(int value)
{
    showSpinArea(withTop(m_selectedArea, value, screenSize(), m_videoSize));
}

void VideoSelector::setWidth(int value)
{
    showSpinArea(withWidth(m_selectedArea, value, screenSize(), m_videoSize, activeRatio()));
}

void VideoSelector::setHeight(int value)
{
    showSpinArea(withHeight(m_selectedArea, value, screenSize(), m_videoSize, activeRatio()));
}

void VideoSelector::setSelectedArea(QRect source)
{
    // Stored even while the sizes are unknown, so setScreenRect can map it once they are known.
    m_source = source;
    if (!canConvert())
        return;
    QRect area = toScreen(source, screenSize(), m_videoSize);
    m_selectedArea = area;
    emit selectAreaChanged(area);
    emit selectionChanged(source);
}

void VideoSelector::setCurrentRatio(int width, int height)
{
    // The branches are exclusive: any width or height below 1 means following the video's own size
    // again.
    if (width > 0 && height > 0) {
        m_ratio = QSize(width, height);
        m_ratioFollowsVideo = false;
    }
    if (width < 1 || height < 1) {
        m_ratio = m_videoSize;
        m_ratioFollowsVideo = true;
    }
    if (!canConvert())
        return;
    // Re-applies the current width in video pixels so withWidth sees the new ratio; e.g. 200 of
    // 400 screen pixels on a 1920-wide video gives 200 * 1920 / 400 = 960, computed in qint64.
    setWidth(int(qint64(m_selectedArea.width()) * m_videoSize.width() / screenSize().width()));
    qDebug("set ratio: m_rcSelected = (%d,%d,%d,%d)", m_selectedArea.left(), m_selectedArea.top(),
           m_selectedArea.width(), m_selectedArea.height());
}

void VideoSelector::updateToSelectedRect(QRect &area)
{
    // Does nothing before attach or once the target is destroyed, since m_target is a QPointer.
    if (!m_target)
        return;
    QWidget *host = m_target->parentWidget() ? m_target->parentWidget() : m_target.data();
    // The area is relative to m_screenRect, so it is offset into target coordinates, then mapped
    // into the grips' parent.
    const QPoint topLeft = m_target->mapTo(host, area.topLeft() + m_screenRect.topLeft());
    const QRect placed(topLeft, area.size());
    for (auto it = m_grips.cbegin(); it != m_grips.cend(); ++it) {
        const QRect where = gripRect(it.key(), placed);
        if (it.key() == Move) {
            // The Move grip shows only when gripRect gives it room, the area is at least 6 by 6
            // and the Left grip is shown; an empty rect keeps its old geometry.
            it.value()->setVisible(!where.isEmpty() && area.width() >= 6 && area.height() >= 6 &&
                                   !m_grips.value(Left)->isHidden());
            if (where.isEmpty())
                continue;
        }
        it.value()->setGeometry(where);
        it.value()->raise();
    }
}

void VideoSelector::acceptSelection(const QRect &area)
{
    // The rectangle is clamped to the screen size and stored; the source form follows only when
    // the sizes are usable.
    QRect taken = accepted(area, screenSize());
    m_selectedArea = taken;
    emit selectAreaChanged(taken);
    if (canConvert()) {
        QRect source = toSource(taken, screenSize(), m_videoSize);
        m_source = source;
        emit selectionChanged(source);
    }
}

bool VideoSelector::handleKey(QKeyEvent *event)
{
    int dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        return false;
    }
    // Ctrl moves the frame, Shift moves its bottom-right corner: one screen pixel a press.
    int part = 0;
    // Ctrl wins when both modifiers are held; plain arrows return false and go on to the target.
    if (event->modifiers() & Qt::ControlModifier)
        part = Move;
    else if (event->modifiers() & Qt::ShiftModifier)
        part = BottomRight;
    if (!part || !isUsable(screenSize()))
        return false;
    acceptSelection(dragged(m_selectedArea, part, dx, dy, screenSize(), activeRatio()));
    return true;
}

bool VideoSelector::handleTargetMouse(QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint at = mouse->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const bool shown = m_grips.contains(Left) && !m_grips.value(Left)->isHidden();
        // Only a left press on shown grips, with a usable screen, inside the frame shifted into
        // target coordinates, starts a drag.
        if (mouse->button() != Qt::LeftButton || !shown || !isUsable(screenSize()) ||
            !m_selectedArea.translated(m_screenRect.topLeft()).contains(at))
            return false;
        m_movingInside = true;
        m_pressPos = at;
        // The area at press lets each move be computed from the drag's start rather than
        // accumulated.
        m_areaAtPress = m_selectedArea;
        m_target->setCursor(Qt::ClosedHandCursor);
        return true;
    }
    case QEvent::MouseMove:
        if (!m_movingInside || !(mouse->buttons() & Qt::LeftButton))
            return false;
        // From where the drag began: a frame held at the screen's edge follows the pointer back.
        acceptSelection(dragged(m_areaAtPress, Move, at.x() - m_pressPos.x(), at.y() - m_pressPos.y(),
                                screenSize(), activeRatio()));
        return true;
    case QEvent::MouseButtonRelease:
        if (!m_movingInside)
            return false;
        m_movingInside = false;
        m_target->unsetCursor();
        return true;
    default:
        return false;
    }
}

bool VideoSelector::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        const QEvent::Type type = event->type();
        if (type == QEvent::Resize)
            emit screenRectRequired();
        else if (type == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
            return true;
        else if ((type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                  type == QEvent::MouseButtonRelease) &&
                 handleTargetMouse(event))
            return true;
        return QObject::eventFilter(watched, event);
    }
    auto *grip = qobject_cast<QWidget *>(watched);
    // A part of 0 marks an object that is no grip, so part numbers are taken to be nonzero.
    const int part = grip ? m_grips.key(grip, 0) : 0;
    if (!part)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Grabbing keeps move and release events coming after the pointer leaves the small
            // grip.
            grip->grabMouse();
            m_pressPos = mouse->position().toPoint();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // Release is consumed for any button and always ends the grab.
        grip->releaseMouse();
        return true;
    case QEvent::MouseMove: {
        if (!(static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton) || !isUsable(screenSize()))
            break;
        // The grip follows the frame after each step, so its local pointer position minus the
        // press point is the movement since the last event; e.g. pressed at (3, 3), a move at (8,
        // 3) shifts by 5.
        const QPoint delta = static_cast<QMouseEvent *>(event)->position().toPoint() - m_pressPos;
        if (part == Move)
            qDebug("MouseMove Begin: m_rcSelected = (%d,%d,%d,%d)", m_selectedArea.left(),
                   m_selectedArea.top(), m_selectedArea.width(), m_selectedArea.height());
        // Unlike the inside drag, each step is applied to the current area.
        acceptSelection(dragged(m_selectedArea, part, delta.x(), delta.y(), screenSize(), activeRatio()));
        if (part == Move)
            qDebug("MouseMove End: m_rcSelected = (%d,%d,%d,%d)", m_selectedArea.left(), m_selectedArea.top(),
                   m_selectedArea.width(), m_selectedArea.height());
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
