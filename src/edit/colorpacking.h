#pragma once

#include <QColor>

#include <cstdint>

// How colours and transparencies travel to the engine, for the preview and the conversion
// alike. Packed without sign: a transparency of 128 or more must not spill into the upper bits.
namespace ColorPacking {
// Red in the low byte, transparency in the high one (subtitles).
int64_t subtitleColor(const QColor &color, int transparency);
// Red in the high byte, transparency in the low one (text watermarks).
int64_t watermarkColor(const QColor &color, int transparency);
// 0..255 shown as 0..100 per cent, rounded.
int transparencyPercent(int transparency);
// The per cent written back; a percentage that still shows `stored` keeps it, so an untouched
// slider stores what the item had.
int transparencyFromPercent(int percent, int stored);
} // namespace ColorPacking
