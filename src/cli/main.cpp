// tarvane-convert: the converter for scripts and terminals.
#include "cli/commandlineconverter.h"
#include "media/videoinfo.h"
#include "mediaengine/enginemodule.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <clocale>
#include <csignal>

namespace {
extern "C" void onInterrupt(int)
{
    CommandLineConverter::requestStop();
}
} // namespace

int main(int argc, char *argv[])
{
    // A short job would spend its start loading a module: the converter carries the engine.
    mediaengine::useLinkedEngine();
    // Nothing is shown: items keep a null picture, which needs no window system.
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QStringLiteral("Tarvane Corvalis"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvane Software"));
    // The engine's diagnostics are for developers; a terminal user reads the converter's own lines.
    if (qEnvironmentVariableIsEmpty("TARVANE_DEBUG")) {
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
        // The AV1 encoder prints its set-up to stderr unless told to keep to errors; set before
        // any thread can read the environment.
        if (qEnvironmentVariableIsEmpty("SVT_LOG"))
            qputenv("SVT_LOG", "1");
    }
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);

    VideoInfo::setThumbnailsWanted(false);
    CommandLineConverter converter;
    return converter.run(QCoreApplication::arguments().mid(1));
}
