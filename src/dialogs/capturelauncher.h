#pragma once

#include "app/messageframes.h"

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>

class QDialog;
class QWidget;

// Runs "Download Video" in the capture program, beside this one: web content never runs in the
// process that holds the user's list. While the program's dialog is open the window takes no
// input, as under any modal dialog; the file it saved joins the list once it has ended. Ending
// this program (or its death) closes the pipe, which ends the capture program too.
class CaptureLauncher : public QObject
{
    Q_OBJECT
public:
    explicit CaptureLauncher(QWidget *window);
    // Ends a running capture program and waits for it.
    ~CaptureLauncher() override;

    // Starts the capture program over the window and returns; nothing happens while one runs.
    void start();
    bool isRunning() const;
    qint64 processId() const;
    // Asks the capture program to end (it stops its capture and removes the partial file) and
    // waits until it has.
    void stopAndWait();

    // Where the capture program lies: beside this one, unless a test says otherwise.
    static QString program();
    static void setProgram(const QString &path);

signals:
    // The capture program has ended; a file it saved is on its way into the list.
    void finished();

private:
    void onReadyRead();
    void onFinished();
    void onErrorOccurred(QProcess::ProcessError error);
    void unblockWindow();

    QWidget *m_window;
    QProcess *m_process = nullptr;
    QPointer<QDialog> m_blocker;
    FrameReader m_reader;
    QStringList m_saved;
};
