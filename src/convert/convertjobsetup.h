#pragma once

#include "convert/convertoptions.h"

#include <QList>
#include <QString>

class VideoConvertWrapper;
class VideoMergeWrapper;
class VideoInfo;
class VideoProfileFormatUserConfig;

// Configures a conversion or a merge on its worker, as the conversion panel and the command-line
// converter both start them. The caller then starts the worker's thread.
class ConvertJobSetup
{
public:
    // Settings from the profile and the item, the item as input, its edits, the options (a DVD
    // is never split), the output path. False (nothing set) without a valid profile.
    static bool prepareConversion(VideoConvertWrapper &wrapper, const VideoProfileFormatUserConfig &profile,
                                  const VideoInfo &item, const QString &outputPath, const QString &tempFolder,
                                  const ConvertOptions &options = ConvertOptions::fromSettings());

    // Final settings from the profile and item 0, every item in order, the output path; the
    // threads and the GPU switch of the options (a merge is never split).
    // False (nothing added) without a valid profile or items.
    static bool prepareMerge(VideoMergeWrapper &wrapper, const VideoProfileFormatUserConfig &profile,
                             const QList<VideoInfo> &items, const QString &outputPath,
                             const QString &tempFolder,
                             const ConvertOptions &options = ConvertOptions::fromSettings());
};
