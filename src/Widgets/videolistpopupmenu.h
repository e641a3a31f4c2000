#pragma once

#include "Widgets/customizedmenu.h"

class MainWindow;
class QAction;

// The media list's context menu.
class VideoListPopupMenu : public CustomizedMenu
{
    Q_OBJECT
public:
    explicit VideoListPopupMenu(MainWindow *window);

    QAction *action(const QString &label) const;

public slots:
    void setPopupRow(int row);
    void onPopupMenuPlayTriggered();
    void onVideoListSelectionChanged(int row);
    void onOpenOutputTriggered();

private:
    QAction *addEntry(const QString &label, const QString &translated);
    // The file a finished conversion of the row left; empty when there is none.
    QString outputOf(int row) const;

    MainWindow *m_mainWindow;
    int m_popupRow = -1;
    QHash<QString, QAction *> m_actions;
    QAction *m_actPlay;
    QAction *m_actClip;
    QAction *m_actEditEffect;
    QAction *m_actClearAll;
    QAction *m_actFileInfo;
    QAction *m_actMoveUp;
    QAction *m_actMoveDown;
    QAction *m_actConvertAll;
    QAction *m_actOpenOutput;
};
