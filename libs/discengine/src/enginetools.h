#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

namespace discengine {

// What both engine classes share: finding tools, running them without a shell, reporting.
class EngineTools
{
public:
    // Absolute path of `name` on PATH, or empty.
    static QString find(const QString &name);

    // Runs the program with its argument list, feeding every line of its output (both
    // channels) to `onLine`. Returns the exit code, or -1 when it did not start or crashed.
    static int run(const QString &program, const QStringList &arguments,
                   const QProcessEnvironment &environment, const std::function<void(const QString &)> &onLine,
                   QString *output);

    // Writes `text` into the caller's buffer, NUL-terminated and within its size; also a debug line.
    static int fail(char *buffer, int size, const QString &text);
    static void write(char *buffer, int size, const QString &text);
};

} // namespace discengine
