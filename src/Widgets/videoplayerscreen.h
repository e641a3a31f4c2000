#pragma once

#include "mediaengine/rendertarget.h"

#include <QPixmap>
#include <QWidget>

#include <cstdint>

class QPainter;

// A screen the engine player draws into. It registers under an id of its own rather than a
// native window: a native child would hide the widgets laid over it (crop grips, menus).
class VideoPlayerScreen : public QWidget, public EngineRenderTarget
{
    Q_OBJECT
public:
    explicit VideoPlayerScreen(QWidget *parent = nullptr);

    // The id to bind the player to (EnginePlayer::setWindowId, setEngineWindow).
    uint64_t screenId() const { return m_id; }

    QSize engineTargetSize() const override;
    void engineFrameReady() override;
    bool engineDrawFrame(const QImage &frame, const QRect &where) override;
    // Repaints the last frame when the player is bound here; false when there is none to show.
    bool refresh();
    // A still shown, fitted and centred, instead of the player's picture (the first frame of an
    // item before it plays); a null pixmap gives the screen back to the player.
    void setPoster(const QPixmap &poster);
    bool hasPoster() const { return !m_poster.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uint64_t m_id;
    QPainter *m_painter = nullptr;
    QPixmap m_poster;
    QPixmap m_fitted;
    QSize m_fittedFor;
};
