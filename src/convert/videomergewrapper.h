#pragma once

#include "convert/cffmpegmerge.h"

#include <QString>
#include <QThread>

// The thread a merge runs on; owns the merge for the life of the conversion panel.
class VideoMergeWrapper : public QThread
{
    Q_OBJECT
public:
    explicit VideoMergeWrapper(QObject *parent = nullptr);
    ~VideoMergeWrapper() override;

    CFfmpegMerge &merger() { return m_merge; }
    void setOutputPath(const QString &path) { m_outputPath = path; }
    QString outputPath() const { return m_outputPath; }

protected:
    void run() override;

private:
    CFfmpegMerge m_merge;
    QString m_outputPath;
};
