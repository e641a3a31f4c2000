/*
 * Presents the manager's items as a four-column table. Each data request is answered from
 * VideoInfoManager, and status cells also read the batch queue given to setBatchQueue. The
 * manager's insert, update and remove signals drive the model's begin/end notifications. The model
 * keeps only its own row count and a row-keyed map of check states, and it shifts both inside
 * those notifications so a view never sees a count ahead of them. Queue changes arrive by item id
 * and are mapped to a row before that row's status cell is refreshed.
 */
#include "Widgets/videolistmodel.h"

#include "Widgets/plaintooltip.h"
#include "Widgets/scaledartwork.h"
#include "convert/batchqueue.h"
#include "media/timetext.h"
#include "media/tracktext.h"
#include "media/videoinfomanager.h"

#include <QGuiApplication>
#include <QPixmap>

namespace {
// A section names its range, so that it is not taken for the whole file.
QString shownName(int row)
{
    VideoInfoManager *manager = VideoInfoManager::instance();
    const VideoInfo *item = manager->item(row);
    const QString name = manager->displayName(row);
    // Plain items, and rows the manager has no item for, keep the bare display name; only a
    // section gets its start–end range appended after a middle dot.
    if (!item || !item->isSection())
        return name;
    return name + QStringLiteral(" \u00b7 ") + rangeText(item->startTime, item->endTime);
}
} // namespace

VideoListModel::VideoListModel(QObject *parent)
    : QAbstractTableModel(parent), m_rowCount(VideoInfoManager::instance()->count())
{
    VideoInfoManager *manager = VideoInfoManager::instance();
    connect(manager, &VideoInfoManager::videoInserted, this, &VideoListModel::onItemInserted);
    connect(manager, &VideoInfoManager::videoUpdated, this, &VideoListModel::onVideoUpdated);
    connect(manager, qOverload<int>(&VideoInfoManager::videoRemoved), this, &VideoListModel::onVideoRemoved);
}

void VideoListModel::setBatchQueue(BatchQueue *queue)
{
    // Drops every connection from the old queue to this model, so a replaced queue can no longer
    // refresh status cells.
    if (m_queue)
        disconnect(m_queue, nullptr, this, nullptr);
    m_queue = queue;
    if (m_queue)
        connect(m_queue, &BatchQueue::itemChanged, this, &VideoListModel::onBatchItemChanged);
    // Every status may differ under the new queue (or vanish with none), so the whole status
    // column is refreshed; an empty model has no valid range to report.
    if (m_rowCount > 0)
        emit dataChanged(index(0, StatusColumn), index(m_rowCount - 1, StatusColumn));
}

void VideoListModel::onBatchItemChanged(quint64 id)
{
    const int row = VideoInfoManager::instance()->rowOf(id);
    // Ids the manager cannot place (a negative row) or rows the views have not yet been told about
    // are ignored.
    if (row < 0 || row >= m_rowCount)
        return;
    emit dataChanged(index(row, StatusColumn), index(row, StatusColumn));
}

int VideoListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int VideoListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

bool VideoListModel::holdsItem(const QModelIndex &index) const
{
    // Bounds are checked against m_rowCount rather than the manager's count, and indexes from
    // another model are refused.
    return index.isValid() && index.model() == this && index.row() < m_rowCount &&
           index.column() < ColumnCount;
}

QVariant VideoListModel::data(const QModelIndex &index, int role) const
{
    if (!holdsItem(index))
        return {};
    VideoInfoManager *manager = VideoInfoManager::instance();
    const int row = index.row();
    switch (index.column()) {
    case PreviewColumn:
        if (role == Qt::DecorationRole) {
            const QPixmap thumbnail = manager->thumbnail(row);
            if (!thumbnail.isNull())
                return ScaledArtwork::fitted(thumbnail, ThumbnailBox, qApp->devicePixelRatio());
        }
        break;
    case NameColumn: {
        if (role == Qt::DisplayRole)
            return shownName(row);
        // Only the tooltip, track-note and accessible-description roles need the track note; every
        // other role ends with an empty value.
        if (role != Qt::ToolTipRole && role != TrackNoteRole && role != Qt::AccessibleDescriptionRole)
            break;
        const VideoInfo *item = manager->item(row);
        const QString note = item ? TrackText::note(item->tracks) : QString();
        if (role == Qt::ToolTipRole)
            return plainToolTip(note.isEmpty() ? shownName(row) : shownName(row) + QLatin1Char('\n') + note);
        return note.isEmpty() ? QVariant() : QVariant(note);
    }
    case LengthColumn:
        if (role == Qt::DisplayRole)
            return durationText(manager->endTime(row) - manager->startTime(row));
        break;
    case StatusColumn: {
        const VideoInfo *item = manager->item(row);
        // Items the queue has never seen, or no queue at all, leave the status cell empty in every
        // role.
        if (!m_queue || !item || !m_queue->contains(item->id))
            break;
        const BatchQueue::Item status = m_queue->item(item->id);
        const QString text = BatchText::state(status);
        // A failed item explains itself with its reason, any other with its warning; a finished
        // item with output files puts the last file first, e.g. "out.mp4\nwarning text".
        QString detail = status.state == BatchQueue::State::Failed ? status.reason : status.warning;
        if (status.state == BatchQueue::State::Done && !status.files.isEmpty())
            detail =
                detail.isEmpty() ? status.files.last() : status.files.last() + QLatin1Char('\n') + detail;
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return text;
        if (role == Qt::ToolTipRole)
            return detail.isEmpty() ? QVariant() : QVariant(plainToolTip(detail));
        if (role == Qt::AccessibleDescriptionRole)
            return detail.isEmpty() ? QVariant() : QVariant(detail);
        break;
    }
    default:
        break;
    }
    return {};
}

QVariant VideoListModel::headerData(int section, Qt::Orientation, int role) const
{
    // Orientation is ignored, so any section number from 0 to 3 gets a column title in either
    // header.
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case PreviewColumn:
        return tr("Preview");
    case NameColumn:
        return tr("Name");
    case LengthColumn:
        return tr("Length");
    case StatusColumn:
        return tr("Status");
    default:
        return {};
    }
}

Qt::ItemFlags VideoListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Only the preview column offers a check box; all cells are selectable and enabled.
    return index.column() == PreviewColumn ? flags | Qt::ItemIsUserCheckable : flags;
}

bool VideoListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the check state of the preview column can be set; every other role or column is refused
    // with false.
    if (role != Qt::CheckStateRole || index.column() != PreviewColumn || !holdsItem(index))
        return false;
    // Any value other than Checked is stored as Unchecked, so the map holds only these two states.
    m_checkStates.insert(index.row(), value.toInt() == Qt::Checked ? Qt::Checked : Qt::Unchecked);
    return true;
}

QList<int> VideoListModel::checkedRows() const
{
    QList<int> rows;
    // QMap iterates by ascending key, so the rows come back in ascending order.
    for (auto it = m_checkStates.cbegin(); it != m_checkStates.cend(); ++it) {
        if (it.value() == Qt::Checked)
            rows << it.key();
    }
    return rows;
}

void VideoListModel::onItemInserted(int first, int last)
{
    // A range starting beyond the current end, or reversed, is ignored; first equal to m_rowCount
    // appends.
    if (first < 0 || last < first || first > m_rowCount)
        return;
    const int inserted = last - first + 1;
    // Check states belong to items, so those after the insertion move down with them.
    QMap<int, Qt::CheckState> moved;
    for (auto it = m_checkStates.cbegin(); it != m_checkStates.cend(); ++it)
        moved.insert(it.key() >= first ? it.key() + inserted : it.key(), it.value());

    // The shifted map and the new count are installed between begin and end, so views asking
    // during endInsertRows see the grown table.
    beginInsertRows(QModelIndex(), first, last);
    m_checkStates = moved;
    m_rowCount += inserted;
    endInsertRows();
}

void VideoListModel::onVideoUpdated(int row)
{
    if (row < 0 || row >= m_rowCount)
        return;
    // The whole row is refreshed, since an update can change the thumbnail, name, length and
    // status alike.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void VideoListModel::onVideoRemoved(int row)
{
    if (row < 0 || row >= m_rowCount)
        return;
    QMap<int, Qt::CheckState> kept;
    // The removed row's state is dropped and later ones move up: checks at 1, 3 and 5 with row 3
    // removed become 1 and 4.
    for (auto it = m_checkStates.cbegin(); it != m_checkStates.cend(); ++it) {
        if (it.key() != row)
            kept.insert(it.key() > row ? it.key() - 1 : it.key(), it.value());
    }

    beginRemoveRows(QModelIndex(), row, row);
    m_checkStates = kept;
    --m_rowCount;
    endRemoveRows();
}
