#pragma once

#include <QString>

class EnginePlayer;

// Stills of the playing picture, numbered "<name>_<n>.<format>" inside the snapshot folder.
class SnapshotWriter
{
public:
    // The first name that is free; the source contributes only its base name, so no part of its
    // path can lead outside the folder.
    static QString nextPath(const QString &folder, const QString &sourcePath, const QString &format);
    struct Result
    {
        QString path;         // empty when nothing plays or is paused
        bool written = false; // false when the folder or the file could not be made
    };
    // Writes a still of the picture that plays or stands paused, with the folder and format
    // from the settings; a missing folder is created first.
    static Result take(EnginePlayer *player);
};
