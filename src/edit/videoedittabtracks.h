#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class EnginePlayer;
class VideoInfo;
struct TrackSettings;

// The editor's "Tracks" tab: which of the item's sound and subtitle tracks its output keeps,
// which subtitle track is drawn into the picture, and whether chapters and tags go along.
class VideoEditTabTracks : public QWidget
{
    Q_OBJECT
public:
    explicit VideoEditTabTracks(QWidget *parent = nullptr);

    void setItem(VideoInfo *item);
    // The item left the list: nothing may be read or written through it any more.
    void forgetItem() { m_item = nullptr; }
    VideoInfo *item() const { return m_item; }

    QListWidget *soundList() const { return m_sound; }
    QListWidget *subtitleList() const { return m_subtitles; }
    QComboBox *burnCombo() const { return m_burn; }
    QCheckBox *chaptersCheck() const { return m_chapters; }
    QCheckBox *tagsCheck() const { return m_tags; }
    QLabel *noTracksLabel() const { return m_noTracks; }
    // The choice as the ticks stand, applied or not.
    TrackSettings ticked() const;
    // The preview plays and shows what the ticks keep.
    void previewOn(EnginePlayer &player) const;

public slots:
    void onBurnChanged(int index);
    void onBtnApplyClicked();
    void onBtnResetClicked();

private:
    VideoInfo *m_item = nullptr;
    QLabel *m_noTracks;
    QGroupBox *m_soundBox;
    QListWidget *m_sound;
    QGroupBox *m_subtitleBox;
    QListWidget *m_subtitles;
    QComboBox *m_burn;
    QCheckBox *m_chapters;
    QCheckBox *m_tags;
};
