#include "dialogs/capturelauncher.h"

#include "app/envchecker.h"
#include "app/incomingfiles.h"
#include "app/runningjobs.h"
#include "config/videouserconfig.h"
#include "dialogs/appmessagebox.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QWidget>

namespace {
QString g_program;

// Stands for the capture program's dialog in this process: modal, never on screen, so it blocks
// the window as a native dialog would, without a nested event loop. Only the launcher closes it.
class WindowBlocker : public QDialog
{
public:
    explicit WindowBlocker(QWidget *window) : QDialog(window)
    {
        setAttribute(Qt::WA_DontShowOnScreen);
        setWindowModality(Qt::ApplicationModal);
    }
    void reject() override {}
};
} // namespace

CaptureLauncher::CaptureLauncher(QWidget *window) : QObject(window), m_window(window)
{
    // However the event loop ends, the capture program goes first.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &CaptureLauncher::stopAndWait);
}

CaptureLauncher::~CaptureLauncher()
{
    // The window is going: nothing is added or shown any more.
    if (m_process)
        m_process->disconnect(this);
    stopAndWait();
    RunningJobs::instance()->remove(this);
}

QString CaptureLauncher::program()
{
    return g_program.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/tarvane-capture")
                               : g_program;
}

void CaptureLauncher::setProgram(const QString &path)
{
    g_program = path;
}

bool CaptureLauncher::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

qint64 CaptureLauncher::processId() const
{
    return m_process ? m_process->processId() : 0;
}

void CaptureLauncher::start()
{
    if (isRunning())
        return;
    // The capture program reads the download folder and the language from the store.
    VideoUserConfig::instance()->sync();
    m_reader = FrameReader();
    m_saved.clear();
    delete m_process;
    m_process = new QProcess(this);
    // Its diagnostics join ours; standard output carries the saved file.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &CaptureLauncher::onReadyRead);
    connect(m_process, &QProcess::finished, this, &CaptureLauncher::onFinished);
    connect(m_process, &QProcess::errorOccurred, this, &CaptureLauncher::onErrorOccurred);

    QStringList arguments{QStringLiteral("--link")};
    if (m_window->isVisible()) {
        const QPoint centre = m_window->frameGeometry().center();
        arguments << QStringLiteral("--centre") << QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y());
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            arguments << QStringLiteral("--transient-for") << QString::number(m_window->winId());
    }

    m_blocker = new WindowBlocker(m_window);
    m_blocker->show();

    QProcess *process = m_process;
    RunningJobs::instance()->add(
        this, [process] { return process->state() != QProcess::NotRunning; },
        [process] { process->closeWriteChannel(); }, [process] { process->waitForFinished(-1); },
        QStringLiteral("capture program"));
    qDebug("capture program = [%s]", qUtf8Printable(program()));
    m_process->start(program(), arguments);
}

void CaptureLauncher::stopAndWait()
{
    if (!isRunning())
        return;
    m_process->closeWriteChannel();
    // Stopping the capture removes its partial file: never cut it off.
    m_process->waitForFinished(-1);
}

void CaptureLauncher::onReadyRead()
{
    // What comes back is checked like anything from outside: bounded frames, existing media files.
    if (!m_reader.append(m_process->readAllStandardOutput())) {
        qDebug("capture program: report over the bound, ignored");
        return;
    }
    QByteArray payload;
    while (m_reader.takeFrame(&payload))
        m_saved += MessageFrames::decodePaths(payload);
}

void CaptureLauncher::onFinished()
{
    onReadyRead();
    qDebug("capture program ended = [%d, %s]", m_process->exitCode(),
           m_process->exitStatus() == QProcess::NormalExit ? "normal" : "crashed");
    RunningJobs::instance()->remove(this);
    unblockWindow();
    IncomingFiles::instance()->add(m_saved);
    m_saved.clear();
    emit finished();
}

void CaptureLauncher::onErrorOccurred(QProcess::ProcessError error)
{
    if (error != QProcess::FailedToStart)
        return;
    qDebug("capture program not started = [%s]", qUtf8Printable(m_process->errorString()));
    RunningJobs::instance()->remove(this);
    unblockWindow();
    AppMessageBox::critical(tr("Error"), tr("The download window could not be opened.") + QLatin1Char('\n') +
                                             m_process->errorString());
    emit finished();
}

void CaptureLauncher::unblockWindow()
{
    if (m_blocker) {
        m_blocker->hide();
        m_blocker->deleteLater();
    }
    if (m_window->isVisible())
        showWindowInFront(m_window);
}
