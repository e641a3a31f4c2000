#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

// Files handed to the program from outside its own choosers (its command line, a second start,
// the capture program) join the list through here. Only existing files with a supported extension
// are taken. They wait while a dialog is open, since the editor and the trim dialog work on the
// items in place, and while a loading run is busy.
class IncomingFiles : public QObject
{
    Q_OBJECT
public:
    static IncomingFiles *instance();

    // The absolute paths of existing regular files with a supported extension, in order.
    static QStringList accepted(const QStringList &paths);

    // Takes the accepted ones and adds them as the add command does, soon, once no dialog is open.
    void add(const QStringList &paths);
    QStringList waiting() const { return m_waiting; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    IncomingFiles() = default;
    void addWhenFree();
    void waitFor(QWidget *dialog);
    void onDialogGone();

    QStringList m_waiting;
    QPointer<QWidget> m_dialog;
    bool m_adding = false;
};
