#pragma once

#include <QListWidget>

// The profile menu's list of profiles. A click, Enter or Space picks the current item; the arrow
// keys only move through the list. A selection made from outside (a screen reader selecting an
// item) is a pick as well: the mouse and keys never select here.
class ProfilePickList : public QListWidget
{
    Q_OBJECT
public:
    explicit ProfilePickList(QWidget *parent = nullptr);

signals:
    void picked(QListWidgetItem *item);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;
    void keyPressEvent(QKeyEvent *event) override;
};
