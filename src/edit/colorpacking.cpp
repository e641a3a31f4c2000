/*
 * Clamps each channel and the transparency to 0..255 and packs them into an unsigned 32-bit value
 * widened to int64, in two byte orders; converts transparency to and from a rounded percentage.
 */
#include "edit/colorpacking.h"

#include <QtGlobal>

namespace {
uint32_t byte(int value)
{
    return uint32_t(qBound(0, value, 255));
}
} // namespace

namespace ColorPacking {

int64_t subtitleColor(const QColor &color, int transparency)
{
    return int64_t(byte(color.red()) | byte(color.green()) << 8 | byte(color.blue()) << 16 |
                   byte(transparency) << 24);
}

int64_t watermarkColor(const QColor &color, int transparency)
{
    return int64_t(byte(color.red()) << 24 | byte(color.green()) << 16 | byte(color.blue()) << 8 |
                   byte(transparency));
}

int transparencyPercent(int transparency)
{
    // Adding 127 rounds to the nearest: 128 gives 12927/255 = 50.
    return (int(byte(transparency)) * 100 + 127) / 255;
}

int transparencyFromPercent(int percent, int stored)
{
    const int p = qBound(0, percent, 100);
    // Example: stored 127 shows (12700+127)/255 = 50 per cent, so percent 50 keeps 127 instead of
    // recomputing (50*255+50)/100 = 128.
    if (transparencyPercent(stored) == p && stored >= 0 && stored <= 255)
        return stored;
    return (p * 255 + 50) / 100;
}

} // namespace ColorPacking
