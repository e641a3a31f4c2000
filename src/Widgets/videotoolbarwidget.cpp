#include "Widgets/videotoolbarwidget.h"

#include "Widgets/ceventhandler.h"
#include "Widgets/customizedmenu.h"
#include "Widgets/imagebutton.h"
#include "Widgets/keyboardaccess.h"
#include "Widgets/mainwindow.h"
#include "Widgets/popupaccess.h"
#include "Widgets/stylesheets.h"
#include "Widgets/videolistwidget.h"
#include "Widgets/videoplayerwidget.h"
#include "config/videouserconfig.h"
#include "engine/engineaccess.h"
#include "media/videoinfomanager.h"
#include "mediaengine/engineplayer.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>

namespace {
constexpr int kRecentEntries = 5;
// The style sheet's borders and rounded corners around a label.
constexpr int LabelPadding = 12;
// The style sheet's padding above a button's label, where its picture goes.
constexpr int PictureRoom = 36;

// name.png, and name_disabled.png for the button disabled.
ImageButton::Pictures toolBarPictures(const QString &name)
{
    const QString stem = QStringLiteral(":/images/mainwindow/toolbar/") + name;
    ImageButton::Pictures pictures;
    pictures.normal = stem + QStringLiteral(".png");
    pictures.disabled = stem + QStringLiteral("_disabled.png");
    return pictures;
}

QString menuText(const QString &path)
{
    // A single '&' would become a mnemonic and vanish from the shown path.
    QString text = path;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
} // namespace

VideoToolBarWidget::VideoToolBarWidget(MainWindow *window) : QWidget(window), m_mainWindow(window)
{
    setObjectName(QStringLiteral("toolBar"));
    setStyleSheet(loadStyleSheet(QStringLiteral("toolbar")));
    CEventHandler *handler = window->eventHandler();
    VideoPlayerWidget *player = window->playerWidget();

    m_btnAdd = addButton("Add", tr("Add"), "add", 81);
    auto *addMenuButton = new ImageButton(this);
    addMenuButton->setPictures(toolBarPictures(QStringLiteral("dropdown_arrow")));
    addMenuButton->setPlacement(ImageButton::Placement::Centre);
    m_btnAddMenu = addMenuButton;
    m_btnAddMenu->setObjectName(QStringLiteral("addMenuButton"));
    m_btnAddMenu->setFixedSize(18, 48);
    KeyboardAccess::makeKeyboardButton(m_btnAddMenu, Qt::TabFocus);
    m_btnAddMenu->setToolTip(tr("Add Menu"));
    m_btnAddMenu->setAccessibleName(m_btnAddMenu->toolTip());
    m_buttons.insert(QStringLiteral("AddMenu"), m_btnAddMenu);
    m_btnDownload = addButton("Download", tr("Download"), "download", 74);
    m_btnDelete = addButton("Delete", tr("Delete"), "delete", 74);
    m_btnEffect = addButton("Effect", tr("Effect"), "effect", 74);
    m_btnClip = addButton("Clip", tr("Clip"), "clip", 74);
    m_btnMerge = addButton("Merge", tr("Merge"), "merge", 74);
    m_btnMerge->setCheckable(true);
    m_btnStart = addButton("Start", tr("Start"), "start", 74);
    m_btnPause = addButton("Pause", tr("Pause"), "pause", 74);
    m_btnStop = addButton("Stop", tr("Stop"), "stop", 74);
    // They drive the preview, not the conversion: say so where "Start" would mislead.
    const std::pair<QPushButton *, QString> previewNames[] = {
        {m_btnStart, tr("Play Preview")}, {m_btnPause, tr("Pause Preview")}, {m_btnStop, tr("Stop Preview")}};
    for (const auto &[button, name] : previewNames) {
        button->setToolTip(name);
        button->setAccessibleName(name);
    }

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(2);
    auto addGroup = [layout](std::initializer_list<QPushButton *> buttons) {
        for (QPushButton *button : buttons)
            layout->addWidget(button, 0, Qt::AlignVCenter);
        layout->addSpacing(18);
    };
    addGroup({m_btnAdd, m_btnAddMenu, m_btnDownload, m_btnDelete});
    addGroup({m_btnEffect, m_btnClip, m_btnMerge});
    addGroup({m_btnStart, m_btnPause, m_btnStop});
    layout->addStretch(1);

    m_addMenu = new CustomizedMenu(QString(), this);
    m_addMenu->setObjectName(QStringLiteral("addMenu"));
    m_addMenu->setAccessibleName(tr("Add"));
    PopupAccess::attach(m_btnAddMenu, m_addMenu);
    QAction *addFiles = m_addMenu->addAction(tr("Add Files..."));
    connect(addFiles, &QAction::triggered, handler, &CEventHandler::onMenuFileAddFile);
    QAction *addFolder = m_addMenu->addAction(tr("Add Folder..."));
    connect(addFolder, &QAction::triggered, handler, &CEventHandler::onMenuFileAddFolder);
    m_addMenuSeparator = m_addMenu->addSeparator();
    m_addMenuSeparator->setVisible(false);
    for (int i = 0; i < kRecentEntries; ++i) {
        QAction *recent = m_addMenu->addAction(QString());
        recent->setVisible(false);
        connect(recent, &QAction::triggered, this, &VideoToolBarWidget::onRecentFile);
        m_recentActions << recent;
    }

    connect(m_btnAdd, &QPushButton::clicked, handler, &CEventHandler::onMenuFileAddFile);
    connect(m_btnAddMenu, &QPushButton::clicked, this, &VideoToolBarWidget::onMenuAdd);
    connect(m_btnDownload, &QPushButton::clicked, handler, &CEventHandler::onMenuFileDownload);
    connect(m_btnDelete, &QPushButton::clicked, handler, &CEventHandler::onMenuEditRemove);
    connect(m_btnEffect, &QPushButton::clicked, handler, &CEventHandler::onMenuEditVideoEdit);
    connect(m_btnClip, &QPushButton::clicked, handler, &CEventHandler::onMenuEditTrim);
    connect(m_btnMerge, &QPushButton::clicked, handler, qOverload<bool>(&CEventHandler::onMenuEditMerge));
    connect(m_btnStart, &QPushButton::clicked, player, &VideoPlayerWidget::onBtnStartClick);
    connect(m_btnPause, &QPushButton::clicked, player, &VideoPlayerWidget::onBtnPauseClick);
    connect(m_btnStop, &QPushButton::clicked, player, &VideoPlayerWidget::onBtnStopClick);

    for (QPushButton *button :
         {m_btnDelete, m_btnEffect, m_btnClip, m_btnMerge, m_btnStart, m_btnPause, m_btnStop})
        button->setEnabled(false);

    VideoListWidget *list = window->listWidget();
    connect(list, &VideoListWidget::currentItemChanged, this,
            &VideoToolBarWidget::onVideoListCurrentItemChanged);
    connect(list, &VideoListWidget::selectionChanged, this, &VideoToolBarWidget::onVideoListSelectionChanged);
    VideoInfoManager *manager = VideoInfoManager::instance();
    connect(manager, &VideoInfoManager::videoCountChanged, this, &VideoToolBarWidget::onVideoCountChanged);
    connect(manager, &VideoInfoManager::videoFileCountChanged, this,
            &VideoToolBarWidget::onVideoFileCountChanged);
    connect(VideoUserConfig::instance(), &VideoUserConfig::mergeStatusChanged, this,
            &VideoToolBarWidget::onMergeStatusChanged);
    connect(player, &VideoPlayerWidget::playStatusChanged, this, &VideoToolBarWidget::onPlayStatusChanged);
}

QPushButton *VideoToolBarWidget::addButton(const QString &caption, const QString &translated,
                                           const QString &image, int width)
{
    auto *button = new ImageButton(this);
    button->setText(translated);
    button->setObjectName(image + QStringLiteral("Button"));
    // In the room the style sheet's top padding leaves above the label.
    button->setPictures(toolBarPictures(image));
    button->setPlacement(ImageButton::Placement::AboveLabel, PictureRoom);
    // Wider than its usual size when a translation needs it: a label is never clipped.
    button->ensurePolished();
    const int needed = button->fontMetrics().horizontalAdvance(translated) + LabelPadding;
    button->setFixedSize(qMax(width, needed), 60);
    KeyboardAccess::makeKeyboardButton(button, Qt::TabFocus);
    button->setAccessibleName(translated);
    button->setToolTip(translated);
    m_buttons.insert(caption, button);
    return button;
}

QPushButton *VideoToolBarWidget::button(const QString &caption) const
{
    return m_buttons.value(caption);
}

void VideoToolBarWidget::onVideoListCurrentItemChanged(int row)
{
    m_btnDelete->setEnabled(CommandRules::hasCurrentRow(row));
    const bool enginePaused = getEnginePlayer()->state() == EnginePlayer::Paused;
    setPlayControls(CommandRules::afterCurrentRow(playControls(), row, enginePaused));
}

void VideoToolBarWidget::onVideoListSelectionChanged(const QList<int> &rows)
{
    m_btnClip->setEnabled(CommandRules::clipEnabled(rows.size()));
}

void VideoToolBarWidget::onPlayStatusChanged(int state)
{
    const bool hasRow = CommandRules::hasCurrentRow(m_mainWindow->listWidget()->currentRow());
    setPlayControls(CommandRules::afterPlayState(state, hasRow));
}

void VideoToolBarWidget::onVideoCountChanged(int count)
{
    const bool merge = CommandRules::mergeEnabled(count);
    m_btnMerge->setEnabled(merge);
    // Merging needs two items: with fewer, the switch goes off (the menu follows the signal).
    if (!merge && VideoUserConfig::instance()->isMerge())
        VideoUserConfig::instance()->setMerge(false);
}

void VideoToolBarWidget::onVideoFileCountChanged(int count)
{
    m_btnEffect->setEnabled(CommandRules::videoEditEnabled(count));
}

void VideoToolBarWidget::onMenuAdd()
{
    m_addMenuSeparator->setVisible(false);
    for (QAction *recent : m_recentActions)
        recent->setVisible(false);
    const QStringList files = VideoUserConfig::instance()->recentFiles();
    m_addMenuSeparator->setVisible(!files.isEmpty());
    for (int i = 0; i < files.size() && i < m_recentActions.size(); ++i) {
        m_recentActions[i]->setText(menuText(files.at(i)));
        m_recentActions[i]->setData(files.at(i));
        m_recentActions[i]->setVisible(true);
    }
    m_addMenu->popup(m_btnAddMenu->mapToGlobal(m_btnAddMenu->rect().bottomLeft() + QPoint(0, 5)));
}

void VideoToolBarWidget::onRecentFile()
{
    auto *recent = qobject_cast<QAction *>(sender());
    if (!recent)
        return;
    const QString path = recent->data().toString();
    if (!path.isEmpty())
        VideoInfoManager::instance()->addFiles({path});
}

void VideoToolBarWidget::onMergeStatusChanged(bool merge)
{
    m_btnMerge->setChecked(merge);
}

void VideoToolBarWidget::setPlayControls(const CommandRules::PlayControls &controls)
{
    m_btnStart->setEnabled(controls.play);
    m_btnPause->setEnabled(controls.pause);
    m_btnStop->setEnabled(controls.stop);
}

CommandRules::PlayControls VideoToolBarWidget::playControls() const
{
    return {m_btnStart->isEnabled(), m_btnPause->isEnabled(), m_btnStop->isEnabled()};
}
