#pragma once

#include <QAbstractListModel>

class VideoInfoManager;

// The video files of the media list as thumbnails, rows numbered as video files.
class VideoEditListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit VideoEditListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

public slots:
    void onManagerVideoFileInserted(int first, int last);
    void onManagerVideoFileUpdated(int position);
    void onManagerVideoFileRemoved(int position);

private:
    void onManagerItemAboutToBeRemoved(quint64 id);

    VideoInfoManager *m_manager;
    // Between the manager's notice and the removal: the rows are announced before they go.
    bool m_removing = false;
};
