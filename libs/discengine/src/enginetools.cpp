/*
 * Helpers the engine classes share. One looks up programs on PATH, one runs a program to
 * completion while cutting its merged output into lines, and two copy messages into caller-owned C
 * buffers. fail logs its text, writes it, and returns 0, so a caller can return its result
 * directly.
 */
#include "enginetools.h"

#include <QByteArray>
#include <QStandardPaths>
#include <QtDebug>

#include <cstring>

namespace discengine {

QString EngineTools::find(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

int EngineTools::run(const QString &program, const QStringList &arguments,
                     const QProcessEnvironment &environment,
                     const std::function<void(const QString &)> &onLine, QString *output)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // With merged channels, stderr lines reach onLine and output in the same order as stdout
    // lines.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Nothing may wait for a keyboard.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // There is no start timeout; a program that fails to start gives -1.
    if (!process.waitForStarted(-1))
        return -1;
    QByteArray pending;
    auto drain = [&] {
        pending += process.readAll();
        // Progress lines end in a carriage return as often as in a newline.
        for (;;) {
            int end = -1;
            for (int i = 0; i < pending.size(); ++i) {
                // Either terminator ends a line. A "\r\n" pair therefore yields an empty line,
                // which is skipped below.
                if (pending[i] == '\n' || pending[i] == '\r') {
                    end = i;
                    break;
                }
            }
            if (end < 0)
                break;
            const QString line = QString::fromLocal8Bit(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            if (line.isEmpty())
                continue;
            if (output)
                *output += line + QLatin1Char('\n');
            if (onLine)
                onLine(line);
        }
    };
    while (process.state() != QProcess::NotRunning) {
        // The wait is capped at 200 ms and drain runs even when nothing arrived. The loop stops
        // once the process is no longer running.
        process.waitForReadyRead(200);
        drain();
    }
    // The added newline releases a last line that had no terminator.
    pending += '\n';
    drain();
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

void EngineTools::write(char *buffer, int size, const QString &text)
{
    if (!buffer || size <= 0)
        return;
    const QByteArray bytes = text.toUtf8();
    // With size 16 and 40 bytes of text, 15 bytes are copied and the NUL goes at index 15.
    const int length = qMin(int(bytes.size()), size - 1);
    std::memcpy(buffer, bytes.constData(), size_t(length));
    buffer[length] = '\0';
}

int EngineTools::fail(char *buffer, int size, const QString &text)
{
    qDebug("discengine: %s", qUtf8Printable(text));
    write(buffer, size, text);
    return 0;
}

} // namespace discengine
