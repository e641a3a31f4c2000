/*
 * Carries out the main window's commands. Each slot checks its guard (a current row, a running
 * conversion, a job that cannot be stopped) and then calls the item manager, a dialog, the run
 * state, the user config or a platform helper. It reports what the list's selection should become
 * through signals. The current row comes from the selection model given to setSelectionModel, and
 * output folders come from the batch given to setBatchQueue; both are held through QPointers,
 * which become null if their object is deleted. The tray icon and the capture launcher are made on
 * first use, and whether a tray exists decides whether Close and Escape hide the window.
 */
#include "Widgets/ceventhandler.h"

#include "Widgets/commands.h"
#include "Widgets/customizedmenu.h"
#include "Widgets/listselection.h"
#include "app/envchecker.h"
#include "app/runningjobs.h"
#include "config/runstate.h"
#include "config/userfolders.h"
#include "config/videouserconfig.h"
#include "convert/batchqueue.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/appfiledialog.h"
#include "dialogs/appmessagebox.h"
#include "dialogs/capturelauncher.h"
#include "dialogs/fileinfodialog.h"
#include "dialogs/settingsdialog.h"
#include "dialogs/videorenamedlg.h"
#include "edit/editordialog.h"
#include "edit/videotrimdialog.h"
#include "engine/engineaccess.h"
#include "media/fileinfotext.h"
#include "media/mediafilechooser.h"
#include "media/snapshotwriter.h"
#include "media/videoinfomanager.h"
#include "mediaengine/engineplayer.h"
#include "platform/folderopener.h"
#include "platform/helplinks.h"
#include "platform/updatelauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QSystemTrayIcon>

namespace {
// A process-wide override. A negative value asks the desktop, 1 means there is a tray, and any
// other non-negative value means there is none.
int g_trayAvailability = -1;

// The desktop is asked only when no override is set; after setTrayAvailability(0), this returns
// false without a query.
bool trayAvailable()
{
    if (g_trayAvailability >= 0)
        return g_trayAvailability == 1;
    return QSystemTrayIcon::isSystemTrayAvailable();
}
} // namespace

// This affects only handlers whose createTrayIcon has not yet run, because each handler looks for
// a tray once.
void CEventHandler::setTrayAvailability(int availability)
{
    g_trayAvailability = availability;
}

// The window is the QObject parent, so the handler is deleted with it; m_commands supplies the
// shared actions for the tray menu.
CEventHandler::CEventHandler(QWidget *window, Commands *commands)
    : QObject(window), m_window(window), m_commands(commands)
{}

void CEventHandler::setSelectionModel(const QItemSelectionModel *selection)
{
    m_selection = selection;
}

void CEventHandler::setBatchQueue(const BatchQueue *queue)
{
    m_queue = queue;
}

void CEventHandler::createTrayIcon()
{
    // m_trayLooked is set before the tray check, so a desktop without a tray is asked only once
    // and m_trayIcon then stays null.
    if (m_trayLooked)
        return;
    m_trayLooked = true;
    // Many Linux desktops have no tray: then closing the window is a real close request.
    if (!trayAvailable())
        return;
    // The tray menu reuses the shared ShowWindow and Quit actions, so it acts exactly as those
    // commands do elsewhere.
    m_trayMenu = new CustomizedMenu(QString(), m_window);
    m_trayMenu->addAction(m_commands->action(Commands::Id::ShowWindow));
    m_trayMenu->addAction(m_commands->action(Commands::Id::Quit));
    // The icon is parented to the handler and goes away with it.
    m_trayIcon = new QSystemTrayIcon(QIcon(QStringLiteral(":/images/tray.ico")), this);
    m_trayIcon->setToolTip(tr("Tarvane Corvalis"));
    m_trayIcon->setContextMenu(m_trayMenu);
    m_trayIcon->show();
}

int CEventHandler::currentRow() const
{
    return ListSelection::currentRow(m_selection);
}

void CEventHandler::onMenuFileAddFile()
{
    const QStringList files = MediaFileChooser::chooseFiles(m_window);
    if (!files.isEmpty())
        VideoInfoManager::instance()->addFiles(files);
}

void CEventHandler::onMenuFileAddFolder()
{
    const QStringList files = MediaFileChooser::chooseFolderFiles(m_window);
    if (!files.isEmpty())
        VideoInfoManager::instance()->addFiles(files);
}

CaptureLauncher *CEventHandler::captureLauncher()
{
    if (!m_captureLauncher)
        m_captureLauncher = new CaptureLauncher(m_window);
    return m_captureLauncher;
}

void CEventHandler::onMenuFileDownload()
{
    captureLauncher()->start();
}

// Each lookup uses the current row. If the item is missing, or its basic info or summary cannot be
// read, no dialog is shown.
void CEventHandler::onMenuFileFileProperty()
{
    VideoBasicInfo info;
    MediaSummary summary;
    VideoInfoManager *manager = VideoInfoManager::instance();
    const VideoInfo *item = manager->item(currentRow());
    if (!item || !manager->basicInfo(currentRow(), info) || !manager->mediaSummary(currentRow(), summary))
        return;
    FileInfoDialog dialog(m_window);
    dialog.setInfoText(fileInfoText(info, summary, item->tracks));
    dialog.exec();
}

void CEventHandler::onCloseMainWindow()
{
    // With a tray, the window is only hidden and the program keeps running, reachable again
    // through the tray's Show Window.
    if (m_trayIcon)
        m_window->hide();
    else
        m_window->close();
}

void CEventHandler::onEscape()
{
    if (m_trayIcon)
        m_window->hide();
    else
        m_window->showMinimized();
}

void CEventHandler::onShowWindow()
{
    showWindowInFront(m_window);
}

void CEventHandler::onExitApp()
{
    // Exit is refused while any unstoppable job runs; nothing is stopped in that case.
    if (!RunningJobs::instance()->unstoppableRunning().isEmpty()) {
        AppMessageBox::warning(tr("Warning"), tr("Please wait until the disc has been written."));
        return;
    }
    // Every worker ends before the loop does: a thread is never destroyed while it runs.
    RunningJobs::instance()->stopAllAndWait();
    QCoreApplication::exit(0);
}

void CEventHandler::onMenuEditDuplicate()
{
    const int row = currentRow();
    if (row >= 0)
        VideoInfoManager::instance()->duplicate(row);
}

void CEventHandler::onMenuEditTrim()
{
    VideoBasicInfo info;
    if (!VideoInfoManager::instance()->basicInfo(currentRow(), info))
        return;
    VideoInfoManager *manager = VideoInfoManager::instance();
    // The source is kept by id, so its edits can be found again after new rows have been added.
    const quint64 source = manager->idAt(currentRow());
    VideoTrimDialog dialog(m_window);
    dialog.setVideoInfo(info);
    if (dialog.exec() != QDialog::Accepted || dialog.sections().isEmpty())
        return;
    // Example: with 5 items and a dialog returning 3 sections, first is 5 and last is 7, so rows 5
    // to 7 get the source's edits and become the selection.
    const int first = manager->count();
    manager->addVideos(dialog.sections());
    const int last = manager->count() - 1;
    // No rows were added, so there is nothing to copy or select.
    if (last < first)
        return;
    // Each section is converted as its item would be: with copies of its edits.
    if (const VideoInfo *trimmed = manager->itemById(source)) {
        const VideoEditSettings edits = trimmed->editSettings;
        for (int row = first; row <= last; ++row)
            manager->item(row)->editSettings = edits;
        manager->announceEdits();
    }
    QList<int> rows;
    for (int row = first; row <= last; ++row)
        rows << row;
    emit rowsSelectionRequested(rows);
}

void CEventHandler::onMenuEditVideoEdit()
{
    VideoInfoManager *manager = VideoInfoManager::instance();
    const int row = currentRow();
    const VideoInfo *item = row >= 0 ? manager->item(row) : nullptr;
    // The editor counts video files only, so an audio-only item, or no current row, opens it at
    // video row 0.
    const int videoRow = item && !item->audioOnly ? manager->videoFileIndex(row) : 0;
    EditorDialog dialog(m_window);
    dialog.selectRow(videoRow);
    dialog.exec();
    // Edits are announced after every close, whether the dialog was accepted or not.
    manager->announceEdits();
}

void CEventHandler::onMenuEditRemove()
{
    // m_busy is optional; without a check set, removal is never blocked.
    if (m_busy && m_busy()) {
        AppMessageBox::warning(tr("Warning"),
                               tr("Convert In Progress. Files could not be removed until convert finished."));
        return;
    }
    // Removal can be reversed with Undo. rowsRemoved tells the window that the current row may
    // have moved.
    VideoInfoManager::instance()->removeUndoably(ListSelection::selectedRows(m_selection));
    emit rowsRemoved();
}

void CEventHandler::onMenuEditClearAll()
{
    if (m_busy && m_busy()) {
        AppMessageBox::warning(tr("Warning"),
                               tr("Convert In Progress. Files could not be removed until convert finished."));
        return;
    }
    VideoInfoManager::instance()->clearUndoably();
    emit rowsRemoved();
}

void CEventHandler::onMenuEditUndo()
{
    // Undo returns the rows it put back; an empty list leaves the selection as it is.
    const QList<int> rows = VideoInfoManager::instance()->undo();
    if (!rows.isEmpty())
        emit rowsSelectionRequested(rows);
}

void CEventHandler::onMenuEditRename()
{
    const int row = currentRow();
    if (row < 0)
        return;
    VideoInfoManager *manager = VideoInfoManager::instance();
    // The item is named by its identity: its row may change while the dialog is open.
    const quint64 id = manager->idAt(row);
    VideoRenameDlg dialog(m_window);
    dialog.setName(manager->displayName(row));
    if (dialog.exec() == QDialog::Accepted)
        manager->rename(manager->rowOf(id), dialog.name());
}

void CEventHandler::onMenuEditMerge(bool merge)
{
    RunState::current()->setMerge(merge);
}

// The overload without an argument always turns merging off.
void CEventHandler::onMenuEditMerge()
{
    RunState::current()->setMerge(false);
}

void CEventHandler::onMenuToolSettings()
{
    SettingsDialog dialog;
    dialog.exec();
}

void CEventHandler::onMenuToolOpenOutputDir()
{
    // The default folder is made on its first use, and opening it is one.
    const QString folder = VideoUserConfig::instance()->convertOutputDirectory();
    UserFolders::prepare(folder);
    FolderOpener::openFolder(folder);
}

void CEventHandler::onMenuHelpOnLineHelp()
{
    HelpLinks::openPage(HelpLinks::Page::OnlineHelp);
}

void CEventHandler::onMenuHelpSupport()
{
    HelpLinks::openPage(HelpLinks::Page::Support);
}

void CEventHandler::onMenuHelpAbout()
{
    AboutDialog dialog;
    dialog.exec();
}

void CEventHandler::onMenuHelpCheckUpdate()
{
    // The updater is started from the program's own folder.
    UpdateLauncher::start(QCoreApplication::applicationDirPath());
}

void CEventHandler::onMenuHelpProductPage()
{
    HelpLinks::openPage(HelpLinks::Page::ProductPage);
}

void CEventHandler::onSnapshot()
{
    EnginePlayer *player = getEnginePlayer();
    const SnapshotWriter::Result result = SnapshotWriter::take(player);
    // An empty path means no still was taken, and nothing is reported.
    if (result.path.isEmpty())
        return;
    // A path that could not be written produces a warning that names its folder.
    if (!result.written) {
        AppMessageBox::warning(tr("Snapshot"),
                               tr("The snapshot could not be saved in %1.")
                                   .arg(QDir::toNativeSeparators(QFileInfo(result.path).path())));
        return;
    }
    // The position is read from the player after the write.
    emit snapshotTaken(result.path, static_cast<qint64>(player->position()));
}

void CEventHandler::onOpenSnapshotFolder()
{
    const QString folder = VideoUserConfig::instance()->snapshotDirectory();
    UserFolders::prepare(folder);
    FolderOpener::openFolder(folder);
}

void CEventHandler::onChangeSnapshotFolder()
{
    const QString folder = AppFileDialog::getExistingDirectory(nullptr, QString(), QString());
    // A cancelled dialog returns an empty string and leaves the setting unchanged.
    if (!folder.isEmpty())
        VideoUserConfig::instance()->setSnapshotDirectory(folder);
}

void CEventHandler::onSnapshotFormat(const QString &format)
{
    VideoUserConfig::instance()->setSnapshotFormat(format);
}

void CEventHandler::onMenuVideoMoveUp()
{
    const int row = currentRow();
    // Row 0 cannot move up; from row 3 the item goes to row 2, and row 2 is selected.
    if (row <= 0)
        return;
    VideoInfoManager::instance()->moveUp(row);
    // The selection follows the item, so that the next press moves it again.
    emit rowSelectionRequested(row - 1);
}

void CEventHandler::onMenuVideoMoveDown()
{
    const int row = currentRow();
    // With 4 items, rows 0 to 2 can move down; row 3 is the last one and is refused, as is no
    // current row (-1).
    if (row < 0 || row >= VideoInfoManager::instance()->count() - 1)
        return;
    VideoInfoManager::instance()->moveDown(row);
    emit rowSelectionRequested(row + 1);
}

void CEventHandler::onPlayItem()
{
    VideoBasicInfo info;
    if (VideoInfoManager::instance()->basicInfo(currentRow(), info))
        emit playRequested(info);
}

void CEventHandler::onOpenItemOutput()
{
    const VideoInfo *item = VideoInfoManager::instance()->item(currentRow());
    // Nothing opens without a batch queue, a current item or a recorded output for its id;
    // otherwise the folder that holds the output file is opened.
    const QString output = item && m_queue ? m_queue->outputOf(item->id) : QString();
    if (!output.isEmpty())
        FolderOpener::openFolder(QFileInfo(output).absolutePath());
}
