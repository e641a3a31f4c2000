#pragma once

#include "media/videobasicinfo.h"

#include <QDialog>
#include <QList>
#include <QTimer>

#include <cstdint>

class EnginePlayer;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class VideoPlayerScreen;
class VideoTrimDialogSectionChooser;

// Cuts sections out of one item: plays its kept range, marks a start and an end, and collects
// each marked section; OK hands them back as new sources of the same file.
class VideoTrimDialog : public QDialog
{
    Q_OBJECT
public:
    explicit VideoTrimDialog(QWidget *parent = nullptr);
    ~VideoTrimDialog() override;

    void setVideoInfo(const VideoBasicInfo &info) { m_videoInfo = info; }
    QList<VideoBasicInfo> sections() const { return m_sections; }
    int sectionStart() const { return m_sectionStart; }
    int sectionEnd() const { return m_sectionEnd; }

    VideoPlayerScreen *screen() const { return m_screen; }
    VideoTrimDialogSectionChooser *chooser() const { return m_chooser; }
    QListWidget *sectionList() const { return m_sectionList; }

public slots:
    void startPlay();
    void stopPlay();
    void pausePlay();
    void onPlayTimerTick();
    void onBtnStartClicked();
    void onBtnStopClicked();
    void onBtnForwardClicked();
    void onBtnPlaySectionClicked();
    void onBtnLeftClicked();
    void onBtnRightClicked();
    void onBtnClipClicked();
    void onPlaySliderMoved(int value);
    void onBtnResetClicked();
    void onBtnOKClicked();
    void onBtnCancelClicked();
    void onBtnClearAllClicked();
    void onDlgFinished(int result);
    void onStartValCtrlChanged(int value);
    void onEndValCtrlChanged(int value);
    void onChooseStart();
    void onChooseEnd();
    // A time typed into the start or end field, taken on Enter or when the field loses the focus.
    void onStartTyped();
    void onEndTyped();
    void onRemoveSection();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The section's start or end from the player's position.
    void markStart();
    void markEnd();
    // The handles to the marked section.
    void placeMarkers();
    QPushButton *makeButton(const QString &name, const QString &text, const QString &toolTip = QString());
    QWidget *buildTitleBand();
    QWidget *buildButtonBand();
    qint64 rangeLength() const;
    void seekToValue(int value);
    void showWholeRange();
    void showSection();
    void clearSectionList();
    // The typed time of a field in the range, or -1 after saying why it is not taken.
    qint64 typedTime(QLineEdit *edit, qint64 shown);
    void seekToTime(qint64 rangeMs);

    EnginePlayer *m_player;
    VideoBasicInfo m_videoInfo;
    qint64 m_sectionStart = 0;
    qint64 m_sectionEnd = 0;
    uint64_t m_savedEngineWindow = 0;
    QList<VideoBasicInfo> m_sections;
    QTimer m_playTimer;

    VideoPlayerScreen *m_screen;
    VideoTrimDialogSectionChooser *m_chooser;
    QPushButton *m_btnStart;
    QPushButton *m_btnStop;
    QPushButton *m_btnForward;
    QPushButton *m_btnPlaySection;
    QPushButton *m_btnLeft;
    QPushButton *m_btnRight;
    QPushButton *m_btnClip;
    QLabel *m_labelCurrent;
    QLabel *m_labelTotal;
    QLineEdit *m_editStart;
    QLineEdit *m_editEnd;
    QListWidget *m_sectionList;
    QLabel *m_timeNote;
};
