#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QWidget;
class QLocalSocket;

// Keeps one instance of the program running: a later start finds the first one's local server,
// which brings its window back, and exits.
class EnvChecker : public QObject
{
    Q_OBJECT
public:
    explicit EnvChecker(QObject *parent = nullptr);

    // True when no other instance answers on `name`; this process then listens on it.
    bool isFirstInstance(const QString &name);

public slots:
    void newConnection();

private:
    QLocalSocket *m_probe = nullptr;
    QLocalServer *m_server = nullptr;
};

// Shows the registered main window and brings it to the front, keeping its minimised or
// maximised state.
void showMainWindow();
// The same for a given window.
void showWindowInFront(QWidget *window);
