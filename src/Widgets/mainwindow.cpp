/*
 * Builds the frameless main window from its panels, wires each shared command to the handler or
 * panel that carries it out, and wires the panels' signals to each other. Every change to the
 * list, its selection, the batch queue or the merge switch goes through updateCommands, which
 * gathers a ListState and hands it to Commands to set the enabled states. The profile menu and the
 * customize dialog are built on first use. Closing is refused while an unstoppable job runs or the
 * conversion panel declines; otherwise every job is stopped and the event loop ends.
 */
#include "Widgets/mainwindow.h"

#include "Widgets/ceventhandler.h"
#include "Widgets/commands.h"
#include "Widgets/keyboardaccess.h"
#include "Widgets/profileedit.h"
#include "Widgets/scaledartwork.h"
#include "Widgets/videoconvertwidget.h"
#include "Widgets/videolistmodel.h"
#include "Widgets/videolistpopupmenu.h"
#include "Widgets/videolistwidget.h"
#include "Widgets/videomenubarwidget.h"
#include "Widgets/videoplayerwidget.h"
#include "Widgets/videotitlebarwidget.h"
#include "Widgets/videotoolbarwidget.h"
#include "Widgets/welcomewidget.h"
#include "Widgets/widgetenhancer.h"
#include "app/myapplication.h"
#include "app/runningjobs.h"
#include "burn/burningdialog.h"
#include "config/runstate.h"
#include "convert/batchqueue.h"
#include "dialogs/advanceddialog.h"
#include "dialogs/appmessagebox.h"
#include "dialogs/customizedialog.h"
#include "engine/engineaccess.h"
#include "media/videoinfomanager.h"
#include "mediaengine/engineplayer.h"
#include "profiles/videoprofilemenuwidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    // The program ends only when told to (tray "Exit", an accepted close): a message box that
    // closes while this window is hidden must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    // Dialogs opened without a window of their own centre on this one.
    if (!RunState::current()->mainWindow())
        RunState::current()->setMainWindow(this);
    // Commands and the event handler come first: every panel below is given m_commands when it is
    // built.
    m_commands = new Commands(this);
    m_eventHandler = new CEventHandler(this, m_commands);
    m_enhancer = WidgetEnhancer::create(this, true, true);
    m_enhancer->setBackground(QStringLiteral(":/images/mainwindow/mainbkgnd.png"), 122, 5, 130, 5);

    setObjectName(QStringLiteral("mainWindow"));
    setStyleSheet(QStringLiteral("#mainWindow { border:0px; border-radius:4px;}"));
    setWindowIcon(ScaledArtwork::icon(QStringLiteral(":/images/logo.png"), devicePixelRatioF()));
    setWindowTitle(tr("Tarvane Corvalis"));

    m_playerWidget = new VideoPlayerWidget(this);
    // Made in their own row: moving a styled widget to another parent styles it all over again.
    auto *header = new QWidget(this);
    m_titleBar = new VideoTitleBarWidget(m_commands, this, header);
    m_listWidget = new VideoListWidget(this, m_commands);
    m_toolBar = new VideoToolBarWidget(m_commands, this);
    m_convertWidget = new VideoConvertWidget(this, m_commands);
    m_menuBar = new VideoMenuBarWidget(m_commands, header);
    m_spacer = new QWidget(this);
    // The spacer keeps a fixed 10-pixel strip under the conversion panel.
    m_spacer->setFixedHeight(10);

    // Inside the panels the window's resize cursors must not show.
    for (QWidget *panel : std::initializer_list<QWidget *>{m_playerWidget, m_titleBar, m_listWidget,
                                                           m_toolBar, m_convertWidget, m_menuBar, m_spacer})
        panel->setCursor(Qt::ArrowCursor);

    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(5);
    headerLayout->addWidget(m_titleBar);
    headerLayout->addWidget(m_menuBar);

    // The list takes all extra width (stretch 1); the preview keeps its own width (stretch 0).
    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(0, 5, 0, 2);
    middle->setSpacing(2);
    middle->addWidget(m_listWidget, 1);
    middle->addWidget(m_playerWidget, 0);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(header);
    layout->addSpacing(6);
    layout->addWidget(m_toolBar);
    // The middle row takes the extra height, with stretch 1 against the other rows' 0.
    layout->addLayout(middle, 1);
    layout->addWidget(m_convertWidget);
    layout->addWidget(m_spacer);

    // The context menu must exist before wirePanels, which connects its aboutToShow.
    m_listPopupMenu = new VideoListPopupMenu(m_commands, this);
    m_listWidget->setContextMenu(m_listPopupMenu);
    // Order matters: panels and menu exist before the wiring, updateCommands then sets the first
    // enabled states from the connected state, and the tab order comes last, once every named
    // child exists.
    wireCommands();
    wirePanels();
    updateCommands();
    setupTabOrder();

    // At least 800 by 600, larger if the layout's minimum needs it.
    resize(QSize(800, 600).expandedTo(minimumSizeHint()));
}

MainWindow::~MainWindow()
{
    if (RunState::current()->mainWindow() == this)
        RunState::current()->setMainWindow(nullptr);
}

void MainWindow::setupTabOrder()
{
    // Top to bottom as the window reads: title bar, tool bar, list, preview, conversion panel.
    QList<QWidget *> order;
    // findChild gives null for a name a panel lacks; chainTabOrder skips nulls, so such a button
    // only drops out of the chain.
    const auto add = [&order](QWidget *panel, std::initializer_list<const char *> names) {
        for (const char *name : names)
            order << panel->findChild<QWidget *>(QLatin1String(name));
    };
    add(m_titleBar, {"settingsButton", "minButton", "maxButton", "closeButton"});
    add(m_toolBar, {"addButton", "addMenuButton", "downloadButton", "deleteButton", "effectButton",
                    "clipButton", "mergeButton", "startButton", "pauseButton", "stopButton"});
    // The list itself sits between the tool bar's buttons and the welcome panel's buttons.
    order << m_listWidget;
    add(m_listWidget->welcomeWidget(), {"addFileButton", "addFolderButton"});
    add(m_playerWidget, {"sliderProgress", "btnStart", "btnStop", "btnBack", "btnForward", "btnSnapshot",
                         "btnMore", "btnSound", "sliderVolume"});
    add(m_convertWidget, {"profileEdit", "editProfileButton", "itunesButton", "outputEdit", "browseButton",
                          "openButton", "startConvertButton"});
    KeyboardAccess::chainTabOrder(order);
}

void MainWindow::wireCommands()
{
    using Id = Commands::Id;
    CEventHandler *handler = m_eventHandler;
    // Each command whose handler slot takes no argument is listed here and connected in one loop;
    // Merge, CustomizeProfile, BurnDvd and the player and conversion commands are wired one by one
    // below.
    const std::pair<Id, void (CEventHandler::*)()> handled[] = {
        {Id::AddFile, &CEventHandler::onMenuFileAddFile},
        {Id::AddFolder, &CEventHandler::onMenuFileAddFolder},
        {Id::Download, &CEventHandler::onMenuFileDownload},
        {Id::FileInformation, &CEventHandler::onMenuFileFileProperty},
        {Id::CloseWindow, &CEventHandler::onCloseMainWindow},
        {Id::Duplicate, &CEventHandler::onMenuEditDuplicate},
        {Id::Clip, &CEventHandler::onMenuEditTrim},
        {Id::VideoEdit, &CEventHandler::onMenuEditVideoEdit},
        {Id::Remove, &CEventHandler::onMenuEditRemove},
        {Id::ClearAll, &CEventHandler::onMenuEditClearAll},
        {Id::Undo, &CEventHandler::onMenuEditUndo},
        {Id::Rename, &CEventHandler::onMenuEditRename},
        {Id::Settings, &CEventHandler::onMenuToolSettings},
        {Id::OpenOutputDirectory, &CEventHandler::onMenuToolOpenOutputDir},
        {Id::OnlineHelp, &CEventHandler::onMenuHelpOnLineHelp},
        {Id::Support, &CEventHandler::onMenuHelpSupport},
        {Id::About, &CEventHandler::onMenuHelpAbout},
        {Id::CheckUpdate, &CEventHandler::onMenuHelpCheckUpdate},
        {Id::ProductPage, &CEventHandler::onMenuHelpProductPage},
        {Id::PlayItem, &CEventHandler::onPlayItem},
        {Id::MoveUp, &CEventHandler::onMenuVideoMoveUp},
        {Id::MoveDown, &CEventHandler::onMenuVideoMoveDown},
        {Id::OpenItemOutput, &CEventHandler::onOpenItemOutput},
        {Id::ShowWindow, &CEventHandler::onShowWindow},
        {Id::Quit, &CEventHandler::onExitApp},
    };
    for (const auto &[id, slot] : handled)
        connect(m_commands->action(id), &QAction::triggered, handler, slot);
    // qOverload picks the bool overload, so the action's checked state reaches the handler.
    connect(m_commands->action(Id::Merge), &QAction::triggered, handler,
            qOverload<bool>(&CEventHandler::onMenuEditMerge));
    // From this command the profile menu is not rebuilt; from the panel's request or the menu's
    // own link (showProfileCustomizeDialog) it is.
    connect(m_commands->action(Id::CustomizeProfile), &QAction::triggered, this,
            [this] { runProfileCustomizeDialog(false); });
    // Burning needs no item: the dialog offers the last DVD file converted, or any other.
    connect(m_commands->action(Id::BurnDvd), &QAction::triggered, this,
            [this] { onConvertWidgetBurnRequested(QString()); });
    // Play, Pause and Stop go to the preview's own button slots, so every surface offering them
    // acts as those buttons do.
    connect(m_commands->action(Id::Play), &QAction::triggered, m_playerWidget,
            &VideoPlayerWidget::onBtnStartClick);
    connect(m_commands->action(Id::Pause), &QAction::triggered, m_playerWidget,
            &VideoPlayerWidget::onBtnPauseClick);
    connect(m_commands->action(Id::Stop), &QAction::triggered, m_playerWidget,
            &VideoPlayerWidget::onBtnStopClick);
    connect(m_commands->action(Id::ConvertAll), &QAction::triggered, m_convertWidget,
            &VideoConvertWidget::convertAll);
    // Escape is a window shortcut with no command action behind it.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, handler, &CEventHandler::onEscape);
}

void MainWindow::wirePanels()
{
    CEventHandler *handler = m_eventHandler;
    VideoInfoManager *manager = VideoInfoManager::instance();
    RunState *state = RunState::current();
    const QItemSelectionModel *selection = m_listWidget->selectionModel();
    BatchQueue *queue = m_convertWidget->batchQueue();

    // The list: its selection is the state the player, the panel and the commands read.
    m_listWidget->listModel()->setBatchQueue(queue);
    m_playerWidget->setSelectionModel(selection);
    m_convertWidget->setSelectionModel(selection);
    handler->setSelectionModel(selection);
    handler->setBatchQueue(queue);
    // The handler asks the panel at each call instead of holding a copy of its busy state.
    handler->setBusyCheck([panel = m_convertWidget] { return panel->isBusy(); });
    connect(m_listWidget, &VideoListWidget::currentItemChanged, m_playerWidget,
            &VideoPlayerWidget::onVideoListCurrentItemChanged);
    // Commands receives the new list state first, then the row together with whether the engine is
    // paused at that moment.
    connect(m_listWidget, &VideoListWidget::currentItemChanged, this, [this](int row) {
        updateCommands();
        m_commands->setCurrentRow(row, getEnginePlayer()->state() == EnginePlayer::Paused);
    });
    connect(m_listWidget, &VideoListWidget::selectionChanged, this, &MainWindow::updateCommands);
    connect(m_listWidget, &VideoListWidget::playRequested, m_playerWidget, &VideoPlayerWidget::play);
    connect(handler, &CEventHandler::playRequested, m_playerWidget, &VideoPlayerWidget::play);
    connect(handler, &CEventHandler::rowSelectionRequested, m_listWidget, &VideoListWidget::selectOnlyRow);
    connect(handler, &CEventHandler::rowsSelectionRequested, m_listWidget, &VideoListWidget::selectRows);
    // Undo follows the manager's own signal rather than updateCommands, and is seeded from
    // canUndo() because the signal reports only changes from here on.
    connect(VideoInfoManager::instance(), &VideoInfoManager::undoAvailable,
            m_commands->action(Commands::Id::Undo), &QAction::setEnabled);
    m_commands->action(Commands::Id::Undo)->setEnabled(VideoInfoManager::instance()->canUndo());
    connect(handler, &CEventHandler::rowsRemoved, m_listWidget, &VideoListWidget::announceCurrentRow);
    // The commands are refreshed just before the context menu opens, so its items match the list
    // at that moment.
    connect(m_listPopupMenu, &QMenu::aboutToShow, this, &MainWindow::updateCommands);

    // The player.
    connect(m_playerWidget, &VideoPlayerWidget::playStatusChanged, m_playerWidget,
            &VideoPlayerWidget::onPlayStatusChanged);
    connect(m_playerWidget, &VideoPlayerWidget::playStatusChanged, m_commands, &Commands::setPlayState);
    connect(m_playerWidget, &VideoPlayerWidget::snapshotRequested, handler, &CEventHandler::onSnapshot);
    connect(m_playerWidget, &VideoPlayerWidget::openSnapshotFolderRequested, handler,
            &CEventHandler::onOpenSnapshotFolder);
    connect(m_playerWidget, &VideoPlayerWidget::changeSnapshotFolderRequested, handler,
            &CEventHandler::onChangeSnapshotFolder);
    connect(m_playerWidget, &VideoPlayerWidget::snapshotFormatChosen, handler,
            &CEventHandler::onSnapshotFormat);
    connect(handler, &CEventHandler::snapshotTaken, m_playerWidget, &VideoPlayerWidget::showSnapshotNote);

    // The conversion panel and the profile menus.
    connect(m_convertWidget->profileEdit(), &ProfileEdit::showPopupMenu, this, &MainWindow::popupProfileMenu);
    connect(m_convertWidget, &VideoConvertWidget::customizeProfilesRequested, this,
            &MainWindow::showProfileCustomizeDialog);
    connect(m_convertWidget, &VideoConvertWidget::burnRequested, this,
            &MainWindow::onConvertWidgetBurnRequested);
    connect(m_convertWidget, &VideoConvertWidget::exitRequested, handler, &CEventHandler::onExitApp);
    // A queue item changing can give or take the current item's output file, which
    // currentHasOutput reads.
    connect(queue, &BatchQueue::itemChanged, this, &MainWindow::updateCommands);

    // The menus' own choices and the tool bar's recent files.
    m_menuBar->setAfterConvertAction(state->afterConvertAction());
    connect(m_menuBar, &VideoMenuBarWidget::afterConvertActionChosen, state,
            &RunState::setAfterConvertAction);
    // A recent file is added through the manager as a one-item list, like any other added file.
    connect(m_toolBar, &VideoToolBarWidget::recentFileChosen, manager,
            [manager](const QString &path) { manager->addFiles({path}); });

    // The list's items and the merge switch.
    connect(manager, &VideoInfoManager::videoCountChanged, this, [state](int count) {
        // Merging needs two items: with fewer, the switch goes off.
        if (!CommandRules::mergeEnabled(count) && state->isMerge())
            state->setMerge(false);
    });
    // Both counts feed ListState, so either change refreshes the commands.
    for (auto signal : {&VideoInfoManager::videoCountChanged, &VideoInfoManager::videoFileCountChanged})
        connect(manager, signal, this, &MainWindow::updateCommands);
    connect(manager, &VideoInfoManager::videoMoved, this, &MainWindow::updateCommands);
    connect(state, &RunState::mergeStatusChanged, this, &MainWindow::updateCommands);
}

void MainWindow::updateCommands()
{
    VideoInfoManager *manager = VideoInfoManager::instance();
    // The current row is the first selected row, -1 with none.
    const QList<int> rows = m_listWidget->selectedRows();
    Commands::ListState list;
    list.itemCount = manager->count();
    list.videoFileCount = manager->videoFileCount();
    list.currentRow = rows.value(0, -1);
    list.selectedCount = rows.size();
    list.merge = RunState::current()->isMerge();
    // With no selection row -1 is passed; whenever item() gives null, currentHasOutput stays
    // false.
    const VideoInfo *item = manager->item(list.currentRow);
    // An item has output only when the queue holds a non-empty output path for its id.
    list.currentHasOutput = item && !m_convertWidget->batchQueue()->outputOf(item->id).isEmpty();
    m_commands->setListState(list);
}

void MainWindow::popupProfileMenu()
{
    // profileMenu() builds the menu on its first call, so this popup may be what creates it.
    profileMenu()->popupFor(m_convertWidget->profileEdit());
}

void MainWindow::showProfileCustomizeDialog()
{
    runProfileCustomizeDialog(true);
}

// Runs the dialog modally; the profile menu is refreshed only when the dialog is accepted, a
// rebuild was asked for and the menu already exists.
void MainWindow::runProfileCustomizeDialog(bool rebuildProfileMenu)
{
    // A menu not built yet reads the lists when it is.
    if (customizeDialog()->exec() == QDialog::Accepted && rebuildProfileMenu && m_profileMenu)
        m_profileMenu->updateList();
}

VideoProfileMenuWidget *MainWindow::profileMenu()
{
    // Built on first use: its columns of every category would cost the window's first paint.
    if (!m_profileMenu) {
        m_profileMenu = new VideoProfileMenuWidget(this);
        // Kept hidden until popupFor shows it.
        m_profileMenu->hide();
        connect(m_profileMenu, &VideoProfileMenuWidget::clickedCustemized, this,
                &MainWindow::showProfileCustomizeDialog);
        // The profile edit holds this menu as its popup from here on.
        m_convertWidget->profileEdit()->setPopup(m_profileMenu);
    }
    return m_profileMenu;
}

CustomizeDialog *MainWindow::customizeDialog()
{
    // Built on first use: its tree of every profile would cost the window's first paint.
    if (!m_customizeDialog)
        m_customizeDialog = new CustomizeDialog(this);
    return m_customizeDialog;
}

void MainWindow::showEvent(QShowEvent *event)
{
    // Centred only when the program shows the window, not when the window system does (a restore,
    // for one), and never while maximised.
    if (!event->spontaneous() && !isMaximized())
        centreOnScreen();
    QWidget::showEvent(event);
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The tray icon is created once, after the first paint; the zero-delay timer lets that paint
    // finish first.
    if (!m_painted) {
        m_painted = true;
        QTimer::singleShot(0, m_eventHandler, &CEventHandler::createTrayIcon);
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Jobs that cannot be stopped block closing with a warning, and the window stays open.
    const QStringList unstoppable = RunningJobs::instance()->unstoppableRunning();
    if (!unstoppable.isEmpty()) {
        AppMessageBox::warning(tr("Warning"), tr("Please wait until the disc has been written."));
        event->ignore();
        return;
    }
    // The conversion panel has its own say; when it refuses, the close is ignored as well.
    if (!m_convertWidget->mayClose()) {
        event->ignore();
        return;
    }
    // Every other job is stopped and waited for before the event loop ends.
    RunningJobs::instance()->stopAllAndWait();
    event->accept();
    // Quitting is explicit: a closing message box must never end the program on its own.
    QCoreApplication::exit(0);
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        // Keeps the title bar's maximise button in step with the real window state, whichever way
        // it changed; setChecked runs only on a mismatch.
        QPushButton *max = m_titleBar->maximizeButton();
        if (max->isChecked() != isMaximized())
            max->setChecked(isMaximized());
    }
    QWidget::changeEvent(event);
}

void MainWindow::centreOnScreen()
{
    const QRect area = MyApplication::maximisedGeometry();
    // An empty area leaves the window where it is.
    if (area.isEmpty())
        return;
    QRect frame = geometry();
    // Keeps the window's size and centres it within the maximised area.
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

void MainWindow::onConvertWidgetBurnRequested(const QString &outputPath)
{
    // A modal dialog on the stack, destroyed once exec() returns.
    BurningDialog dialog(this);
    dialog.setFilePath(outputPath);
    dialog.exec();
}
