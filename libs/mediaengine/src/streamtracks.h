#pragma once

#include "mediaengine/mediatracks.h"

#include <string>
#include <vector>

struct AVFormatContext;
struct AVStream;

namespace mediaengine {

// The tracks, chapters and tags of an opened file, as the probe reports them.
MediaTracks readTracks(const AVFormatContext *format);
// The file's kind as people know it ("MPEG-4 (MP4)", "Matroska / WebM").
std::string containerName(const AVFormatContext *format);
MediaTrack describeTrack(const AVStream *stream);

// The sound streams a job writes, in the file's order: `choice` applied to what the file holds.
// `several` is whether the output holds more than one sound track; when it does not, the one
// kept is the default track, else the first in the preferred language, else the first, and
// never a commentary while another track exists. Empty when nothing is chosen.
std::vector<int> chosenSoundStreams(const AVFormatContext *format, const TrackChoice &choice, bool several);
// The subtitle streams a job carries (the one burnt in is not among them).
std::vector<int> chosenSubtitleStreams(const AVFormatContext *format, const TrackChoice &choice);

// Whether two language tags name the same language: "en", "eng" and "English" do.
bool sameLanguage(const std::string &a, const std::string &b);

} // namespace mediaengine
