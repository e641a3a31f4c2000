#pragma once

#include "cli/jobprogress.h"
#include "convert/convertoptions.h"

#include <QStringList>
#include <QTextStream>

#include <memory>

class CommandLineOptions;
class VideoInfo;
class VideoProfileFormatUserConfig;

// The converter without a window: lists and shows the profiles, converts (or merges) files with
// one profile exactly as the conversion panel does, or saves an online video as the capture
// dialog does.
class CommandLineConverter
{
public:
    enum ExitCode
    {
        Success = 0,
        JobFailed = 1,
        UsageError = 2,
        Interrupted = 130
    };

    CommandLineConverter();
    ~CommandLineConverter();
    int run(const QStringList &arguments);

    // Asks the running job to stop (from a signal handler: only sets a flag).
    static void requestStop();

private:
    int listProfiles();
    int showProfile(const CommandLineOptions &options);
    int showTracks(const QString &file);
    int convert(const CommandLineOptions &options);
    // Every item through the batch queue, as the window converts a list.
    int convertBatch(const VideoProfileFormatUserConfig &profile, const QList<VideoInfo> &items,
                     const QString &outputDir);
    int convertOne(const VideoProfileFormatUserConfig &profile, const VideoInfo &item,
                   const QString &outputDir, QString *outputPath = nullptr);
    int burn(const QString &file, const QString &target);
    int capture(const QString &address, const QString &outputDir);
    int mergeAll(const VideoProfileFormatUserConfig &profile, const QList<VideoInfo> &items,
                 const QString &outputDir);
    QList<VideoInfo> loadItems(const QStringList &files, qint64 startMs, qint64 endMs);
    // Sets each item's choice of tracks from the track options: Success, or the exit code after
    // telling why (a usage error when an option names a track an item does not have).
    int chooseTracks(const CommandLineOptions &options, QList<VideoInfo> &items);
    int usage(const QString &problem);

    QTextStream m_out;
    QTextStream m_err;
    std::unique_ptr<JobProgress> m_progress;
    ConvertOptions m_options;
};
