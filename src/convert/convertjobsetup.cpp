/*
 * Turns a profile, item and options into a configured worker. Each path first builds the engine
 * settings, from the one item or from the first of the merge's items, and returns false before
 * touching the worker when that fails. A conversion then sets the transcoder's settings, input,
 * edits, tracks, threads, GPU and split; a merge sets the merger's folder, threads, GPU, language
 * and sound picture, then its final settings, and only then adds items.
 */
#include "convert/convertjobsetup.h"

#include "convert/encodesettingsbuilder.h"
#include "convert/itemedits.h"
#include "convert/videoconvertwrapper.h"
#include "convert/videomergewrapper.h"
#include "media/videoinfo.h"
#include "profiles/videoprofileformatuserconfig.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {
// The engine reads files, not the program's resources: the sound picture goes into the merge's
// own work folder, and goes with it.
QByteArray soundPictureIn(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("sound-picture.png"));
    // The picture is copied once per folder and reused; the path comes back empty when the copy
    // fails.
    if (!QFile::exists(path) && !QFile::copy(QStringLiteral(":/merge/sound-picture.png"), path))
        return {};
    return path.toUtf8();
}
} // namespace

bool ConvertJobSetup::prepareConversion(VideoConvertWrapper &wrapper,
                                        const VideoProfileFormatUserConfig &profile, const VideoInfo &item,
                                        const QString &outputPath, const QString &tempFolder,
                                        const ConvertOptions &options)
{
    EncodeSettings settings{};
    if (!EncodeSettingsBuilder::build(&profile, &item, &settings))
        return false;
    Transcoder &transcoder = wrapper.transcoder();
    // The settings go in before the input and edits that the later calls add.
    transcoder.setEncodeSettings(settings);
    transcoder.addInput(item.filePath.toUtf8().constData());
    ItemEdits::applyConversionEdits(transcoder, item.editSettings, tempFolder);
    ItemEdits::applyTracks(transcoder, item.editSettings.tracks, options.soundLanguage,
                           profile.isForDevice());
    transcoder.setThreadLimit(options.threads);
    transcoder.setHardwareEncoding(options.useGpu ? 1 : 0);
    // Split mode 0 and value 0 are what the options give when no split is chosen.
    if (!settings.isDvd)
        transcoder.setSplit(options.engineSplitMode(), options.engineSplitValue());
    wrapper.setOutputPath(outputPath);
    return true;
}

bool ConvertJobSetup::prepareMerge(VideoMergeWrapper &wrapper, const VideoProfileFormatUserConfig &profile,
                                   const QList<VideoInfo> &items, const QString &outputPath,
                                   const QString &tempFolder, const ConvertOptions &options)
{
    EncodeSettings settings{};
    // Item 0 alone supplies the fallback frame rate and size and the range of the final settings;
    // merge items keep their own ranges.
    if (items.isEmpty() || !EncodeSettingsBuilder::build(&profile, &items.first(), &settings))
        return false;
    CFfmpegMerge &merge = wrapper.merger();
    merge.setTempFolder(tempFolder.toUtf8());
    merge.setThreadLimit(options.threads);
    merge.setHardwareEncoding(options.useGpu);
    merge.setSoundLanguage(options.soundLanguage);
    // A song among the items shows its cover, else the program's sound picture, never black.
    const bool song =
        std::any_of(items.cbegin(), items.cend(), [](const VideoInfo &item) { return item.audioOnly; });
    merge.setSoundPicture(song ? soundPictureIn(tempFolder) : QByteArray());
    // Must come before addItem: it drops items added earlier and clears a pending stop.
    merge.setFinalSettings(settings);
    for (const VideoInfo &item : items)
        merge.addItem(item);
    wrapper.setOutputPath(outputPath);
    return true;
}
