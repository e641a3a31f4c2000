#pragma once

#include <functional>

class MainWindow;

// The program's whole start-up, event loop and exit. `onWindowCreated` runs once the main
// window exists and is registered, before it is shown (used by process tests to watch it).
int runStartup(int argc, char *argv[], const std::function<void(MainWindow *)> &onWindowCreated = {});

// Sets up the web engine the first time a window needs it (the capture dialog).
void prepareWebEngineOnce();

// Exit codes of the process besides the event loop's own.
enum StartupExitCode
{
    ExitAnotherInstance = -1,
    ExitRelaunchedElevated = -2
};
