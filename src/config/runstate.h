#pragma once

#include "profiles/videoprofileformatuserconfig.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QWidget;

// What to do when a whole list has been converted.
enum AfterConvertAction
{
    AfterConvertNothing = 0,
    AfterConvertExit = 1,
    AfterConvertShutdown = 2
};

// Where the run state learns which media item is selected. The media list's panel registers one;
// without one the path is empty.
class MediaPathSource
{
public:
    virtual ~MediaPathSource() = default;
    virtual QString selectedSourcePath() const = 0;
};

// The choices that live only while the program runs: the profile of the next conversion, the
// merge switch, what follows a converted list, the split values, the iTunes switch, the
// selection and the window dialogs centre on. Nothing here is written to the settings file.
class RunState : public QObject
{
    Q_OBJECT
public:
    explicit RunState(QObject *parent = nullptr);

    // The application's own, made on first use as a child of the application object (a process
    // without one, such as a test without an application, keeps one until it ends).
    static RunState *current();

    // The window dialogs without a parent of their own centre on; null while there is none. Part
    // of the window program only (runstatewindow.cpp): the converter has no windows.
    QWidget *mainWindow() const;
    void setMainWindow(QWidget *window);

    VideoProfileFormatUserConfig currentProfile();
    void setCurrentProfile(const VideoProfileFormatUserConfig &profile);
    bool hasCurrentProfile() const { return m_currentProfile.has_value(); }

    bool isMerge() const { return m_merge; }
    void setMerge(bool merge);
    AfterConvertAction afterConvertAction() const { return m_afterConvertAction; }
    void setAfterConvertAction(AfterConvertAction action) { m_afterConvertAction = action; }

    int splitMode() const { return m_splitMode; }
    void setSplitMode(int mode) { m_splitMode = mode; }
    int splitSize() const { return m_splitSize; }
    void setSplitSize(int megabytes) { m_splitSize = megabytes; }
    int splitTime() const { return m_splitTime; }
    void setSplitTime(int minutes) { m_splitTime = minutes; }

    void setAddToItunes(bool add) { m_addToItunes = add; }
    bool shouldAddToItunes() const;

    void setMediaPathSource(const MediaPathSource *source) { m_mediaPathSource = source; }
    QString selectedFilePath() const;

signals:
    void currentProfileChanged(const QString &name);
    void currentProfileChanged(const VideoProfileFormatUserConfig &profile);
    void mergeStatusChanged(bool merge);

private:
    QPointer<QObject> m_mainWindow;
    const MediaPathSource *m_mediaPathSource = nullptr;
    std::optional<VideoProfileFormatUserConfig> m_currentProfile;
    bool m_merge = false;
    AfterConvertAction m_afterConvertAction = AfterConvertNothing;
    int m_splitMode = 0;
    int m_splitSize = 0;
    int m_splitTime = 0;
    bool m_addToItunes = false;
};
