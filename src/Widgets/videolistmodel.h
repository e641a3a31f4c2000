#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QMap>
#include <QSize>

// The media list as a table: thumbnail, name, length, and how its last conversion went. Every
// answer is read from VideoInfoManager and the batch queue when asked; only the row count and the
// check states are kept here.
class BatchQueue;

class VideoListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        PreviewColumn = 0,
        NameColumn = 1,
        LengthColumn = 2,
        StatusColumn = 3,
        ColumnCount = 4
    };

    // The name column's second line: what the file holds beside one picture and one sound.
    static constexpr int TrackNoteRole = Qt::UserRole + 1;

    // A thumbnail's whole picture fits this box inside its 50-pixel row.
    static constexpr QSize ThumbnailBox{100, 46};

    explicit VideoListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Rows whose check state was set to Checked through setData.
    QList<int> checkedRows() const;

    // Where the statuses come from; none shows none.
    void setBatchQueue(BatchQueue *queue);

public slots:
    void onItemInserted(int first, int last);
    void onVideoUpdated(int row);
    void onVideoRemoved(int row);
    void onBatchItemChanged(quint64 id);

private:
    bool holdsItem(const QModelIndex &index) const;

    // The manager changes its list before it signals, so its count would run ahead of the
    // begin/end notifications; views must see the count the notifications describe.
    int m_rowCount = 0;
    QMap<int, Qt::CheckState> m_checkStates;
    BatchQueue *m_queue = nullptr;
};
