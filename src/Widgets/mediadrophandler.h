#pragma once

#include <QList>
#include <QStringList>
#include <QUrl>

class QDragLeaveEvent;
class QDropEvent;
class QObject;

// What the media list and its welcome panel do with drags: take every drag, and add the dropped
// files to the list once the drop itself is over.
class MediaDropHandler
{
public:
    static constexpr int MaxFiles = 32;

    // Dragging over (enter and move events alike): always welcome.
    static void acceptDrag(QDropEvent *event);
    static void acceptLeave(QDragLeaveEvent *event);
    // `context` guards the queued add: nothing is added when it is gone by then.
    static void drop(QDropEvent *event, QObject *context);

    // The first MaxFiles URLs as local paths; an address that is no local file gives "".
    static QStringList localPaths(const QList<QUrl> &urls);
};
