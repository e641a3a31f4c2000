#pragma once

#include "media/videobasicinfo.h"
#include "media/videoinfo.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QProgressBar;

// Probes the files being added, showing progress, and tells the user about each file that
// cannot be read. The probes run one after another on the GUI thread.
class LoadVideoFilesProgressDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LoadVideoFilesProgressDialog(QWidget *parent = nullptr);

    // The valid items of the last run, in the order of the sources.
    QList<VideoInfo> loadedVideos() const { return m_loaded; }

public slots:
    int exec(QList<VideoBasicInfo> &sources);
    int exec(const QStringList &paths);

private:
    void showProgress(int value, const QString &text);

    QLabel *m_tip;
    QProgressBar *m_progressBar;
    QList<VideoInfo> m_loaded;
};
