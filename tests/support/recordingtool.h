#pragma once

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace tc {

// Puts a program of the tool's name before the real one on PATH, for the life of the object: it
// notes its arguments, one a line, then runs the real tool. What a caller asked of the tool can
// be read back.
class RecordingTool
{
public:
    RecordingTool(const QString &folder, const QString &tool)
        : m_path(qgetenv("PATH")), m_log(folder + QLatin1Char('/') + tool + QStringLiteral(".args"))
    {
        const QString real = QStandardPaths::findExecutable(tool);
        QFile script(folder + QLatin1Char('/') + tool);
        if (real.isEmpty() || !script.open(QIODevice::WriteOnly))
            return;
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\nexec '%2' \"$@\"\n")
                         .arg(m_log, real)
                         .toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(folder) + ':' + m_path);
    }
    ~RecordingTool() { qputenv("PATH", m_path); }
    RecordingTool(const RecordingTool &) = delete;
    RecordingTool &operator=(const RecordingTool &) = delete;

    // Every argument of every run, in order.
    QStringList arguments() const
    {
        QFile log(m_log);
        return log.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts)
                   : QStringList();
    }

private:
    QByteArray m_path;
    QString m_log;
};

} // namespace tc
