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
    // Writes a still of what plays, with the folder and format from the settings; the path
    // written, or empty when nothing plays.
    static QString take(EnginePlayer *player);
};
