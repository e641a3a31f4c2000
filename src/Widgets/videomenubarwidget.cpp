#include "Widgets/videomenubarwidget.h"

#include "Widgets/ceventhandler.h"
#include "Widgets/customizedmenu.h"
#include "Widgets/mainwindow.h"
#include "Widgets/scaledartwork.h"
#include "Widgets/stylesheets.h"
#include "Widgets/videoconvertwidget.h"
#include "Widgets/videolistwidget.h"
#include "Widgets/videoplayerwidget.h"
#include "config/videouserconfig.h"
#include "engine/engineaccess.h"
#include "media/videoinfomanager.h"
#include "mediaengine/engineplayer.h"

#include <QActionGroup>

VideoMenuBarWidget::VideoMenuBarWidget(MainWindow *window, QWidget *parent)
    : QMenuBar(parent ? parent : window), m_mainWindow(window)
{
    setObjectName(QStringLiteral("menuBar"));
    setStyleSheet(loadStyleSheet(QStringLiteral("menubar")));
    setNativeMenuBar(false);
    CEventHandler *handler = window->eventHandler();
    VideoPlayerWidget *player = window->playerWidget();

    QMenu *file = addCustomizedMenu(tr("File"));
    connect(addEntry(file, "Add File", tr("Add File")), &QAction::triggered, handler,
            &CEventHandler::onMenuFileAddFile);
    connect(addEntry(file, "Download Video", tr("Download Video"), "menu_file_download"), &QAction::triggered,
            handler, &CEventHandler::onMenuFileDownload);
    connect(addEntry(file, "Add Folder", tr("Add Folder")), &QAction::triggered, handler,
            &CEventHandler::onMenuFileAddFolder);
    m_actFileInfo = addEntry(file, "File Information", tr("File Information"));
    connect(m_actFileInfo, &QAction::triggered, handler, &CEventHandler::onMenuFileFileProperty);
    file->addSeparator();
    QAction *exit = addEntry(file, "Exit", tr("Exit"), "menu_file_exit");
    connect(exit, &QAction::triggered, handler, &CEventHandler::onCloseMainWindow);

    QMenu *edit = addCustomizedMenu(tr("Edit"));
    m_actDuplicate = addEntry(edit, "Duplicate", tr("Duplicate"), "menu_edit_duplicate");
    m_actDuplicate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(m_actDuplicate, &QAction::triggered, handler, &CEventHandler::onMenuEditDuplicate);
    m_actClip = addEntry(edit, "Clip", tr("Clip"), "menu_edit_trim");
    connect(m_actClip, &QAction::triggered, handler, &CEventHandler::onMenuEditTrim);
    m_actVideoEdit = addEntry(edit, "Video Edit", tr("Video Edit"), "menu_edit_edit");
    connect(m_actVideoEdit, &QAction::triggered, handler, &CEventHandler::onMenuEditVideoEdit);
    edit->addSeparator();
    m_actRemove = addEntry(edit, "Remove", tr("Remove"), "menu_edit_delete");
    m_actRemove->setShortcut(QKeySequence(Qt::Key_Delete));
    connect(m_actRemove, &QAction::triggered, handler, &CEventHandler::onMenuEditRemove);
    m_actClearAll = addEntry(edit, "Clear All", tr("Clear All"));
    connect(m_actClearAll, &QAction::triggered, handler, &CEventHandler::onMenuEditClearAll);
    m_actRename = addEntry(edit, "Rename", tr("Rename"));
    m_actRename->setShortcut(QKeySequence(Qt::Key_F2));
    connect(m_actRename, &QAction::triggered, handler, &CEventHandler::onMenuEditRename);
    edit->addSeparator();
    m_actMerge = addEntry(edit, "Merge Into One File", tr("Merge Into One File"));
    m_actMerge->setCheckable(true);
    connect(m_actMerge, &QAction::triggered, handler, qOverload<bool>(&CEventHandler::onMenuEditMerge));

    QMenu *tools = addCustomizedMenu(tr("Tools"));
    connect(addEntry(tools, "Settings", tr("Settings")), &QAction::triggered, handler,
            &CEventHandler::onMenuToolSettings);
    tools->addSeparator();
    connect(addEntry(tools, "Customize Profile", tr("Customize Profile")), &QAction::triggered, window,
            [window] { window->runProfileCustomizeDialog(false); });
    connect(addEntry(tools, "Open Output Directory", tr("Open Output Directory")), &QAction::triggered,
            handler, &CEventHandler::onMenuToolOpenOutputDir);

    QMenu *actions = addCustomizedMenu(tr("Actions"));
    m_actPlay = addEntry(actions, "Play", tr("Play"), "menu_action_play");
    connect(m_actPlay, &QAction::triggered, player, &VideoPlayerWidget::onBtnStartClick);
    m_actPause = addEntry(actions, "Pause", tr("Pause"), "menu_action_pause");
    connect(m_actPause, &QAction::triggered, player, &VideoPlayerWidget::onBtnPauseClick);
    m_actStop = addEntry(actions, "Stop", tr("Stop"), "menu_action_stop");
    connect(m_actStop, &QAction::triggered, player, &VideoPlayerWidget::onBtnStopClick);
    actions->addSeparator();
    m_actConvertAll = addEntry(actions, "Convert All", tr("Convert All"));
    m_actConvertAll->setShortcut(QKeySequence(Qt::Key_F5));
    connect(m_actConvertAll, &QAction::triggered, window->convertWidget(), &VideoConvertWidget::convertAll);
    auto *postTask = new CustomizedMenu(tr("Post Task Actions"), actions);
    actions->addMenu(postTask);
    m_postTaskGroup = new QActionGroup(this);
    m_postTaskGroup->setExclusive(true);
    QAction *doNothing = addEntry(postTask, "Do Nothing", tr("Do Nothing"));
    QAction *exitApp = addEntry(postTask, "Exit Program", tr("Exit Program"));
    QAction *shutdown = addEntry(postTask, "Shutdown Computer", tr("Shutdown Computer"));
    for (QAction *act : {doNothing, exitApp, shutdown}) {
        act->setCheckable(true);
        m_postTaskGroup->addAction(act);
    }
    switch (VideoUserConfig::instance()->afterConvertAction()) {
    case AfterConvertExit:
        exitApp->setChecked(true);
        break;
    case AfterConvertShutdown:
        shutdown->setChecked(true);
        break;
    default:
        doNothing->setChecked(true);
        break;
    }
    connect(doNothing, &QAction::triggered, this, &VideoMenuBarWidget::onActDoNothing);
    connect(exitApp, &QAction::triggered, this, &VideoMenuBarWidget::onActExitApp);
    connect(shutdown, &QAction::triggered, this, &VideoMenuBarWidget::onActShutdownPC);

    QMenu *help = addCustomizedMenu(tr("Help"));
    connect(addEntry(help, "Online Help", tr("Online Help")), &QAction::triggered, handler,
            &CEventHandler::onMenuHelpOnLineHelp);
    connect(addEntry(help, "Support", tr("Support")), &QAction::triggered, handler,
            &CEventHandler::onMenuHelpSupport);
    connect(addEntry(help, "About", tr("About")), &QAction::triggered, handler,
            &CEventHandler::onMenuHelpAbout);
    connect(addEntry(help, "Check Update", tr("Check Update")), &QAction::triggered, handler,
            &CEventHandler::onMenuHelpCheckUpdate);
    connect(addEntry(help, "Product Page", tr("Product Page")), &QAction::triggered, handler,
            &CEventHandler::onMenuHelpProductPage);

    for (QAction *act : {m_actFileInfo, m_actDuplicate, m_actClip, m_actVideoEdit, m_actRemove, m_actClearAll,
                         m_actRename, m_actMerge, m_actPlay, m_actPause, m_actStop, m_actConvertAll})
        act->setEnabled(false);

    VideoListWidget *list = window->listWidget();
    connect(list, &VideoListWidget::currentItemChanged, this,
            &VideoMenuBarWidget::onVideoListCurrentItemChanged);
    connect(list, &VideoListWidget::selectionChanged, this, &VideoMenuBarWidget::onVideoListSelectionChanged);
    VideoInfoManager *manager = VideoInfoManager::instance();
    connect(manager, &VideoInfoManager::videoCountChanged, this,
            &VideoMenuBarWidget::onVideoListItemCountChanged);
    connect(manager, &VideoInfoManager::videoFileCountChanged, this,
            &VideoMenuBarWidget::onVideoFileCountChanged);
    connect(VideoUserConfig::instance(), &VideoUserConfig::mergeStatusChanged, this,
            &VideoMenuBarWidget::onMergeStatusChanged);
    connect(player, &VideoPlayerWidget::playStatusChanged, this, &VideoMenuBarWidget::onPlayStatusChanged);
}

QMenu *VideoMenuBarWidget::addCustomizedMenu(const QString &title)
{
    auto *menu = new CustomizedMenu(title, this);
    addMenu(menu);
    m_menus << menu;
    return menu;
}

QAction *VideoMenuBarWidget::addEntry(QMenu *menu, const QString &label, const QString &translated,
                                      const QString &icon)
{
    QAction *act = menu->addAction(translated);
    act->setObjectName(label);
    if (!icon.isEmpty())
        act->setIcon(
            ScaledArtwork::icon(QStringLiteral(":/images/mainwindow/%1.png").arg(icon), devicePixelRatioF()));
    m_actions.insert(label, act);
    return act;
}

QAction *VideoMenuBarWidget::action(const QString &label) const
{
    return m_actions.value(label);
}

void VideoMenuBarWidget::onVideoListCurrentItemChanged(int row)
{
    const bool hasRow = CommandRules::hasCurrentRow(row);
    for (QAction *act : {m_actFileInfo, m_actDuplicate, m_actRemove, m_actRename})
        act->setEnabled(hasRow);
    const bool enginePaused = getEnginePlayer()->state() == EnginePlayer::Paused;
    setPlayControls(CommandRules::afterCurrentRow(playControls(), row, enginePaused));
}

void VideoMenuBarWidget::onVideoListItemCountChanged(int count)
{
    m_actClearAll->setEnabled(CommandRules::clearAllEnabled(count));
    m_actConvertAll->setEnabled(count > 0);
    m_actMerge->setEnabled(CommandRules::mergeEnabled(count));
}

void VideoMenuBarWidget::onVideoFileCountChanged(int count)
{
    m_actVideoEdit->setEnabled(CommandRules::videoEditEnabled(count));
}

void VideoMenuBarWidget::onMergeStatusChanged(bool merge)
{
    m_actMerge->setChecked(merge);
}

void VideoMenuBarWidget::onVideoListSelectionChanged(const QList<int> &rows)
{
    m_actClip->setEnabled(CommandRules::clipEnabled(rows.size()));
}

void VideoMenuBarWidget::onActDoNothing()
{
    VideoUserConfig::instance()->setAfterConvertAction(AfterConvertNothing);
}

void VideoMenuBarWidget::onActExitApp()
{
    VideoUserConfig::instance()->setAfterConvertAction(AfterConvertExit);
}

void VideoMenuBarWidget::onActShutdownPC()
{
    VideoUserConfig::instance()->setAfterConvertAction(AfterConvertShutdown);
}

void VideoMenuBarWidget::onPlayStatusChanged(int state)
{
    setPlayControls(CommandRules::afterPlayState(
        state, CommandRules::hasCurrentRow(m_mainWindow->listWidget()->currentRow())));
}

void VideoMenuBarWidget::setPlayControls(const CommandRules::PlayControls &controls)
{
    m_actPlay->setEnabled(controls.play);
    m_actPause->setEnabled(controls.pause);
    m_actStop->setEnabled(controls.stop);
}

CommandRules::PlayControls VideoMenuBarWidget::playControls() const
{
    return {m_actPlay->isEnabled(), m_actPause->isEnabled(), m_actStop->isEnabled()};
}
