#include "app/incomingfiles.h"

#include "media/mediaextensions.h"
#include "media/videoinfomanager.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>

IncomingFiles *IncomingFiles::instance()
{
    static IncomingFiles *files = new IncomingFiles;
    return files;
}

QStringList IncomingFiles::accepted(const QStringList &paths)
{
    QStringList files;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // isFile() also keeps out devices, pipes and folders named like media.
        if (info.isAbsolute() && info.isFile() && MediaExtensions::isSupported(path))
            files << info.absoluteFilePath();
        else
            qDebug("incoming file ignored = [%s]", qUtf8Printable(path));
    }
    return files;
}

void IncomingFiles::add(const QStringList &paths)
{
    const QStringList files = accepted(paths);
    if (files.isEmpty())
        return;
    m_waiting += files;
    // Never inside the caller: a loading run shows dialogs and runs events of its own.
    QTimer::singleShot(0, this, &IncomingFiles::addWhenFree);
}

void IncomingFiles::addWhenFree()
{
    if (m_waiting.isEmpty() || m_adding)
        return;
    if (QWidget *dialog = QApplication::activeModalWidget()) {
        waitFor(dialog);
        return;
    }
    const QStringList files = m_waiting;
    m_waiting.clear();
    m_adding = true;
    VideoInfoManager::instance()->addFiles(files);
    m_adding = false;
    // Files that came in while this run was busy.
    if (!m_waiting.isEmpty())
        QTimer::singleShot(0, this, &IncomingFiles::addWhenFree);
}

void IncomingFiles::waitFor(QWidget *dialog)
{
    if (m_dialog == dialog)
        return;
    if (m_dialog)
        m_dialog->removeEventFilter(this);
    m_dialog = dialog;
    dialog->installEventFilter(this);
    connect(dialog, &QObject::destroyed, this, &IncomingFiles::onDialogGone, Qt::UniqueConnection);
}

void IncomingFiles::onDialogGone()
{
    if (m_dialog)
        m_dialog->removeEventFilter(this);
    m_dialog = nullptr;
    // Queued: the dialog is gone from the modal stack by then, and another may have come.
    QTimer::singleShot(0, this, &IncomingFiles::addWhenFree);
}

bool IncomingFiles::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dialog && event->type() == QEvent::Hide)
        onDialogGone();
    return QObject::eventFilter(watched, event);
}
