#pragma once

#include <QRect>
#include <QSize>

// The crop selector's arithmetic. Screen rectangles are relative to the top-left of the area
// where the picture is drawn (W by H); source rectangles are in pixels of the video (vw by vh).
// All conversions truncate toward zero.
namespace SelectorGeometry {
// Part codes of the grips; corners are the sums of their two edges.
enum Part
{
    Left = 1,
    Top = 2,
    Right = 4,
    Bottom = 8,
    TopLeft = 3,
    TopRight = 6,
    BottomLeft = 9,
    BottomRight = 12,
    Move = 16
};
// A dragged selection keeps opposite edges at least this far apart.
constexpr int MinGap = 12;
constexpr int GripThickness = 3;

// A ratio or size counts only with both sides above 0.
bool isUsable(const QSize &size);
// The selection on screen of a source rectangle, and back; an invalid rectangle when either size
// is not usable.
QRect toScreen(const QRect &source, const QSize &screen, const QSize &video);
QRect toSource(const QRect &onScreen, const QSize &screen, const QSize &video);
// One drag step of grip `part` by (dx, dy); `ratio` is kept when usable.
QRect dragged(const QRect &selection, int part, int dx, int dy, const QSize &screen, const QSize &ratio);
// A rectangle that no longer fits the screen is replaced by the whole screen.
QRect accepted(const QRect &selection, const QSize &screen);
// The spin boxes' values (source pixels); the selection unchanged when they cannot be taken.
QRect withLeft(const QRect &selection, int left, const QSize &screen, const QSize &video);
QRect withTop(const QRect &selection, int top, const QSize &screen, const QSize &video);
QRect withWidth(const QRect &selection, int width, const QSize &screen, const QSize &video,
                const QSize &ratio);
QRect withHeight(const QRect &selection, int height, const QSize &screen, const QSize &video,
                 const QSize &ratio);
// Where grip `part` stands around a selection placed at `placed` (parent coordinates); an empty
// rectangle for the move grip on a selection too small to hold it.
QRect gripRect(int part, const QRect &placed);
} // namespace SelectorGeometry
