// CPU time of the main window's preview playing a file into its own screen, to compare with
// mediaengine_playercpu (the engine alone) at the same screen size.
//   corvalis_previewcpu FILE [SECONDS=10]
// Run under a display (or QT_QPA_PLATFORM=offscreen) with a HOME of its own.
#include "Widgets/mainwindow.h"
#include "Widgets/videoplayerscreen.h"
#include "Widgets/videoplayerwidget.h"
#include "engine/engineaccess.h"
#include "media/videoinfo.h"
#include "mediaengine/engineplayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto secs = [](const timeval &t) { return t.tv_sec + t.tv_usec / 1e6; };
    return secs(usage.ru_utime) + secs(usage.ru_stime);
}

// Counts the screen's paints: one per frame is the goal, more would be a repaint loop.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [SECONDS=10]\n", argv[0]);
        return 2;
    }
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;

    MainWindow window;
    window.show();
    VideoPlayerWidget *player = window.playerWidget();
    PaintCounter counter;
    player->screen()->installEventFilter(&counter);
    // Let the window settle before measuring.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000)
        app.processEvents(QEventLoop::AllEvents, 50);

    EnginePlayer *engine = getEnginePlayer();
    const double cpuStart = cpuSeconds();
    const int paintsStart = counter.paints;
    QElapsedTimer wall;
    wall.start();
    player->play(VideoBasicInfo(QString::fromLocal8Bit(argv[1]), 0, seconds * 1000));
    double played = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        played = std::max(played, engine->position());
        if (engine->state() != EnginePlayer::Playing || wall.elapsed() > (seconds + 30) * 1000)
            app.quit();
    });
    poll.start(20);
    app.exec();
    const double cpu = cpuSeconds() - cpuStart;
    const QSize screen = player->screen()->size();
    std::printf("file=%s screen=%dx%d played_ms=%.0f wall_s=%.2f cpu_s=%.2f cpu_per_played_s=%.3f "
                "screen_paints=%d\n",
                argv[1], screen.width(), screen.height(), played, wall.elapsed() / 1000.0, cpu,
                cpu / std::max(0.001, played / 1000), counter.paints - paintsStart);
    return 0;
}
