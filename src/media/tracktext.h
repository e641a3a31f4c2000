#pragma once

#include <QCoreApplication>
#include <QString>

struct MediaTrack;
struct MediaTracks;

// How a file's tracks, chapters and tags read to the user: the list's short note, one line per
// track, and the whole listing of the file information.
class TrackText
{
    Q_DECLARE_TR_FUNCTIONS(TrackText)
public:
    // "2 sound, 1 subtitle"; empty for a file with at most one sound track and no subtitles.
    static QString note(const MediaTracks &tracks);
    // "Stream 1: aac, eng, “Director”, 2 channels, default".
    static QString track(const MediaTrack &track);
    // Every track, chapter and tag, a heading line for each kind the file holds.
    static QString listing(const MediaTracks &tracks);
};
