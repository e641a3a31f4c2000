#include "Widgets/mainwindow.h"

#include "app/myapplication.h"

#include <QPainter>
#include <QShowEvent>

MainWindow::MainWindow(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Tarvane Corvalis"));
    resize(800, 600);
}

void MainWindow::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        centreOnScreen();
    QWidget::showEvent(event);
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x1f, 0x2a, 0x38));
    painter.setPen(QColor(0x3b, 0x82, 0xc4));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(18);
    painter.setFont(title);
    painter.drawText(rect(), Qt::AlignCenter, windowTitle());
}

void MainWindow::centreOnScreen()
{
    const QRect area = MyApplication::maximisedGeometry();
    if (area.isEmpty())
        return;
    QRect frame = geometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}
