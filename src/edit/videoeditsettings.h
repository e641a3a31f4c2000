#pragma once

#include "edit/subtitlesettings.h"
#include "edit/tracksettings.h"
#include "edit/watermarksettings.h"

// The user's edits of one media item. The editor only ever sets the "modified" flags.
struct VideoEditSettings
{
    enum EffectOption
    {
        NoEffect = 0,
        Sharp = 1,
        Deshake = 2,
        Blur = 3,
        Negate = 4
    };

    int brightness = 0; // -100..100
    int contrast = 0;
    int saturation = 0;
    int amplifier = 0;
    int effectOption = NoEffect;
    int deinterlaceOption = 0; // 0 none, 1..4 the four field modes
    bool effectModified = false;

    int zoomMode = 0; // 0 keep original, 1 full screen, 2 16:9, 3 4:3, 4 3:2
    int cropLeft = 0;
    int cropTop = 0;
    int cropWidth = 0; // 0: not set yet, the item's width
    int cropHeight = 0;
    bool keepAspectRatio = true;
    bool cropModified = false;

    SubtitleSettings subtitle;
    WatermarkSettings watermark;

    bool horizontalFlip = false;
    bool verticalFlip = false;
    bool flipModified = false;

    // Not an edit of the picture: a choice of tracks changes neither the preview nor isEdited.
    TrackSettings tracks;

    bool isEdited() const
    {
        return effectModified || cropModified || subtitle.modified || watermark.modified || flipModified;
    }
};
