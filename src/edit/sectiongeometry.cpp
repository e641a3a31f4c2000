/*
 * Stateless arithmetic between pixel places on the section chooser and slider values, and between
 * values and milliseconds of the kept range.
 */
#include "edit/sectiongeometry.h"

#include <QtMath>

namespace SectionGeometry {

QRect sliderRect(int chooserWidth)
{
    return QRect(HandleSize, 0, qMax(0, chooserWidth - 2 * HandleSize), SliderHeight);
}

int valueAt(int x, const QRect &slider, int maximum)
{
    if (slider.width() <= 0 || maximum <= 0)
        return 0;
    // The 64-bit product avoids overflow; with the slider at x 20 and width 200 and a maximum of
    // 1000, x 70 gives 1000*50/200 = 250, and any x left of 20 turns negative and is clamped to 0.
    const qint64 value = qint64(maximum) * (x - slider.x()) / slider.width();
    return int(qBound(qint64(0), value, qint64(maximum)));
}

int startHandleX(int value, const QRect &slider, int maximum)
{
    const int offset = maximum > 0 ? int(qint64(slider.width()) * qBound(0, value, maximum) / maximum) : 0;
    return slider.x() + offset - HandleSize;
}

int endHandleX(int value, const QRect &slider, int maximum)
{
    const int offset = maximum > 0 ? int(qint64(slider.width()) * qBound(0, value, maximum) / maximum) : 0;
    return slider.x() + offset;
}

int clampStartHandleX(int x, int endHandleX, int chooserWidth)
{
    return qMax(0, qMin(x, qMin(endHandleX, chooserWidth) - HandleSize));
}

int clampEndHandleX(int x, int startHandleX, int chooserWidth)
{
    return qMin(chooserWidth - HandleSize, qMax(x, startHandleX + HandleSize + 1));
}

qint64 seekTarget(int value, int maximum, qint64 lengthMs)
{
    if (maximum <= 0 || lengthMs <= 0)
        return 0;
    // Whole seconds are taken first: length 95500 with value 50 of 100 gives 95*50/100 = 47, then
    // 47000.
    return (lengthMs / 1000) * qBound(0, value, maximum) / maximum * 1000;
}

int sliderValue(double positionMs, qint64 lengthMs, int maximum)
{
    if (lengthMs <= 0)
        return 0;
    return qBound(0, int(maximum * positionMs / lengthMs), maximum);
}

} // namespace SectionGeometry
