/*
 * Gives every pop-up menu the shared style sheet, then paints a vertical separator picture over
 * the menu's own drawing, 30 pixels from its left edge and 5 pixels in from top and bottom.
 */
#include "Widgets/customizedmenu.h"

#include "Widgets/scaledartwork.h"
#include "Widgets/stylesheets.h"

#include <QPainter>

CustomizedMenu::CustomizedMenu(const QString &title, QWidget *parent)
    // Stretched into its logical rectangle: the larger picture serves every scale.
    : QMenu(title, parent),
      m_separator(ScaledArtwork::pixmap(QStringLiteral(":/images/mainwindow/menuitem_seperator_v.png"), 2.0))
{
    setStyleSheet(loadStyleSheet(QStringLiteral("customizedmenu")));
}

void CustomizedMenu::paintEvent(QPaintEvent *event)
{
    QMenu::paintEvent(event);
    // Under 10 pixels tall the line would have no length.
    if (height() <= 10 || m_separator.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(QRect(30, 5, 3, height() - 10), m_separator);
}
