/*
 * Describes an opened file's sound and subtitle streams, chapters and global tags, names its
 * container, and picks which stream indices a job writes. Stream metadata is read through tag().
 * Languages are compared by mapping each spelling to one code from a fixed table. The commentary
 * test, which uses dispositions and then title words, marks described tracks and also keeps
 * commentaries out of a single-track pick. Both choice functions walk the format context's streams
 * in index order, so the indices they return keep the file's order.
 */
#include "streamtracks.h"

#include <algorithm>
#include <cctype>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

namespace mediaengine {
namespace {

// Each byte goes through unsigned char because std::tolower only accepts values representable as
// unsigned char; bytes outside ASCII are mapped as the current C locale maps them.
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Without AV_DICT_MATCH_CASE the key is matched regardless of case. An absent key, or an entry
// with a null value, gives an empty string, so callers never see null.
std::string tag(const AVDictionary *metadata, const char *key)
{
    const AVDictionaryEntry *entry = av_dict_get(metadata, key, nullptr, 0);
    return entry && entry->value ? entry->value : std::string();
}

// ISO 639-1 codes and the 639-2 codes (both forms where they differ) of the languages a
// player's menu is most often set to.
struct Language
{
    // The two-letter ISO 639-1 code.
    const char *two;
    // The 639-2 bibliographic code, which canonicalLanguage returns for every spelling of the
    // entry.
    const char *three;
    // The 639-2 terminology code where it differs from the bibliographic one, otherwise empty.
    const char *other;
    // The English name, in lower case so that it compares with lowered input.
    const char *name;
};
constexpr Language kLanguages[] = {
    {"en", "eng", "", "english"},    {"de", "ger", "deu", "german"}, {"fr", "fre", "fra", "french"},
    {"es", "spa", "", "spanish"},    {"it", "ita", "", "italian"},   {"pt", "por", "", "portuguese"},
    {"nl", "dut", "nld", "dutch"},   {"ru", "rus", "", "russian"},   {"pl", "pol", "", "polish"},
    {"cs", "cze", "ces", "czech"},   {"sv", "swe", "", "swedish"},   {"da", "dan", "", "danish"},
    {"no", "nor", "", "norwegian"},  {"fi", "fin", "", "finnish"},   {"hu", "hun", "", "hungarian"},
    {"tr", "tur", "", "turkish"},    {"el", "gre", "ell", "greek"},  {"ja", "jpn", "", "japanese"},
    {"zh", "chi", "zho", "chinese"}, {"ko", "kor", "", "korean"},    {"ar", "ara", "", "arabic"},
    {"he", "heb", "", "hebrew"},     {"hi", "hin", "", "hindi"},     {"uk", "ukr", "", "ukrainian"},
    {"ro", "rum", "ron", "romanian"}};

// One spelling per language: the 639-2 bibliographic code where known, else the text lowered.
std::string canonicalLanguage(const std::string &text)
{
    // Lowering first lets "ENG", "Eng" and "English" all meet the lower-case table.
    const std::string l = lower(text);
    for (const Language &lang : kLanguages) {
        // An entry with no third form is tested on its other three spellings only. For example,
        // "deu", "de", "ger" and "German" all return "ger".
        if (l == lang.two || l == lang.three || (*lang.other && l == lang.other) || l == lang.name)
            return lang.three;
    }
    // An unlisted tag is returned lowered, so two identical unlisted tags such as "Tagalog" and
    // "tagalog" still compare equal.
    return l;
}

bool isCommentary(const AVStream *st)
{
    // Any one of these dispositions marks the track as secondary, even when it has no title.
    if (st->disposition & (AV_DISPOSITION_COMMENT | AV_DISPOSITION_VISUAL_IMPAIRED |
                           AV_DISPOSITION_HEARING_IMPAIRED | AV_DISPOSITION_DESCRIPTIONS))
        return true;
    // Titles are searched case-insensitively for English and German words, so a title such as
    // "Audio Description" counts through "description".
    const std::string title = lower(tag(st->metadata, "title"));
    return title.find("commentary") != std::string::npos || title.find("kommentar") != std::string::npos ||
           title.find("description") != std::string::npos;
}

bool isPictureSubtitle(AVCodecID id)
{
    const AVCodecDescriptor *desc = avcodec_descriptor_get(id);
    // An unknown codec id has no descriptor and counts as a text subtitle.
    return desc && (desc->props & AV_CODEC_PROP_BITMAP_SUB);
}

bool listed(const std::vector<int> &streams, int index)
{
    // A linear search: the choice lists hold stream indices chosen by the user.
    return std::find(streams.begin(), streams.end(), index) != streams.end();
}

} // namespace

bool sameLanguage(const std::string &a, const std::string &b)
{
    // Either tag being empty gives false, so an untagged track never matches a preference. "en"
    // and "English" both map to "eng" and so match.
    return !a.empty() && !b.empty() && canonicalLanguage(a) == canonicalLanguage(b);
}

MediaTrack describeTrack(const AVStream *st)
{
    MediaTrack track;
    const AVCodecParameters *par = st->codecpar;
    track.streamIndex = st->index;
    track.codec = avcodec_get_name(par->codec_id);
    track.language = tag(st->metadata, "language");
    // "und" (undetermined) is cleared so that the track counts as having no language, and
    // sameLanguage never matches it.
    if (track.language == "und")
        track.language.clear();
    track.title = tag(st->metadata, "title");
    // Channels and sample rate are filled only for sound; other track kinds keep MediaTrack's
    // defaults.
    if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
        track.channels = par->ch_layout.nb_channels;
        track.sampleRate = par->sample_rate;
    }
    // The disposition bits are tested one by one and stored as booleans.
    track.isDefault = st->disposition & AV_DISPOSITION_DEFAULT;
    track.forced = st->disposition & AV_DISPOSITION_FORCED;
    track.commentary = isCommentary(st);
    // Only a subtitle stream can be marked as a picture subtitle.
    track.picture = par->codec_type == AVMEDIA_TYPE_SUBTITLE && isPictureSubtitle(par->codec_id);
    return track;
}

std::string containerName(const AVFormatContext *fmt)
{
    const AVInputFormat *in = fmt->iformat;
    // A context without an input format has no name to give.
    if (!in)
        return {};
    // One reader serves MP4, MOV, M4A and 3GP alike: the file's brand tells which it is.
    if (std::strncmp(in->name, "mov,", 4) == 0) {
        const std::string brand = tag(fmt->metadata, "major_brand");
        // rfind(x, 0) == 0 is a starts-with test on the brand. The comparisons are case-sensitive,
        // and a missing brand falls through to MP4.
        if (brand.rfind("qt", 0) == 0)
            return "QuickTime (MOV)";
        if (brand.rfind("3g", 0) == 0)
            return "3GP";
        if (brand.rfind("M4A", 0) == 0 || brand.rfind("M4B", 0) == 0)
            return "MPEG-4 Audio (M4A)";
        return "MPEG-4 (MP4)";
    }
    // The descriptive long name is preferred, and the short name is used when there is none.
    return in->long_name ? in->long_name : in->name;
}

MediaTracks readTracks(const AVFormatContext *fmt)
{
    MediaTracks tracks;
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        const AVStream *st = fmt->streams[i];
        // Attached pictures (cover art) are tested before the stream type, so they set only the
        // cover flag and never appear as tracks.
        if (st->disposition & AV_DISPOSITION_ATTACHED_PIC) {
            tracks.cover = true;
            continue;
        }
        // Video and data streams are not listed.
        if (st->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            tracks.sound.push_back(describeTrack(st));
        else if (st->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE)
            tracks.subtitles.push_back(describeTrack(st));
    }
    for (unsigned i = 0; i < fmt->nb_chapters; ++i) {
        const AVChapter *ch = fmt->chapters[i];
        MediaChapter chapter;
        // av_rescale_q rounds to the nearest millisecond. For example, start 90000 in 1/90000
        // gives 1000.
        chapter.startMs = av_rescale_q(ch->start, ch->time_base, AVRational{1, 1000});
        chapter.endMs = av_rescale_q(ch->end, ch->time_base, AVRational{1, 1000});
        chapter.title = tag(ch->metadata, "title");
        tracks.chapters.push_back(chapter);
    }
    const AVDictionaryEntry *entry = nullptr;
    // An empty key with AV_DICT_IGNORE_SUFFIX matches every entry. Passing the previous entry back
    // steps through all of them in order. Keys are stored lowered, and a null value is stored as
    // "".
    while ((entry = av_dict_get(fmt->metadata, "", entry, AV_DICT_IGNORE_SUFFIX)))
        tracks.tags.push_back(MediaTag{lower(entry->key), entry->value ? entry->value : ""});
    return tracks;
}

std::vector<int> chosenSoundStreams(const AVFormatContext *fmt, const TrackChoice &choice, bool several)
{
    std::vector<const AVStream *> candidates;
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        const AVStream *st = fmt->streams[i];
        // Cover art that is marked as audio is never a sound track.
        if (st->codecpar->codec_type != AVMEDIA_TYPE_AUDIO || (st->disposition & AV_DISPOSITION_ATTACHED_PIC))
            continue;
        // None keeps nothing, Listed keeps only the indices in soundStreams, and any other mode
        // keeps every audio stream.
        if (choice.soundMode == TrackChoice::None ||
            (choice.soundMode == TrackChoice::Listed && !listed(choice.soundStreams, st->index)))
            continue;
        candidates.push_back(st);
    }
    std::vector<int> chosen;
    // When several tracks are kept, every candidate is returned in file order, including
    // commentaries, with no preference applied.
    if (several) {
        for (const AVStream *st : candidates)
            chosen.push_back(st->index);
        return chosen;
    }
    if (candidates.empty())
        return chosen;
    std::vector<const AVStream *> main;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(main),
                 [](const AVStream *st) { return !isCommentary(st); });
    // When every candidate is a commentary, one of them is still chosen.
    if (main.empty())
        main = candidates;
    // A mark that every track carries (Matroska's flag defaults to set) chooses nothing.
    const AVStream *pick = nullptr;
    // Count the default flags, so that a flag carried by all the main tracks can be ignored below.
    const auto marked = std::count_if(main.begin(), main.end(), [](const AVStream *st) {
        return (st->disposition & AV_DISPOSITION_DEFAULT) != 0;
    });
    for (const AVStream *st : main) {
        // For example, with three tracks all flagged, marked equals 3, so this step picks nothing
        // and language decides. With only the second of two flagged, the second is picked.
        if (!pick && marked < static_cast<long>(main.size()) && (st->disposition & AV_DISPOSITION_DEFAULT))
            pick = st;
    }
    for (const AVStream *st : main) {
        // The first main track in the preferred language, considered only when no default was
        // picked.
        if (!pick && sameLanguage(tag(st->metadata, "language"), choice.preferredLanguage))
            pick = st;
    }
    // With no default and no language match, the first non-commentary track in file order is kept.
    chosen.push_back((pick ? pick : main.front())->index);
    return chosen;
}

std::vector<int> chosenSubtitleStreams(const AVFormatContext *fmt, const TrackChoice &choice)
{
    std::vector<int> chosen;
    // None gives an empty list without looking at the streams.
    if (choice.subtitleMode == TrackChoice::None)
        return chosen;
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        const AVStream *st = fmt->streams[i];
        // The burnt-in stream is drawn into the picture, so it is never also carried as a track.
        if (st->codecpar->codec_type != AVMEDIA_TYPE_SUBTITLE || st->index == choice.burnSubtitleStream)
            continue;
        if (choice.subtitleMode == TrackChoice::Listed && !listed(choice.subtitleStreams, st->index))
            continue;
        chosen.push_back(st->index);
    }
    return chosen;
}

} // namespace mediaengine
