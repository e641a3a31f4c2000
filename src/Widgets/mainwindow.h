#pragma once

#include <QWidget>

// The program's one frameless top-level window, centred on the screen each time it is shown.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void centreOnScreen();
};
