#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Everything a file holds beside its main picture: its sound and subtitle tracks, its chapters
// and its tags. Plain C++ values: the program and the engine module are built together.
struct MediaTrack
{
    int streamIndex = -1; // the stream's number in the file
    std::string codec;    // the codec's short name ("aac", "subrip", "hdmv_pgs_subtitle")
    std::string language; // as tagged ("eng", "ger"); empty when untagged or "und"
    std::string title;
    int channels = 0;   // sound only
    int sampleRate = 0; // sound only
    bool isDefault = false;
    bool forced = false;
    // A commentary, or a description for the blind or the hard of hearing: never the one track of
    // an output that holds one, while another exists.
    bool commentary = false;
    bool picture = false; // a picture subtitle (DVD, PGS), not text
};

struct MediaChapter
{
    int64_t startMs = 0;
    int64_t endMs = 0;
    std::string title;
};

struct MediaTag
{
    std::string key; // as the container names it, lower case ("title", "artist", "creation_time")
    std::string value;
};

struct MediaTracks
{
    std::vector<MediaTrack> sound;     // in the file's order
    std::vector<MediaTrack> subtitles; // in the file's order
    std::vector<MediaChapter> chapters;
    std::vector<MediaTag> tags;
    bool cover = false; // an attached picture (a song's cover)
    // The file's kind as people know it ("MPEG-4 (MP4)", "Matroska / WebM"), and the codecs of
    // its main picture and sound ("h264", "aac"; empty when it has none).
    std::string container;
    std::string videoCodec;
    std::string audioCodec;
};

// Which of a source's tracks a job writes. The default keeps everything the output can hold.
struct TrackChoice
{
    enum Mode
    {
        All = 0,    // every track (an output that holds one sound track takes the best one)
        Listed = 1, // the streams listed, in the file's order
        None = 2
    };
    int soundMode = All;
    std::vector<int> soundStreams; // stream numbers in the file
    // For an output that holds one sound track: the first track in this language (ISO 639-2,
    // "eng", or 639-1, "en") when no track is marked default. Empty: the default or first track.
    std::string preferredLanguage;
    // The output is for a player that takes one sound track (a device), whatever its container.
    bool oneSound = false;
    int subtitleMode = All;
    std::vector<int> subtitleStreams;
    // A subtitle stream of the source drawn into the picture (-1: none); it is then not carried.
    int burnSubtitleStream = -1;
    bool chapters = true;
    bool tags = true;
};
