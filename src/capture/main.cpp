// tarvane-capture: the "Download Video" dialog with its web page, in a process of its own so that
// web content never runs inside the window program, which holds the user's list. The window starts
// it with --link and reads the saved file back.
#include "app/languages.h"
#include "app/runningjobs.h"
#include "capture/launcherlink.h"
#include "config/videouserconfig.h"
#include "dialogs/downloaddlg.h"

#include <QApplication>
#include <QIcon>
#include <QTranslator>
#include <QWindow>

#include <memory>
#include <optional>
#include <unistd.h>

namespace {
struct Options
{
    bool link = false;
    WId transientFor = 0;
    std::optional<QPoint> centre;
};

Options parseOptions(const QStringList &arguments)
{
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const QString value = arguments.value(i + 1);
        if (argument == QLatin1String("--link")) {
            options.link = true;
        } else if (argument == QLatin1String("--transient-for")) {
            options.transientFor = static_cast<WId>(value.toULongLong());
            ++i;
        } else if (argument == QLatin1String("--centre")) {
            const QStringList xy = value.split(QLatin1Char(','));
            if (xy.size() == 2)
                options.centre = QPoint(xy.at(0).toInt(), xy.at(1).toInt());
            ++i;
        } else {
            qDebug("capture: unknown argument = [%s]", qUtf8Printable(argument));
        }
    }
    return options;
}

void prepareWebEngine()
{
    // Chromium will not run as root with its sandbox on; a desktop user never is root.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qDebug("web engine sandbox = [off] (running as root)");
    }
    // Shared GL contexts must be asked for before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// Over the window that started us, and kept above it by the window manager (on X11, where a
// window of another process can be named by its id). The returned stand-in for that window must
// outlive the dialog.
std::unique_ptr<QWindow> placeOverLauncher(DownloadDlg &dialog, const Options &options)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    std::unique_ptr<QWindow> launcher;
    if (options.transientFor && QGuiApplication::platformName() == QLatin1String("xcb")) {
        dialog.winId();
        launcher.reset(QWindow::fromWinId(options.transientFor));
        if (launcher)
            dialog.windowHandle()->setTransientParent(launcher.get());
    }
    if (options.centre)
        dialog.move(*options.centre - dialog.rect().center());
    return launcher;
}
} // namespace

int main(int argc, char *argv[])
{
    prepareWebEngine();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tarvane Corvalis"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvane Software"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/logo.png")));
    const Options options = parseOptions(QCoreApplication::arguments());
    // Before the web engine starts its helper processes, which would inherit standard output.
    std::unique_ptr<LauncherLink> link;
    if (options.link)
        link = std::make_unique<LauncherLink>();

    std::unique_ptr<QTranslator> translator = installTranslation(VideoUserConfig::instance()->language());
    std::unique_ptr<QWindow> launcher;
    DownloadDlg dialog;
    if (link) {
        QObject::connect(link.get(), &LauncherLink::endRequested, &dialog, &DownloadDlg::reject);
        QObject::connect(&dialog, &DownloadDlg::fileSaved, link.get(), &LauncherLink::reportSaved);
    }
    launcher = placeOverLauncher(dialog, options);
    dialog.exec();
    RunningJobs::instance()->stopAllAndWait();
    return 0;
}
