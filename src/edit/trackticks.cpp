/*
 * Translates between an item's TrackSettings and per-stream ticks. The two Kept tests read a
 * settings value for one stream. settings() folds the sound and subtitle tick lists into a fresh
 * TrackSettings through the local ticked helper.
 */
#include "edit/trackticks.h"

#include <tuple>

namespace {
// Whether every tick but the skipped stream's (-1: none) is set, and the ticked streams.
std::pair<bool, QList<int>> ticked(const QList<TrackTicks::Tick> &ticks, int skipped)
{
    bool all = true;
    QList<int> streams;
    for (const TrackTicks::Tick &tick : ticks) {
        if (skipped >= 0 && tick.stream == skipped)
            continue;
        if (tick.ticked)
            streams << tick.stream;
        else
            all = false;
    }
    // A fully ticked list collapses to all with an empty list; ticks {1 on, 2 off, 3 on} give
    // {false, [1, 3]}.
    return {all, all ? QList<int>() : streams};
}
} // namespace

bool TrackTicks::soundKept(const TrackSettings &settings, int stream)
{
    return settings.allSound || settings.soundStreams.contains(stream);
}

bool TrackTicks::subtitleKept(const TrackSettings &settings, int stream)
{
    if (stream == settings.burnSubtitleStream)
        return false;
    return settings.allSubtitles || settings.subtitleStreams.contains(stream);
}

TrackSettings TrackTicks::settings(const QList<Tick> &sound, const QList<Tick> &subtitles, int burnStream,
                                   bool chapters, bool tags)
{
    TrackSettings s;
    std::tie(s.allSound, s.soundStreams) = ticked(sound, -1);
    s.burnSubtitleStream = burnStream >= 0 ? burnStream : -1;
    // Skipping the burn stream means an unticked burn tick still leaves all subtitles set.
    std::tie(s.allSubtitles, s.subtitleStreams) = ticked(subtitles, s.burnSubtitleStream);
    s.chapters = chapters;
    s.tags = tags;
    return s;
}
