/*
 * Mirrors the VideoInfoManager singleton's video files as a flat list of thumbnails, turning the
 * manager's signals into row inserts, data changes and removals. Rows are video-file positions,
 * and counts and thumbnails are read from the manager on each call. A removal comes either as
 * itemAboutToBeRemoved followed by videoFileRemoved, bracketed through m_removing, or as
 * videoFileRemoved alone.
 */
#include "edit/videoeditlistmodel.h"

#include "media/videoinfomanager.h"

#include <QPixmap>

VideoEditListModel::VideoEditListModel(QObject *parent)
    : QAbstractListModel(parent), m_manager(VideoInfoManager::instance())
{
    connect(m_manager, &VideoInfoManager::videoFileInserted, this,
            &VideoEditListModel::onManagerVideoFileInserted);
    connect(m_manager, &VideoInfoManager::videoFileUpdated, this,
            &VideoEditListModel::onManagerVideoFileUpdated);
    connect(m_manager, &VideoInfoManager::itemAboutToBeRemoved, this,
            &VideoEditListModel::onManagerItemAboutToBeRemoved);
    connect(m_manager, qOverload<int>(&VideoInfoManager::videoFileRemoved), this,
            &VideoEditListModel::onManagerVideoFileRemoved);
}

int VideoEditListModel::rowCount(const QModelIndex &parent) const
{
    // Flat list: only the invisible root has children.
    return parent.isValid() ? 0 : m_manager->videoFileCount();
}

QVariant VideoEditListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != 0 || role != Qt::DecorationRole || index.row() >= rowCount())
        return QVariant();
    const QPixmap thumbnail = m_manager->videoFileThumbnail(index.row());
    if (thumbnail.isNull())
        return QVariant();
    // Scaling to width keeps the shape, so a 320x180 thumbnail becomes 80x45.
    return thumbnail.scaledToWidth(80, Qt::SmoothTransformation);
}

QVariant VideoEditListModel::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}

bool VideoEditListModel::setData(const QModelIndex &index, const QVariant &, int)
{
    return index.isValid();
}

Qt::ItemFlags VideoEditListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void VideoEditListModel::onManagerVideoFileInserted(int first, int last)
{
    beginInsertRows(QModelIndex(), first, last);
    endInsertRows();
}

void VideoEditListModel::onManagerVideoFileUpdated(int position)
{
    const QModelIndex changed = index(position);
    emit dataChanged(changed, changed);
}

void VideoEditListModel::onManagerItemAboutToBeRemoved(quint64 id)
{
    // The item id goes to a manager row, then to a video-file position; a negative position leaves
    // the removal to videoFileRemoved alone.
    const int position = m_manager->videoFileIndex(m_manager->rowOf(id));
    if (position < 0)
        return;
    m_removing = true;
    beginRemoveRows(QModelIndex(), position, position);
}

void VideoEditListModel::onManagerVideoFileRemoved(int position)
{
    // Closes a removal opened by the earlier notice; without one, the row is begun and ended here
    // at once.
    if (m_removing) {
        m_removing = false;
        endRemoveRows();
        return;
    }
    beginRemoveRows(QModelIndex(), position, position);
    endRemoveRows();
}
