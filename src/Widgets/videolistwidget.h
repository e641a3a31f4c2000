#pragma once

#include "media/mediasummary.h"
#include "media/videobasicinfo.h"
#include "media/videoinfo.h"

#include <QItemSelection>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QTableView>

class Commands;
class QMenu;
class VideoListModel;
class WelcomeWidget;

// The media list of the main window. Its selection decides which item the single-item
// commands act on: the current row is the first selected row.
class VideoListWidget : public QTableView
{
    Q_OBJECT
public:
    VideoListWidget(QWidget *parent, Commands *commands);

    // The item context menu; shown on a right click, owned by whoever built it.
    void setContextMenu(QMenu *menu);

    int currentRow() const;
    QList<int> selectedRows() const;
    QString selectedFilePath() const;
    bool currentBasicInfo(VideoBasicInfo &out) const;
    bool currentMediaSummary(MediaSummary &out) const;
    QList<VideoInfo> allItems() const;
    void removeSelected();
    void clearAll();
    void renameRow(int row, const QString &name);
    // Makes the row the only selected one and the current one, as a press on it does.
    void selectOnlyRow(int row);
    // Selects these rows alone and scrolls them into view.
    void selectRows(const QList<int> &rows);
    // Says which row is current now: removing rows changes it without a press.
    void announceCurrentRow();

    VideoListModel *listModel() const { return m_model; }
    WelcomeWidget *welcomeWidget() const { return m_welcome; }

signals:
    void selectionChanged(const QList<int> &rows);
    void currentItemChanged(int row);
    // A double click on an item: the preview should play it.
    void playRequested(const VideoBasicInfo &info);

public slots:
    void popupVideoContextMenu(const QPoint &pos);
    void onVideoListDoubleClicked(const QModelIndex &index);
    void onItemClicked(const QModelIndex &index);
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    static constexpr QMargins WelcomeMargins{10, 50, 10, 50};
    void placeWelcome();
    VideoListModel *m_model;
    WelcomeWidget *m_welcome;
    QPointer<QMenu> m_contextMenu;
};
