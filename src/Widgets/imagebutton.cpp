#include "Widgets/imagebutton.h"

#include "Widgets/scaledartwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <qdrawutil.h>

namespace {
// The outline a style sheet's border-radius clips to, for a box with no border.
QPainterPath roundedClip(const QRectF &r, qreal radius)
{
    const qreal d = 2 * radius;
    QPainterPath path;
    path.moveTo(r.x() + radius, r.y());
    path.lineTo(r.right() - radius, r.y());
    path.arcTo(r.right() - d, r.y(), d, d, 90, -90);
    path.lineTo(r.right(), r.bottom() - radius);
    path.arcTo(r.right() - d, r.bottom() - d, d, d, 0, -90);
    path.lineTo(r.x() + radius, r.bottom());
    path.arcTo(r.x(), r.bottom() - d, d, d, 270, -90);
    path.lineTo(r.x(), r.y() + radius);
    path.arcTo(r.x(), r.y(), d, d, 180, -90);
    path.closeSubpath();
    return path;
}
} // namespace

ImageButton::ImageButton(QWidget *parent) : QPushButton(parent)
{
    // As a style sheet's hover rule sets it up: hover redraws the button and follows its hit area
    // (a press dragged off shows the button at rest, though the mouse is still held by it).
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

ImageButton::Pictures ImageButton::picturesOf(const QString &stem, States states)
{
    const auto file = [&stem](const char *state) {
        return stem + QLatin1Char('_') + QLatin1String(state) + QStringLiteral(".png");
    };
    Pictures pictures;
    pictures.normal = file("normal");
    if (states & Hover)
        pictures.hover = file("hover");
    if (states & Pressed)
        pictures.pressed = file("pressed");
    if (states & Disabled)
        pictures.disabled = file("disabled");
    return pictures;
}

void ImageButton::setPictures(const Pictures &pictures)
{
    m_plain = pictures;
    update();
}

void ImageButton::setPlacement(Placement placement, int labelGap)
{
    m_placement = placement;
    m_labelGap = labelGap;
    update();
}

void ImageButton::setCheckedPictures(const Pictures &pictures)
{
    m_checked = pictures;
    update();
}

QStringList ImageButton::pictures() const
{
    QStringList paths;
    for (const Pictures *set : {&m_plain, &m_checked}) {
        for (const QString &path : {set->normal, set->hover, set->pressed, set->disabled, set->focus}) {
            if (!path.isEmpty() && !paths.contains(path))
                paths << path;
        }
    }
    return paths;
}

// The states as the style sees them (hover, for one, is off while a press is dragged away), in the
// order of the style sheets' rules: a later state wins over an earlier one.
QString ImageButton::pictureFor(QStyle::State state) const
{
    const Pictures &set = state & QStyle::State_On && !m_checked.normal.isEmpty() ? m_checked : m_plain;
    const bool enabled = state & QStyle::State_Enabled;
    if (!enabled && !set.disabled.isEmpty())
        return set.disabled;
    if (state & QStyle::State_HasFocus && !set.focus.isEmpty())
        return set.focus;
    if (state & QStyle::State_Sunken && !set.pressed.isEmpty())
        return set.pressed;
    if (enabled && state & QStyle::State_MouseOver && !set.hover.isEmpty())
        return set.hover;
    return set.normal;
}

void ImageButton::paintEvent(QPaintEvent *)
{
    // A push button's own steps, with the picture between the panel and the focus frame.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    const QString path = pictureFor(option.state);
    QStyleOptionButton label = option;
    label.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (!path.isEmpty())
        drawPicture(&painter, ScaledArtwork::pixmap(path, devicePixelRatioF()), option.state, label.rect);
    painter.drawControl(QStyle::CE_PushButtonLabel, label);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect frame;
        frame.QStyleOption::operator=(option);
        frame.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }
}

void ImageButton::drawPicture(QPainter *painter, const QPixmap &picture, QStyle::State state,
                              const QRect &contents) const
{
    if (m_placement == Placement::Fill) {
        painter->save();
        if (state & QStyle::State_HasFocus && m_focusRadius > 0)
            painter->setClipPath(roundedClip(QRectF(rect()), m_focusRadius));
        // As a border-image: stretched over the whole button, smoothly.
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        qDrawBorderPixmap(painter, rect(), QMargins(), picture, QRect(QPoint(), picture.size()), QMargins(),
                          QTileRules());
        painter->restore();
        return;
    }
    // As a background-image: at its own size, placed in the box inside the border (which the
    // focus mark widens).
    const bool centre = m_placement == Placement::Centre;
    const QRect box = centre ? contents : contents.adjusted(0, -m_labelGap, 0, 0);
    const QRect at =
        QStyle::alignedRect(Qt::LeftToRight, centre ? Qt::AlignCenter : Qt::AlignTop | Qt::AlignHCenter,
                            picture.size() / picture.devicePixelRatio(), box);
    painter->drawPixmap(at.x(), at.y(), picture, 0, 0, picture.width(), picture.height());
}
