/*
 * Reports one job at a time, either as a single stderr line rewritten in place with a carriage
 * return, or as compact JSON objects, one per line, on stdout. begin() resets the timer and the
 * repeat-suppression state, so it must come before update(), stopping() and end() for each job.
 * update() writes only when something visible changed, and end() writes the closing line or
 * object. stopping() always writes to stderr, so in JSON mode stdout carries nothing but objects.
 */
#include "cli/jobprogress.h"

#include <QJsonDocument>
#include <QJsonObject>

JobProgress::JobProgress(Format format, QTextStream &out, QTextStream &err)
    : m_format(format), m_out(out), m_err(err)
{}

void JobProgress::begin(const QString &job, const QString &file, const QString &label)
{
    m_job = job;
    m_file = file;
    m_label = label;
    m_elapsed.start();
    m_lastJsonMs = -1;
    m_lastPercent = -1;
    m_lastDetail.clear();
    m_lineOpen = false;
}

void JobProgress::update(double fraction, qint64 frames, const QString &detail)
{
    const qint64 elapsedMs = m_elapsed.elapsed();
    // Truncated, not rounded, then clamped: 0.999 gives 99, 1.2 gives 100 and a negative fraction
    // gives 0.
    const int percent = qBound(0, static_cast<int>(fraction * 100.0), 100);
    if (m_format == Format::Plain) {
        if (percent == m_lastPercent && detail == m_lastDetail)
            return;
        m_err << "\r" << m_label << ": " << percent << "% (";
        if (!detail.isEmpty())
            m_err << detail << ", ";
        m_err << elapsedMs / 1000 << " s)";
        m_err.flush();
        m_lineOpen = true;
    } else {
        // A line when the percentage moves, and at least every second so that a slow job is seen alive.
        if (percent == m_lastPercent && m_lastJsonMs >= 0 && elapsedMs - m_lastJsonMs < 1000)
            return;
        m_lastJsonMs = elapsedMs;
        const double seconds = elapsedMs / 1000.0;
        QJsonObject line{{QStringLiteral("job"), m_job},
                         {QStringLiteral("file"), m_file},
                         {QStringLiteral("percent"), percent},
                         {QStringLiteral("elapsed"), qRound(seconds * 10.0) / 10.0}};
        // Example: elapsed 12345 ms is written as 12.3; 300 frames give 24.3 fps, and no frame
        // count or no time yet gives null. For the estimate, 10 s at fraction 0.25 gives 10 * 0.75
        // / 0.25 = 30.0; a fraction of 1 or more gives 0, and 0 or less gives null.
        line.insert(QStringLiteral("fps"), frames >= 0 && seconds > 0
                                               ? QJsonValue(qRound(frames / seconds * 10.0) / 10.0)
                                               : QJsonValue(QJsonValue::Null));
        // Seconds still to go, judged from the pace so far.
        line.insert(QStringLiteral("estimate"),
                    fraction > 0.0 && fraction < 1.0
                        ? QJsonValue(qRound(seconds * (1.0 - fraction) / fraction * 10.0) / 10.0)
                        : QJsonValue(fraction >= 1.0 ? QJsonValue(0) : QJsonValue(QJsonValue::Null)));
        m_out << QJsonDocument(line).toJson(QJsonDocument::Compact) << "\n";
        m_out.flush();
    }
    m_lastPercent = percent;
    m_lastDetail = detail;
}

void JobProgress::stopping()
{
    if (m_format == Format::Plain) {
        m_err << "\n" << m_label << ": stopping\n";
        m_lineOpen = false;
    } else {
        m_err << m_label << ": stopping\n";
    }
    m_err.flush();
}

void JobProgress::end(const QString &status, const QString &output, const QString &reason,
                      const QString &warning)
{
    if (m_format == Format::Plain) {
        // Ends the rewritten progress line first so the result does not overwrite it; the result
        // reads "label -> output: status (warning): reason".
        if (m_lineOpen)
            m_err << "\n";
        m_lineOpen = false;
        m_err << m_label;
        if (!output.isEmpty())
            m_err << " -> " << output;
        m_err << ": " << status;
        if (!warning.isEmpty())
            m_err << " (" << warning << ")";
        if (!reason.isEmpty())
            m_err << ": " << reason;
        m_err << "\n";
        m_err.flush();
        return;
    }
    // Elapsed is rounded to tenths of a second: 12345 ms gives qRound(123.45) = 123, then 12.3.
    QJsonObject line{{QStringLiteral("job"), m_job},
                     {QStringLiteral("file"), m_file},
                     {QStringLiteral("status"), status},
                     {QStringLiteral("elapsed"), qRound(m_elapsed.elapsed() / 100.0) / 10.0}};
    if (!output.isEmpty())
        line.insert(QStringLiteral("output"), output);
    if (!reason.isEmpty())
        line.insert(QStringLiteral("reason"), reason);
    if (!warning.isEmpty())
        line.insert(QStringLiteral("warning"), warning);
    m_out << QJsonDocument(line).toJson(QJsonDocument::Compact) << "\n";
    m_out.flush();
}
