#pragma once

#include "Widgets/commandrules.h"

#include <QList>
#include <QWidget>

class MainWindow;
class QAction;
class QMenu;
class QPushButton;

// The row of large buttons under the menu bar, with the add button's drop-down of recent files.
class VideoToolBarWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VideoToolBarWidget(MainWindow *window);

    // The button with this untranslated caption ("Add", "Merge", ...), or the drop-down ("AddMenu").
    QPushButton *button(const QString &caption) const;
    QMenu *addMenu() const { return m_addMenu; }
    QList<QAction *> recentActions() const { return m_recentActions; }

public slots:
    void onVideoListCurrentItemChanged(int row);
    void onVideoListSelectionChanged(const QList<int> &rows);
    void onPlayStatusChanged(int state);
    void onVideoCountChanged(int count);
    void onVideoFileCountChanged(int count);
    void onMenuAdd();
    void onRecentFile();
    void onMergeStatusChanged(bool merge);

private:
    QPushButton *addButton(const QString &caption, const QString &translated, const QString &image,
                           int width);
    void setPlayControls(const CommandRules::PlayControls &controls);
    CommandRules::PlayControls playControls() const;

    MainWindow *m_mainWindow;
    QHash<QString, QPushButton *> m_buttons;
    QPushButton *m_btnAdd;
    QPushButton *m_btnAddMenu;
    QPushButton *m_btnDownload;
    QPushButton *m_btnDelete;
    QPushButton *m_btnEffect;
    QPushButton *m_btnClip;
    QPushButton *m_btnMerge;
    QPushButton *m_btnStart;
    QPushButton *m_btnPause;
    QPushButton *m_btnStop;
    QMenu *m_addMenu;
    QAction *m_addMenuSeparator;
    QList<QAction *> m_recentActions;
};
