#pragma once

#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QStyle>

// A push button shown as a picture per state. Style sheets read every state's picture when the
// button is polished, before the window shows; this button reads each picture when first drawn.
// Its panel's style sheet still draws the rest (the focus mark under the picture).
class ImageButton : public QPushButton
{
    Q_OBJECT
public:
    // Paths of the pictures; an empty one falls back as a style sheet without that state would.
    struct Pictures
    {
        QString normal;
        QString hover;
        QString pressed;
        QString disabled;
        QString focus;
    };
    enum State
    {
        Hover = 0x1,
        Pressed = 0x2,
        Disabled = 0x4
    };
    Q_DECLARE_FLAGS(States, State)
    // Where the picture goes, as the style sheet placed it before.
    enum class Placement
    {
        Fill,       // stretched over the whole button (a border-image)
        Centre,     // centred in the box inside the border (a centred background-image)
        AboveLabel, // centred in the top padding the style sheet leaves above the label
    };

    explicit ImageButton(QWidget *parent = nullptr);

    // `stem`_normal.png, and `stem`_hover.png etc. for the `states` given.
    static Pictures picturesOf(const QString &stem, States states);

    void setPictures(const Pictures &pictures);
    // For a checkable button: these serve while it is checked.
    void setCheckedPictures(const Pictures &pictures);
    // The style sheet's focus mark has rounded corners, and its clip cuts a filling picture to them.
    void setFocusCornerRadius(int radius) { m_focusRadius = radius; }
    // `labelGap`: for AboveLabel, the style sheet's top padding.
    void setPlacement(Placement placement, int labelGap = 0);

    // Every picture the button may show.
    QStringList pictures() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString pictureFor(QStyle::State state) const;
    void drawPicture(QPainter *painter, const QPixmap &picture, QStyle::State state,
                     const QRect &contents) const;

    Pictures m_plain;
    Pictures m_checked;
    int m_focusRadius = 0;
    Placement m_placement = Placement::Fill;
    int m_labelGap = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ImageButton::States)
