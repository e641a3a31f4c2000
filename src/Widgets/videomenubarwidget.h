#pragma once

#include "Widgets/commandrules.h"

#include <QList>
#include <QMenuBar>

class MainWindow;
class QAction;
class QActionGroup;

// The main window's menus. Entries act through the command object; which are enabled follows the
// list, the item counts, the merge switch and the player through signals only.
class VideoMenuBarWidget : public QMenuBar
{
    Q_OBJECT
public:
    // Laid out in `parent` (the window itself when none is given).
    explicit VideoMenuBarWidget(MainWindow *window, QWidget *parent = nullptr);

    // Every action by its untranslated label, for the window's tests and accessibility checks.
    QAction *action(const QString &label) const;
    QList<QMenu *> menus() const { return m_menus; }

public slots:
    void onVideoListCurrentItemChanged(int row);
    void onVideoListItemCountChanged(int count);
    void onVideoFileCountChanged(int count);
    void onMergeStatusChanged(bool merge);
    void onVideoListSelectionChanged(const QList<int> &rows);
    void onActDoNothing();
    void onActExitApp();
    void onActShutdownPC();
    void onPlayStatusChanged(int state);

private:
    QMenu *addCustomizedMenu(const QString &title);
    QAction *addEntry(QMenu *menu, const QString &label, const QString &translated, const QString &icon = {});
    void setPlayControls(const CommandRules::PlayControls &controls);
    CommandRules::PlayControls playControls() const;

    MainWindow *m_mainWindow;
    QList<QMenu *> m_menus;
    QHash<QString, QAction *> m_actions;
    QAction *m_actFileInfo;
    QAction *m_actDuplicate;
    QAction *m_actClip;
    QAction *m_actVideoEdit;
    QAction *m_actRemove;
    QAction *m_actClearAll;
    QAction *m_actRename;
    QAction *m_actMerge;
    QAction *m_actPlay;
    QAction *m_actPause;
    QAction *m_actStop;
    QAction *m_actConvertAll;
    QActionGroup *m_postTaskGroup;
};
