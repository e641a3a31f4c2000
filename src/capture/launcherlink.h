#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

// The capture program's link to the window that started it. The window keeps the program's
// standard input open while it lives: its end (the window closed the pipe, quit or died) asks
// the program to end, as do SIGTERM, SIGINT and SIGHUP. The saved file goes back as a frame on
// standard output, which nothing else may write to: stray output is sent to standard error.
class LauncherLink : public QObject
{
    Q_OBJECT
public:
    explicit LauncherLink(QObject *parent = nullptr);
    ~LauncherLink() override;

    bool reportSaved(const QString &path);

signals:
    void endRequested();

private:
    void onInputReadable();
    void onSignalled();

    int m_report = -1;
    QSocketNotifier *m_input = nullptr;
    QSocketNotifier *m_signals = nullptr;
};
