// Stands for the window program in the test that kills it: runs "Download Video" over a main window
// and prints the capture program's process id ("capture PID").
#include "Widgets/ceventhandler.h"
#include "Widgets/mainwindow.h"
#include "dialogs/capturelauncher.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc > 1)
        CaptureLauncher::setProgram(QString::fromLocal8Bit(argv[1]));
    MainWindow window;
    window.show();
    QTimer::singleShot(0, &window, [&window] {
        window.eventHandler()->onMenuFileDownload();
        std::printf("capture %lld\n", window.eventHandler()->captureLauncher()->processId());
        std::fflush(stdout);
    });
    return app.exec();
}
