/*
 * Keeps the list of media items as shared pointers in display order and reports each change
 * through signals in two numberings: the row among all items, and the position among items that
 * are not audio-only. Each change is made to m_items first. The row signals come next, then the
 * picture-item signals, so receivers already see counts and indices that include the change.
 * Undoable removals keep the removed shared pointers with their rows in m_undo, so undo() puts
 * back the same objects with their ids and edits.
 */
#include "media/videoinfomanager.h"

#include "config/videouserconfig.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

VideoInfoManager *VideoInfoManager::instance()
{
    // Allocated on the first call and never deleted; C++ initialises a function-local static only
    // once, even when several threads call at the same time.
    static VideoInfoManager *manager = new VideoInfoManager;
    return manager;
}

void VideoInfoManager::appendLoaded(const QList<VideoInfo> &items)
{
    // Recent files are updated before the empty check, so an empty list still reaches
    // addRecentFiles with no paths.
    QStringList paths;
    for (const VideoInfo &item : items)
        paths << item.filePath;
    VideoUserConfig::instance()->addRecentFiles(paths);
    if (items.isEmpty())
        return;

    // The first item's folder becomes the last open folder, but only while that folder exists.
    const QFileInfo firstFile(items.first().filePath);
    if (firstFile.dir().exists())
        VideoUserConfig::instance()->setLastOpenDir(firstFile.dir().absolutePath());

    const int first = m_items.size();
    // Taken before appending, because the new picture items' positions start at this count. E.g. 3
    // picture items already and 2 of 3 new items not audio-only give videoFileInserted(3, 4) and
    // then a count of 5.
    const int firstFileCount = videoFileCount();
    int newFiles = 0;
    for (const VideoInfo &item : items) {
        if (!item.audioOnly)
            ++newFiles;
        m_items.append(std::make_shared<VideoInfo>(item));
        // Ids only ever grow from m_lastId and none is reused, so an id held after its item left
        // the list finds no other item.
        m_items.last()->id = ++m_lastId;
    }
    emit videoInserted(first, first + items.size() - 1);
    emit videoCountChanged(m_items.size());
    if (newFiles > 0) {
        emit videoFileInserted(firstFileCount, firstFileCount + newFiles - 1);
        emit videoFileCountChanged(firstFileCount + newFiles);
    }
}

void VideoInfoManager::duplicate(int row)
{
    if (!inRange(row))
        return;
    // A new VideoInfo copied from the row's item goes to the end of the list rather than next to
    // the source, with its own id.
    m_items.append(std::make_shared<VideoInfo>(*m_items.at(row)));
    m_items.last()->id = ++m_lastId;
    const int count = m_items.size();
    emit videoInserted(count - 1, count - 1);
    emit videoCountChanged(count);
    if (!m_items.last()->audioOnly) {
        // Appended last, the new picture item is also last among picture items, so its position is
        // the count less one.
        const int files = videoFileCount();
        emit videoFileInserted(files - 1, files - 1);
        emit videoFileCountChanged(files);
    }
}

void VideoInfoManager::remove(int row)
{
    if (!inRange(row))
        return;
    // Everything the signals need is read before removeAt: afterwards the row holds another item
    // or none, and videoFileIndex could no longer find the removed one.
    VideoBasicInfo removed = m_items.at(row)->basicInfo();
    const bool wasVideoFile = !m_items.at(row)->audioOnly;
    const int position = videoFileIndex(row);
    // Sent while the item is still in the list, so a receiver can still reach it by id.
    emit itemAboutToBeRemoved(m_items.at(row)->id);
    // The item object goes with its last shared pointer, which an undo entry may still hold.
    m_items.removeAt(row);

    emit videoRemoved(row);
    emit videoRemoved(removed);
    emit videoCountChanged(m_items.size());
    if (wasVideoFile) {
        emit videoFileRemoved(position);
        emit videoFileRemoved(removed);
        emit videoFileCountChanged(videoFileCount());
    }
}

void VideoInfoManager::remove(const QList<int> &rows)
{
    // Removing from the highest row down keeps every lower row number valid: taking out row 5 does
    // not shift rows 2 or 3.
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    while (!sorted.isEmpty())
        remove(sorted.takeLast());
}

void VideoInfoManager::clear()
{
    // From the end, so each remove() addresses a row that still exists and every item gets its own
    // signals.
    for (int row = m_items.size() - 1; row >= 0; --row)
        remove(row);
    // A list started afresh has nothing to go back to.
    if (!m_undo.isEmpty()) {
        // Items held only by undo entries are released here.
        m_undo.clear();
        emit undoAvailable(false);
    }
}

void VideoInfoManager::removeUndoably(const QList<int> &rows)
{
    // Out-of-range and repeated rows are dropped, so the undo entry names each row once.
    QList<int> sorted;
    for (int row : rows)
        if (inRange(row) && !sorted.contains(row))
            sorted << row;
    if (sorted.isEmpty())
        return;
    std::sort(sorted.begin(), sorted.end());
    Removal removal;
    // Pairs are stored in ascending order, each with the row its item had before any of them went;
    // undo() depends on that order.
    for (int row : sorted)
        removal << qMakePair(row, m_items.at(row));
    // A few steps back are enough; each holds its items' thumbnails.
    constexpr int Steps = 10;
    // The entry is stored before the removal; entries beyond the newest ten are dropped from the
    // front, releasing their items.
    m_undo << removal;
    while (m_undo.size() > Steps)
        m_undo.removeFirst();
    remove(sorted);
    emit undoAvailable(true);
}

void VideoInfoManager::clearUndoably()
{
    QList<int> rows;
    for (int row = 0; row < m_items.size(); ++row)
        rows << row;
    // An empty list gives no rows, so removeUndoably returns at once: nothing is stored and
    // undoAvailable is not emitted.
    removeUndoably(rows);
}

QList<int> VideoInfoManager::undo()
{
    if (m_undo.isEmpty())
        return {};
    const Removal removal = m_undo.takeLast();
    QList<int> rows;
    // Ascending, each into the row it had: the rows before it are back already.
    for (const auto &[wanted, item] : removal) {
        // E.g. rows 1 and 3 taken from A B C D E leave A C E; B goes back into row 1 (A B C E),
        // then D into row 3 (A B C D E). A row past the current end is clamped to the end.
        const int row = qMin<int>(wanted, m_items.size());
        m_items.insert(row, item);
        rows << row;
        emit videoInserted(row, row);
        emit videoCountChanged(m_items.size());
        if (!item->audioOnly) {
            // Computed after the insertion, so the position counts the item itself.
            const int position = videoFileIndex(row);
            emit videoFileInserted(position, position);
            emit videoFileCountChanged(videoFileCount());
        }
    }
    // Still true while older removals remain.
    emit undoAvailable(!m_undo.isEmpty());
    return rows;
}

void VideoInfoManager::moveUp(int row)
{
    // Row 0 has nothing above it; the last row of moveDown has nothing below.
    if (row < 1 || row >= m_items.size())
        return;
    m_items.swapItemsAt(row - 1, row);
    emit videoMoved(row, row - 1);
    emitMoved(row - 1, row);
}

void VideoInfoManager::moveDown(int row)
{
    if (row < 0 || row >= m_items.size() - 1)
        return;
    m_items.swapItemsAt(row, row + 1);
    emit videoMoved(row, row + 1);
    emitMoved(row + 1, row);
}

void VideoInfoManager::emitMoved(int first, int second)
{
    for (int row : {first, second}) {
        emit videoUpdated(row);
        // The editor's list of pictures shows the swapped thumbnails too.
        if (!m_items.at(row)->audioOnly)
            emit videoFileUpdated(videoFileIndex(row));
    }
}

void VideoInfoManager::rename(int row, const QString &name)
{
    if (!inRange(row))
        return;
    m_items[row]->displayName = name;
    emit videoUpdated(row);
    if (!m_items.at(row)->audioOnly)
        emit videoFileUpdated(videoFileIndex(row));
}

VideoInfo *VideoInfoManager::item(int row)
{
    // The address stays the same across moves, because swapping rows moves only the shared
    // pointers.
    return inRange(row) ? m_items[row].get() : nullptr;
}

QList<VideoInfo> VideoInfoManager::items() const
{
    // Copies, so changes made to them do not reach the list.
    QList<VideoInfo> copies;
    copies.reserve(m_items.size());
    for (const std::shared_ptr<VideoInfo> &item : m_items)
        copies << *item;
    return copies;
}

VideoInfo *VideoInfoManager::itemById(quint64 id)
{
    // An unknown id gives row -1, which item() turns into null.
    return item(rowOf(id));
}

quint64 VideoInfoManager::idAt(int row) const
{
    // Ids start at 1, so 0 names no item.
    return inRange(row) ? m_items.at(row)->id : 0;
}

int VideoInfoManager::rowOf(quint64 id) const
{
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row)->id == id)
            return row;
    }
    return -1;
}

QPixmap VideoInfoManager::thumbnail(int row) const
{
    return inRange(row) ? m_items.at(row)->thumbnail : QPixmap();
}

QString VideoInfoManager::displayName(int row)
{
    return inRange(row) ? m_items[row]->name() : QString();
}

QString VideoInfoManager::filePath(int row) const
{
    return inRange(row) ? m_items.at(row)->filePath : QString();
}

qint64 VideoInfoManager::startTime(int row) const
{
    // 0 for an out-of-range row, not the -1 a VideoInfo starts with.
    return inRange(row) ? m_items.at(row)->startTime : 0;
}

qint64 VideoInfoManager::endTime(int row) const
{
    return inRange(row) ? m_items.at(row)->endTime : 0;
}

bool VideoInfoManager::basicInfo(int row, VideoBasicInfo &out) const
{
    if (!inRange(row))
        return false;
    out = m_items.at(row)->basicInfo();
    return true;
}

bool VideoInfoManager::mediaSummary(int row, MediaSummary &out) const
{
    // False also when the item holds no media file info.
    if (!inRange(row) || !m_items.at(row)->mediaFileInfo())
        return false;
    out = MediaSummary::fromMediaFileInfo(*m_items.at(row)->mediaFileInfo());
    return true;
}

int VideoInfoManager::videoFileCount() const
{
    return static_cast<int>(
        std::count_if(m_items.cbegin(), m_items.cend(),
                      [](const std::shared_ptr<VideoInfo> &item) { return !item->audioOnly; }));
}

int VideoInfoManager::videoFileIndex(int row) const
{
    if (!inRange(row) || m_items.at(row)->audioOnly)
        return -1;
    // Counts picture items up to and including the row, starting from -1, so the first is position
    // 0. E.g. audio, picture, audio, picture: row 3 gives 1.
    int position = -1;
    for (int i = 0; i <= row; ++i) {
        if (!m_items.at(i)->audioOnly)
            ++position;
    }
    return position;
}

int VideoInfoManager::itemIndexOfVideoFile(int n) const
{
    int position = -1;
    for (int row = 0; row < m_items.size(); ++row) {
        // Because && stops early, position grows only at picture items; an n that is negative or
        // past the last picture item gives -1.
        if (!m_items.at(row)->audioOnly && ++position == n)
            return row;
    }
    return -1;
}

QPixmap VideoInfoManager::videoFileThumbnail(int n) const
{
    // An n without a picture item gives row -1, so thumbnail returns an empty pixmap.
    return thumbnail(itemIndexOfVideoFile(n));
}

VideoInfo *VideoInfoManager::videoFileItem(int n)
{
    return item(itemIndexOfVideoFile(n));
}

bool VideoInfoManager::videoFileBasicInfo(int n, VideoBasicInfo &out) const
{
    return basicInfo(itemIndexOfVideoFile(n), out);
}

bool VideoInfoManager::videoFileMediaSummary(int n, MediaSummary &out) const
{
    return mediaSummary(itemIndexOfVideoFile(n), out);
}
