/*
 * Maps the crop selection between the preview's screen pixels and the video's source pixels, steps
 * it through grip drags, and rebuilds it from typed spin box values. Everything is arithmetic on
 * QRect and QSize with no shared state, and the conversions use 64-bit intermediates so large
 * sizes do not overflow.
 */
#include "edit/selectorgeometry.h"

#include <QtGlobal>

namespace SelectorGeometry {

bool isUsable(const QSize &size)
{
    return size.width() > 0 && size.height() > 0;
}

QRect toScreen(const QRect &source, const QSize &screen, const QSize &video)
{
    if (!isUsable(screen) || !isUsable(video))
        return QRect();
    const qint64 W = screen.width(), H = screen.height(), vw = video.width(), vh = video.height();
    // With a 1920x1080 video on a 960x540 screen, source (100, 50, 800x400) becomes (50, 25,
    // 400x200).
    const int x1 = int(source.left() * W / vw);
    const int y1 = int(source.top() * H / vh);
    const int w = int(source.width() * W / vw);
    const int h = int(source.height() * H / vh);
    return QRect(x1, y1, w, h);
}

QRect toSource(const QRect &onScreen, const QSize &screen, const QSize &video)
{
    if (!isUsable(screen) || !isUsable(video))
        return QRect();
    const qint64 W = screen.width(), H = screen.height(), vw = video.width(), vh = video.height();
    return QRect(int(onScreen.left() * vw / W), int(onScreen.top() * vh / H), int(onScreen.width() * vw / W),
                 int(onScreen.height() * vh / H));
}

QRect dragged(const QRect &selection, int part, int dx, int dy, const QSize &screen, const QSize &ratio)
{
    const int W = screen.width(), H = screen.height();
    // Drags work on inclusive edge coordinates, so right() and bottom() are the last pixels
    // covered.
    int x1 = selection.left(), y1 = selection.top(), x2 = selection.right(), y2 = selection.bottom();
    const bool keep = isUsable(ratio);
    const int rw = keep ? ratio.width() : 1, rh = keep ? ratio.height() : 1;

    const auto moveLeft = [&] { x1 = qMax(0, qMin(x1 + dx, x2 - MinGap)); };
    const auto moveTop = [&] { y1 = qMax(0, qMin(y1 + dy, y2 - MinGap)); };
    const auto moveRight = [&] { x2 = qMax(x1 + MinGap, qMin(x2 + dx, W - 1)); };
    const auto moveBottom = [&] { y2 = qMax(y1 + MinGap, qMin(y2 + dy, H - 1)); };
    // The bottom follows the width; at the screen's bottom the dragged side gives way.
    const auto bottomFollows = [&](bool leftDragged) {
        // The height follows the inclusive width: at 16:9 with x1 0 and x2 159 the width is 160,
        // and y2 lands 90 rows below y1. If that passes the bottom, y2 is pinned to H-1 and the
        // dragged vertical edge is pulled back so that the width matches the ratio again.
        y2 = y1 + (x2 - x1 + 1) * rh / rw;
        if (y2 >= H) {
            y2 = H - 1;
            if (leftDragged)
                x1 = x2 - (H - y1) * rw / rh;
            else
                x2 = x1 + (H - y1) * rw / rh;
        }
    };
    const auto rightFollows = [&](bool topDragged) {
        x2 = x1 + (y2 - y1 + 1) * rw / rh;
        if (x2 >= W) {
            x2 = W - 1;
            if (topDragged)
                y1 = y2 - (W - x1) * rh / rw;
            else
                y2 = y1 + (W - x1) * rh / rw;
        }
    };
    const auto topFollows = [&](bool leftDragged) {
        y1 = y2 - (x2 - x1 + 1) * rh / rw;
        if (y1 < 0) {
            y1 = 0;
            if (leftDragged)
                x1 = x2 - (y2 + 1) * rw / rh;
            else
                x2 = x1 + (y2 + 1) * rw / rh;
        }
    };

    // Without a ratio, each grip moves only its own edges. With a ratio, the left, right and
    // bottom corner grips set the bottom, the top and bottom grips set the right, and the top
    // corners set the top.
    switch (part) {
    case Left:
    case BottomLeft:
        moveLeft();
        if (keep)
            bottomFollows(true);
        else if (part == BottomLeft)
            moveBottom();
        break;
    case Right:
    case BottomRight:
        moveRight();
        if (keep)
            bottomFollows(false);
        else if (part == BottomRight)
            moveBottom();
        break;
    case Top:
        moveTop();
        if (keep)
            rightFollows(true);
        break;
    case Bottom:
        moveBottom();
        if (keep)
            rightFollows(false);
        break;
    case TopLeft:
        moveLeft();
        if (keep)
            topFollows(true);
        else
            moveTop();
        break;
    case TopRight:
        moveRight();
        if (keep)
            topFollows(false);
        else
            moveTop();
        break;
    case Move: {
        // The inclusive width and height are kept while the top-left is clamped, so the far edges
        // stay at or before W-1 and H-1.
        const int w = x2 - x1, h = y2 - y1;
        x1 += dx;
        y1 += dy;
        x1 = qMax(0, qMin(x1, W - 1 - w));
        y1 = qMax(0, qMin(y1, H - 1 - h));
        x2 = x1 + w;
        y2 = y1 + h;
        break;
    }
    default:
        break;
    }
    QRect result;
    result.setCoords(x1, y1, x2, y2);
    return result;
}

QRect accepted(const QRect &selection, const QSize &screen)
{
    if (selection.width() <= screen.width() && selection.height() <= screen.height())
        return selection;
    return QRect(QPoint(0, 0), screen);
}

QRect withLeft(const QRect &selection, int left, const QSize &screen, const QSize &video)
{
    if (!isUsable(screen) || !isUsable(video))
        return selection;
    const int W = screen.width();
    // With a video 1920 wide on a screen 960 wide, left 1000 gives x 500; a selection 600 wide
    // would then end at 1099, so it is slid back until its right edge is 959, which leaves its
    // left at 360.
    const int x = int(qint64(left) * W / video.width());
    if (x < 0 || x > W - 1)
        return selection;
    QRect result = selection;
    result.moveLeft(x);
    if (result.right() > W - 1)
        result.moveRight(W - 1);
    return result;
}

QRect withTop(const QRect &selection, int top, const QSize &screen, const QSize &video)
{
    if (!isUsable(screen) || !isUsable(video))
        return selection;
    const int H = screen.height();
    const int y = int(qint64(top) * H / video.height());
    if (y < 0 || y > H - 1)
        return selection;
    QRect result = selection;
    result.moveTop(y);
    if (result.bottom() > H - 1)
        result.moveBottom(H - 1);
    return result;
}

QRect withWidth(const QRect &selection, int width, const QSize &screen, const QSize &video,
                const QSize &ratio)
{
    if (!isUsable(screen) || !isUsable(video))
        return selection;
    const int W = screen.width(), H = screen.height();
    const int x1 = selection.left(), y1 = selection.top();
    int w = qMin(qMax(int(qint64(width) * W / video.width()), 10), W - x1);
    int h = selection.height();
    if (isUsable(ratio)) {
        const int rw = ratio.width(), rh = ratio.height();
        const int maxW = W - x1;
        int maxH = H - y1;
        // maxH first shrinks to the tallest height the ratio allows within maxW. At 16:9 on
        // 960x540 with x1 0 and y1 300, w 960 needs h 540, which is above maxH 240, so w becomes
        // 16*240/9 = 426 and h becomes 240.
        if (double(maxH) / rh > double(maxW) / rw)
            maxH = int(qint64(rh) * maxW / rw);
        h = int(qint64(rh) * w / rw);
        if (h > maxH) {
            w = int(qint64(rw) * maxH / rh);
            h = maxH;
        }
    }
    return QRect(x1, y1, w, h);
}

QRect withHeight(const QRect &selection, int height, const QSize &screen, const QSize &video,
                 const QSize &ratio)
{
    if (!isUsable(screen) || !isUsable(video))
        return selection;
    const int H = screen.height();
    const int x1 = selection.left(), y1 = selection.top();
    // The height is at least 10 screen pixels and stops at the screen bottom; with a ratio, the
    // width is derived from it.
    const int h = qMin(qMax(int(qint64(height) * H / video.height()), 10), H - y1);
    int w = selection.width();
    if (isUsable(ratio))
        w = int(qint64(ratio.width()) * h / ratio.height());
    return QRect(x1, y1, w, h);
}

QRect gripRect(int part, const QRect &placed)
{
    const int L = placed.left(), T = placed.top(), Wd = placed.width(), Ht = placed.height();
    const int t = GripThickness;
    switch (part) {
    case Left:
        // Edge grips are strips t pixels thick that run between the t by t corner squares, so no
        // two grips overlap.
        return QRect(L, T + t, t, Ht - 2 * t);
    case TopLeft:
        return QRect(L, T, t, t);
    case Top:
        return QRect(L + t, T, Wd - 2 * t, t);
    case TopRight:
        return QRect(L + Wd - t, T, t, t);
    case Right:
        return QRect(L + Wd - t, T + t, t, Ht - 2 * t);
    case BottomRight:
        return QRect(L + Wd - t, T + Ht - t, t, t);
    case Bottom:
        return QRect(L + t, T + Ht - t, Wd - 2 * t, t);
    case BottomLeft:
        return QRect(L, T + Ht - t, t, t);
    case Move:
        if (Wd < 2 * t || Ht < 2 * t)
            return QRect();
        return QRect((placed.left() + placed.right()) / 2 - t, (placed.top() + placed.bottom()) / 2 - t, 7,
                     7);
    default:
        return QRect();
    }
}

} // namespace SelectorGeometry
