/*
 * Runs the command-line converter. run() checks which options go together and sends the request to
 * one of these modes: the profile list, one profile's values, a file's tracks, a capture, or a
 * conversion. A conversion finds the profile, applies the value options to it, loads and narrows
 * the files and picks their tracks. The files then go through the batch queue, or into one merge,
 * or into one conversion that is then burned to a disc. Conversions, merges, burns and captures
 * are checked every 250 ms to update a JobProgress report. requestStop only sets a shared flag,
 * which these checks read.
 */
#include "cli/commandlineconverter.h"

#include "burn/burnthread.h"
#include "cli/commandlineoptions.h"
#include "cli/profileoverrides.h"
#include "cli/tracklisting.h"
#include "cli/trackrequest.h"
#include "config/runstate.h"
#include "config/userfolders.h"
#include "config/videouserconfig.h"
#include "convert/batchqueue.h"
#include "convert/convertjobsetup.h"
#include "convert/failuretext.h"
#include "convert/videoconvertwrapper.h"
#include "convert/videomergewrapper.h"
#include "dialogs/captureaddress.h"
#include "dialogs/snifferthread.h"
#include "media/mediaextensions.h"
#include "media/sourcecheck.h"
#include "media/videoinfo.h"
#include "media/videoinfomanager.h"
#include "mediaengine/fileprobe.h"
#include "mediaengine/mediafileinfo.h"
#include "profiles/categoryinfo.h"
#include "profiles/videoprofileformatuserconfig.h"
#include "profiles/videoprofileuserconfig.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <map>

namespace {
// Set by requestStop and read by follow, the batch poll in convertBatch and the capture loop.
// Nothing in this file clears it, so a stop asked for before a job starts ends convertBatch at
// once.
std::atomic<bool> g_stopRequested{false};

bool isDvdProfile(const VideoProfileUserConfig *config, const QString &profileId)
{
    // Only the DVD categories are searched. convert passes the id the user typed, so overriding
    // the profile's values does not change whether --burn is allowed.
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
    // The order sets which category wins when one id appears in more than one: DVD first, then
    // formats, then devices.
    return config->dvdCategories() + config->formatCategories() + config->deviceCategories();
}

// The profile of that id in the categories the menu shows, with the first category holding it.
VideoProfileFormatUserConfig findProfile(const QString &profileId, QString *categoryName = nullptr)
{
    VideoProfileUserConfig *config = VideoProfileUserConfig::instance();
    // The first match in visibleCategories order is returned. A profile that is not found comes
    // back default-constructed, and callers test isValid() before they use it.
    for (const CategoryInfo &category : visibleCategories(config)) {
        for (const VideoProfileFormatUserConfig &candidate : config->profiles(category.name, true)) {
            if (candidate.id() == profileId) {
                // The category is written only on a match, so on failure the caller's string keeps
                // its old value.
                if (categoryName)
                    *categoryName = category.name;
                return candidate;
            }
        }
    }
    return {};
}

QString statusText(int status)
{
    switch (status) {
    // Only 2 and 3 have their own words. Every other status, including any unknown value, is
    // reported as "failed".
    case 2:
        return QStringLiteral("finished");
    case 3:
        return QStringLiteral("stopped");
    default:
        return QStringLiteral("failed");
    }
}

// Why a failed job failed, as the window's box says it.
QString reasonText(int status, const JobFailure &failure)
{
    // Only status 4 carries a reason. A stop (3), a success (2) or any other status gets an empty
    // reason.
    return status == 4 ? FailureText::of(failure) : QString();
}

// The first option given that this kind of run does not take; empty when there is none.
QString firstNotIn(const CommandLineOptions &options, const QStringList &allowed)
{
    // The check follows the order of given(). For example, `--list-profiles --profile x` returns
    // "--profile", and the caller then refuses the whole run.
    for (const QString &name : options.given()) {
        if (!allowed.contains(name))
            return name;
    }
    return QString();
}

// Waits for a worker, reporting its progress and passing on a Ctrl+C.
void follow(QThread &worker, const std::function<double()> &progress, const std::function<qint64()> &frames,
            const std::function<void()> &stop, JobProgress &report)
{
    bool stopping = false;
    // wait(250) returns false while the thread still runs, so the report is updated about four
    // times a second until the thread ends.
    while (!worker.wait(250)) {
        // The stopping flag makes stop() and report.stopping() run once, even though the shared
        // flag stays set on every later pass.
        if (g_stopRequested && !stopping) {
            stopping = true;
            report.stopping();
            stop();
        }
        // An empty frames function is reported as -1, which is what merges and burns pass.
        report.update(progress(), frames ? frames() : -1);
    }
}
} // namespace

CommandLineConverter::CommandLineConverter()
    : m_out(stdout), m_err(stderr),
      m_progress(std::make_unique<JobProgress>(JobProgress::Format::Plain, m_out, m_err))
{}

CommandLineConverter::~CommandLineConverter() = default;

void CommandLineConverter::requestStop()
{
    g_stopRequested = true;
}

int CommandLineConverter::usage(const QString &problem)
{
    if (!problem.isEmpty())
        m_err << "tarvane-convert: " << problem << "\n";
    // Only the help text's first paragraph, up to its first blank line, is printed here. The full
    // text is printed only for --help.
    m_err << CommandLineOptions::helpText().section(QStringLiteral("\n\n"), 0, 0) << "\n";
    m_err << "Try tarvane-convert --help for the options.\n";
    m_err.flush();
    return UsageError;
}

int CommandLineConverter::run(const QStringList &arguments)
{
    CommandLineOptions options;
    if (!options.parse(arguments))
        return usage(options.error());
    // --help is checked before everything else, so it wins over any other option given with it.
    if (options.isSet(QStringLiteral("--help"))) {
        m_out << CommandLineOptions::helpText();
        m_out.flush();
        return Success;
    }
    // The format is chosen before any mode runs, so every later report uses it. convertBatch also
    // copies it into each report it creates.
    if (options.value(QStringLiteral("--progress")) == QLatin1String("json"))
        m_progress = std::make_unique<JobProgress>(JobProgress::Format::Json, m_out, m_err);

    const QStringList files = options.files();
    if (options.isSet(QStringLiteral("--list-profiles"))) {
        // The mode's value comes with its option and is not a file, so any file name, or any other
        // option, is refused.
        if (!files.isEmpty() || !firstNotIn(options, {QStringLiteral("--list-profiles")}).isEmpty())
            return usage(QStringLiteral("--list-profiles takes nothing else"));
        return listProfiles();
    }
    if (options.isSet(QStringLiteral("--show-tracks"))) {
        if (!files.isEmpty() || !firstNotIn(options, {QStringLiteral("--show-tracks")}).isEmpty())
            return usage(QStringLiteral("--show-tracks takes one file and nothing else"));
        // The file for --show-tracks is the option's value. A file list would already have been
        // refused above.
        return showTracks(options.value(QStringLiteral("--show-tracks")));
    }
    if (options.isSet(QStringLiteral("--show-profile"))) {
        // A profile's value options are allowed here, so the profile can be shown as a conversion
        // with those options would see it.
        const QString other = firstNotIn(options, QStringList{QStringLiteral("--show-profile")} +
                                                      ProfileOverrides::optionNames());
        if (!files.isEmpty() || !other.isEmpty())
            return usage(QStringLiteral("--show-profile takes a profile's value options only"));
        return showProfile(options);
    }
    if (options.isSet(QStringLiteral("--capture"))) {
        const QString other =
            firstNotIn(options, {QStringLiteral("--capture"), QStringLiteral("--output-dir"),
                                 QStringLiteral("--progress")});
        if (!files.isEmpty() || !other.isEmpty())
            return usage(QStringLiteral("--capture takes an address, --output-dir and --progress only"));
        return capture(options.value(QStringLiteral("--capture")),
                       options.value(QStringLiteral("--output-dir")));
    }
    if (!options.isSet(QStringLiteral("--profile")))
        return usage(QStringLiteral("no profile given"));
    if (files.isEmpty())
        return usage(QStringLiteral("no files given"));
    if (options.isSet(QStringLiteral("--burn")) &&
        (options.isSet(QStringLiteral("--merge")) || files.size() != 1))
        return usage(QStringLiteral("--burn takes one file and no --merge"));
    const qint64 start = CommandLineOptions::parseTime(options.value(QStringLiteral("--start")));
    const qint64 end = CommandLineOptions::parseTime(options.value(QStringLiteral("--end")));
    // parseTime is given the text even when it is empty, but only a non-negative end is compared.
    // For example, `--start 10 --end 5` gives an end of 5000 ms, which is not after 10000, so the
    // run is refused. `--end 0` is always refused.
    if (end >= 0 && end <= qMax<qint64>(start, 0))
        return usage(QStringLiteral("--end must come after --start (and after 0)"));

    // The stored settings are the base. The options below change only the thread count and the
    // split.
    m_options = ConvertOptions::fromSettings();
    // The window's split is chosen for one run there; here it is chosen on the command line.
    m_options.splitMode = 0;
    if (options.isSet(QStringLiteral("--threads")))
        m_options.threads = options.value(QStringLiteral("--threads")).toInt();
    const bool bySize = options.isSet(QStringLiteral("--split-size"));
    const bool byTime = options.isSet(QStringLiteral("--split-time"));
    if (bySize && byTime)
        return usage(QStringLiteral("--split-size and --split-time exclude each other"));
    if ((bySize || byTime) &&
        (options.isSet(QStringLiteral("--merge")) || options.isSet(QStringLiteral("--burn"))))
        return usage(QStringLiteral("a merged file and a disc are not split"));
    if (bySize) {
        // The split mode is 1 for a split by size and 2 for a split by time. Mode 0 (no split)
        // stays when neither option is given.
        m_options.splitMode = 1;
        m_options.splitSizeMb = options.value(QStringLiteral("--split-size")).toInt();
    } else if (byTime) {
        m_options.splitMode = 2;
        m_options.splitMinutes = options.value(QStringLiteral("--split-time")).toInt();
    }
    return convert(options);
}

int CommandLineConverter::listProfiles()
{
    VideoProfileUserConfig *config = VideoProfileUserConfig::instance();
    for (const CategoryInfo &category : visibleCategories(config)) {
        // A profile listed under more than one category is printed once for each category, with
        // the fields separated by tabs. The lookup passes true here while this listing passes
        // false.
        for (const VideoProfileFormatUserConfig &profile : config->profiles(category.name, false))
            m_out << profile.id() << '\t' << category.name << '\t' << profile.name().trimmed() << '\n';
    }
    m_out.flush();
    return Success;
}

int CommandLineConverter::showProfile(const CommandLineOptions &options)
{
    const QString id = options.value(QStringLiteral("--show-profile"));
    QString category;
    // The category comes from the same first-match search that a conversion uses to find the
    // profile.
    const VideoProfileFormatUserConfig profile = findProfile(id, &category);
    if (!profile.isValid())
        return usage("unknown profile " + id + " (see --list-profiles)");
    ProfileOverrides overrides;
    if (!overrides.apply(profile, options))
        return usage(overrides.error());
    // The values shown are the profile after the options were applied, not the stored profile.
    const VideoProfileFormatUserConfig shown = overrides.profile();
    m_out << "id\t" << shown.id() << "\n";
    m_out << "name\t" << shown.name().trimmed() << "\n";
    m_out << "category\t" << category << "\n";
    m_out << "extension\t" << shown.outputExtension() << "\n";
    // Each line holds the option name, the profile's current text for it, and the texts it accepts
    // joined with commas.
    for (const QString &option : ProfileOverrides::optionNames()) {
        m_out << option << '\t' << ProfileOverrides::currentText(shown, option) << '\t'
              << ProfileOverrides::acceptedTexts(shown, option).join(QStringLiteral(", ")) << '\n';
    }
    m_out.flush();
    return Success;
}

int CommandLineConverter::showTracks(const QString &file)
{
    // Refused as a conversion refuses it: a named pipe is never opened.
    VideoInfo item{VideoBasicInfo(file)};
    if (!item.isValid()) {
        // The check's own refusal (for example, a named pipe) is printed when there is one.
        // Otherwise the general unreadable-file message is printed.
        m_err << (item.refusal.isEmpty() ? SourceCheck::unreadable(file) : item.refusal) << '\n';
        m_err.flush();
        return JobFailed;
    }
    FileProbe probe;
    MediaTracks tracks;
    // A second, separate probe reads the tracks. The basic info above gives only the picture size
    // and the frame rate.
    if (!probe.open(file.toUtf8().constData()) || !probe.tracks(&tracks)) {
        m_err << file << " is not a valid multi-media file.\n";
        m_err.flush();
        return JobFailed;
    }
    TrackListing::Picture picture;
    // If the item is not sound-only but has no media file info, an empty picture is still passed
    // below.
    if (!item.audioOnly && item.mediaFileInfo()) {
        picture.width = item.width;
        picture.height = item.height;
        picture.frameRate = item.mediaFileInfo()->frameRate;
    }
    // A sound-only file gets no picture, so the listing has only its tracks.
    m_out << TrackListing::text(tracks, item.audioOnly ? nullptr : &picture);
    m_out.flush();
    return Success;
}

QList<VideoInfo> CommandLineConverter::loadItems(const QStringList &files, qint64 startMs, qint64 endMs)
{
    QList<VideoInfo> items;
    for (const QString &file : files) {
        // Before the name: a folder is told as a folder, whatever it is called.
        if (const QString refusal = SourceCheck::refusal(file); !refusal.isEmpty()) {
            m_err << refusal << '\n';
            // A skipped file only prints a message. The run goes on with the others, and convert
            // fails only when none are left.
            continue;
        }
        if (!MediaExtensions::isSupported(file)) {
            m_err << file << ": not a supported media file name, skipped\n";
            continue;
        }
        VideoInfo item{VideoBasicInfo(file)};
        if (!item.isValid()) {
            m_err << SourceCheck::unreadable(file) << '\n';
            continue;
        }
        // The probe gave the whole length as the kept range; the section narrows it.
        if (startMs >= 0 && startMs >= item.endTime) {
            m_err << file << ": --start is past its end (" << item.endTime / 1000.0 << " s), skipped\n";
            continue;
        }
        if (startMs >= 0)
            item.startTime = startMs;
        // The end is clamped to the file's length. For example, on the same 60 s file, `--start 10
        // --end 120` keeps 10000 to 60000.
        if (endMs >= 0)
            item.endTime = qMin(endMs, item.endTime);
        items << item;
    }
    // All the skip messages are flushed at once, after the loop.
    m_err.flush();
    return items;
}

int CommandLineConverter::chooseTracks(const CommandLineOptions &options, QList<VideoInfo> &items)
{
    TrackRequest request(options);
    // Without numbers or languages nothing depends on the file: no second look at it.
    if (!request.needsTracks()) {
        // Every item gets the same settings without the file being opened again.
        for (VideoInfo &item : items)
            item.editSettings.tracks = request.settings();
        return Success;
    }
    FileProbe probe;
    // One probe object is reused for each item in turn.
    for (VideoInfo &item : items) {
        MediaTracks tracks;
        if (!probe.open(item.filePath.toUtf8().constData()) || !probe.tracks(&tracks)) {
            m_err << "tarvane-convert: " << item.filePath << ": its tracks cannot be read\n";
            m_err.flush();
            // The first item whose tracks cannot be read fails the whole run, even if the other
            // items could be read.
            return JobFailed;
        }
        // An option that names a track this file does not have is a usage error, with the reason
        // from the request.
        if (!request.resolve(tracks, item.filePath, &item.editSettings.tracks))
            return usage(request.error());
    }
    return Success;
}

int CommandLineConverter::convert(const CommandLineOptions &options)
{
    const QString profileId = options.value(QStringLiteral("--profile"));
    const VideoProfileFormatUserConfig stored = findProfile(profileId);
    if (!stored.isValid())
        return usage("unknown profile " + profileId + " (see --list-profiles)");
    ProfileOverrides overrides;
    if (!overrides.apply(stored, options))
        return usage(overrides.error());
    const VideoProfileFormatUserConfig profile = overrides.profile();
    const QString burnTarget = options.value(QStringLiteral("--burn"));
    // The DVD test uses the id as typed, not the overridden profile.
    if (!burnTarget.isEmpty() && !isDvdProfile(VideoProfileUserConfig::instance(), profileId))
        return usage(QStringLiteral("--burn needs a profile of the DVD category"));

    const QString outputDir = options.value(QStringLiteral("--output-dir"));
    const QString folder =
        outputDir.isEmpty() ? VideoUserConfig::instance()->convertOutputDirectory() : outputDir;
    // The default folder (Videos) is made on its first use; a folder given is never made.
    if (outputDir.isEmpty())
        UserFolders::prepare(folder);
    if (!QFileInfo(folder).isDir())
        return usage("output folder does not exist: " + folder);

    const QString start = options.value(QStringLiteral("--start"));
    const QString end = options.value(QStringLiteral("--end"));
    QList<VideoInfo> items =
        loadItems(options.files(), start.isEmpty() ? -1 : CommandLineOptions::parseTime(start),
                  end.isEmpty() ? -1 : CommandLineOptions::parseTime(end));
    if (items.isEmpty()) {
        m_err << "tarvane-convert: no valid media files\n";
        return JobFailed;
    }
    if (const int code = chooseTracks(options, items); code != Success)
        return code;
    // The loaded items and the chosen profile are registered before any job starts.
    VideoInfoManager::instance()->appendLoaded(items);
    RunState::current()->setCurrentProfile(profile);

    // --merge is checked before --burn. run() has already refused the two together.
    if (options.isSet(QStringLiteral("--merge")))
        return mergeAll(profile, items, folder);
    if (!burnTarget.isEmpty()) {
        QString output;
        // A burn takes exactly one file (run() checked this). The disc is written only when that
        // conversion succeeds, and any other result is returned as it is.
        const int code = convertOne(profile, items.first(), folder, &output);
        return code == Success ? burn(output, burnTarget) : code;
    }
    return convertBatch(profile, items, folder);
}

int CommandLineConverter::convertBatch(const VideoProfileFormatUserConfig &profile,
                                       const QList<VideoInfo> &items, const QString &outputDir)
{
    // A stop asked for before the queue starts gives Interrupted without creating any job.
    if (g_stopRequested)
        return Interrupted;
    BatchQueue queue;
    queue.setProfile(profile);
    queue.setOutputFolder(outputDir);
    queue.setTempFolder(VideoUserConfig::instance()->tempFolder());
    queue.setOptions(m_options);
    // When the profile's video encoder is empty, no frame counts are reported for any item.
    const bool writesPicture = !profile.videoEncoder().trimmed().isEmpty();
    // One report per running item: sound-only items run side by side.
    std::map<quint64, std::unique_ptr<JobProgress>> reports;
    // A report is created when an item enters Converting and ended when it leaves that state. The
    // map key is the queue's item id.
    QObject::connect(&queue, &BatchQueue::itemChanged, &queue, [&](quint64 id) {
        const BatchQueue::Item item = queue.item(id);
        auto report = reports.find(id);
        if (item.state == BatchQueue::State::Converting && report == reports.end()) {
            auto progress = std::make_unique<JobProgress>(m_progress->format(), m_out, m_err);
            progress->begin(QStringLiteral("convert"), item.source, QFileInfo(item.source).fileName());
            reports.emplace(id, std::move(progress));
        } else if (item.state != BatchQueue::State::Converting && report != reports.end()) {
            // A split item lists every file it wrote. Otherwise the report names the single
            // planned output.
            report->second->end(statusText(item.status),
                                item.files.isEmpty() ? item.output : item.files.join(QStringLiteral(", ")),
                                reasonText(item.status, item.failure), item.warning);
            reports.erase(report);
        }
    });
    QEventLoop loop;
    // The loop below runs until the queue reports the whole batch finished.
    QObject::connect(&queue, &BatchQueue::batchFinished, &loop, &QEventLoop::quit);
    QTimer poll;
    bool stopping = false;
    // The timer's slot runs on this thread, between the queue's own events, every 250 ms.
    QObject::connect(&poll, &QTimer::timeout, &queue, [&] {
        if (g_stopRequested && !stopping) {
            stopping = true;
            // Each running item's report is marked as stopping once, and then the queue is told to
            // stop.
            for (auto &report : reports)
                report.second->stopping();
            queue.stop();
        }
        queue.refreshProgress();
        for (auto &report : reports) {
            // Plain lines are rewritten in place: only the first running item may draw one.
            if (m_progress->format() == JobProgress::Format::Plain && report.first != reports.begin()->first)
                continue;
            const BatchQueue::Item item = queue.item(report.first);
            // A sound-only job counts packets, not pictures: no frame rate to tell.
            const bool counts = writesPicture && !item.soundOnly;
            report.second->update(item.fraction, counts ? queue.framesOf(report.first) : -1);
        }
    });
    poll.start(250);
    // If the queue refuses to start, the run fails before the event loop, so no batchFinished is
    // ever waited for.
    if (!queue.start(items))
        return JobFailed;
    loop.exec();
    // A stopped item gives Interrupted even when other items failed.
    if (queue.countOf(BatchQueue::State::Stopped) > 0)
        return Interrupted;
    return queue.countOf(BatchQueue::State::Failed) > 0 ? JobFailed : Success;
}

int CommandLineConverter::convertOne(const VideoProfileFormatUserConfig &profile, const VideoInfo &item,
                                     const QString &outputDir, QString *outputPath)
{
    const QString output =
        VideoUserConfig::freeOutputPath(outputDir, item.filePath, profile.outputExtension());
    // The path is returned before the job is prepared, but burn() uses it only after a success.
    if (outputPath)
        *outputPath = output;
    VideoConvertWrapper worker;
    // A failed preparation returns JobFailed before any progress report begins.
    if (!ConvertJobSetup::prepareConversion(worker, profile, item, output,
                                            VideoUserConfig::instance()->tempFolder(), m_options))
        return JobFailed;
    // A sound-only job counts packets, not pictures: no frame rate to tell.
    const bool writesPicture = !item.audioOnly && !profile.videoEncoder().trimmed().isEmpty();
    m_progress->begin(QStringLiteral("convert"), item.filePath, QFileInfo(item.filePath).fileName());
    worker.start();
    follow(
        worker,
        [&] {
            double fraction = 0;
            // Only the fraction is asked for; the second output is passed as null.
            worker.transcoder().progress(&fraction, nullptr);
            return fraction;
        },
        writesPicture ? std::function<qint64()>([&] { return qint64(worker.transcoder().frameCount()); })
                      : std::function<qint64()>(),
        [&] { worker.transcoder().stop(); }, *m_progress);
    const Transcoder &transcoder = worker.transcoder();
    const int status = transcoder.lastStatus();
    // A split output is several files.
    QStringList written;
    // The transcoder's list of output files is used when it has any. Otherwise the planned output
    // path is reported.
    for (int i = 0; i < transcoder.outputFileCount(); ++i)
        written << QString::fromUtf8(transcoder.outputFile(i));
    m_progress->end(statusText(status), written.isEmpty() ? output : written.join(QStringLiteral(", ")),
                    reasonText(status, transcoder.lastFailure()),
                    status == 2 ? FailureText::of(transcoder.lastWarning()) : QString());
    if (status == 3)
        return Interrupted;
    return status == 2 ? Success : JobFailed;
}

int CommandLineConverter::mergeAll(const VideoProfileFormatUserConfig &profile, const QList<VideoInfo> &items,
                                   const QString &outputDir)
{
    // With fewer than two valid files left after loadItems, nothing is merged.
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
    m_progress->begin(QStringLiteral("merge"), output, QStringLiteral("merge"));
    worker.start();
    follow(
        worker, [&] { return static_cast<double>(worker.merger().progress()); }, {},
        [&] { worker.merger().stop(); }, *m_progress);
    const int status = worker.merger().status();
    // Only the end state, the output and a failure reason are given; a merge passes no warning.
    m_progress->end(statusText(status), output, reasonText(status, worker.merger().lastFailure()));
    if (status == 3)
        return Interrupted;
    return status == 2 ? Success : JobFailed;
}

int CommandLineConverter::burn(const QString &file, const QString &target)
{
    // A space problem ends the job before the thread starts. The report still begins and ends, so
    // the output shows a failed burn job.
    const QString problem = BurnThread::spaceProblem(file, VideoUserConfig::instance()->tempFolder());
    if (!problem.isEmpty()) {
        m_progress->begin(QStringLiteral("burn"), file, QStringLiteral("burn"));
        m_progress->end(QStringLiteral("failed"), target, problem);
        return JobFailed;
    }
    BurnThread thread;
    thread.setup(file, BurnThread::targetFor(target), QStringLiteral("DISC(Video_DVD)"));
    m_progress->begin(QStringLiteral("burn"), file, QStringLiteral("burn"));
    thread.start();
    // A disc half written is ruined: Ctrl+C is noted but the burn goes on.
    follow(
        thread, [&] { return (thread.creationProgress() + thread.burnProgress()) / 200.0; }, {}, [] {},
        *m_progress);
    // Any result other than 1 is reported as failed, with the thread's message.
    const bool written = thread.result() == 1;
    if (written)
        m_progress->end(QStringLiteral("finished"), target);
    else
        m_progress->end(QStringLiteral("failed"), target, thread.message());
    return written ? Success : JobFailed;
}

int CommandLineConverter::capture(const QString &address, const QString &outputDir)
{
    const QUrl url = CaptureAddress::fromUserInput(address);
    // An empty URL from CaptureAddress means the input was refused as an address.
    if (url.isEmpty())
        return usage("not an http or https address: " + address);
    QString folder = outputDir;
    if (folder.isEmpty()) {
        folder = VideoUserConfig::instance()->videoDownloadFolder();
        // Only the default download folder is prepared. A folder given must already exist.
        UserFolders::prepare(folder);
    }
    if (!QFileInfo(folder).isDir())
        return usage("output folder does not exist: " + folder);

    SnifferThread thread;
    // No page here: the address itself must be the video.
    thread.sniffer().setWaitForPage(false);
    // The thread is given the folder's absolute path, so a relative --output-dir is resolved
    // against the current folder.
    thread.setup(url, QFileInfo(folder).absoluteFilePath());
    m_progress->begin(QStringLiteral("capture"), url.toString(), QStringLiteral("capture"));
    thread.start();
    bool stopping = false;
    // This is the same 250 ms wait as follow(), with the amount saved added as text to each
    // update.
    while (!thread.wait(250)) {
        if (g_stopRequested && !stopping) {
            stopping = true;
            m_progress->stopping();
            thread.stop();
        }
        // The length of a stream is often unknown: then the amount saved is what moves.
        const double megabytes = double(thread.sniffer().downloadedBytes()) / (1024.0 * 1024.0);
        m_progress->update(thread.progress() / 100.0, -1, QStringLiteral("%1 MB").arg(megabytes, 0, 'f', 1));
    }
    // A stop is checked before the file name, so a capture stopped after it saved part of a file
    // still returns Interrupted.
    if (thread.stopRequested()) {
        m_progress->end(QStringLiteral("stopped"), QString());
        return Interrupted;
    }
    // An empty file name after the thread ends means nothing was saved, and the thread's message
    // gives the reason.
    if (thread.fileName().isEmpty()) {
        m_progress->end(QStringLiteral("failed"), QString(), thread.message());
        return JobFailed;
    }
    m_progress->end(QStringLiteral("finished"), thread.fileName(), QString(),
                    QString::fromStdString(thread.sniffer().lastWarning()));
    return Success;
}
