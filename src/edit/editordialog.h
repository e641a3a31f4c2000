#pragma once

#include "media/videobasicinfo.h"

#include <QDialog>
#include <QItemSelection>
#include <QTimer>

#include <cstdint>

class EnginePlayer;
class QListView;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class VideoEditListModel;
class VideoEditTabCrop;
class VideoEditTabEffect;
class VideoEditTabSubtitle;
class VideoEditTabTracks;
class VideoEditTabWatermark;
class VideoInfo;
class VideoPlayerScreen;
class VideoSelector;

// Where the user edits the video files of the media list: a looping preview of the selected
// file with the crop frame over it, and the tabs that preview and apply each kind of edit.
class EditorDialog : public QDialog
{
    Q_OBJECT
public:
    explicit EditorDialog(QWidget *parent = nullptr);
    ~EditorDialog() override;

    // Selects the video-file row `row` (row 0 when it does not exist).
    void selectRow(int row);
    // The item being edited: the selected one, followed by its identity while rows move (row 0's
    // when nothing was selected); null for an empty list.
    VideoInfo *selectedItem() const;

    VideoPlayerScreen *screen() const { return m_screen; }
    VideoSelector *selector() const { return m_selector; }
    QListView *videoList() const { return m_list; }
    QTabWidget *tabs() const { return m_tabs; }
    VideoEditTabEffect *effectTab() const { return m_tabEffect; }
    VideoEditTabCrop *cropTab() const { return m_tabCrop; }
    VideoEditTabSubtitle *subtitleTab() const { return m_tabSubtitle; }
    VideoEditTabWatermark *watermarkTab() const { return m_tabWatermark; }
    VideoEditTabTracks *tracksTab() const { return m_tabTracks; }

    void done(int result) override;

signals:
    void playStatusChanged(int status);

public slots:
    void onBtnStartClicked();
    void onBtnStopClicked();
    void onBtnSoundClicked();
    void onSliderPlayProgressMoved(int value);
    void onSliderVolumnMoved(int value);
    void startPlayFile(VideoBasicInfo &info);
    void pausePlay();
    void resumePlay();
    void stopPlay();
    void onPlayTimerTimeout();
    void onCropSelectionChanged(QRect &rect);
    void onVideoSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onSelectorScreenRectRequired();
    void onPlayStatusChanged(int status);
    void onSpinLeftChanged(int value);
    void onSpinTopChanged(int value);
    void onSpinWidthChanged(int value);
    void onSpinHeightChanged(int value);
    void onBtnMirrorVerClicked();
    void onBtnMirrorHorClicked();
    void onBtnWinCloseClicked();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    QPushButton *makeButton(const QString &name, const QString &toolTip);
    int selectedRow() const;
    void takeDisplayRect();
    void showItemFlips();
    void releasePlayer();
    void syncOtherCropSpins(QSpinBox *typed);
    // Rows moved: the selection goes where the edited item went.
    void followItem();
    void onItemAboutToBeRemoved(quint64 id);
    void onVideoFileRemoved();

    EnginePlayer *m_player;
    QTimer m_playTimer;
    // The kept range of the item playing: the progress slider runs over it.
    qint64 m_playLengthMs = 0;
    bool m_updatingCropSpins = false;
    bool m_playerReleased = false;
    // Mute toggles made here, undone on close so the main preview's sound stays as it was.
    int m_muteToggles = 0;
    uint64_t m_savedEngineWindow = 0;
    // The item the tabs edit; 0 before the first selection and after the item left the list.
    quint64 m_itemId = 0;
    bool m_following = false;

    VideoSelector *m_selector;
    VideoEditListModel *m_model;
    QListView *m_list;
    VideoPlayerScreen *m_screen;
    QTabWidget *m_tabs;
    VideoEditTabEffect *m_tabEffect;
    VideoEditTabCrop *m_tabCrop;
    VideoEditTabSubtitle *m_tabSubtitle;
    VideoEditTabWatermark *m_tabWatermark;
    VideoEditTabTracks *m_tabTracks;
    QPushButton *m_btnStart;
    QPushButton *m_btnStop;
    QPushButton *m_btnSound;
    QPushButton *m_btnMirrorHor;
    QPushButton *m_btnMirrorVer;
    QSlider *m_sliderProgress;
    QSlider *m_sliderVolume;
};
