// Plays a file through the engine player into a screen of a given size and reports the CPU time
// (user + sys) the process spent, with the wall time and the frames drawn.
//   mediaengine_playercpu FILE [SECONDS=10] [WIDTHxHEIGHT=640x360]
// The screen paints every frame it is given into its own canvas, as the program's widget does.
#include "mediaengine/engineplayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace {

class Canvas : public EngineRenderTarget
{
public:
    explicit Canvas(QSize size) : m_canvas(size, QImage::Format_RGB32) {}
    QSize engineTargetSize() const override { return m_canvas.size(); }
    void engineFrameReady() override
    {
        if (refreshEngineWindow(kId))
            ++frames;
    }
    bool engineDrawFrame(const QImage &frame, const QRect &where) override
    {
        QPainter painter(&m_canvas);
        painter.fillRect(m_canvas.rect(), Qt::black);
        painter.drawImage(where.topLeft(), frame);
        return true;
    }

    static constexpr uint64_t kId = 1;
    int frames = 0;

private:
    QImage m_canvas;
};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto secs = [](const timeval &t) { return t.tv_sec + t.tv_usec / 1e6; };
    return secs(usage.ru_utime) + secs(usage.ru_stime);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [SECONDS=10] [WIDTHxHEIGHT=640x360]\n", argv[0]);
        return 2;
    }
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
    int w = 640, h = 360;
    if (argc > 3)
        std::sscanf(argv[3], "%dx%d", &w, &h);

    Canvas canvas(QSize(w, h));
    registerEngineRenderTarget(Canvas::kId, &canvas);
    EnginePlayer player;
    EnginePlayer::setWindowId(Canvas::kId);
    if (!player.open(argv[1])) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    player.setRange(0, int64_t(seconds) * 1000);

    const double cpuStart = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    player.play();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (player.state() != EnginePlayer::Playing || wall.elapsed() > (seconds + 30) * 1000)
            app.quit();
    });
    poll.start(20);
    app.exec();
    const double cpu = cpuSeconds() - cpuStart;
    const double elapsed = wall.elapsed() / 1000.0;

    std::printf("file=%s screen=%dx%d played_ms=%.0f wall_s=%.2f cpu_s=%.2f cpu_per_played_s=%.3f "
                "frames_drawn=%d\n",
                argv[1], w, h, player.position(), elapsed, cpu,
                cpu / std::max(0.001, player.position() / 1000), canvas.frames);
    player.close();
    return 0;
}
