#include "cli/commandlineconverter.h"

#include "burn/burnthread.h"
#include "config/videouserconfig.h"
#include "convert/convertjobsetup.h"
#include "convert/failuretext.h"
#include "convert/videoconvertwrapper.h"
#include "convert/videomergewrapper.h"
#include "dialogs/captureaddress.h"
#include "dialogs/snifferthread.h"
#include "media/mediaextensions.h"
#include "media/videoinfo.h"
#include "media/videoinfomanager.h"
#include "profiles/categoryinfo.h"
#include "profiles/videoprofileformatuserconfig.h"
#include "profiles/videoprofileuserconfig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <functional>

namespace {
std::atomic<bool> g_stopRequested{false};

const char kUsage[] = "usage: tarvane-convert --list-profiles\n"
                      "       tarvane-convert --profile ID [--output-dir DIR] [--merge] [--threads N]\n"
                      "                       [--split-size MB | --split-time MINUTES] FILE...\n"
                      "       tarvane-convert --profile ID [--output-dir DIR] --burn TARGET FILE\n"
                      "       tarvane-convert --capture URL [--output-dir DIR]\n";

bool isDvdProfile(const VideoProfileUserConfig *config, const QString &profileId)
{
    for (const CategoryInfo &category : config->dvdCategories()) {
        for (const VideoProfileFormatUserConfig &candidate : config->profiles(category.name, true)) {
            if (candidate.id() == profileId)
                return true;
        }
    }
    return false;
}

QList<CategoryInfo> visibleCategories(const VideoProfileUserConfig *config)
{
    return config->dvdCategories() + config->formatCategories() + config->deviceCategories();
}

QString statusText(int status, const JobFailure &failure)
{
    switch (status) {
    case 2:
        return QStringLiteral("finished");
    case 3:
        return QStringLiteral("stopped");
    default: {
        const QString reason = FailureText::of(failure);
        return reason.isEmpty() ? QStringLiteral("failed") : QStringLiteral("failed: ") + reason;
    }
    }
}

// Waits for a worker, printing its progress and passing on a Ctrl+C.
void follow(QThread &worker, const std::function<double()> &progress, const std::function<void()> &stop,
            QTextStream &err, const QString &label)
{
    QElapsedTimer elapsed;
    elapsed.start();
    bool stopping = false;
    int lastPercent = -1;
    while (!worker.wait(250)) {
        if (g_stopRequested && !stopping) {
            stopping = true;
            err << "\n" << label << ": stopping\n";
            err.flush();
            stop();
        }
        const int percent = static_cast<int>(progress() * 100.0);
        if (percent != lastPercent) {
            lastPercent = percent;
            err << "\r" << label << ": " << percent << "% (" << elapsed.elapsed() / 1000 << " s)";
            err.flush();
        }
    }
    err << "\n";
}
} // namespace

CommandLineConverter::CommandLineConverter() : m_out(stdout), m_err(stderr) {}

void CommandLineConverter::requestStop()
{
    g_stopRequested = true;
}

int CommandLineConverter::usage(const QString &problem)
{
    if (!problem.isEmpty())
        m_err << "tarvane-convert: " << problem << "\n";
    m_err << kUsage;
    m_err.flush();
    return UsageError;
}

int CommandLineConverter::run(const QStringList &arguments)
{
    QString profileId;
    QString outputDir;
    QString burnTarget;
    QString captureUrl;
    ConvertOptions options = ConvertOptions::fromSettings();
    // The window's split is chosen for one run there; here it is chosen on the command line.
    options.splitMode = 0;
    bool merge = false;
    bool list = false;
    QStringList files;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == QLatin1String("--list-profiles")) {
            list = true;
        } else if (arg == QLatin1String("--merge")) {
            merge = true;
        } else if (arg == QLatin1String("--profile") || arg == QLatin1String("--output-dir") ||
                   arg == QLatin1String("--burn") || arg == QLatin1String("--capture")) {
            if (i + 1 >= arguments.size())
                return usage(arg + " needs a value");
            QString &value = arg == QLatin1String("--profile")   ? profileId
                             : arg == QLatin1String("--burn")    ? burnTarget
                             : arg == QLatin1String("--capture") ? captureUrl
                                                                 : outputDir;
            value = arguments.at(++i);
        } else if (arg == QLatin1String("--threads") || arg == QLatin1String("--split-size") ||
                   arg == QLatin1String("--split-time")) {
            if (i + 1 >= arguments.size())
                return usage(arg + " needs a value");
            bool ok = false;
            const int value = arguments.at(++i).toInt(&ok, 10);
            if (!ok || value < 1)
                return usage(arg + " needs a whole number of at least 1");
            if (arg == QLatin1String("--threads")) {
                options.threads = value;
            } else {
                if (options.splitMode != 0)
                    return usage("--split-size and --split-time exclude each other");
                options.splitMode = arg == QLatin1String("--split-size") ? 1 : 2;
                options.splitSizeMb = value;
                options.splitMinutes = value;
            }
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            m_out << kUsage;
            return Success;
        } else if (arg == QLatin1String("--")) {
            files << arguments.mid(i + 1);
            break;
        } else if (arg.startsWith(QLatin1String("--"))) {
            return usage("unknown option " + arg);
        } else {
            files << arg;
        }
    }
    if (list) {
        if (!profileId.isEmpty() || !files.isEmpty() || merge || !outputDir.isEmpty() ||
            !burnTarget.isEmpty() || !captureUrl.isEmpty())
            return usage("--list-profiles takes nothing else");
        return listProfiles();
    }
    if (!captureUrl.isEmpty()) {
        if (!profileId.isEmpty() || !files.isEmpty() || merge || !burnTarget.isEmpty())
            return usage("--capture takes an address and --output-dir only");
        return capture(captureUrl, outputDir);
    }
    if (profileId.isEmpty())
        return usage("no profile given");
    if (files.isEmpty())
        return usage("no files given");
    if (!burnTarget.isEmpty() && (merge || files.size() != 1))
        return usage("--burn takes one file and no --merge");
    if (options.splitMode != 0 && (merge || !burnTarget.isEmpty()))
        return usage("a merged file and a disc are not split");
    m_options = options;
    return convert(profileId, outputDir, merge, files, burnTarget);
}

int CommandLineConverter::listProfiles()
{
    VideoProfileUserConfig *config = VideoProfileUserConfig::instance();
    for (const CategoryInfo &category : visibleCategories(config)) {
        for (const VideoProfileFormatUserConfig &profile : config->profiles(category.name, false))
            m_out << profile.id() << '\t' << category.name << '\t' << profile.name().trimmed() << '\n';
    }
    m_out.flush();
    return Success;
}

QList<VideoInfo> CommandLineConverter::loadItems(const QStringList &files)
{
    QList<VideoInfo> items;
    for (const QString &file : files) {
        if (!MediaExtensions::isSupported(file)) {
            m_err << file << ": not a supported media file name, skipped\n";
            continue;
        }
        VideoInfo item{VideoBasicInfo(file)};
        if (!item.isValid()) {
            m_err << file << " is not a valid multi-media file.\n";
            continue;
        }
        items << item;
    }
    m_err.flush();
    return items;
}

int CommandLineConverter::convert(const QString &profileId, const QString &outputDir, bool merge,
                                  const QStringList &files, const QString &burnTarget)
{
    VideoProfileUserConfig *config = VideoProfileUserConfig::instance();
    VideoProfileFormatUserConfig profile;
    for (const CategoryInfo &category : visibleCategories(config)) {
        for (const VideoProfileFormatUserConfig &candidate : config->profiles(category.name, true)) {
            if (candidate.id() == profileId)
                profile = candidate;
        }
    }
    if (!profile.isValid())
        return usage("unknown profile " + profileId + " (see --list-profiles)");
    if (!burnTarget.isEmpty() && !isDvdProfile(config, profileId))
        return usage("--burn needs a profile of the DVD category");

    const QString folder =
        outputDir.isEmpty() ? VideoUserConfig::instance()->convertOutputDirectory() : outputDir;
    if (!QFileInfo(folder).isDir())
        return usage("output folder does not exist: " + folder);

    const QList<VideoInfo> items = loadItems(files);
    if (items.isEmpty()) {
        m_err << "tarvane-convert: no valid media files\n";
        return JobFailed;
    }
    VideoInfoManager::instance()->appendLoaded(items);
    VideoUserConfig::instance()->setCurrentProfile(profile);

    if (merge)
        return mergeAll(profile, items, folder);
    if (!burnTarget.isEmpty()) {
        QString output;
        const int code = convertOne(profile, items.first(), folder, &output);
        return code == Success ? burn(output, burnTarget) : code;
    }
    int result = Success;
    for (const VideoInfo &item : items) {
        if (g_stopRequested)
            return Interrupted;
        const int code = convertOne(profile, item, folder);
        if (code == Interrupted)
            return Interrupted;
        if (code != Success)
            result = JobFailed;
    }
    return result;
}

int CommandLineConverter::convertOne(const VideoProfileFormatUserConfig &profile, const VideoInfo &item,
                                     const QString &outputDir, QString *outputPath)
{
    const QString output =
        VideoUserConfig::freeOutputPath(outputDir, item.filePath, profile.outputExtension());
    if (outputPath)
        *outputPath = output;
    VideoConvertWrapper worker;
    if (!ConvertJobSetup::prepareConversion(worker, profile, item, output,
                                            VideoUserConfig::instance()->tempFolder(), m_options))
        return JobFailed;
    worker.start();
    follow(
        worker,
        [&] {
            double fraction = 0;
            worker.transcoder().progress(&fraction, nullptr);
            return fraction;
        },
        [&] { worker.transcoder().stop(); }, m_err, QFileInfo(item.filePath).fileName());
    const Transcoder &transcoder = worker.transcoder();
    const int status = transcoder.lastStatus();
    QStringList written;
    for (int i = 0; i < transcoder.outputFileCount(); ++i)
        written << QString::fromUtf8(transcoder.outputFile(i));
    m_err << QFileInfo(item.filePath).fileName() << " -> "
          << (written.isEmpty() ? output : written.join(", ")) << ": "
          << statusText(status, transcoder.lastFailure()) << "\n";
    m_err.flush();
    if (status == 3)
        return Interrupted;
    return status == 2 ? Success : JobFailed;
}

int CommandLineConverter::mergeAll(const VideoProfileFormatUserConfig &profile, const QList<VideoInfo> &items,
                                   const QString &outputDir)
{
    if (items.size() < 2) {
        m_err << "tarvane-convert: merging needs at least two valid files\n";
        return JobFailed;
    }
    const QString output =
        VideoUserConfig::freeOutputPath(outputDir, items.first().filePath, profile.outputExtension());
    VideoMergeWrapper worker;
    if (!ConvertJobSetup::prepareMerge(worker, profile, items, output,
                                       VideoUserConfig::instance()->tempFolder(), m_options))
        return JobFailed;
    worker.start();
    follow(
        worker, [&] { return static_cast<double>(worker.merger().progress()); },
        [&] { worker.merger().stop(); }, m_err, QStringLiteral("merge"));
    const int status = worker.merger().status();
    m_err << "merge -> " << output << ": " << statusText(status, worker.merger().lastFailure()) << "\n";
    m_err.flush();
    if (status == 3)
        return Interrupted;
    return status == 2 ? Success : JobFailed;
}

int CommandLineConverter::burn(const QString &file, const QString &target)
{
    const QString problem = BurnThread::spaceProblem(file, VideoUserConfig::instance()->tempFolder());
    if (!problem.isEmpty()) {
        m_err << "burn -> " << target << ": failed: " << problem << "\n";
        m_err.flush();
        return JobFailed;
    }
    BurnThread thread;
    thread.setup(file, BurnThread::targetFor(target), QStringLiteral("DISC(Video_DVD)"));
    thread.start();
    // A disc half written is ruined: Ctrl+C is noted but the burn goes on.
    follow(
        thread, [&] { return (thread.creationProgress() + thread.burnProgress()) / 200.0; }, [] {}, m_err,
        QStringLiteral("burn"));
    const bool written = thread.result() == 1;
    m_err << "burn -> " << target << ": " << (written ? "finished" : "failed: " + thread.message()) << "\n";
    m_err.flush();
    return written ? Success : JobFailed;
}

int CommandLineConverter::capture(const QString &address, const QString &outputDir)
{
    const QUrl url = CaptureAddress::fromUserInput(address);
    if (url.isEmpty())
        return usage("not an http or https address: " + address);
    QString folder = outputDir;
    if (folder.isEmpty()) {
        folder = VideoUserConfig::instance()->videoDownloadFolder();
        QDir().mkpath(folder);
    }
    if (!QFileInfo(folder).isDir())
        return usage("output folder does not exist: " + folder);

    SnifferThread thread;
    // No page here: the address itself must be the video.
    thread.sniffer().setWaitForPage(false);
    thread.setup(url, QFileInfo(folder).absoluteFilePath());
    thread.start();
    QElapsedTimer elapsed;
    elapsed.start();
    bool stopping = false;
    QString lastLine;
    while (!thread.wait(250)) {
        if (g_stopRequested && !stopping) {
            stopping = true;
            m_err << "\ncapture: stopping\n";
            m_err.flush();
            thread.stop();
        }
        // The length of a stream is often unknown: then the amount saved is what moves.
        const double megabytes = double(thread.sniffer().downloadedBytes()) / (1024.0 * 1024.0);
        const QString line = QStringLiteral("capture: %1% (%2 MB, %3 s)")
                                 .arg(thread.progress())
                                 .arg(megabytes, 0, 'f', 1)
                                 .arg(elapsed.elapsed() / 1000);
        if (line != lastLine) {
            lastLine = line;
            m_err << "\r" << line;
            m_err.flush();
        }
    }
    m_err << "\n";
    if (thread.stopRequested()) {
        m_err << "capture: stopped\n";
        m_err.flush();
        return Interrupted;
    }
    if (thread.fileName().isEmpty()) {
        m_err << "capture: failed: " << thread.message() << "\n";
        m_err.flush();
        return JobFailed;
    }
    m_err << "capture -> " << thread.fileName() << ": finished\n";
    m_err.flush();
    return Success;
}
