#include "Widgets/ceventhandler.h"

#include "Widgets/customizedmenu.h"
#include "Widgets/mainwindow.h"
#include "Widgets/videoconvertwidget.h"
#include "Widgets/videolistwidget.h"
#include "app/envchecker.h"
#include "app/runningjobs.h"
#include "config/videouserconfig.h"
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
#include <QSystemTrayIcon>

namespace {
int g_trayAvailability = -1;

bool trayAvailable()
{
    if (g_trayAvailability >= 0)
        return g_trayAvailability == 1;
    return QSystemTrayIcon::isSystemTrayAvailable();
}
} // namespace

void CEventHandler::setTrayAvailability(int availability)
{
    g_trayAvailability = availability;
}

CEventHandler::CEventHandler(MainWindow *window) : QObject(window), m_mainWindow(window) {}

void CEventHandler::createTrayIcon()
{
    if (m_trayLooked)
        return;
    m_trayLooked = true;
    // Many Linux desktops have no tray: then closing the window is a real close request.
    if (!trayAvailable())
        return;
    m_trayMenu = new CustomizedMenu(QString(), m_mainWindow);
    QAction *show = m_trayMenu->addAction(tr("Show Window"));
    connect(show, &QAction::triggered, this, &CEventHandler::onShowWindow);
    QAction *exit = m_trayMenu->addAction(tr("Exit"));
    connect(exit, &QAction::triggered, this, &CEventHandler::onExitApp);
    m_trayIcon = new QSystemTrayIcon(QIcon(QStringLiteral(":/images/tray.ico")), this);
    m_trayIcon->setToolTip(tr("Tarvane Corvalis"));
    m_trayIcon->setContextMenu(m_trayMenu);
    m_trayIcon->show();
}

int CEventHandler::currentRow() const
{
    return m_mainWindow->listWidget()->currentRow();
}

void CEventHandler::announceCurrentRow()
{
    // Removing rows changes the selection without a press: the surfaces must hear of it.
    VideoListWidget *list = m_mainWindow->listWidget();
    emit list->currentItemChanged(list->currentRow());
}

void CEventHandler::onMenuFileAddFile()
{
    const QStringList files = MediaFileChooser::chooseFiles(m_mainWindow);
    if (!files.isEmpty())
        VideoInfoManager::instance()->addFiles(files);
}

void CEventHandler::onMenuFileAddFolder()
{
    const QStringList files = MediaFileChooser::chooseFolderFiles(m_mainWindow);
    if (!files.isEmpty())
        VideoInfoManager::instance()->addFiles(files);
}

CaptureLauncher *CEventHandler::captureLauncher()
{
    if (!m_captureLauncher)
        m_captureLauncher = new CaptureLauncher(m_mainWindow);
    return m_captureLauncher;
}

void CEventHandler::onMenuFileDownload()
{
    captureLauncher()->start();
}

void CEventHandler::onMenuFileFileProperty()
{
    VideoBasicInfo info;
    MediaSummary summary;
    VideoListWidget *list = m_mainWindow->listWidget();
    if (!list->currentBasicInfo(info) || !list->currentMediaSummary(summary))
        return;
    FileInfoDialog dialog(m_mainWindow);
    dialog.setInfoText(fileInfoText(info, summary));
    dialog.exec();
}

void CEventHandler::onCloseMainWindow()
{
    if (m_trayIcon)
        m_mainWindow->hide();
    else
        m_mainWindow->close();
}

void CEventHandler::onEscape()
{
    if (m_trayIcon)
        m_mainWindow->hide();
    else
        m_mainWindow->showMinimized();
}

void CEventHandler::onShowWindow()
{
    showWindowInFront(m_mainWindow);
}

void CEventHandler::onExitApp()
{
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
    if (!m_mainWindow->listWidget()->currentBasicInfo(info))
        return;
    VideoTrimDialog dialog(m_mainWindow);
    dialog.setVideoInfo(info);
    if (dialog.exec() == QDialog::Accepted && !dialog.sections().isEmpty())
        VideoInfoManager::instance()->addVideos(dialog.sections());
}

void CEventHandler::onMenuEditVideoEdit()
{
    VideoInfoManager *manager = VideoInfoManager::instance();
    const int row = currentRow();
    const VideoInfo *item = row >= 0 ? manager->item(row) : nullptr;
    const int videoRow = item && !item->audioOnly ? manager->videoFileIndex(row) : 0;
    EditorDialog dialog(m_mainWindow);
    dialog.selectRow(videoRow);
    dialog.exec();
    manager->announceEdits();
}

void CEventHandler::onMenuEditRemove()
{
    if (m_mainWindow->convertWidget()->isBusy()) {
        AppMessageBox::warning(tr("Warning"),
                               tr("Convert In Progress. Files could not be removed until convert finished."));
        return;
    }
    m_mainWindow->listWidget()->removeSelected();
    announceCurrentRow();
}

void CEventHandler::onMenuEditClearAll()
{
    m_mainWindow->listWidget()->clearAll();
    announceCurrentRow();
}

void CEventHandler::onMenuEditRename()
{
    const int row = currentRow();
    if (row < 0)
        return;
    VideoRenameDlg dialog(m_mainWindow);
    dialog.setName(VideoInfoManager::instance()->displayName(row));
    if (dialog.exec() == QDialog::Accepted)
        m_mainWindow->listWidget()->renameRow(row, dialog.name());
}

void CEventHandler::onMenuEditMerge(bool merge)
{
    VideoUserConfig::instance()->setMerge(merge);
}

void CEventHandler::onMenuEditMerge()
{
    VideoUserConfig::instance()->setMerge(false);
}

void CEventHandler::onMenuToolSettings()
{
    SettingsDialog dialog;
    dialog.exec();
}

void CEventHandler::onMenuToolOpenOutputDir()
{
    FolderOpener::openFolder(m_mainWindow->convertWidget()->outputDirectory());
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
    if (result.path.isEmpty())
        return;
    if (!result.written) {
        AppMessageBox::warning(tr("Snapshot"),
                               tr("The snapshot could not be saved in %1.")
                                   .arg(QDir::toNativeSeparators(QFileInfo(result.path).path())));
        return;
    }
    emit snapshotTaken(result.path, static_cast<qint64>(player->position()));
}

void CEventHandler::onOpenSnapshotFolder()
{
    FolderOpener::openFolder(VideoUserConfig::instance()->snapshotDirectory());
}

void CEventHandler::onChangeSnapshotFolder()
{
    const QString folder = AppFileDialog::getExistingDirectory(nullptr, QString(), QString());
    if (!folder.isEmpty())
        VideoUserConfig::instance()->setSnapshotDirectory(folder);
}

void CEventHandler::onSnapshotFormatJpeg()
{
    VideoUserConfig::instance()->setSnapshotFormat(QStringLiteral("jpg"));
}

void CEventHandler::onSnapshotFormatBmp()
{
    VideoUserConfig::instance()->setSnapshotFormat(QStringLiteral("bmp"));
}

void CEventHandler::onMenuVideoMoveUp()
{
    const int row = currentRow();
    if (row <= 0)
        return;
    VideoInfoManager::instance()->moveUp(row);
    // The selection follows the item, so that the next press moves it again.
    m_mainWindow->listWidget()->selectOnlyRow(row - 1);
}

void CEventHandler::onMenuVideoMoveDown()
{
    const int row = currentRow();
    if (row < 0 || row >= VideoInfoManager::instance()->count() - 1)
        return;
    VideoInfoManager::instance()->moveDown(row);
    m_mainWindow->listWidget()->selectOnlyRow(row + 1);
}
