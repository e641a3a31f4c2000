/*
 * Shows the media list as a row-selecting table over VideoListModel, and turns presses, keys,
 * clicks and selection changes into signals that carry row numbers. Item data and edits all go to
 * VideoInfoManager by row, with the current row taken as the first selected one. A welcome panel
 * lies over the table's cells: as a sibling in the parent, kept in place on every resize and move,
 * or as a child in a layout when there is no parent. Drags and drops are passed to
 * MediaDropHandler.
 */
#include "Widgets/videolistwidget.h"

#include "Widgets/listselection.h"
#include "Widgets/mediadrophandler.h"
#include "Widgets/videolistitemdelegate.h"
#include "Widgets/videolistmodel.h"
#include "Widgets/welcomewidget.h"
#include "media/videoinfomanager.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

VideoListWidget::VideoListWidget(QWidget *parent, Commands *commands)
    : QTableView(parent), m_model(new VideoListModel(this)), m_welcome(nullptr)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    setMinimumWidth(450);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Arrow keys, Delete, F2 and Enter work on the list once Tab or a click has reached it.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Files"));
    // Tab leaves the list for the next control instead of walking its cells.
    setTabKeyNavigation(false);
    setAcceptDrops(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    setShowGrid(false);
    connect(this, &QWidget::customContextMenuRequested, this, &VideoListWidget::popupVideoContextMenu);
    connect(this, &QAbstractItemView::doubleClicked, this, &VideoListWidget::onVideoListDoubleClicked);
    connect(this, &QAbstractItemView::clicked, this, &VideoListWidget::onItemClicked);
    setStyleSheet(QStringLiteral(
        // A drawn frame, not a sliced picture: style sheets cut a @2x picture at the 1x widths.
        "QTableView{border: 2px solid #c9d8ea; border-radius: 3px; background: white;}"
        "QTableView:focus{border-color: #f0962a;}QTableView::item:selected "
        "{color: white;background:#1C58A4;}QHeaderView::section{  background-color: qlineargradient(x1:0, "
        "y1:0, x2:0, y2:1,                   stop:0 #616161, stop: 0.5 #505050,                   stop: 0.6 "
        "#434343, stop:1 #656565); color: white; padding-left: 4px; border: 1px solid #6c6c6c; "
        "border-radius:3px;}"));
    verticalHeader()->setDefaultSectionSize(50);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // setModel replaces the view's selection model, so the selection connection below must come
    // after it.
    setModel(m_model);
    setItemDelegate(new VideoListItemDelegate(this));

    // Laid over the table, leaving the header visible. A sibling rather than a child: a table
    // shows only its cells to screen readers, and the panel's buttons must be found.
    m_welcome = new WelcomeWidget(parentWidget() ? parentWidget() : this, commands);
    if (m_welcome->parentWidget() == this) {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(WelcomeMargins);
        layout->addWidget(m_welcome);
    }

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &VideoListWidget::onSelectionChanged);
}

void VideoListWidget::setContextMenu(QMenu *menu)
{
    m_contextMenu = menu;
}

int VideoListWidget::currentRow() const
{
    // With nothing selected this is -1.
    return selectedRows().value(0, -1);
}

QList<int> VideoListWidget::selectedRows() const
{
    return ListSelection::selectedRows(selectionModel());
}

QString VideoListWidget::selectedFilePath() const
{
    return VideoInfoManager::instance()->filePath(currentRow());
}

bool VideoListWidget::currentBasicInfo(VideoBasicInfo &out) const
{
    return VideoInfoManager::instance()->basicInfo(currentRow(), out);
}

bool VideoListWidget::currentMediaSummary(MediaSummary &out) const
{
    return VideoInfoManager::instance()->mediaSummary(currentRow(), out);
}

QList<VideoInfo> VideoListWidget::allItems() const
{
    return VideoInfoManager::instance()->items();
}

void VideoListWidget::removeSelected()
{
    VideoInfoManager::instance()->remove(selectedRows());
}

void VideoListWidget::clearAll()
{
    VideoInfoManager::instance()->clear();
}

void VideoListWidget::renameRow(int row, const QString &name)
{
    VideoInfoManager::instance()->rename(row, name);
}

void VideoListWidget::selectOnlyRow(int row)
{
    // Rows outside the model are ignored and emit nothing.
    if (row < 0 || row >= model()->rowCount())
        return;
    // The name cell becomes current and the whole row is selected, replacing any earlier
    // selection.
    selectionModel()->setCurrentIndex(model()->index(row, VideoListModel::NameColumn),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    emit currentItemChanged(row);
}

void VideoListWidget::selectRows(const QList<int> &rows)
{
    const int count = model()->rowCount();
    QItemSelection chosen;
    int first = -1;
    int last = -1;
    // Rows outside the model are skipped: with 8 rows, {7, 2, 9} selects 2 and 7, with first = 2
    // and last = 7.
    for (int row : rows) {
        if (row < 0 || row >= count)
            continue;
        chosen.select(model()->index(row, 0), model()->index(row, model()->columnCount() - 1));
        first = first < 0 ? row : qMin(first, row);
        last = qMax(last, row);
    }
    // When no given row exists, the selection is left as it was and no signal is sent.
    if (first < 0)
        return;
    // NoUpdate moves only the current index, so the selection set just below is not disturbed by
    // it.
    selectionModel()->setCurrentIndex(model()->index(first, VideoListModel::NameColumn),
                                      QItemSelectionModel::NoUpdate);
    selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The last first, so that the first is in view when they do not all fit.
    scrollTo(model()->index(last, VideoListModel::NameColumn));
    scrollTo(model()->index(first, VideoListModel::NameColumn));
    emit currentItemChanged(first);
}

void VideoListWidget::announceCurrentRow()
{
    emit currentItemChanged(currentRow());
}

void VideoListWidget::popupVideoContextMenu(const QPoint &)
{
    if (m_contextMenu)
        m_contextMenu->exec(QCursor::pos());
}

void VideoListWidget::onVideoListDoubleClicked(const QModelIndex &index)
{
    VideoBasicInfo info;
    // Invalid indexes, and rows the manager cannot describe, start nothing.
    if (index.isValid() && VideoInfoManager::instance()->basicInfo(index.row(), info))
        emit playRequested(info);
}

void VideoListWidget::onItemClicked(const QModelIndex &index)
{
    // A click on a thumbnail reports the rows really selected (no row is ever checked).
    if (index.column() == VideoListModel::PreviewColumn)
        emit selectionChanged(selectedRows());
}

void VideoListWidget::onSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    emit selectionChanged(selectedRows());
}

void VideoListWidget::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
    // The base handler runs first so the selection is updated; rowAt gives -1 for a press below
    // the last row.
    emit currentItemChanged(rowAt(event->position().toPoint().y()));
}

void VideoListWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return and Enter act as a double click on the current row.
        onVideoListDoubleClicked(model()->index(currentRow(), 0));
        return;
    }
    const int before = currentRow();
    const int key = event->key();
    const bool moves = key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Home ||
                       key == Qt::Key_End || key == Qt::Key_PageDown || key == Qt::Key_PageUp;
    // With nothing selected, the first arrow selects the row the focus is on rather than the next.
    if (moves && before < 0 && model()->rowCount() > 0) {
        const int row = currentIndex().isValid() ? currentIndex().row() : 0;
        selectRow(row);
        emit currentItemChanged(row);
        return;
    }
    QTableView::keyPressEvent(event);
    // The arrow keys move the selection as a press does, and the commands follow it alike.
    if (currentRow() != before)
        emit currentItemChanged(currentRow());
}

void VideoListWidget::placeWelcome()
{
    // Only a sibling panel needs placing: it sits in the parent's coordinates, which is why both
    // resize and move call this.
    if (m_welcome && m_welcome->parentWidget() != this)
        m_welcome->setGeometry(geometry().marginsRemoved(WelcomeMargins));
}

void VideoListWidget::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    placeWelcome();
}

void VideoListWidget::moveEvent(QMoveEvent *event)
{
    QTableView::moveEvent(event);
    placeWelcome();
}

void VideoListWidget::dragEnterEvent(QDragEnterEvent *event)
{
    MediaDropHandler::acceptDrag(event);
}

void VideoListWidget::dragMoveEvent(QDragMoveEvent *event)
{
    MediaDropHandler::acceptDrag(event);
}

void VideoListWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    MediaDropHandler::acceptLeave(event);
}

void VideoListWidget::dropEvent(QDropEvent *event)
{
    MediaDropHandler::drop(event, this);
}
