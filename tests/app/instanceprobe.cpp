// Runs the program's real start-up, hides the main window once it is up (as "hide to tray"
// does) and prints a line each time the window is shown again, so that a test can start a
// second instance and watch the first one come back.
#include "Widgets/mainwindow.h"
#include "app/startup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>

namespace {
class ShowWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *window = static_cast<QWidget *>(watched);
            if (m_shows++ == 0) {
                QTimer::singleShot(0, window, [window] {
                    window->hide();
                    std::printf("hidden\n");
                    std::fflush(stdout);
                });
            } else {
                std::printf("shown\n");
                std::fflush(stdout);
                QTimer::singleShot(200, qApp, [] { QCoreApplication::exit(7); });
            }
        }
        return false;
    }

private:
    int m_shows = 0;
};
} // namespace

int main(int argc, char *argv[])
{
    return runStartup(argc, argv,
                      [](MainWindow *window) { window->installEventFilter(new ShowWatcher(window)); });
}
