#pragma once

#include "Widgets/customizedmenu.h"

#include <QHash>

class Commands;
class QAction;

// The media list's context menu: the window's shared commands that act on the list's items.
class VideoListPopupMenu : public CustomizedMenu
{
    Q_OBJECT
public:
    VideoListPopupMenu(Commands *commands, QWidget *parent);

    QAction *action(const QString &label) const;

private:
    void place(QAction *act, const QString &label);

    QHash<QString, QAction *> m_actions;
};
