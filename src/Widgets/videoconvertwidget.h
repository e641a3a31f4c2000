#pragma once

#include <QWidget>

class BrowseLineEdit;
class CEventHandler;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class VideoConvertWrapper;
class VideoMergeWrapper;

// The conversion panel at the bottom of the main window: profile, output folder, start/stop and
// progress. It owns the conversion and merge threads and answers whether the window may close.
// Starting jobs and editing profiles are not part of this version yet.
class VideoConvertWidget : public QWidget
{
    Q_OBJECT
public:
    VideoConvertWidget(QWidget *parent, CEventHandler *handler);
    ~VideoConvertWidget() override;

    // True while a conversion or a merge runs.
    bool isBusy() const;
    // Asks before ending a running job; true when the window may close (the job then has ended).
    bool mayClose();
    // Stops a running job and waits for its thread.
    void stopAndWait();

    QString outputDirectory() const;
    VideoConvertWrapper *convertThread() const { return m_convertThread; }
    VideoMergeWrapper *mergeThread() const { return m_mergeThread; }
    QPushButton *openButton() const { return m_btnOpen; }

public slots:
    void onBtnEditProfileClicked();
    void onBtnStartConvertClicked();
    void onBtnBrowseOutputPathClicked();

private:
    QPushButton *addButton(const QString &text, const QString &name);

    CEventHandler *m_handler;
    QLineEdit *m_profileEdit;
    QPushButton *m_btnEditProfile;
    BrowseLineEdit *m_outputEdit;
    QPushButton *m_btnBrowse;
    QPushButton *m_btnOpen;
    QPushButton *m_btnItunes;
    QPushButton *m_btnStart;
    QProgressBar *m_progress;
    QLabel *m_percent;
    QLabel *m_elapsed;
    VideoConvertWrapper *m_convertThread;
    VideoMergeWrapper *m_mergeThread;
};
