#include "Widgets/browselineedit.h"

#include <QKeyEvent>

BrowseLineEdit::BrowseLineEdit(QWidget *parent) : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void BrowseLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->ignore();
}
