#pragma once

#include "edit/colorpacking.h"
#include "edit/videoeditsettings.h"
#include "mediaengine/mediatracks.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// The calls that carry an item's edits to a transcoder. A template so that the order and the
// conditions of the calls can be watched by a recording stand-in; the program passes a Transcoder.
namespace ItemEdits {

// The font file of the watermark's family in its style (0 regular, 1 bold, 2 italic), as the
// preview draws it; the system's fallback font when the family has none.
QByteArray textWatermarkFontFile(const QString &family, int style = 0);

template <class T> void applyCrop(T &t, const VideoEditSettings &e)
{
    if (e.cropModified)
        t.setCrop(0, e.cropLeft, e.cropTop, e.cropWidth, e.cropHeight, 0, 0);
}

template <class T> void applySubtitle(T &t, const VideoEditSettings &e, const QString &tempFolder)
{
    const SubtitleSettings &s = e.subtitle;
    const QString &path = s.filePath;
    if (!s.modified || path.isEmpty())
        return;
    const int64_t colour = ColorPacking::subtitleColor(s.color, s.transparency);
    const QByteArray folder = (tempFolder + QLatin1Char('/')).toUtf8();
    t.setSubtitle(s.enabled == 0 ? 1 : 0, path.toUtf8().constData(), folder.constData(), s.customStyle,
                  s.fontName.toUtf8().constData(), s.fontSize, colour, s.horizontalSpace, s.verticalSpace,
                  s.fontStyle, 0);
}

template <class T> void applyWatermark(T &t, const VideoEditSettings &e)
{
    const WatermarkSettings &w = e.watermark;
    if (!w.modified || !w.enabled)
        return;
    if (w.type == WatermarkSettings::Picture) {
        const QString &path = w.imagePath;
        if (!path.isEmpty())
            t.setImageWatermark(0, path.toUtf8().constData(), w.imageWidth, w.imageHeight, w.horizontalSpace,
                                w.verticalSpace);
        return;
    }
    const int64_t colour = ColorPacking::watermarkColor(w.color, w.transparency);
    t.setTextWatermark(0, w.text.toUtf8().constData(),
                       textWatermarkFontFile(w.fontName, w.fontStyle).constData(), w.fontSize, colour,
                       w.horizontalSpace, w.verticalSpace, 0, int64_t(16777215));
}

// The four exclusive effects: 1 leaves a filter out, 0 applies it.
template <class T> void applyEffectOption(T &t, int option)
{
    static const int table[4][4] = {{1, 1, 1, 0}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
    if (option < 1 || option > 4)
        return;
    const int *row = table[option - 1];
    t.setBlur(row[0]);
    t.setNegate(row[1]);
    t.setDeshake(row[2]);
    t.setSharpen(row[3]);
}

// 0 switches deinterlacing off, 1..4 pick a field mode; anything else sends nothing.
template <class T> void applyDeinterlace(T &t, int option)
{
    if (option == 0)
        t.setDeinterlace(1, 0);
    else if (option >= 1 && option <= 4)
        t.setDeinterlace(0, option - 1);
}

// 0 turns a mirror on; only mirrors that are on are sent.
template <class T> void applyFlips(T &t, const VideoEditSettings &e)
{
    if (!e.flipModified)
        return;
    if (e.horizontalFlip)
        t.addHorizontalFlip(0);
    if (e.verticalFlip)
        t.addVerticalFlip(0);
}

template <class T> void applyEffects(T &t, const VideoEditSettings &e)
{
    if (!e.effectModified)
        return;
    applyDeinterlace(t, e.deinterlaceOption);
    t.setBrightness(e.brightness);
    t.setContrast(e.contrast);
    t.setSaturation(e.saturation);
    t.setVolumeGain(e.amplifier);
    applyEffectOption(t, e.effectOption);
}

// Which tracks, chapters and tags reach the output; sent for every job, edited or not.
template <class T>
void applyTracks(T &t, const TrackSettings &s, const QString &soundLanguage, bool forDevice = false)
{
    TrackChoice choice;
    choice.oneSound = forDevice;
    choice.soundMode =
        s.allSound ? TrackChoice::All : (s.soundStreams.isEmpty() ? TrackChoice::None : TrackChoice::Listed);
    choice.soundStreams.assign(s.soundStreams.cbegin(), s.soundStreams.cend());
    choice.subtitleMode = s.allSubtitles
                              ? TrackChoice::All
                              : (s.subtitleStreams.isEmpty() ? TrackChoice::None : TrackChoice::Listed);
    choice.subtitleStreams.assign(s.subtitleStreams.cbegin(), s.subtitleStreams.cend());
    choice.burnSubtitleStream = s.burnSubtitleStream;
    choice.chapters = s.chapters;
    choice.tags = s.tags;
    choice.preferredLanguage = soundLanguage.toStdString();
    t.setTrackChoice(choice);
}

// Everything the editor previews, so that the file looks like the preview.
template <class T> void applyConversionEdits(T &t, const VideoEditSettings &e, const QString &tempFolder)
{
    if (!e.isEdited())
        return;
    applyCrop(t, e);
    applySubtitle(t, e, tempFolder);
    applyWatermark(t, e);
    applyEffects(t, e);
    applyFlips(t, e);
}

// One item of a merge: each block by its own flag, the same calls as a conversion.
template <class T> void applyMergeEdits(T &t, const VideoEditSettings &e, const QString &tempFolder)
{
    applyCrop(t, e);
    applySubtitle(t, e, tempFolder);
    applyWatermark(t, e);
    applyEffects(t, e);
    applyFlips(t, e);
}

} // namespace ItemEdits
