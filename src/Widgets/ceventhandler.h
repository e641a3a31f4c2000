#pragma once

#include "media/videobasicinfo.h"

#include <QObject>
#include <QPointer>

#include <functional>

class BatchQueue;
class CaptureLauncher;
class Commands;
class QItemSelectionModel;
class QMenu;
class QSystemTrayIcon;
class QWidget;

// Every user command of the main window. The window connects the shared commands (menu bar, tool
// bar, the list's context menu, title bar, welcome panel, tray menu) and the preview's snapshot
// menu to these slots; each slot checks its guard and calls whoever owns the behaviour. What a
// command changes in the list's selection goes out as a request.
class CEventHandler : public QObject
{
    Q_OBJECT
public:
    CEventHandler(QWidget *window, Commands *commands);

    // The list's selection: the single-item commands act on its current row.
    void setSelectionModel(const QItemSelectionModel *selection);
    // The batch whose finished items' folders "Open Output Folder" opens.
    void setBatchQueue(const BatchQueue *queue);
    // Whether a conversion or merge runs: files are then not removed.
    void setBusyCheck(std::function<bool()> busy) { m_busy = std::move(busy); }
    // Null when the desktop offers no system tray, and until the window's first paint.
    QSystemTrayIcon *trayIcon() const { return m_trayIcon; }
    bool hasTray() const { return m_trayIcon != nullptr; }
    // Runs "Download Video" in the capture program; made on first use.
    CaptureLauncher *captureLauncher();
    // -1 asks the desktop (the default), 0 and 1 decide for windows made afterwards (tests).
    static void setTrayAvailability(int availability);
    // Asking the desktop for a tray may start a message bus: the window calls this once it has
    // painted. Later calls do nothing.
    void createTrayIcon();

signals:
    // A still was written: where, and at which position of the range (milliseconds).
    void snapshotTaken(const QString &path, qint64 positionMs);
    // The row should become the only selected one (a moved item keeps its selection).
    void rowSelectionRequested(int row);
    // New rows (a trim's sections, what Undo put back) should become the selection, shown.
    void rowsSelectionRequested(const QList<int> &rows);
    // Rows went: the current row may have changed without a press.
    void rowsRemoved();
    // The preview should play this item's kept range.
    void playRequested(const VideoBasicInfo &info);

public slots:
    void onMenuFileAddFile();
    void onMenuFileAddFolder();
    void onMenuFileDownload();
    void onMenuFileFileProperty();
    void onCloseMainWindow();
    // Escape: out of the way, not the end of the program (hidden in the tray, or minimised).
    void onEscape();
    void onShowWindow();
    void onExitApp();
    void onMenuEditDuplicate();
    void onMenuEditTrim();
    void onMenuEditVideoEdit();
    void onMenuEditRemove();
    void onMenuEditClearAll();
    void onMenuEditUndo();
    void onMenuEditRename();
    void onMenuEditMerge(bool merge);
    void onMenuEditMerge();
    void onMenuToolSettings();
    void onMenuToolOpenOutputDir();
    void onMenuHelpOnLineHelp();
    void onMenuHelpSupport();
    void onMenuHelpAbout();
    void onMenuHelpCheckUpdate();
    void onMenuHelpProductPage();
    void onSnapshot();
    void onOpenSnapshotFolder();
    void onChangeSnapshotFolder();
    void onSnapshotFormat(const QString &format);
    void onMenuVideoMoveUp();
    void onMenuVideoMoveDown();
    void onPlayItem();
    void onOpenItemOutput();

private:
    int currentRow() const;

    QWidget *m_window;
    Commands *m_commands;
    QPointer<const QItemSelectionModel> m_selection;
    QPointer<const BatchQueue> m_queue;
    std::function<bool()> m_busy;
    QSystemTrayIcon *m_trayIcon = nullptr;
    QMenu *m_trayMenu = nullptr;
    bool m_trayLooked = false;
    CaptureLauncher *m_captureLauncher = nullptr;
};
