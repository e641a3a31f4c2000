#pragma once

#include <QWidget>

class Commands;

// Covers the empty media list and invites the user to add files: drop them, or use the two
// buttons. Hidden while the list holds items.
class WelcomeWidget : public QWidget
{
    Q_OBJECT
public:
    WelcomeWidget(QWidget *parent, Commands *commands);

public slots:
    void onVideoCountChanged(int count);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
