#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

// How a running job tells its progress: a line of text rewritten on stderr, or one JSON object
// a line on stdout for scripts and other front ends.
class JobProgress
{
public:
    enum class Format
    {
        Plain,
        Json
    };

    JobProgress(Format format, QTextStream &out, QTextStream &err);

    // A job begins: "convert", "merge", "burn" or "capture", the file it works on, and the name
    // the plain lines give it.
    void begin(const QString &job, const QString &file, const QString &label);
    // fraction 0..1; frames written so far, or -1 when the job counts none.
    void update(double fraction, qint64 frames = -1, const QString &detail = QString());
    // The job's end: "finished", "stopped" or "failed", with the output when there is one, why it
    // failed, and what a finished output lacks.
    void end(const QString &status, const QString &output, const QString &reason = QString(),
             const QString &warning = QString());
    // The user asked to stop.
    void stopping();

    Format format() const { return m_format; }

private:
    Format m_format;
    QTextStream &m_out;
    QTextStream &m_err;
    QString m_job;
    QString m_file;
    QString m_label;
    QElapsedTimer m_elapsed;
    qint64 m_lastJsonMs = -1;
    int m_lastPercent = -1;
    QString m_lastDetail;
    bool m_lineOpen = false;
};
