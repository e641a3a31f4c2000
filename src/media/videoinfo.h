#pragma once

#include "edit/videoeditsettings.h"
#include "media/videobasicinfo.h"
#include "mediaengine/mediatracks.h"

#include <QPixmap>
#include <QString>

#include <memory>

struct MediaFileInfo;

// One media item: a source, its kept range, what the engine reported about it, and the user's
// edits. Built probed; copies are deep.
class VideoInfo
{
public:
    VideoInfo();
    // Probes the file at once (see ItemProbe).
    explicit VideoInfo(const VideoBasicInfo &basic);
    ~VideoInfo();
    VideoInfo(const VideoInfo &other);
    VideoInfo &operator=(const VideoInfo &other);

    // Probes when that has not happened yet; whether the item can be used.
    bool isValid();

    // Items that are never shown (the command-line converter) are probed without a thumbnail:
    // decoding a picture nobody sees costs as much as the probe itself.
    static void setThumbnailsWanted(bool wanted);

    // The shown name: the file name until renamed.
    QString name();
    // What the output is called, without extension: the name given with Rename (less the
    // source's extension when it was kept), else the source file's name less its extension. A
    // name holding '/' names no other folder: the slashes become '_'.
    QString outputBaseName() const;
    VideoBasicInfo basicInfo() const { return {filePath, startTime, endTime}; }
    qint64 length() const { return endTime - startTime; }
    // Whether the kept range is less than the whole file (a trimmed section).
    bool isSection() const;
    const MediaFileInfo *mediaFileInfo() const { return mediaInfo.get(); }

    QString filePath;
    qint64 startTime = -1;
    qint64 endTime = -1;
    QPixmap thumbnail;
    qint32 width = -1;
    qint32 height = -1;
    std::unique_ptr<MediaFileInfo> mediaInfo;
    // Probed with the file each time it is loaded; never saved.
    MediaTracks tracks;
    VideoEditSettings editSettings;
    bool probed = false;
    bool valid = false;
    bool audioOnly = false;
    // Why the probe refused the source when that is told without the engine (what the path names,
    // a section beyond the file's end; see SourceCheck); empty otherwise.
    QString refusal;
    QString displayName;
    // Which item this is while it is in the list, whatever its row; 0 until the list takes it.
    quint64 id = 0;

private:
    bool probe();
};
