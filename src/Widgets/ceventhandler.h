#pragma once

#include <QObject>

class CaptureLauncher;
class MainWindow;
class QMenu;
class QSystemTrayIcon;

// Every user command of the main window. The menu bar, the tool bar, the list's context menu,
// the title bar, the welcome panel, the player's snapshot menu and the tray menu only trigger
// these slots; each slot checks its guard and calls whoever owns the behaviour.
class CEventHandler : public QObject
{
    Q_OBJECT
public:
    explicit CEventHandler(MainWindow *window);

    MainWindow *mainWindow() const { return m_mainWindow; }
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
    void onSnapshotFormatJpeg();
    void onSnapshotFormatBmp();
    void onMenuVideoMoveUp();
    void onMenuVideoMoveDown();

private:
    int currentRow() const;
    void announceCurrentRow();

    MainWindow *m_mainWindow;
    QSystemTrayIcon *m_trayIcon = nullptr;
    QMenu *m_trayMenu = nullptr;
    bool m_trayLooked = false;
    CaptureLauncher *m_captureLauncher = nullptr;
};
