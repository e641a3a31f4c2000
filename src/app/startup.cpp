#include "app/startup.h"

#include "Widgets/clickabletoggles.h"
#include "Widgets/mainwindow.h"
#include "Widgets/videoconvertwidget.h"
#include "app/envchecker.h"
#include "app/fontservices.h"
#include "app/incomingfiles.h"
#include "app/languages.h"
#include "app/listkeeper.h"
#include "app/myapplication.h"
#include "config/runstate.h"
#include "config/videouserconfig.h"
#include "engine/engineloadnotice.h"
#include "mediaengine/enginemodule.h"
#include "platform/elevation.h"
#include "profiles/cvideoprofileinfomanager.h"
#include "profiles/videoprofileuserconfig.h"

#include <QAccessible>
#include <QDebug>
#include <QDir>
#include <QFontDatabase>
#include <QIcon>
#include <QTimer>
#include <QTranslator>

#include <clocale>
#include <memory>
#include <thread>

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

// Reads the profile files (the user's copy made on a first start) and the font database while the
// window is built: the conversion panel names the current profile in the first paint and waits for
// them if need be.
class ProfileWarmUp
{
public:
    ProfileWarmUp()
        : m_thread([] {
              // The font database (fontconfig's configuration and font list) too: the window's
              // first measured text would otherwise read it on the main thread.
              QFontDatabase::families();
              VideoProfileUserConfig::instance();
              CVideoProfileInfoManager::instance();
          })
    {}
    ~ProfileWarmUp() { m_thread.join(); }
    ProfileWarmUp(const ProfileWarmUp &) = delete;
    ProfileWarmUp &operator=(const ProfileWarmUp &) = delete;

private:
    std::thread m_thread;
};

const QString kInstanceName = QStringLiteral("TarvaneVideoConverter");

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

QStringList commandLineFiles(const QStringList &arguments, const QString &currentFolder)
{
    // Absolute: a second start hands them to a first one that may run in another folder.
    QStringList files;
    const QDir folder(currentFolder);
    for (const QString &argument : arguments.mid(1)) {
        if (!argument.isEmpty())
            files << QDir::cleanPath(folder.absoluteFilePath(argument));
    }
    return files;
}

int runStartup(int argc, char *argv[], const std::function<void(MainWindow *)> &onWindowCreated)
{
    auto app = std::make_unique<MyApplication>(argc, argv);
    // libmpv parses numbers with the C locale; the application object has just set the user's.
    std::setlocale(LC_NUMERIC, "C");

    setLibraryPaths();

    const QStringList files = commandLineFiles(QCoreApplication::arguments(), QDir::currentPath());
    EnvChecker checker;
    if (!checker.isFirstInstance(kInstanceName, files))
        return ExitAnotherInstance;

    if (Elevation::needsElevation()) {
        Elevation::relaunchElevated();
        return ExitRelaunchedElevated;
    }

    // Qt 6 reads and writes UTF-8 throughout: there are no text codecs to choose.

    VideoUserConfig *config = VideoUserConfig::instance();
    std::unique_ptr<QTranslator> translator = installTranslation(config->language());

    QCoreApplication::setApplicationName(QStringLiteral("Tarvane Corvalis"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvane Software"));
    // The accessibility bridge comes up with the first widget and asks for the session bus; with no
    // bus running, that forks a bus launcher. Brought up before the profile thread starts, the fork
    // waits on no other thread's allocation and leaves no busy thread copying its pages.
    ClickableToggles::install();
    QAccessible::isActive();
    const ProfileWarmUp profiles;

    EngineLoadNotice::install();
    auto window = std::make_unique<MainWindow>();
    // Dialogs and message boxes show the window's own icon: it is read once.
    QApplication::setWindowIcon(window->windowIcon());
    app->setMainWindow(window.get());
    RunState::current()->setMainWindow(window.get());
    if (onWindowCreated)
        onWindowCreated(window.get());
    // The font scan, the media engine, the kept list and the files to load compete with the first
    // paint: they come after it. The engine is usually ready before the user acts; what comes
    // sooner waits.
    auto *keeper = new ListKeeper(window.get());
    keeper->setBatchQueue(window->convertWidget()->batchQueue());
    auto *firstPaint = new FirstPaintAction(window.get(), [files, keeper] {
        mediaengine::loadEngineInBackground();
        startFontScan();
        keeper->restore();
        IncomingFiles::instance()->add(files);
    });
    Q_UNUSED(firstPaint)
    window->showNormal();

    const int result = app->exec();

    RunState::current()->setMainWindow(nullptr);
    window.reset();
    translator.reset();
    app.reset();
    return result;
}
