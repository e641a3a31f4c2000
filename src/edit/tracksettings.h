#pragma once

#include <QList>

// Which of an item's tracks its output keeps. Streams are named by their number in the file.
struct TrackSettings
{
    bool allSound = true;
    QList<int> soundStreams; // when not allSound: the sound kept (empty: none)
    bool allSubtitles = true;
    QList<int> subtitleStreams;  // when not allSubtitles: the subtitles carried (empty: none)
    int burnSubtitleStream = -1; // drawn into the picture, then not also carried
    bool chapters = true;
    bool tags = true;

    bool isDefault() const { return allSound && allSubtitles && burnSubtitleStream < 0 && chapters && tags; }
    bool operator==(const TrackSettings &o) const
    {
        return allSound == o.allSound && soundStreams == o.soundStreams && allSubtitles == o.allSubtitles &&
               subtitleStreams == o.subtitleStreams && burnSubtitleStream == o.burnSubtitleStream &&
               chapters == o.chapters && tags == o.tags;
    }
};
