/*
 * Turns a job's failure reason and its warnings into one-line messages for the user.
 * JobFailure::text picks a sentence by reason, fills in the subject, and then appends the detail
 * in parentheses. JobWarning::text formats times with clockText and joins up to three parts with
 * semicolons: the warning kind, a picture or sound left out, and subtitle tracks left out.
 */
#include "mediaengine/jobfailure.h"

#include <cstdio>

std::string JobFailure::text() const
{
    std::string text;
    // None gives an empty string and skips the detail suffix; every other case except
    // SourceNotFile builds its text and falls through to the suffix below.
    switch (reason) {
    case None:
        return {};
    case NoInput:
        text = "no source file was given";
        break;
    case SourceMissing:
        text = "the source file does not exist: " + subject;
        break;
    case SourceNotFile:
        // Returns at once because detail is already inside this sentence, so appending it again
        // would repeat it.
        return "the source is a " + detail + ", not a file: " + subject;
    case SourceUnreadable:
        text = "the source file cannot be read: " + subject;
        break;
    case SourceNotMedia:
        text = "the source is not a media file: " + subject;
        break;
    case SourceDamaged:
        text = "the source file is damaged: " + subject;
        break;
    case NoDecoder:
        text = "no decoder for the source's codec " + subject;
        break;
    case NothingInRange:
        text = "the chosen range of the source holds nothing: " + subject;
        break;
    case NothingToWrite:
        text = "the source holds nothing this output can take: " + subject;
        break;
    case OutputFolderMissing:
        text = "the output folder does not exist: " + subject;
        break;
    case OutputNotWritable:
        text = "the output file cannot be written: " + subject;
        break;
    case DiskFull:
        text = "the disk is full: " + subject;
        break;
    case FileTooLarge:
        text = "the output file grew larger than the disk allows: " + subject;
        break;
    case NoContainer:
        text = "no container can be written for " + subject;
        break;
    case ContainerRefused:
        text = "the container " + subject + " refused the streams";
        break;
    case NoEncoder:
        text = "no encoder for the codec " + subject;
        break;
    case EncoderRefused:
        text = "the encoder " + subject + " refused the settings";
        break;
    case SubtitleUnreadable:
        text = "the subtitle file cannot be read: " + subject;
        break;
    case PictureUnreadable:
        text = "the watermark picture cannot be read: " + subject;
        break;
    case Internal:
        text = "the conversion could not be set up";
        break;
    }
    // Every reason but None and SourceNotFile gets the detail, when there is one, after its
    // sentence, as in "the disk is full: out.mp4 (reason)".
    if (!detail.empty())
        text += " (" + detail + ")";
    return text;
}

namespace {
// "01:12", or "1:02:03" from an hour on.
std::string clockText(int64_t ms)
{
    // Rounds to the nearest second: 1499 ms gives 1 s and 1500 ms gives 2 s.
    const long long seconds = static_cast<long long>((ms + 500) / 1000);
    char text[32];
    // From 3600 s on, hours lead and minutes take two digits, so 7265 s prints as 2:01:05; below
    // that, 65 s prints as 01:05.
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld", seconds / 60, seconds % 60);
    return text;
}
} // namespace

std::string JobWarning::text() const
{
    std::string text;
    // None adds nothing here, so the result can be empty or can begin with a left-out note.
    switch (kind) {
    case None:
        break;
    case SourceEndsEarly:
        text =
            "the source ends early: " + clockText(convertedMs) + " of " + clockText(statedMs) + " converted";
        break;
    case SourceHasGaps:
        text = "the source has gaps: " + clockText(missingMs) + " of " + clockText(statedMs) +
               " could not be read";
        break;
    }
    // Each later part gets "; " only when something precedes it, so the text never starts with a
    // separator.
    if (leftOut != NothingLeftOut) {
        if (!text.empty())
            text += "; ";
        // Any leftOut value other than PictureLeftOut is reported as sound.
        text += leftOut == PictureLeftOut ? "the source's picture could not be decoded and is left out"
                                          : "the source's sound could not be decoded and is left out";
    }
    // A count of zero or less adds nothing.
    if (subtitlesLeftOut > 0) {
        if (!text.empty())
            text += "; ";
        text +=
            std::to_string(subtitlesLeftOut) + " subtitle track(s) left out: the container cannot hold them";
    }
    return text;
}
