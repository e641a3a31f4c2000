#pragma once

#include "mediaengine/transcoder.h"

#include <QString>
#include <QThread>

// The thread a conversion runs on. Owns the one Transcoder that serves every conversion; the
// job is configured on the GUI thread before start().
class VideoConvertWrapper : public QThread
{
    Q_OBJECT
public:
    explicit VideoConvertWrapper(QObject *parent = nullptr);
    ~VideoConvertWrapper() override;

    Transcoder &transcoder() { return m_transcoder; }
    void setOutputPath(const QString &path) { m_outputPath = path; }
    QString outputPath() const { return m_outputPath; }

protected:
    void run() override;

private:
    Transcoder m_transcoder;
    QString m_outputPath;
};
