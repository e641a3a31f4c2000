#pragma once

#include "Widgets/imagebutton.h"
#include "media/videobasicinfo.h"
#include "mediaengine/engineplayer.h"

#include <QTimer>
#include <QWidget>

class QItemSelectionModel;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class VideoPlayerScreen;

// The preview pane of the main window: plays the kept range of an item through the shared
// engine player, with seeking, volume and the snapshot menu. Announces 1 playing, 2 paused and
// 3 stopped through playStatusChanged.
class VideoPlayerWidget : public QWidget, public PlayerDestroyObserver
{
    Q_OBJECT
public:
    explicit VideoPlayerWidget(QWidget *parent);
    ~VideoPlayerWidget() override;

    VideoPlayerScreen *screen() const { return m_screen; }
    // The row being played, -1 when none.
    int currentIndex() const { return m_currentIndex; }
    QString timeText() const;

    void onPlayerLeavingWindow(uint64_t windowId) override;
    // The list's selection: Play without an item playing starts its current row.
    void setSelectionModel(const QItemSelectionModel *selection) { m_selection = selection; }

signals:
    void playStatusChanged(int state);
    void snapshotRequested();
    void openSnapshotFolderRequested();
    void changeSnapshotFolderRequested();
    // "jpg" or "bmp".
    void snapshotFormatChosen(const QString &format);

public slots:
    // Plays the kept range of a source.
    void play(const VideoBasicInfo &info);
    void onBtnBackClick();
    void onBtnForwardClick();
    void onBtnStartClick();
    void onBtnStopClick();
    void onBtnPauseClick();
    void onBtnSoundClick();
    void onBtnMoreClick();
    void onSliderPlayProgressMoved(int value);
    void onSliderVolumnMoved(int value);
    void onPlayTimerTimeout();
    void onVideoListCurrentItemChanged(int row);
    void onPlayStatusChanged(int state);
    void onVideoRemoved(int row);
    void onVideoMoved(int from, int to);
    // A still was written: its time and file name show in the panel for a few seconds.
    void showSnapshotNote(const QString &path, qint64 positionMs);

private:
    void showFirstFrame(int row);
    ImageButton *makeButton(const QString &name, const QString &toolTip, const QSize &size,
                            ImageButton::States states);
    void buildMoreMenu();
    void showSnapshotFormat();
    int listCurrentRow() const;
    void stopPlayback();
    // The kept range of the item playing (its positions run over it).
    qint64 playingLength() const;
    // Back and Forward move 10 s, 60 s with Shift held.
    static qint64 stepMs();

    const QItemSelectionModel *m_selection = nullptr;
    EnginePlayer *m_player;
    VideoPlayerScreen *m_screen;
    ImageButton *m_btnStart;
    ImageButton *m_btnStop;
    ImageButton *m_btnBack;
    ImageButton *m_btnForward;
    ImageButton *m_btnSnapshot;
    ImageButton *m_btnMore;
    ImageButton *m_btnSound;
    QSlider *m_sliderProgress;
    QSlider *m_sliderVolume;
    QLabel *m_labelTime;
    QMenu *m_moreMenu;
    QAction *m_actSnapshot = nullptr;
    QAction *m_actJpeg = nullptr;
    QAction *m_actBmp = nullptr;
    QTimer m_playTimer;
    QLabel *m_snapshotNote = nullptr;
    QTimer m_noteTimer;
    int m_currentIndex = -1;
    // What was started last: another range of the same file must not count as the same item.
    VideoBasicInfo m_playing;
};
