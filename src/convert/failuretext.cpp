/*
 * Turns a job's failure or warning into sentences the user reads. The failure overload maps each
 * reason to a fixed message naming the subject, adding the engine's detail where there is one. The
 * warning overload builds one sentence about the source's length and one about what was left out,
 * then joins whichever are present. Every text goes through tr, so each message is translated as a
 * whole.
 */
#include "convert/failuretext.h"

#include "media/sourcecheck.h"

#include <QFileInfo>

QString FailureText::of(const JobFailure &failure)
{
    // Both strings come from the engine as std::string, and either may be empty. An empty detail
    // means no bracketed or colon tail is added below.
    const QString subject = QString::fromStdString(failure.subject);
    const QString detail = QString::fromStdString(failure.detail);
    // FFmpeg's and the system's own words, where they add something, follow in brackets.
    const auto withDetail = [&detail](const QString &text) {
        // With text "X" and detail "Permission denied" the result is "X (Permission denied)"; with
        // an empty detail the text is returned as it is.
        return detail.isEmpty() ? text : tr("%1 (%2)").arg(text, detail);
    };
    switch (failure.reason) {
    case JobFailure::None:
        return {};
    case JobFailure::NoInput:
        return tr("No source file was given.");
    case JobFailure::SourceMissing:
        return tr("The source file no longer exists: %1").arg(subject);
    case JobFailure::SourceNotFile:
        // The engine names what it found as sourceKindName does.
        for (const SourceKind kind :
             {SourceKind::Folder, SourceKind::NamedPipe, SourceKind::Device, SourceKind::Socket}) {
            // detail is compared with each kind's name in turn. When it matches none of the four,
            // the refusal for SourceKind::Other is shown.
            if (failure.detail == sourceKindName(kind))
                return SourceCheck::refusal(subject, kind);
        }
        return SourceCheck::refusal(subject, SourceKind::Other);
    case JobFailure::SourceUnreadable:
        return withDetail(tr("The source file cannot be read: %1").arg(subject));
    case JobFailure::SourceNotMedia:
        return tr("The source is not a media file: %1").arg(subject);
    case JobFailure::SourceDamaged:
        return withDetail(tr("The source file is damaged: %1").arg(subject));
    case JobFailure::NoDecoder:
        // Here subject holds the format's name, not a path.
        return withDetail(tr("This computer cannot decode the source's %1 format.").arg(subject));
    case JobFailure::NothingInRange:
        return tr("The chosen part of the source holds no picture or sound: %1").arg(subject);
    case JobFailure::NothingToWrite:
        return tr("The source has no picture or sound that this profile writes: %1").arg(subject);
    case JobFailure::OutputFolderMissing:
        return tr("The output folder does not exist: %1").arg(subject);
    case JobFailure::OutputNotWritable:
        // subject is the output file and absolutePath gives its folder, so "/home/u/out.mp4" is
        // reported as "/home/u".
        return withDetail(tr("The output folder is not writable: %1").arg(QFileInfo(subject).absolutePath()));
    case JobFailure::DiskFull:
        return tr("The disk is full: there is no room left for %1").arg(subject);
    case JobFailure::FileTooLarge:
        return tr("The output file grew larger than its disk allows (FAT32 holds 4 GB at most): %1. "
                  "Split the output into parts, or choose another disk.")
            .arg(subject);
    case JobFailure::NoContainer:
        return tr("No container can be written for the file extension %1.").arg(subject);
    case JobFailure::ContainerRefused:
        return withDetail(tr("The %1 container cannot hold these streams.").arg(subject));
    case JobFailure::NoEncoder:
        return tr("The encoder %1 is not available on this computer.").arg(subject);
    case JobFailure::EncoderRefused:
        // Unlike withDetail, the encoder's detail follows a colon, so it reads as the reason
        // itself.
        return detail.isEmpty() ? tr("The encoder %1 refused the settings.").arg(subject)
                                : tr("The encoder %1 refused the settings: %2").arg(subject, detail);
    case JobFailure::SubtitleUnreadable:
        // A track of the source itself names what is wrong with it.
        if (!detail.isEmpty())
            return tr("The subtitle track of %1 cannot be drawn into the picture: %2").arg(subject, detail);
        return tr("The subtitle file cannot be read: %1").arg(subject);
    case JobFailure::PictureUnreadable:
        return tr("The watermark picture cannot be read: %1").arg(subject);
    case JobFailure::Internal:
        return withDetail(tr("The conversion could not be set up."));
    }
    // Reached only when reason holds a value none of the cases lists; it is worded as the Internal
    // case.
    return withDetail(tr("The conversion could not be set up."));
}

namespace {
// "01:12", or "1:02:03" from an hour on.
QString clockText(qint64 ms)
{
    // Rounds to the nearest second. 72400 ms gives 72 s, shown as "01:12". 3723000 ms gives 3723
    // s, shown as "1:02:03" because the hour is put in front from 3600 s on.
    const qint64 seconds = (ms + 500) / 1000;
    const QString minutesSeconds = QStringLiteral("%1:%2")
                                       .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                       .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return seconds >= 3600 ? QStringLiteral("%1:%2").arg(seconds / 3600).arg(minutesSeconds) : minutesSeconds;
}
} // namespace

QString FailureText::of(const JobWarning &warning)
{
    // Stays empty for None; otherwise it holds one sentence with two clock times.
    QString text;
    switch (warning.kind) {
    case JobWarning::None:
        break;
    case JobWarning::SourceEndsEarly:
        text = tr("The source ends early: %1 of %2 converted.")
                   .arg(clockText(warning.convertedMs), clockText(warning.statedMs));
        break;
    case JobWarning::SourceHasGaps:
        text = tr("The source has gaps: %1 of %2 could not be read.")
                   .arg(clockText(warning.missingMs), clockText(warning.statedMs));
        break;
    }
    QString leftOut;
    switch (warning.leftOut) {
    case JobWarning::NothingLeftOut:
        break;
    case JobWarning::PictureLeftOut:
        leftOut = tr("The source's picture could not be decoded and is left out.");
        break;
    case JobWarning::SoundLeftOut:
        leftOut = tr("The source's sound could not be decoded and is left out.");
        break;
    }
    // n = 1 takes the singular sentence; 3 gives "3 subtitle tracks could not be kept...".
    if (warning.subtitlesLeftOut > 0) {
        const int n = warning.subtitlesLeftOut;
        const QString subtitles =
            n == 1
                ? tr("One subtitle track could not be kept: the output's container cannot hold it.")
                : tr("%1 subtitle tracks could not be kept: the output's container cannot hold them.").arg(n);
        // The subtitle sentence follows the picture or sound sentence, separated by a space.
        leftOut = leftOut.isEmpty() ? subtitles : tr("%1 %2").arg(leftOut, subtitles);
    }
    // When one part is empty the other is returned unchanged, and when both are empty the result
    // is an empty string.
    if (text.isEmpty() || leftOut.isEmpty())
        return text + leftOut;
    // Both: one sentence after the other.
    return tr("%1 %2").arg(text, leftOut);
}
