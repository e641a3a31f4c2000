#pragma once

#include "media/mediasummary.h"
#include "media/videobasicinfo.h"
#include "media/videoinfo.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPixmap>
#include <QStringList>

#include <memory>

// Owns every media item of the list, in display order. Each item has an id for its whole time in
// the list, and stays at one address while it is there, whatever its row: what must follow an
// item across moves (a job, an open dialog) keeps its id. Views address items by row (or by
// position among the items with a picture) and follow changes through the signals.
class VideoInfoManager : public QObject
{
    Q_OBJECT
public:
    static VideoInfoManager *instance();

    void addFiles(const QStringList &paths);
    void addFile(const QString &path);
    // Probes the sources through the loading dialog and appends the valid ones.
    void addVideos(const QList<VideoBasicInfo> &sources);
    // Appends items that were probed already (the loading dialog's result, or a caller without
    // a window), remembering them as recent files.
    void appendLoaded(const QList<VideoInfo> &items);
    void duplicate(int row);
    void remove(int row);
    void remove(const QList<int> &rows);
    // Empties the list and forgets what could be undone.
    void clear();
    // Removal by the user's command: Undo puts the items back in their rows, with their edits,
    // names and identities.
    void removeUndoably(const QList<int> &rows);
    void clearUndoably();
    bool canUndo() const { return !m_undo.isEmpty(); }
    // Puts back what the last undoable removal took; the rows it filled, none when there was
    // nothing to undo.
    QList<int> undo();
    void moveUp(int row);
    void moveDown(int row);
    void rename(int row, const QString &name);
    // The editor changed items' edits in place.
    void announceEdits() { emit editsChanged(); }

    int count() const { return m_items.size(); }
    QList<VideoInfo> items() const;
    VideoInfo *item(int row);
    // The item with this identity; null when it has left the list.
    VideoInfo *itemById(quint64 id);
    quint64 idAt(int row) const;
    // The row of the item with this identity; -1 when it has left the list.
    int rowOf(quint64 id) const;
    QPixmap thumbnail(int row) const;
    QString displayName(int row);
    QString filePath(int row) const;
    qint64 startTime(int row) const;
    qint64 endTime(int row) const;
    bool basicInfo(int row, VideoBasicInfo &out) const;
    bool mediaSummary(int row, MediaSummary &out) const;

    int videoFileCount() const;
    int videoFileIndex(int row) const;
    int itemIndexOfVideoFile(int n) const;
    QPixmap videoFileThumbnail(int n) const;
    VideoInfo *videoFileItem(int n);
    bool videoFileBasicInfo(int n, VideoBasicInfo &out) const;
    bool videoFileMediaSummary(int n, MediaSummary &out) const;

signals:
    void videoInserted(int first, int last);
    // The item is about to go: whoever holds its address lets go of it now.
    void itemAboutToBeRemoved(quint64 id);
    void videoRemoved(int row);
    void videoRemoved(VideoBasicInfo &info);
    void videoUpdated(int row);
    // An item changed places; the rows between shift by one towards `from`.
    void videoMoved(int from, int to);
    void videoCountChanged(int count);
    void editsChanged();
    void undoAvailable(bool available);
    void videoFileInserted(int first, int last);
    void videoFileRemoved(int position);
    void videoFileRemoved(VideoBasicInfo &info);
    void videoFileUpdated(int position);
    void videoFileCountChanged(int count);

private:
    VideoInfoManager() = default;
    bool inRange(int row) const { return row >= 0 && row < m_items.size(); }
    void emitMoved(int first, int second);

    // Shared pointers, so that an item keeps its address while rows move.
    QList<std::shared_ptr<VideoInfo>> m_items;
    // Each undoable removal: the rows it took (ascending) with their items.
    using Removal = QList<QPair<int, std::shared_ptr<VideoInfo>>>;
    QList<Removal> m_undo;
    quint64 m_lastId = 0;
};
