#pragma once

#include <QList>
#include <QWidget>

class Commands;
class QAction;
class QMenu;
class QPushButton;

// The row of large buttons under the menu bar, with the add button's drop-down of recent files.
// Each button stands for one of the window's shared commands.
class VideoToolBarWidget : public QWidget
{
    Q_OBJECT
public:
    VideoToolBarWidget(Commands *commands, QWidget *parent);

    // The button with this untranslated caption ("Add", "Merge", ...), or the drop-down ("AddMenu").
    QPushButton *button(const QString &caption) const;
    QMenu *addMenu() const { return m_addMenu; }
    QList<QAction *> recentActions() const { return m_recentActions; }

signals:
    // A recent file was chosen from the add button's drop-down.
    void recentFileChosen(const QString &path);

public slots:
    void onMenuAdd();
    void onRecentFile();

private:
    QPushButton *addButton(const QString &caption, const QString &translated, const QString &image,
                           int width);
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
