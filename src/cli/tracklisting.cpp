/*
 * Builds the tab-separated listing that --show-tracks prints. An optional picture line comes
 * first, then sound, subtitle and chapter lines numbered from 1 per kind, then tag lines. A cover
 * line always comes last. Text taken from the file passes through field(), so it cannot break the
 * columns or lines.
 */
#include "cli/tracklisting.h"

#include "mediaengine/mediatracks.h"

#include <QStringList>

namespace {

// A title or a tag comes from the file: a tab or a line break in it must not make a field or a
// line of its own.
QString field(const std::string &text)
{
    QString value = QString::fromStdString(text);
    for (QChar &c : value) {
        // Other_Control covers tab, line feed and carriage return, which would otherwise split a
        // field or a line.
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return value;
}

QString language(const MediaTrack &track)
{
    return track.language.empty() ? QStringLiteral("und") : field(track.language);
}

QString marks(const MediaTrack &track)
{
    QStringList set;
    if (track.isDefault)
        set << QStringLiteral("default");
    if (track.forced)
        set << QStringLiteral("forced");
    if (track.commentary)
        set << QStringLiteral("commentary");
    if (track.picture)
        set << QStringLiteral("picture");
    return set.join(QLatin1Char(','));
}

QString seconds(int64_t milliseconds)
{
    // Milliseconds to seconds with three decimals: 83500 gives "83.500".
    return QString::number(double(milliseconds) / 1000.0, 'f', 3);
}

QString line(const QStringList &fields)
{
    return fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

} // namespace

QString TrackListing::text(const MediaTracks &tracks, const Picture *picture)
{
    QString text;
    if (picture) {
        // The frame rate is rounded to three decimals, so 29.97002997 prints as 29.97.
        text +=
            line({QStringLiteral("picture"), QStringLiteral("%1x%2").arg(picture->width).arg(picture->height),
                  QString::number(qRound(picture->frameRate * 1000.0) / 1000.0)});
    }
    for (size_t i = 0; i < tracks.sound.size(); ++i) {
        const MediaTrack &t = tracks.sound[i];
        // Sound lines have seven fields and subtitle lines six, with no channel count; an empty
        // marks field still keeps its tab, so the title column stays in place.
        text += line({QStringLiteral("sound"), QString::number(i + 1), field(t.codec), language(t),
                      QString::number(t.channels), marks(t), field(t.title)});
    }
    for (size_t i = 0; i < tracks.subtitles.size(); ++i) {
        const MediaTrack &t = tracks.subtitles[i];
        text += line({QStringLiteral("subtitle"), QString::number(i + 1), field(t.codec), language(t),
                      marks(t), field(t.title)});
    }
    for (size_t i = 0; i < tracks.chapters.size(); ++i) {
        const MediaChapter &c = tracks.chapters[i];
        text += line({QStringLiteral("chapter"), QString::number(i + 1), seconds(c.startMs), seconds(c.endMs),
                      field(c.title)});
    }
    for (const MediaTag &tag : tracks.tags)
        text += line({QStringLiteral("tag"), field(tag.key), field(tag.value)});
    text += line({QStringLiteral("cover"), tracks.cover ? QStringLiteral("yes") : QStringLiteral("no")});
    return text;
}
