#pragma once

#include "config/runstate.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMenuBar>

class Commands;
class QAction;
class QActionGroup;

// The main window's menus. Their entries are the window's shared commands; only the choice of
// what follows a converted list is the menu's own, announced as it is made.
class VideoMenuBarWidget : public QMenuBar
{
    Q_OBJECT
public:
    // Laid out in `parent`.
    VideoMenuBarWidget(Commands *commands, QWidget *parent);

    // Every action by its untranslated label, for the window's tests and accessibility checks.
    QAction *action(const QString &label) const;
    QList<QMenu *> menus() const { return m_menus; }

    void setAfterConvertAction(AfterConvertAction action);

signals:
    void afterConvertActionChosen(AfterConvertAction action);

private:
    QMenu *addCustomizedMenu(const QString &title);
    void place(QMenu *menu, QAction *act);
    QAction *addChoice(QMenu *menu, const QString &label, const QString &translated,
                       AfterConvertAction value);

    QList<QMenu *> m_menus;
    QHash<QString, QAction *> m_actions;
    QMap<AfterConvertAction, QAction *> m_afterConvert;
    QActionGroup *m_postTaskGroup;
};
