#include "Widgets/mediadrophandler.h"

#include "media/videoinfomanager.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

void MediaDropHandler::acceptDrag(QDropEvent *event)
{
    event->acceptProposedAction();
}

void MediaDropHandler::acceptLeave(QDragLeaveEvent *event)
{
    event->accept();
}

void MediaDropHandler::drop(QDropEvent *event, QObject *context)
{
    const QMimeData *data = event->mimeData();
    if (!data || !data->hasUrls()) {
        event->acceptProposedAction();
        return;
    }
    const QStringList paths = localPaths(data->urls());
    event->acceptProposedAction();
    // Probing takes a while and runs the loading dialog; the source of the drag (a file
    // manager) must not wait for it.
    QTimer::singleShot(0, context, [paths] { VideoInfoManager::instance()->addFiles(paths); });
}

QStringList MediaDropHandler::localPaths(const QList<QUrl> &urls)
{
    QStringList paths;
    for (const QUrl &url : urls.mid(0, MaxFiles))
        paths << (url.isLocalFile() ? url.toLocalFile() : QString());
    return paths;
}
