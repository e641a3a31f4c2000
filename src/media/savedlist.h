#pragma once

#include "edit/videoeditsettings.h"
#include "media/videobasicinfo.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class VideoInfo;

// The media list as a file, so that it outlives the program: each item's source, kept range,
// shown name, edits and how its last conversion ended, as JSON with a version number. A new file replaces the
// old one only once it is whole, so a save cut off half way leaves the previous list.
class SavedList
{
public:
    static constexpr int Version = 1;

    // How the item's last conversion ended, so that the list shows it after a restart.
    struct Status
    {
        enum Kind
        {
            None,
            Done,
            Failed,
            Stopped
        };
        Kind kind = None;
        QStringList files; // what it left
        QString reason;    // why it failed
        QString warning;   // what a finished output lacks
    };

    struct Entry
    {
        VideoBasicInfo source;
        QString name; // empty: the file name
        VideoEditSettings edits;
        Status status;
    };
    // Statuses by item identity; items without one have none.
    using Statuses = QHash<quint64, Status>;

    // "list.json" in the per-user data folder.
    static QString defaultPath();

    static QByteArray toJson(const QList<VideoInfo> &items, const Statuses &statuses = {});
    // Entries of a saved list; unknown fields are ignored, a newer version's file is read as far
    // as its fields are known. False when the text is no list at all.
    static bool fromJson(const QByteArray &json, QList<Entry> *entries);

    static bool write(const QString &path, const QList<VideoInfo> &items, const Statuses &statuses = {});
    // An absent file is an empty list.
    static QList<Entry> read(const QString &path);
};
