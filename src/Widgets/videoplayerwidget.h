#pragma once

#include "media/videobasicinfo.h"

#include <QWidget>

class CEventHandler;

// The preview pane of the main window. This is its frame only: the screen stays black and the
// play commands report that the preview is not available yet.
class VideoPlayerWidget : public QWidget
{
    Q_OBJECT
public:
    VideoPlayerWidget(QWidget *parent, CEventHandler *handler);

    // Plays the kept range of a source.
    void play(const VideoBasicInfo &info);

signals:
    void playStatusChanged(int state);

public slots:
    void onBtnStartClick();
    void onBtnStopClick();
    void onBtnPauseClick();
    void onVideoListCurrentItemChanged(int row);
    void onPlayStatusChanged(int state);

private:
    CEventHandler *m_handler;
    QWidget *m_screen;
};
