#include "Widgets/customizedmenu.h"

#include "Widgets/stylesheets.h"

#include <QPainter>

CustomizedMenu::CustomizedMenu(const QString &title, QWidget *parent)
    : QMenu(title, parent), m_separator(QStringLiteral(":/images/mainwindow/menuitem_seperator_v.png"))
{
    setStyleSheet(loadStyleSheet(QStringLiteral("customizedmenu")));
}

void CustomizedMenu::paintEvent(QPaintEvent *event)
{
    QMenu::paintEvent(event);
    if (height() <= 10 || m_separator.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(QRect(30, 5, 3, height() - 10), m_separator);
}
