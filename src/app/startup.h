#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class MainWindow;

// The program's whole start-up, event loop and exit. `onWindowCreated` runs once the main
// window exists and is registered, before it is shown (used by process tests to watch it).
int runStartup(int argc, char *argv[], const std::function<void(MainWindow *)> &onWindowCreated = {});

// The files named on a command line (`arguments` as the application has them, the program first),
// made absolute against `currentFolder`.
QStringList commandLineFiles(const QStringList &arguments, const QString &currentFolder);

// Exit codes of the process besides the event loop's own.
enum StartupExitCode
{
    ExitAnotherInstance = -1,
    ExitRelaunchedElevated = -2
};
