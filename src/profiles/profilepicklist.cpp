/*
 * Turns clicks, Enter, Space and selection changes made without an event into the single picked
 * signal. selectionCommand stops mouse and key events from selecting, so arrow keys only move the
 * current item.
 */
#include "profiles/profilepicklist.h"

#include <QKeyEvent>

ProfilePickList::ProfilePickList(QWidget *parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemClicked, this, &ProfilePickList::picked);
    // With event-driven selection blocked, a selection change here comes from a call that passes
    // no event.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (QListWidgetItem *item = selectedItems().value(0))
            emit picked(item);
    });
}

QItemSelectionModel::SelectionFlags ProfilePickList::selectionCommand(const QModelIndex &index,
                                                                      const QEvent *event) const
{
    // Any event, from the mouse or the keys, gives NoUpdate; only calls without an event select.
    if (event)
        return QItemSelectionModel::NoUpdate;
    return QListWidget::selectionCommand(index, event);
}

void ProfilePickList::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        if (QListWidgetItem *item = currentItem())
            emit picked(item);
        // These keys are used up here, so the base class never acts on them.
        return;
    }
    QListWidget::keyPressEvent(event);
}
