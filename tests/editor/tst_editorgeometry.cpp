/*
 * Tests the editor's pure geometry and colour helpers with Qt data-driven tests, with no window
 * shown. These cover converting selection rectangles between screen and source pixels, dragging
 * edges, corners or the whole selection within a 640x480 screen, setting one spin-box value, grip
 * rectangles, and packing colour with transparency. Each `_data` slot fills a table of rows with
 * columns, and its paired slot fetches those columns by name and compares one call's result
 * against the row's expected value.
 */
#include "edit/colorpacking.h"
#include "edit/selectorgeometry.h"
#include "testenvironment.h"

#include <QtTest>

using namespace SelectorGeometry;

namespace {
// Builds a rectangle from inclusive corners, so coords(100, 100, 299, 199) is 200 by 100, matching
// how the drag rows state edges.
QRect coords(int x1, int y1, int x2, int y2)
{
    QRect r;
    r.setCoords(x1, y1, x2, y2);
    return r;
}
} // namespace

class TestEditorGeometry : public QObject
{
    Q_OBJECT
private slots:
    void conversions_data();
    void conversions();
    void drag_data();
    void drag();
    void spinValues_data();
    void spinValues();
    void acceptedRect();
    void grips();
    void colors_data();
    void colors();
    void transparencyRoundTrip();
};

void TestEditorGeometry::conversions_data()
{
    QTest::addColumn<QRect>("source");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("video");
    QTest::addColumn<QRect>("onScreen");
    QTest::addColumn<QRect>("back");
    QTest::newRow("same size") << QRect(100, 50, 320, 240) << QSize(640, 480) << QSize(640, 480)
                               << QRect(100, 50, 320, 240) << QRect(100, 50, 320, 240);
    QTest::newRow("half size") << QRect(100, 50, 320, 240) << QSize(320, 240) << QSize(640, 480)
                               << QRect(50, 25, 160, 120) << QRect(100, 50, 320, 240);
    // Source 300 wide shown on 100: 3*100/300 = 1 and 7/3 = 2.33 truncate to 1 and 2, and scaling
    // back gives 3 and 6, so the lost fraction stays lost.
    QTest::newRow("truncates") << QRect(3, 3, 7, 7) << QSize(100, 100) << QSize(300, 300) << QRect(1, 1, 2, 2)
                               << QRect(3, 3, 6, 6);
    // A zero video or screen size gives an empty rectangle both ways instead of dividing by zero.
    QTest::newRow("no video size") << QRect(0, 0, 10, 10) << QSize(100, 100) << QSize(0, 0) << QRect()
                                   << QRect();
    QTest::newRow("no screen") << QRect(0, 0, 10, 10) << QSize(0, 0) << QSize(640, 480) << QRect() << QRect();
}

void TestEditorGeometry::conversions()
{
    QFETCH(QRect, source);
    QFETCH(QSize, screen);
    QFETCH(QSize, video);
    QFETCH(QRect, onScreen);
    QFETCH(QRect, back);
    QCOMPARE(toScreen(source, screen, video), onScreen);
    // Converts the expected screen rectangle back, so each row also checks the round trip.
    QCOMPARE(toSource(toScreen(source, screen, video), screen, video), back);
}

void TestEditorGeometry::drag_data()
{
    QTest::addColumn<QRect>("selection");
    QTest::addColumn<int>("part");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QSize>("ratio");
    QTest::addColumn<QRect>("expected");
    // A (-1, -1) ratio means no ratio to keep; the rows expect free dragging with it.
    const QSize none(-1, -1);
    const QRect start = coords(100, 100, 299, 199);
    QTest::newRow("left free") << start << int(Left) << QPoint(10, 5) << none << coords(110, 100, 299, 199);
    // 287 leaves 299 - 287 + 1 = 13 columns: the rows expect no narrower selection, and the bottom
    // row below likewise stops at 13 rows.
    QTest::newRow("left stops short of right")
        << start << int(Left) << QPoint(500, 0) << none << coords(287, 100, 299, 199);
    QTest::newRow("left stops at 0") << start << int(Left) << QPoint(-500, 0) << none
                                     << coords(0, 100, 299, 199);
    QTest::newRow("top free") << start << int(Top) << QPoint(0, -20) << none << coords(100, 80, 299, 199);
    // The right edge stops at column 639, the last one of the 640-wide screen used by drag().
    QTest::newRow("right stops at screen")
        << start << int(Right) << QPoint(900, 0) << none << coords(100, 100, 639, 199);
    QTest::newRow("bottom stops short of top")
        << start << int(Bottom) << QPoint(0, -500) << none << coords(100, 100, 299, 112);
    QTest::newRow("corner bottom-right")
        << start << int(BottomRight) << QPoint(10, 20) << none << coords(100, 100, 309, 219);
    QTest::newRow("corner top-left") << start << int(TopLeft) << QPoint(-10, -20) << none
                                     << coords(90, 80, 299, 199);
    QTest::newRow("corner top-right")
        << start << int(TopRight) << QPoint(10, -20) << none << coords(100, 80, 309, 199);
    QTest::newRow("corner bottom-left")
        << start << int(BottomLeft) << QPoint(-10, 20) << none << coords(90, 100, 299, 219);
    QTest::newRow("move") << start << int(Move) << QPoint(7, -3) << none << coords(107, 97, 306, 196);
    // A move keeps the 200-pixel width, so hitting column 639 puts the left edge at 440 while the
    // vertical offset still applies.
    QTest::newRow("move slides along the right edge")
        << start << int(Move) << QPoint(1000, 10) << none << coords(440, 110, 639, 209);
    QTest::newRow("move slides along the top edge")
        << start << int(Move) << QPoint(-5, -1000) << none << coords(95, 0, 294, 99);
    // With a ratio, dragging one edge also moves the other dimension so the selection keeps the
    // ratio.
    QTest::newRow("right with 16:9") << coords(0, 0, 159, 89) << int(Right) << QPoint(160, 0) << QSize(16, 9)
                                     << coords(0, 0, 319, 180);
    // The 1:1 drag runs out of rows at 479, the last of the 480-row screen, and the width stops
    // there as well.
    QTest::newRow("right with 1:1 stops at the bottom")
        << coords(0, 0, 159, 159) << int(BottomRight) << QPoint(2000, 2000) << QSize(1, 1)
        << coords(0, 0, 480, 479);
    QTest::newRow("bottom with 4:3") << coords(0, 0, 39, 29) << int(Bottom) << QPoint(0, 30) << QSize(4, 3)
                                     << coords(0, 0, 80, 59);
    // The top is clamped to 0, so the width the ratio allows is limited by the height available.
    QTest::newRow("top-left with 4:3 stops at the top")
        << coords(100, 20, 219, 109) << int(TopLeft) << QPoint(-200, 0) << QSize(4, 3)
        << coords(73, 0, 219, 109);
    QTest::newRow("zero ratio is no ratio")
        << start << int(Right) << QPoint(10, 0) << QSize(0, 0) << coords(100, 100, 309, 199);
}

void TestEditorGeometry::drag()
{
    QFETCH(QRect, selection);
    QFETCH(int, part);
    QFETCH(QPoint, delta);
    QFETCH(QSize, ratio);
    QFETCH(QRect, expected);
    // Every row is dragged on a 640x480 screen.
    const QRect result = dragged(selection, part, delta.x(), delta.y(), QSize(640, 480), ratio);
    QCOMPARE(result, expected);
}

void TestEditorGeometry::spinValues_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("value");
    QTest::addColumn<QSize>("video");
    QTest::addColumn<QSize>("ratio");
    QTest::addColumn<QRect>("expected");
    const QSize none(-1, -1);
    // Spin values are in video pixels and the selection is in screen pixels, so 200 in the left
    // box becomes 100 on screen.
    const QSize video(1280, 960); // shown at half size on a 640x480 screen
    QTest::newRow("left") << "left" << 200 << video << none << QRect(100, 50, 200, 100);
    // 1200 is 600 on screen, and a 200-wide selection then overruns 640, so it is pushed back to
    // 640 - 200 = 440.
    QTest::newRow("left pushed back") << "left" << 1200 << video << none << QRect(440, 50, 200, 100);
    // 1280 is the video's full width, and the row expects the selection left unchanged at 20.
    QTest::newRow("left outside ignored") << "left" << 1280 << video << none << QRect(20, 50, 200, 100);
    QTest::newRow("top") << "top" << 100 << video << none << QRect(20, 50, 200, 100);
    QTest::newRow("top pushed back") << "top" << 900 << video << none << QRect(20, 380, 200, 100);
    QTest::newRow("width") << "width" << 600 << video << none << QRect(20, 50, 300, 100);
    QTest::newRow("width at least 10") << "width" << 2 << video << none << QRect(20, 50, 10, 100);
    // The room right of left 20 is 640 - 20 = 620.
    QTest::newRow("width at most the room") << "width" << 5000 << video << none << QRect(20, 50, 620, 100);
    QTest::newRow("width with 4:3") << "width" << 400 << video << QSize(4, 3) << QRect(20, 50, 200, 150);
    // At top 50 the height can reach 480 - 50 = 430, and 430 * 4 / 3 = 573.3 truncates to 573.
    QTest::newRow("width with 4:3 limited by height")
        << "width" << 2000 << video << QSize(4, 3) << QRect(20, 50, 573, 430);
    QTest::newRow("height") << "height" << 300 << video << none << QRect(20, 50, 200, 150);
    QTest::newRow("height with 16:9") << "height" << 180 << video << QSize(16, 9) << QRect(20, 50, 160, 90);
    QTest::newRow("no video size") << "width" << 400 << QSize(0, 0) << none << QRect(20, 50, 200, 100);
}

void TestEditorGeometry::spinValues()
{
    QFETCH(QString, which);
    QFETCH(int, value);
    QFETCH(QSize, video);
    QFETCH(QSize, ratio);
    QFETCH(QRect, expected);
    // All rows start from this screen-pixel selection on a half-size screen, unless the row sets
    // its own video.
    const QRect selection(20, 50, 200, 100);
    const QSize screen(640, 480);
    QRect result;
    if (which == QLatin1String("left"))
        result = withLeft(selection, value, screen, video);
    else if (which == QLatin1String("top"))
        result = withTop(selection, value, screen, video);
    else if (which == QLatin1String("width"))
        result = withWidth(selection, value, screen, video, ratio);
    else
        result = withHeight(selection, value, screen, video, ratio);
    QCOMPARE(result, expected);
}

void TestEditorGeometry::acceptedRect()
{
    QCOMPARE(accepted(QRect(10, 10, 100, 100), QSize(640, 480)), QRect(10, 10, 100, 100));
    // A rectangle that overruns the screen is replaced by the whole screen.
    QCOMPARE(accepted(QRect(0, 0, 700, 100), QSize(640, 480)), QRect(0, 0, 640, 480));
    QVERIFY(!isUsable(QSize(0, 0)));
    // A ratio is usable only when both its sides are non-zero.
    QVERIFY(!isUsable(QSize(16, 0)));
    QVERIFY(isUsable(QSize(16, 9)));
}

void TestEditorGeometry::grips()
{
    const QRect placed(10, 20, 100, 50);
    // Corner grips are 3x3, and edge grips run between them: 50 - 2*3 = 44 high from 20 + 3 = 23.
    QCOMPARE(gripRect(Left, placed), QRect(10, 23, 3, 44));
    QCOMPARE(gripRect(TopLeft, placed), QRect(10, 20, 3, 3));
    QCOMPARE(gripRect(Top, placed), QRect(13, 20, 94, 3));
    QCOMPARE(gripRect(TopRight, placed), QRect(107, 20, 3, 3));
    QCOMPARE(gripRect(Right, placed), QRect(107, 23, 3, 44));
    QCOMPARE(gripRect(BottomRight, placed), QRect(107, 67, 3, 3));
    QCOMPARE(gripRect(Bottom, placed), QRect(13, 67, 94, 3));
    QCOMPARE(gripRect(BottomLeft, placed), QRect(10, 67, 3, 3));
    // The move grip is 7x7 and centred: 10 + (100 - 7) / 2 = 56 and 20 + (50 - 7) / 2 = 41, both
    // truncated.
    QCOMPARE(gripRect(Move, placed), QRect(56, 41, 7, 7));
    // A selection too narrow for it has no move grip.
    QVERIFY(gripRect(Move, QRect(0, 0, 5, 40)).isEmpty());
}

void TestEditorGeometry::colors_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("transparency");
    QTest::addColumn<qint64>("subtitle");
    QTest::addColumn<qint64>("watermark");
    // Subtitle colours put the transparency in the top byte followed by blue, green and red;
    // watermark colours put red, green and blue first and the transparency in the low byte.
    QTest::newRow("white opaque") << QColor(255, 255, 255) << 0 << qint64(0x00FFFFFF) << qint64(0xFFFFFF00);
    QTest::newRow("red half") << QColor(255, 0, 0) << 127 << qint64(0x7F0000FF) << qint64(0xFF00007F);
    // Comparing as qint64 requires a packed value with a top byte of 0xFF to come out positive,
    // not as a negative 32-bit int.
    QTest::newRow("high transparency stays positive")
        << QColor(1, 2, 3) << 255 << qint64(0xFF030201) << qint64(0x010203FF);
    QTest::newRow("transparency 128") << QColor(0, 0, 0) << 128 << qint64(0x80000000) << qint64(0x00000080);
}

void TestEditorGeometry::colors()
{
    QFETCH(QColor, color);
    QFETCH(int, transparency);
    QFETCH(qint64, subtitle);
    QFETCH(qint64, watermark);
    QCOMPARE(qint64(ColorPacking::subtitleColor(color, transparency)), subtitle);
    QCOMPARE(qint64(ColorPacking::watermarkColor(color, transparency)), watermark);
}

// The second argument of transparencyFromPercent is a stored value that the loops expect back
// unchanged when the percentage is the one it shows; -1 passes none.
void TestEditorGeometry::transparencyRoundTrip()
{
    // Every stored value survives being shown and written back untouched...
    for (int stored = 0; stored <= 255; ++stored)
        QCOMPARE(ColorPacking::transparencyFromPercent(ColorPacking::transparencyPercent(stored), stored),
                 stored);
    // ...and every percentage chosen shows again as chosen.
    for (int percent = 0; percent <= 100; ++percent)
        QCOMPARE(ColorPacking::transparencyPercent(ColorPacking::transparencyFromPercent(percent, -1)),
                 percent);
    QCOMPARE(ColorPacking::transparencyPercent(255), 100);
    // With no matching stored value, 50 percent converts to 128 and not 127.
    QCOMPARE(ColorPacking::transparencyFromPercent(50, 0), 128);
}

// Runs the slots without creating a QApplication object.
QTEST_APPLESS_MAIN(TestEditorGeometry)
#include "tst_editorgeometry.moc"
