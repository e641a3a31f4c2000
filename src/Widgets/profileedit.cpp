#include "Widgets/profileedit.h"

#include <QMouseEvent>

ProfileEdit::ProfileEdit(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("background: url(:/images/xiala1.png); background-repeat: repeat-y; "
                                 "background-position: right;"));
}

void ProfileEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && isEnabled())
        emit showPopupMenu();
}
