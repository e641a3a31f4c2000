#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class InstanceServer;
class QWidget;

// Keeps one instance of the program running: a later start finds the first one's local socket,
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

private:
    InstanceServer *m_server = nullptr;
};

// Shows the registered main window and brings it to the front, keeping its minimised or
// maximised state.
void showMainWindow();
// The same for a given window.
void showWindowInFront(QWidget *window);
