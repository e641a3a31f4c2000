#pragma once

#include <cstdint>
#include <string>

// Why a job failed, as facts the program puts into words for the user: the kind of cause, what
// it concerns (a file, a folder, a codec) and what else is known (the system's or FFmpeg's own
// text, such as which values an encoder accepts).
struct JobFailure
{
    enum Reason
    {
        None = 0,
        NoInput,             // no source was given
        SourceMissing,       // subject: the source
        SourceNotFile,       // subject: the source; detail: what it is instead (a folder, a named pipe...)
        SourceUnreadable,    // subject: the source; detail: the system's text
        SourceNotMedia,      // subject: the source
        SourceDamaged,       // subject: the source; detail: what is wrong
        NoDecoder,           // subject: the codec of the source
        NothingInRange,      // subject: the source
        NothingToWrite,      // subject: the source (no sound for a sound file, say)
        OutputFolderMissing, // subject: the folder
        OutputNotWritable,   // subject: the output file; detail: the system's text
        DiskFull,            // subject: the output file
        FileTooLarge,        // subject: the output file
        NoContainer,         // subject: the output extension
        ContainerRefused,    // subject: the container; detail: FFmpeg's text
        NoEncoder,           // subject: the codec name
        EncoderRefused,      // subject: the encoder; detail: FFmpeg's text (what it accepts)
        SubtitleUnreadable,  // subject: the subtitle file, or the source whose track cannot be drawn (detail:
                             // why)
        PictureUnreadable,   // subject: the watermark picture
        Internal             // detail: what went wrong
    };

    Reason reason = None;
    std::string subject;
    std::string detail;

    bool failed() const { return reason != None; }
    // Plain English, for the debug log and for callers without translations.
    std::string text() const;
};

// What a finished job could not save of its source, though it wrote all there was: the user is
// told beside "finished".
struct JobWarning
{
    enum Kind
    {
        None = 0,
        SourceEndsEarly, // the file ends before its stated length: convertedMs of statedMs
        SourceHasGaps    // stretches the decoder could not read: missingMs of statedMs
    };

    // A stream of the source that could not be decoded at all, and is not in the output.
    enum LeftOut
    {
        NothingLeftOut = 0,
        PictureLeftOut,
        SoundLeftOut
    };

    Kind kind = None;
    int64_t convertedMs = 0;
    int64_t missingMs = 0;
    int64_t statedMs = 0;
    LeftOut leftOut = NothingLeftOut;
    // Subtitle tracks the output's container cannot hold (picture subtitles in MP4, any in AVI).
    int subtitlesLeftOut = 0;

    bool warns() const { return kind != None || leftOut != NothingLeftOut || subtitlesLeftOut > 0; }
    // Plain English, for the debug log and for callers without translations.
    std::string text() const;
};
