#pragma once

#include <QMenu>
#include <QPixmap>

// The look of every pop-up menu: light blue, rounded, with a line between icons and texts.
class CustomizedMenu : public QMenu
{
    Q_OBJECT
public:
    explicit CustomizedMenu(const QString &title, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_separator;
};
