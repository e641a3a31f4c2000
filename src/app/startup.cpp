#include "app/startup.h"

#include "Widgets/mainwindow.h"
#include "app/envchecker.h"
#include "app/fontservices.h"
#include "app/languages.h"
#include "app/myapplication.h"
#include "config/videouserconfig.h"
#include "platform/elevation.h"

#include <QDebug>
#include <QIcon>
#include <QTimer>
#include <QTranslator>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <clocale>
#include <memory>
#include <unistd.h>

namespace {
// Runs an action once, right after the first paint of a widget, then removes itself.
class FirstPaintAction : public QObject
{
public:
    FirstPaintAction(QWidget *widget, std::function<void()> action)
        : QObject(widget), m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, parent(), m_action);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

const QString kInstanceName = QStringLiteral("TarvaneVideoConverter");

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
} // namespace

void prepareWebEngineOnce()
{
    // Setting up the web engine costs start-up time: only the capture dialog needs it.
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    QWebEngineProfile::defaultProfile()->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
}

namespace {

void setLibraryPaths()
{
    // Plug-ins shipped beside the program come first; Qt's own plug-ins stay reachable
    // (the image formats, the platform themes) since they are installed system-wide here.
    const QString dir = QCoreApplication::applicationDirPath();
    QStringList paths{dir, dir + "/imageformats", dir + "/plugins", dir + "/codecs"};
    for (const QString &path : QCoreApplication::libraryPaths()) {
        if (!paths.contains(path))
            paths << path;
    }
    QCoreApplication::setLibraryPaths(paths);
}
} // namespace

int runStartup(int argc, char *argv[], const std::function<void(MainWindow *)> &onWindowCreated)
{
    prepareWebEngine();
    auto app = std::make_unique<MyApplication>(argc, argv);
    // libmpv parses numbers with the C locale; the application object has just set the user's.
    std::setlocale(LC_NUMERIC, "C");

    setLibraryPaths();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/logo.png")));

    EnvChecker checker;
    if (!checker.isFirstInstance(kInstanceName))
        return ExitAnotherInstance;

    if (Elevation::needsElevation()) {
        Elevation::relaunchElevated();
        return ExitRelaunchedElevated;
    }

    // Qt 6 reads and writes UTF-8 throughout: there are no text codecs to choose.

    VideoUserConfig *config = VideoUserConfig::instance();
    auto translator = std::make_unique<QTranslator>();
    const QString translation = translationFilePath(config->language());
    if (!translator->load(translation))
        qDebug("translation not loaded = [%s]", qPrintable(translation));
    QCoreApplication::installTranslator(translator.get());
    config->setTranslator(translator.get());

    QCoreApplication::setApplicationName(QStringLiteral("Tarvane Corvalis"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvane Software"));

    auto window = std::make_unique<MainWindow>();
    app->setMainWindow(window.get());
    config->setMainWindow(window.get());
    if (onWindowCreated)
        onWindowCreated(window.get());
    // The font scan competes with the first paint for the processor: start it after that paint.
    auto *firstPaint = new FirstPaintAction(window.get(), [] { startFontScan(); });
    Q_UNUSED(firstPaint)
    window->showNormal();

    const int result = app->exec();

    config->setMainWindow(nullptr);
    config->setTranslator(nullptr);
    window.reset();
    translator.reset();
    app.reset();
    return result;
}
