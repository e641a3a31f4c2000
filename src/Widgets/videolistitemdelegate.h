#pragma once

#include <QPen>
#include <QStyledItemDelegate>

class QTableView;

// Draws each cell as usual plus a line along its bottom: the table's own grid is off, so these
// lines are the only row separators. A name with a track note gets the note as its second line.
class VideoListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit VideoListItemDelegate(QTableView *table);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    // The name on the upper line and the note, smaller, on the lower; each elided on its own.
    void paintWithNote(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                       const QString &note) const;

private:
    QPen m_pen;
};
