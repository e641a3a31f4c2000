#include "Widgets/videolistitemdelegate.h"

#include "Widgets/videolistmodel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>

VideoListItemDelegate::VideoListItemDelegate(QTableView *table) : QStyledItemDelegate(table)
{
    QStyleOption option;
    option.initFrom(table);
    const int hint = table->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, table);
    m_pen = QPen(QBrush(QColor::fromRgba(static_cast<QRgb>(hint))), 0, table->gridStyle());
}

void VideoListItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QPen previous = painter->pen();
    painter->setPen(m_pen);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->setPen(previous);
}

void VideoListItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QString note = index.data(VideoListModel::TrackNoteRole).toString();
    // The style lays out and elides each line on its own, in the row's colours.
    if (!note.isEmpty())
        option->text += QChar::LineSeparator + note;
}
