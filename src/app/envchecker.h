#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QWidget;
class QLocalSocket;

// Keeps one instance of the program running: a later start finds the first one's local server,
// hands it the files it was given, which join the first one's list, and exits; the first one
// brings its window back.
class EnvChecker : public QObject
{
    Q_OBJECT
public:
    explicit EnvChecker(QObject *parent = nullptr);

    // True when no other instance answers on `name`; this process then listens on it. When
    // another does, `files` (absolute paths) are handed to it.
    bool isFirstInstance(const QString &name, const QStringList &files = {});

public slots:
    void newConnection();

private:
    void handFiles(const QStringList &files);
    void readFrom(QLocalSocket *socket);

    QLocalSocket *m_probe = nullptr;
    QLocalServer *m_server = nullptr;
};

// Shows the registered main window and brings it to the front, keeping its minimised or
// maximised state.
void showMainWindow();
// The same for a given window.
void showWindowInFront(QWidget *window);
