/*
 * Holds the choices that last only for one run in a single shared object. current() creates it on
 * first use, and currentProfile() stores the user's default profile the first time it is read. The
 * setters emit change signals so that views can follow.
 */
#include "config/runstate.h"

#include "config/videouserconfig.h"
#include "profiles/videoprofileuserconfig.h"

#include <QCoreApplication>
#include <QDebug>

#include <memory>

RunState::RunState(QObject *parent) : QObject(parent) {}

RunState *RunState::current()
{
    // The QPointer becomes null once its object is deleted along with the application, so the next
    // call creates a new one.
    static QPointer<RunState> state;
    if (!state) {
        // Goes with the application object; a later application gets a fresh one.
        QCoreApplication *app = QCoreApplication::instance();
        state = new RunState(app);
        if (!app) {
            // With no application to act as parent, this static owns the object until the process
            // exits. A later reset deletes the previous unowned one.
            static std::unique_ptr<RunState> unowned;
            unowned.reset(state);
        }
    }
    return state;
}

VideoProfileFormatUserConfig RunState::currentProfile()
{
    // Reading first stores the default through the setter, so both change signals fire once.
    if (!m_currentProfile)
        setCurrentProfile(VideoProfileUserConfig::instance()->defaultProfile());
    return *m_currentProfile;
}

void RunState::setCurrentProfile(const VideoProfileFormatUserConfig &profile)
{
    m_currentProfile = profile;
    emit currentProfileChanged(profile.name());
    emit currentProfileChanged(profile);
    const QSize size = profile.outputSize();
    qDebug("size = %d,%d", size.width(), size.height());
}

void RunState::setMerge(bool merge)
{
    m_merge = merge;
    emit mergeStatusChanged(merge);
}

bool RunState::shouldAddToItunes() const
{
    if (!m_currentProfile)
        return false;
    const VideoUserConfig *config = VideoUserConfig::instance();
    return m_addToItunes && config->isAppleProfile(*m_currentProfile) && config->isItunesInstalled();
}

QString RunState::selectedFilePath() const
{
    return m_mediaPathSource ? m_mediaPathSource->selectedSourcePath() : QString();
}
