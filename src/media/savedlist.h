#pragma once

#include "edit/videoeditsettings.h"
#include "media/videobasicinfo.h"

#include <QByteArray>
#include <QList>
#include <QString>

class VideoInfo;

// The media list as a file, so that it outlives the program: each item's source, kept range,
// shown name and edits, as JSON with a version number. A new file replaces the old one only once
// it is whole, so a save cut off half way leaves the previous list.
class SavedList
{
public:
    static constexpr int Version = 1;

    struct Entry
    {
        VideoBasicInfo source;
        QString name; // empty: the file name
        VideoEditSettings edits;
    };

    // "list.json" in the per-user data folder.
    static QString defaultPath();

    static QByteArray toJson(const QList<VideoInfo> &items);
    // Entries of a saved list; unknown fields are ignored, a newer version's file is read as far
    // as its fields are known. False when the text is no list at all.
    static bool fromJson(const QByteArray &json, QList<Entry> *entries);

    static bool write(const QString &path, const QList<VideoInfo> &items);
    // An absent file is an empty list.
    static QList<Entry> read(const QString &path);
};
