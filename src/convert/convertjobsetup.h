#pragma once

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
    // Settings from the profile and the item, the item as input, its edits, the output path.
    // False (nothing set) without a valid profile.
    static bool prepareConversion(VideoConvertWrapper &wrapper, const VideoProfileFormatUserConfig &profile,
                                  const VideoInfo &item, const QString &outputPath,
                                  const QString &tempFolder);

    // Final settings from the profile and item 0, every item in order, the output path.
    // False (nothing added) without a valid profile or items.
    static bool prepareMerge(VideoMergeWrapper &wrapper, const VideoProfileFormatUserConfig &profile,
                             const QList<VideoInfo> &items, const QString &outputPath,
                             const QString &tempFolder);
};
