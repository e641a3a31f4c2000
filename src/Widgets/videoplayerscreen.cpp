#include "Widgets/videoplayerscreen.h"

#include "Widgets/scaledartwork.h"
#include "mediaengine/engineplayer.h"

#include <QPainter>

namespace {
// Far above the 32-bit native window ids, so that the two can never meet in the engine.
uint64_t nextScreenId()
{
    static uint64_t next = uint64_t(1) << 40;
    return ++next;
}
} // namespace

VideoPlayerScreen::VideoPlayerScreen(QWidget *parent) : QWidget(parent), m_id(nextScreenId())
{
    // Every pixel is painted here: the frame, and black around it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    registerEngineRenderTarget(m_id, this);
}

QSize VideoPlayerScreen::engineTargetSize() const
{
    return size();
}

void VideoPlayerScreen::engineFrameReady()
{
    update();
}

bool VideoPlayerScreen::engineDrawFrame(const QImage &frame, const QRect &where)
{
    if (m_painter)
        m_painter->drawImage(where.topLeft(), frame);
    else
        update();
    return true;
}

bool VideoPlayerScreen::refresh()
{
    return refreshEngineWindow(m_id);
}

void VideoPlayerScreen::setPoster(const QPixmap &poster)
{
    m_poster = poster;
    m_fitted = QPixmap();
    m_fittedFor = QSize();
    update();
}

void VideoPlayerScreen::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_poster.isNull()) {
        // Scaled once per size, not on every repaint.
        if (m_fittedFor != size() || m_fitted.devicePixelRatio() != devicePixelRatioF()) {
            m_fitted = ScaledArtwork::fitted(m_poster, size(), devicePixelRatioF());
            m_fittedFor = size();
        }
        const QSize shown = m_fitted.deviceIndependentSize().toSize();
        painter.drawPixmap(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), m_fitted);
        return;
    }
    m_painter = &painter;
    const bool drawn = refreshEngineWindow(m_id);
    m_painter = nullptr;
    if (!drawn)
        QWidget::paintEvent(event);
}
