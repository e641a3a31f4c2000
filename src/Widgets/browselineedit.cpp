#include "Widgets/browselineedit.h"

#include <QKeyEvent>

BrowseLineEdit::BrowseLineEdit(QWidget *parent) : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Read-only for the user: a paste (keys, or the middle button's selection) and a drop of text
    // would change the folder as surely as typing; setText still does.
    setReadOnly(true);
    setAcceptDrops(false);
}

void BrowseLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->ignore();
}
