#include "app/listkeeper.h"

#include "config/runstate.h"
#include "config/videouserconfig.h"
#include "dialogs/appmessagebox.h"
#include "dialogs/loadvideofilesprogressdialog.h"
#include "media/savedlist.h"
#include "media/videoinfomanager.h"

#include <QFile>
#include <QFileInfo>

ListKeeper::ListKeeper(QObject *parent, const QString &path)
    : QObject(parent), m_path(path.isEmpty() ? SavedList::defaultPath() : path)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ListKeeper::saveNow);
    VideoInfoManager *manager = VideoInfoManager::instance();
    connect(manager, &VideoInfoManager::videoInserted, this, &ListKeeper::scheduleSave);
    connect(manager, qOverload<int>(&VideoInfoManager::videoRemoved), this, &ListKeeper::scheduleSave);
    connect(manager, &VideoInfoManager::videoUpdated, this, &ListKeeper::scheduleSave);
    connect(manager, &VideoInfoManager::videoMoved, this, &ListKeeper::scheduleSave);
    connect(manager, &VideoInfoManager::editsChanged, this, &ListKeeper::scheduleSave);
    connect(VideoUserConfig::instance(), &VideoUserConfig::keepListChanged, this,
            &ListKeeper::onKeepListChanged);
}

void ListKeeper::restore()
{
    if (!VideoUserConfig::instance()->keepList())
        return;
    const QList<SavedList::Entry> entries = SavedList::read(m_path);
    QList<VideoBasicInfo> sources;
    QStringList gone;
    for (const SavedList::Entry &entry : entries) {
        if (QFileInfo(entry.source.filePath).isFile())
            sources << entry.source;
        else
            gone << entry.source.filePath;
    }
    if (!sources.isEmpty()) {
        LoadVideoFilesProgressDialog dialog(RunState::current()->mainWindow());
        QList<VideoBasicInfo> list = sources;
        if (dialog.exec(list) == 1) {
            QList<VideoInfo> loaded = dialog.loadedVideos();
            // The dialog keeps the order and leaves out what it could not read: match in order.
            int next = 0;
            for (VideoInfo &item : loaded) {
                for (; next < entries.size(); ++next) {
                    const SavedList::Entry &entry = entries.at(next);
                    if (entry.source.filePath == item.filePath && entry.source.startTime == item.startTime &&
                        entry.source.endTime == item.endTime) {
                        item.displayName = entry.name;
                        item.editSettings = entry.edits;
                        ++next;
                        break;
                    }
                }
            }
            m_restoring = true;
            VideoInfoManager::instance()->appendLoaded(loaded);
            m_restoring = false;
        }
    }
    if (!gone.isEmpty()) {
        saveNow();
        AppMessageBox::information(tr("List"),
                                   tr("These files of the last list have gone and were left out:") +
                                       QLatin1Char('\n') + gone.join(QLatin1Char('\n')));
    }
}

void ListKeeper::scheduleSave()
{
    if (!m_restoring)
        m_timer.start();
}

void ListKeeper::saveNow()
{
    m_timer.stop();
    if (!VideoUserConfig::instance()->keepList())
        return;
    if (!SavedList::write(m_path, VideoInfoManager::instance()->items()))
        qDebug("saved list = [%s] not written in [%s:%d]", qPrintable(m_path), "app/listkeeper", __LINE__);
}

void ListKeeper::onKeepListChanged(bool keep)
{
    // Off means the list is not kept anywhere, not that an old one waits for the next start.
    if (keep)
        saveNow();
    else
        QFile::remove(m_path);
}
