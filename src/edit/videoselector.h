#pragma once

#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QKeyEvent;
class QWidget;

// The crop frame laid over the preview screen: nine red grips around the selection, dragged with
// the mouse or nudged with Ctrl/Shift and the arrow keys. Reports the selection on screen and in
// pixels of the source video.
class VideoSelector : public QObject
{
    Q_OBJECT
public:
    explicit VideoSelector(QObject *parent = nullptr);

    // Lays the grips over `target`; an empty `screenRect` stands for the target's whole area.
    void attach(QWidget *target, const QRect &screenRect);

    QRect screenRect() const { return m_screenRect; }
    QRect selectedArea() const { return m_selectedArea; }
    // The selection in source pixels; invalid while the sizes are not known.
    QRect sourceSelection() const;
    QSize videoSize() const { return m_videoSize; }
    QSize ratio() const { return m_ratio; }
    bool keepRatio() const { return m_keepRatio; }
    QWidget *grip(int part) const { return m_grips.value(part); }

signals:
    void selectAreaChanged(QRect &area);
    void selectionChanged(QRect &source);
    void screenRectRequired();

public slots:
    void showSelector();
    void hideSelector();
    void setScreenRect(QRect &rect);
    void setVideoSize(QSize &size);
    void setKeepRatio(bool keep);
    void setLeft(int value);
    void setTop(int value);
    void setWidth(int value);
    void setHeight(int value);
    void setSelectedArea(QRect source);
    void setCurrentRatio(int width, int height);
    void updateToSelectedRect(QRect &area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSize screenSize() const;
    QSize activeRatio() const;
    bool canConvert() const;
    void acceptSelection(const QRect &area);
    void showSpinArea(const QRect &area);
    bool handleKey(QKeyEvent *event);
    // A drag that starts anywhere inside the frame moves it, as the small grip in its middle does.
    bool handleTargetMouse(QEvent *event);

    QPointer<QWidget> m_target;
    QMap<int, QWidget *> m_grips;
    QRect m_screenRect;
    QRect m_selectedArea;
    // The selection in source pixels as last set, so that a new screen shows the same part.
    QRect m_source;
    QPoint m_pressPos;
    bool m_movingInside = false;
    QRect m_areaAtPress;
    QSize m_videoSize{-1, -1};
    QSize m_ratio{-1, -1};
    // "Keep Original": the ratio is the video's own and follows each new video.
    bool m_ratioFollowsVideo = true;
    bool m_keepRatio = false;
};
