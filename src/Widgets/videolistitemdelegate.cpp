/*
 * Paints the video list's cells through the style: a plain cell when the model gives no track
 * note, otherwise a background pass and then the name and note as two lines. Every cell then gets
 * a separator along its bottom in the pen built once by the constructor.
 */
#include "Widgets/videolistitemdelegate.h"

#include "Widgets/videolistmodel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>

VideoListItemDelegate::VideoListItemDelegate(QTableView *table) : QStyledItemDelegate(table)
{
    QStyleOption option;
    option.initFrom(table);
    // The style hint returns the grid colour as an int holding an ARGB value. A pen width of 0
    // gives a cosmetic one-pixel line.
    const int hint = table->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, table);
    m_pen = QPen(QBrush(QColor::fromRgba(static_cast<QRgb>(hint))), 0, table->gridStyle());
}

void VideoListItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    // An empty or missing note takes the ordinary single-line path.
    const QString note = index.data(VideoListModel::TrackNoteRole).toString();
    if (note.isEmpty())
        QStyledItemDelegate::paint(painter, option, index);
    else
        paintWithNote(painter, option, index, note);
    // The painter's pen is restored so later painting is unaffected.
    const QPen previous = painter->pen();
    painter->setPen(m_pen);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->setPen(previous);
}

void VideoListItemDelegate::paintWithNote(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index, const QString &note) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const QWidget *widget = cell.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();

    // Each part is drawn by the style, so a selected row's colours come from its style sheet.
    QStyleOptionViewItem background(cell);
    // The background pass draws selection and fill without text, so the text passes below do not
    // draw it twice.
    background.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    QStyleOptionViewItem line(cell);
    // Focus is dropped so the focus frame comes only from the background pass.
    line.state &= ~QStyle::State_HasFocus;
    line.features &= ~QStyleOptionViewItem::WrapText;
    line.backgroundBrush = Qt::NoBrush;
    // For a top of 10 and a height of 40, middle is 30: the name sits in rows 10 to 30 and the
    // note starts at 31.
    const int middle = cell.rect.top() + cell.rect.height() / 2;
    line.rect.setBottom(middle);
    line.displayAlignment = Qt::AlignLeft | Qt::AlignBottom;
    style->drawControl(QStyle::CE_ItemViewItem, &line, painter, widget);

    line.text = note;
    line.rect = cell.rect;
    line.rect.setTop(middle + 1);
    line.displayAlignment = Qt::AlignLeft | Qt::AlignTop;
    line.font.setPointSizeF(line.font.pointSizeF() * 0.85);
    // The metrics follow the 0.85-scaled font so eliding measures the note at its drawn size.
    line.fontMetrics = QFontMetrics(line.font);
    style->drawControl(QStyle::CE_ItemViewItem, &line, painter, widget);
}
