#include "capture/launcherlink.h"

#include "app/messageframes.h"

#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {
int g_signalPipe[2] = {-1, -1};

extern "C" void onEndSignal(int)
{
    // Only async-signal-safe calls here; the event loop does the rest.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}
} // namespace

LauncherLink::LauncherLink(QObject *parent) : QObject(parent)
{
    // Our own copy of standard output carries the report; libraries that print get standard error.
    m_report = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);

    m_input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_input, &QSocketNotifier::activated, this, &LauncherLink::onInputReadable);

    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) == 0) {
        m_signals = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
        connect(m_signals, &QSocketNotifier::activated, this, &LauncherLink::onSignalled);
        struct sigaction action = {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int signal : {SIGTERM, SIGINT, SIGHUP})
            ::sigaction(signal, &action, nullptr);
    }
#ifdef __linux__
    // Belt and braces beside the pipe: the window's death is a SIGTERM too.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
}

LauncherLink::~LauncherLink()
{
    if (m_report >= 0)
        ::close(m_report);
}

bool LauncherLink::reportSaved(const QString &path)
{
    return m_report >= 0 && writeAll(m_report, MessageFrames::encodePaths({path}));
}

void LauncherLink::onInputReadable()
{
    // Nothing is expected from the window; only the pipe's end means something.
    char buffer[512];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n > 0 || (n < 0 && (errno == EINTR || errno == EAGAIN)))
        return;
    m_input->setEnabled(false);
    qDebug("capture: the window's pipe closed");
    emit endRequested();
}

void LauncherLink::onSignalled()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[0], &byte, 1);
    qDebug("capture: asked to end by a signal");
    emit endRequested();
}
