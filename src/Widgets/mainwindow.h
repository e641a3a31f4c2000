#pragma once

#include <QWidget>

class CEventHandler;
class Commands;
class CustomizeDialog;
class VideoConvertWidget;
class VideoListPopupMenu;
class VideoListWidget;
class VideoMenuBarWidget;
class VideoPlayerWidget;
class VideoProfileMenuWidget;
class VideoTitleBarWidget;
class VideoToolBarWidget;
class WidgetEnhancer;

// The program's one frameless top-level window: title bar, menus, tool bar, media list, preview
// and conversion panel. Centred on the screen each time it is shown. The one place that knows
// every panel: it builds them, connects what each asks for to whoever does it, and hands each the
// state it shows. The panels know none of their siblings.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    CEventHandler *eventHandler() const { return m_eventHandler; }
    Commands *commands() const { return m_commands; }
    WidgetEnhancer *enhancer() const { return m_enhancer; }
    VideoTitleBarWidget *titleBar() const { return m_titleBar; }
    VideoMenuBarWidget *videoMenuBar() const { return m_menuBar; }
    VideoToolBarWidget *toolBar() const { return m_toolBar; }
    VideoListWidget *listWidget() const { return m_listWidget; }
    VideoPlayerWidget *playerWidget() const { return m_playerWidget; }
    VideoConvertWidget *convertWidget() const { return m_convertWidget; }
    VideoListPopupMenu *listPopupMenu() const { return m_listPopupMenu; }
    // Both built on first use, after the first paint.
    VideoProfileMenuWidget *profileMenu();
    CustomizeDialog *customizeDialog();

    // Runs the profile customisation; `rebuildProfileMenu` refreshes the profile pop-up after OK.
    void runProfileCustomizeDialog(bool rebuildProfileMenu);

public slots:
    void popupProfileMenu();
    void showProfileCustomizeDialog();
    void onConvertWidgetBurnRequested(const QString &outputPath);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void centreOnScreen();
    void setupTabOrder();
    // What each shared command does.
    void wireCommands();
    // What the panels ask of each other and of the handler.
    void wirePanels();
    // Sets the commands' enabled states from the list as it is now.
    void updateCommands();

    WidgetEnhancer *m_enhancer = nullptr;
    Commands *m_commands = nullptr;
    CEventHandler *m_eventHandler = nullptr;
    VideoTitleBarWidget *m_titleBar = nullptr;
    VideoListWidget *m_listWidget = nullptr;
    VideoToolBarWidget *m_toolBar = nullptr;
    VideoConvertWidget *m_convertWidget = nullptr;
    VideoMenuBarWidget *m_menuBar = nullptr;
    QWidget *m_spacer = nullptr;
    VideoPlayerWidget *m_playerWidget = nullptr;
    VideoListPopupMenu *m_listPopupMenu = nullptr;
    CustomizeDialog *m_customizeDialog = nullptr;
    VideoProfileMenuWidget *m_profileMenu = nullptr;
    bool m_painted = false;
};
