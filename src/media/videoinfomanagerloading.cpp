// The manager's loading through the loading dialog, apart from the rest of the manager so that
// a process without windows can hold items without linking the dialogs.
#include "media/videoinfomanager.h"

#include "config/runstate.h"
#include "config/videouserconfig.h"
#include "dialogs/loadvideofilesprogressdialog.h"

void VideoInfoManager::addFiles(const QStringList &paths)
{
    QList<VideoBasicInfo> sources;
    for (const QString &path : paths)
        sources << VideoBasicInfo(path);
    addVideos(sources);
}

void VideoInfoManager::addFile(const QString &path)
{
    addFiles({path});
}

void VideoInfoManager::addVideos(const QList<VideoBasicInfo> &sources)
{
    LoadVideoFilesProgressDialog dialog(RunState::current()->mainWindow());
    QList<VideoBasicInfo> list = sources;
    if (dialog.exec(list) != 1)
        return;
    appendLoaded(dialog.loadedVideos());
}
