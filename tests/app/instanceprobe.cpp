// Runs the program's real start-up and reports on standard output what a test wants to watch:
// "hidden" once the main window has painted and been hidden (as "hide to tray" does), "shown"
// each time it is shown again, "added PATH" for each item joining the list, and "shared-gl 0|1"
// for whether a shared OpenGL context was asked for. It ends with exit code 7 when its standard
// input closes.
#include "Widgets/mainwindow.h"
#include "app/startup.h"
#include "media/videoinfomanager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {
void say(const QString &line)
{
    std::printf("%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}

class WindowWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && !m_hidden) {
            m_hidden = true;
            QTimer::singleShot(0, window, [window] {
                window->hide();
                say(QStringLiteral("hidden"));
            });
        } else if (event->type() == QEvent::Show && m_hidden) {
            say(QStringLiteral("shown"));
        }
        return false;
    }

private:
    bool m_hidden = false;
};
} // namespace

int main(int argc, char *argv[])
{
    return runStartup(argc, argv, [](MainWindow *window) {
        say(QStringLiteral("shared-gl %1").arg(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)));
        window->installEventFilter(new WindowWatcher(window));
        VideoInfoManager *list = VideoInfoManager::instance();
        QObject::connect(list, &VideoInfoManager::videoInserted, window, [list](int first, int last) {
            for (int row = first; row <= last; ++row)
                say(QStringLiteral("added ") + list->filePath(row));
        });
        auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, window);
        QObject::connect(input, &QSocketNotifier::activated, window, [input] {
            char buffer[64];
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
                input->setEnabled(false);
                QCoreApplication::exit(7);
            }
        });
    });
}
