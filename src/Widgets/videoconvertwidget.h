#pragma once

#include "media/videoinfo.h"
#include "mediaengine/jobfailure.h"
#include "profiles/videoprofileformatuserconfig.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class AdvancedDialog;
class BatchQueue;
class DesktopNotifier;
class Commands;
class QItemSelectionModel;
class MediaListPathSource;
class ProfileEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTemporaryDir;
class QTimer;
class VideoConvertWrapper;
class VideoMergeWrapper;

// The conversion panel at the bottom of the main window: profile, output folder, start/stop and
// progress. It drives the batch queue (one item, the selected ones, or all) or a merge, shows
// their progress, reports how they ended and answers whether the window may close.
class VideoConvertWidget : public QWidget
{
    Q_OBJECT
public:
    VideoConvertWidget(QWidget *parent, Commands *commands);
    ~VideoConvertWidget() override;

    // True while a conversion or a merge runs.
    bool isBusy() const;
    // Asks before ending a running job; true when the window may close (the job then has ended).
    bool mayClose();
    // Stops a running job and waits for its thread.
    void stopAndWait();

    // The folder converted files go to.
    QString outputDirectory() const;
    // The output file of the running or last job.
    QString outputPath() const { return m_outputPath; }
    // The worker of single conversions (the batch's first job slot).
    VideoConvertWrapper *convertThread() const;
    BatchQueue *batchQueue() const { return m_queue; }
    // Rows of the list the next Start takes: the selected ones, in list order.
    QList<int> selectedRows() const;
    // The list's selection, which Start, the merge preview and the output name follow.
    void setSelectionModel(const QItemSelectionModel *selection);
    VideoMergeWrapper *mergeThread() const { return m_mergeThread; }
    QPushButton *openButton() const { return m_btnOpen; }
    ProfileEdit *profileEdit() const { return m_profileEdit; }
    // The name a merge's output gets (shown with the Merge switch); the first item's by default.
    QLineEdit *mergeNameEdit() const { return m_mergeName; }
    // Built on first use: its profile menu would cost the window's first paint.
    AdvancedDialog *advancedDialog();

signals:
    void convertStatusChanged(bool converting);
    // A DVD conversion ended and the user asked to burn its output.
    void burnRequested(const QString &outputPath);
    // The advanced dialog's profile menu asked for the profile customisation.
    void customizeProfilesRequested();
    // A converted list is followed by the end of the program.
    void exitRequested();

public slots:
    void setProfileFormatName(const QString &name);
    void onCurrentProfileChanged(const VideoProfileFormatUserConfig &profile);
    void onBtnEditProfileClicked();
    void onBtnStartConvertClicked();
    // Converts every item of the list, one after the other.
    void convertAll();
    void onBtnBrowseOutputPathClicked();
    void onBtnOutPhoneClicked(bool checked);
    void onTimerTick();
    void onBatchStarted();
    void onBatchFinished();
    void onMergeStarted();
    void onMergeFinished();
    void onOutputDirectoryChanged(const QString &dir);
    // A folder typed into the Output field is taken once Enter is pressed or the field is left.
    void onOutputEditingFinished();

private:
    // How a job ended, read from its worker once the thread has finished.
    struct JobOutcome
    {
        int status = 0;
        JobFailure failure;
        JobWarning warning; // of a finished job
        QStringList files;  // the files it left, in order
    };

    QPushButton *addButton(const QString &text, const QString &name);
    void reportOutcome(const JobOutcome &outcome, bool merge);
    // The line naming the file a stopped job left and how much of it was written.
    static QString abortedFileText(const JobOutcome &outcome);
    // Checks what every start needs; false (the user told why) when something is missing.
    bool readyToStart(VideoProfileFormatUserConfig *profile);
    // Stores `folder` as the output folder when files can be written there; otherwise tells the
    // user why not and keeps the folder that was.
    bool takeOutputFolder(const QString &folder);
    void startBatch(const VideoProfileFormatUserConfig &profile, const QList<int> &rows);
    void startMerge(const VideoProfileFormatUserConfig &profile, const QList<VideoInfo> &items);
    // The items a merge takes: the selected ones when there are several, otherwise all.
    QList<VideoInfo> mergeItems() const;
    void updateMergePreview();
    void reportBatch();
    // Tells the desktop how a job ended when the window is not where the user looks.
    void notifyIfInactive(const QString &text);
    void jobStarted();
    void jobEnded();
    // Runs the after-conversion action; true when it took over (no message then).
    bool runAfterConvertAction(int status);
    void reportSuccess(const QString &warning);
    // "Convert Finished." with how many files, offering to open their folder: one box for one
    // item and for a batch.
    void showFinished(int converted, const QString &details);
    // The merge name field follows the Merge switch and, until the user types, the first item.
    void updateMergeName();

    QPointer<const QItemSelectionModel> m_selection;
    ProfileEdit *m_profileEdit;
    QPushButton *m_btnEditProfile;
    QLineEdit *m_outputEdit;
    QPushButton *m_btnBrowse;
    QPushButton *m_btnOpen;
    QPushButton *m_btnItunes;
    QPushButton *m_btnStart;
    QProgressBar *m_progress;
    QLabel *m_percent;
    QLabel *m_elapsed;
    QLabel *m_position;
    QLabel *m_remainingCaption;
    QLabel *m_remaining;
    QLabel *m_mergeNameCaption;
    QLineEdit *m_mergeName;
    bool m_mergeNameTyped = false;
    AdvancedDialog *m_advancedDialog = nullptr;
    BatchQueue *m_queue;
    VideoMergeWrapper *m_mergeThread;
    std::unique_ptr<DesktopNotifier> m_notifier;
    QTimer *m_timer;
    QElapsedTimer m_clock;
    QString m_outputPath;
    bool m_jobIsDvd = false;
    bool m_takingOutput = false;
    // The merge's own work folder, removed when the merge ends.
    std::unique_ptr<QTemporaryDir> m_mergeFolder;
    std::unique_ptr<MediaListPathSource> m_pathSource;
};
