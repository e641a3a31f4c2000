#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;
class VideoEditTabWatermark;
class VideoSelector;

// Moves the watermark by dragging it in the editor's preview: a press on it takes it, and the
// pointer's way over the picture becomes the same way in the video's pixels.
class WatermarkDrag : public QObject
{
    Q_OBJECT
public:
    // `active` says whether the watermark may be dragged now (its tab is the one shown).
    WatermarkDrag(QWidget *screen, const VideoSelector *selector, VideoEditTabWatermark *tab,
                  std::function<bool()> active, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A point of the screen in the video's pixels; false while the picture's place is unknown.
    bool toVideo(const QPoint &onScreen, QPoint *inVideo) const;

    QWidget *m_screen;
    const VideoSelector *m_selector;
    VideoEditTabWatermark *m_tab;
    std::function<bool()> m_active;
    bool m_dragging = false;
    QPoint m_pressed;
    QPoint m_startCorner;
};
