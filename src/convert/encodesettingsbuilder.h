#pragma once

#include "mediaengine/encodesettings.h"

#include <QtGlobal>

class VideoInfo;
class VideoProfileFormatUserConfig;

// Fills the record a conversion hands to the engine, from the current profile and the item
// that supplies the source values.
class EncodeSettingsBuilder
{
public:
    // False, with the record untouched, when the record or a valid profile is missing.
    // `source` gives the fallbacks (frame rate "0", size 0 x 0) and the range; may be null.
    static bool build(const VideoProfileFormatUserConfig *profile, const VideoInfo *source,
                      EncodeSettings *record);

    // The row whose item supplies the source values: row 0 when merging or when no row is
    // current, else the current row.
    static int sourceRow(int currentRow, bool merge);
};
