#pragma once

#include <QApplication>
#include <QPointer>
#include <QRect>
#include <QWidget>

// The application object. Knows the main window so that a frameless window can be given the
// size limits the window manager would otherwise give it.
class MyApplication : public QApplication
{
    Q_OBJECT
public:
    MyApplication(int &argc, char **argv);

    void setMainWindow(QWidget *window) { m_mainWindow = window; }
    QWidget *mainWindow() const { return m_mainWindow; }

    // Where a maximised frameless main window goes: the primary screen's work area
    // (panels and task bars excluded).
    static QRect maximisedGeometry();

private:
    QPointer<QWidget> m_mainWindow;
};
