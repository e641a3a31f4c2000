#pragma once

#include "edit/tracksettings.h"

#include <QList>

// Between an item's choice of tracks and the ticks that show it: which streams read as kept, and
// the choice the ticks make. A tick is a stream number with whether it is ticked, in file order.
class TrackTicks
{
public:
    struct Tick
    {
        int stream = -1;
        bool ticked = true;
    };

    static bool soundKept(const TrackSettings &settings, int stream);
    // The burnt-in track is drawn into the picture, so it is never also carried.
    static bool subtitleKept(const TrackSettings &settings, int stream);
    // Every track ticked keeps "all", so that the choice stays the default one; the burnt-in
    // track does not count among the subtitles.
    static TrackSettings settings(const QList<Tick> &sound, const QList<Tick> &subtitles, int burnStream,
                                  bool chapters, bool tags);
};
