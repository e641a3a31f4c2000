#pragma once

#include <QRect>
#include <QtGlobal>

// Where the section chooser's slider and handles stand, and how their places turn into times.
// Values run from 0 to the slider's maximum over the kept range of the item.
namespace SectionGeometry {
constexpr int HandleSize = 20;
constexpr int SliderHeight = 18;
constexpr int HandleTop = 15;

// The slider spans between room for one handle at either end.
QRect sliderRect(int chooserWidth);
// The value of the mark at x; 0 on a slider without width, never outside 0..maximum.
int valueAt(int x, const QRect &slider, int maximum);
// The start handle stands left of its mark, the end handle right of it.
int startHandleX(int value, const QRect &slider, int maximum);
int endHandleX(int value, const QRect &slider, int maximum);
// A dragged handle stays inside the chooser and never passes the other one.
int clampStartHandleX(int x, int endHandleX, int chooserWidth);
int clampEndHandleX(int x, int startHandleX, int chooserWidth);
// Milliseconds into the range for a value; whole seconds, as the player seeks best there.
qint64 seekTarget(int value, int maximum, qint64 lengthMs);
// The slider value of a position; 0 for a range without length.
int sliderValue(double positionMs, qint64 lengthMs, int maximum);
} // namespace SectionGeometry
