#pragma once

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;

// Chooses which profiles the profile menu shows: a tree of every DVD, format and device category
// with its profiles, hidden ones included. OK stores the choice in the user profile file.
class CustomizeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CustomizeDialog(QWidget *parent = nullptr);

    QTreeWidget *tree() const { return m_tree; }

public slots:
    void updateList();
    void checkAll();
    void unCheckAll();
    void logCustomize();
    void changeItemCheck(QTreeWidgetItem *item, int column);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showStoredStates();
    void setAllStates(Qt::CheckState state);

    QTreeWidget *m_tree;
};
