#pragma once

#include <QMargins>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>

class QMouseEvent;
class QWidget;

// Makes a frameless widget movable, optionally resizable at its edges, and draws its background
// image in nine pieces. Owned by the widget it serves.
class WidgetEnhancer : public QObject
{
    Q_OBJECT
public:
    // Hit regions of a press, in the order they are tested.
    enum Region
    {
        None = 0,
        TopLeft = 1,
        Top = 2,
        TopRight = 3,
        Right = 4,
        BottomRight = 5,
        Bottom = 6,
        BottomLeft = 7,
        Left = 8,
        Inside = 9
    };

    // Null for a null widget.
    static WidgetEnhancer *create(QWidget *widget, bool movable, bool resizable);

    // Loads the image and takes the borders, in logical pixels, only when it loads. Its @2x
    // sibling is read when the widget first paints on a scaled screen.
    bool setBackground(const QString &imagePath, int top, int right, int bottom, int left);
    void setKeepInside(bool keepInside) { m_keepInside = keepInside; }
    // Only a press within this many pixels of the top moves the widget (a dialog's title band);
    // 0 lets a press anywhere move it.
    void setMoveBand(int height) { m_moveBand = height; }
    // What the background composed to at its last paint (for tests).
    QPixmap composedBackground() const { return m_composed; }
    QMargins borders() const { return m_borders; }
    bool hasBackground() const { return !m_background.isNull(); }

    // The region of `pos` (widget coordinates) in a widget of `size`.
    static Region hitRegion(const QSize &size, const QPoint &pos);
    // What a press in `region` does: 0 nothing, 1 move, 2 resize.
    enum Action
    {
        NoAction = 0,
        Move = 1,
        Resize = 2
    };
    static Action actionFor(Region region, bool movable, bool resizable);
    // The geometry after dragging the edges of `region` to `pointer`; `pressPos` is the press in
    // widget coordinates, `pressFromBottomRight` the press minus the widget's size.
    static QRect resizedGeometry(const QRect &geometry, Region region, const QPoint &pointer,
                                 const QPoint &pressPos, const QPoint &pressFromBottomRight,
                                 const QSize &minimumSize);
    // `image` cut by `borders` and stretched to `size`: corners kept, edges and centre stretched.
    // Borders and size are logical pixels; the result has `devicePixelRatio` and the image is read
    // at its own ratio, so a @2x image keeps its borders sharp on a 2x screen.
    static QPixmap composeNinePieces(const QPixmap &image, const QMargins &borders, const QSize &size,
                                     qreal devicePixelRatio = 1.0);
    // Where that composition of a 1x `image` shows (the pixels its mask keeps).
    static QRegion ninePieceShape(const QPixmap &image, const QMargins &borders, const QSize &size);

public slots:
    void deleteEnhancer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WidgetEnhancer(QWidget *widget, bool movable, bool resizable);
    void press(QMouseEvent *event);
    void drag(QMouseEvent *event);
    void hover(QMouseEvent *event);
    void release();
    void paint();
    void updateComposed();
    void updateShape();
    bool startSystemDrag(Action action);

    QWidget *m_widget;
    bool m_movable;
    bool m_resizable;
    bool m_keepInside = false;
    bool m_grabbing = false;
    Region m_pressRegion = None;
    QPoint m_pressPos;
    QPoint m_pressFromBottomRight;
    int m_moveBand = 0;
    QPixmap m_background;
    QString m_backgroundPath;
    QPixmap m_background2x;
    bool m_twinLooked = false;
    QMargins m_borders; // top, right, bottom, left as QMargins(left, top, right, bottom)
    QPixmap m_composed;
};
