#include "Widgets/videolistpopupmenu.h"

#include "Widgets/ceventhandler.h"
#include "Widgets/commandrules.h"
#include "Widgets/mainwindow.h"
#include "Widgets/videoconvertwidget.h"
#include "Widgets/videolistwidget.h"
#include "Widgets/videoplayerwidget.h"
#include "convert/batchqueue.h"
#include "media/videoinfomanager.h"
#include "platform/folderopener.h"

#include <QFileInfo>

VideoListPopupMenu::VideoListPopupMenu(MainWindow *window)
    : CustomizedMenu(QString(), window), m_mainWindow(window)
{
    setObjectName(QStringLiteral("videoListPopupMenu"));
    CEventHandler *handler = window->eventHandler();
    m_actPlay = addEntry("Play", tr("Play"));
    connect(m_actPlay, &QAction::triggered, this, &VideoListPopupMenu::onPopupMenuPlayTriggered);
    m_actClip = addEntry("Clip", tr("Clip"));
    connect(m_actClip, &QAction::triggered, handler, &CEventHandler::onMenuEditTrim);
    m_actEditEffect = addEntry("Edit Effect", tr("Edit Effect"));
    connect(m_actEditEffect, &QAction::triggered, handler, &CEventHandler::onMenuEditVideoEdit);
    m_actClearAll = addEntry("Clear All", tr("Clear All"));
    connect(m_actClearAll, &QAction::triggered, handler, &CEventHandler::onMenuEditClearAll);
    m_actFileInfo = addEntry("File Information", tr("File Information"));
    connect(m_actFileInfo, &QAction::triggered, handler, &CEventHandler::onMenuFileFileProperty);
    m_actMoveUp = addEntry("Move Up", tr("Move Up"));
    connect(m_actMoveUp, &QAction::triggered, handler, &CEventHandler::onMenuVideoMoveUp);
    m_actMoveDown = addEntry("Move Down", tr("Move Down"));
    connect(m_actMoveDown, &QAction::triggered, handler, &CEventHandler::onMenuVideoMoveDown);
    addSeparator();
    m_actConvertAll = addEntry("Convert All", tr("Convert All"));
    connect(m_actConvertAll, &QAction::triggered, window->convertWidget(), &VideoConvertWidget::convertAll);
    m_actOpenOutput = addEntry("Open Output Folder", tr("Open Output Folder"));
    connect(m_actOpenOutput, &QAction::triggered, this, &VideoListPopupMenu::onOpenOutputTriggered);
    // What the statuses say changes without a new selection.
    connect(this, &QMenu::aboutToShow, this,
            [this] { onVideoListSelectionChanged(m_mainWindow->listWidget()->currentRow()); });

    onVideoListSelectionChanged(-1);
    connect(window->listWidget(), &VideoListWidget::currentItemChanged, this,
            &VideoListPopupMenu::onVideoListSelectionChanged);
}

QAction *VideoListPopupMenu::addEntry(const QString &label, const QString &translated)
{
    QAction *act = addAction(translated);
    act->setObjectName(label);
    m_actions.insert(label, act);
    return act;
}

QAction *VideoListPopupMenu::action(const QString &label) const
{
    return m_actions.value(label);
}

void VideoListPopupMenu::setPopupRow(int row)
{
    m_popupRow = row;
}

void VideoListPopupMenu::onPopupMenuPlayTriggered()
{
    VideoBasicInfo info;
    if (VideoInfoManager::instance()->basicInfo(m_mainWindow->listWidget()->currentRow(), info))
        m_mainWindow->playerWidget()->play(info);
}

void VideoListPopupMenu::onVideoListSelectionChanged(int row)
{
    setPopupRow(row);
    const bool hasRow = CommandRules::hasCurrentRow(row);
    m_actPlay->setEnabled(hasRow);
    m_actClip->setEnabled(hasRow);
    m_actFileInfo->setEnabled(hasRow);
    m_actMoveUp->setEnabled(CommandRules::moveUpEnabled(row));
    m_actMoveDown->setEnabled(CommandRules::moveDownEnabled(row, VideoInfoManager::instance()->count()));
    m_actConvertAll->setEnabled(VideoInfoManager::instance()->count() > 0);
    m_actOpenOutput->setEnabled(!outputOf(row).isEmpty());
}

QString VideoListPopupMenu::outputOf(int row) const
{
    const VideoInfo *item = VideoInfoManager::instance()->item(row);
    const BatchQueue *queue = m_mainWindow->convertWidget()->batchQueue();
    if (!item || !queue->contains(item->id))
        return {};
    const BatchQueue::Item status = queue->item(item->id);
    if (status.state != BatchQueue::State::Done || status.files.isEmpty())
        return {};
    return status.files.last();
}

void VideoListPopupMenu::onOpenOutputTriggered()
{
    const QString output = outputOf(m_mainWindow->listWidget()->currentRow());
    if (!output.isEmpty())
        FolderOpener::openFolder(QFileInfo(output).absolutePath());
}
