#include "Widgets/mainwindow.h"

#include "Widgets/ceventhandler.h"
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
#include "config/videouserconfig.h"
#include "dialogs/advanceddialog.h"
#include "dialogs/appmessagebox.h"
#include "dialogs/customizedialog.h"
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
    if (!VideoUserConfig::instance()->mainWindow())
        VideoUserConfig::instance()->setMainWindow(this);
    m_eventHandler = new CEventHandler(this);
    m_enhancer = WidgetEnhancer::create(this, true, true);
    m_enhancer->setBackground(QStringLiteral(":/images/mainwindow/mainbkgnd.png"), 122, 5, 130, 5);

    setObjectName(QStringLiteral("mainWindow"));
    setStyleSheet(QStringLiteral("#mainWindow { border:0px; border-radius:4px;}"));
    setWindowIcon(ScaledArtwork::icon(QStringLiteral(":/images/logo.png"), devicePixelRatioF()));
    setWindowTitle(tr("Tarvane Corvalis"));

    // The player comes first: the tool bar and the menus connect to it.
    m_playerWidget = new VideoPlayerWidget(this, m_eventHandler);
    // Made in their own row: moving a styled widget to another parent styles it all over again.
    auto *header = new QWidget(this);
    m_titleBar = new VideoTitleBarWidget(this, header);
    m_listWidget = new VideoListWidget(this, m_eventHandler);
    m_toolBar = new VideoToolBarWidget(this);
    m_convertWidget = new VideoConvertWidget(this, m_eventHandler);
    connect(m_convertWidget->profileEdit(), &ProfileEdit::showPopupMenu, this, &MainWindow::popupProfileMenu);
    connect(m_convertWidget, &VideoConvertWidget::customizeProfilesRequested, this,
            &MainWindow::showProfileCustomizeDialog);
    connect(m_convertWidget, &VideoConvertWidget::burnRequested, this,
            &MainWindow::onConvertWidgetBurnRequested);
    m_menuBar = new VideoMenuBarWidget(this, header);
    m_spacer = new QWidget(this);
    m_spacer->setFixedHeight(10);
    connect(m_listWidget, &VideoListWidget::currentItemChanged, m_playerWidget,
            &VideoPlayerWidget::onVideoListCurrentItemChanged);
    connect(m_playerWidget, &VideoPlayerWidget::playStatusChanged, m_playerWidget,
            &VideoPlayerWidget::onPlayStatusChanged);
    connect(m_listWidget, &VideoListWidget::playRequested, m_playerWidget, &VideoPlayerWidget::play);

    // Inside the panels the window's resize cursors must not show.
    for (QWidget *panel : std::initializer_list<QWidget *>{m_playerWidget, m_titleBar, m_listWidget,
                                                           m_toolBar, m_convertWidget, m_menuBar, m_spacer})
        panel->setCursor(Qt::ArrowCursor);

    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(5);
    headerLayout->addWidget(m_titleBar);
    headerLayout->addWidget(m_menuBar);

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
    layout->addLayout(middle, 1);
    layout->addWidget(m_convertWidget);
    layout->addWidget(m_spacer);

    m_listWidget->listModel()->setBatchQueue(m_convertWidget->batchQueue());
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, m_eventHandler, &CEventHandler::onEscape);

    m_listPopupMenu = new VideoListPopupMenu(this);
    m_listWidget->setContextMenu(m_listPopupMenu);
    setupTabOrder();

    resize(QSize(800, 600).expandedTo(minimumSizeHint()));
}

MainWindow::~MainWindow()
{
    if (VideoUserConfig::instance()->mainWindow() == this)
        VideoUserConfig::instance()->setMainWindow(nullptr);
}

void MainWindow::setupTabOrder()
{
    // Top to bottom as the window reads: title bar, tool bar, list, preview, conversion panel.
    QList<QWidget *> order;
    const auto add = [&order](QWidget *panel, std::initializer_list<const char *> names) {
        for (const char *name : names)
            order << panel->findChild<QWidget *>(QLatin1String(name));
    };
    add(m_titleBar, {"settingsButton", "minButton", "maxButton", "closeButton"});
    add(m_toolBar, {"addButton", "addMenuButton", "downloadButton", "deleteButton", "effectButton",
                    "clipButton", "mergeButton", "startButton", "pauseButton", "stopButton"});
    order << m_listWidget;
    add(m_listWidget->welcomeWidget(), {"addFileButton", "addFolderButton"});
    add(m_playerWidget, {"sliderProgress", "btnStart", "btnStop", "btnBack", "btnForward", "btnSnapshot",
                         "btnMore", "btnSound", "sliderVolume"});
    add(m_convertWidget, {"profileEdit", "editProfileButton", "itunesButton", "outputEdit", "browseButton",
                          "openButton", "startConvertButton"});
    KeyboardAccess::chainTabOrder(order);
}

void MainWindow::popupProfileMenu()
{
    profileMenu()->popupFor(m_convertWidget->profileEdit());
}

void MainWindow::showProfileCustomizeDialog()
{
    runProfileCustomizeDialog(true);
}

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
        m_profileMenu->hide();
        connect(m_profileMenu, &VideoProfileMenuWidget::clickedCustemized, this,
                &MainWindow::showProfileCustomizeDialog);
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
    if (!event->spontaneous() && !isMaximized())
        centreOnScreen();
    QWidget::showEvent(event);
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_painted) {
        m_painted = true;
        QTimer::singleShot(0, m_eventHandler, &CEventHandler::createTrayIcon);
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    const QStringList unstoppable = RunningJobs::instance()->unstoppableRunning();
    if (!unstoppable.isEmpty()) {
        AppMessageBox::warning(tr("Warning"), tr("Please wait until the disc has been written."));
        event->ignore();
        return;
    }
    if (!m_convertWidget->mayClose()) {
        event->ignore();
        return;
    }
    RunningJobs::instance()->stopAllAndWait();
    event->accept();
    // Quitting is explicit: a closing message box must never end the program on its own.
    QCoreApplication::exit(0);
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        QPushButton *max = m_titleBar->maximizeButton();
        if (max->isChecked() != isMaximized())
            max->setChecked(isMaximized());
    }
    QWidget::changeEvent(event);
}

void MainWindow::centreOnScreen()
{
    const QRect area = MyApplication::maximisedGeometry();
    if (area.isEmpty())
        return;
    QRect frame = geometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

void MainWindow::onConvertWidgetBurnRequested(const QString &outputPath)
{
    BurningDialog dialog(this);
    dialog.setFilePath(outputPath);
    dialog.exec();
}
