#pragma once

#include <QString>

struct MediaTracks;

// What --show-tracks prints: one line a picture, track, chapter and tag, fields separated by
// tabs, so that a script can cut it. Tracks are numbered from 1 per kind, as the track options
// take them.
namespace TrackListing {

struct Picture
{
    int width = 0;
    int height = 0;
    double frameRate = 0;
};

// `picture` is null for a file without one (a cover is no picture).
QString text(const MediaTracks &tracks, const Picture *picture);

} // namespace TrackListing
