#pragma once

#include "profiles/videoprofileformatuserconfig.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>

class QSettings;
class QTranslator;
class QWidget;

// What to do when a whole list has been converted.
enum AfterConvertAction
{
    AfterConvertNothing = 0,
    AfterConvertExit = 1,
    AfterConvertShutdown = 2
};

// Where the store learns which media item is selected and which comes first. The media list
// registers itself; without one both paths are empty.
class MediaPathSource
{
public:
    virtual ~MediaPathSource() = default;
    virtual QString selectedSourcePath() const = 0;
    virtual QString firstSourcePath() const = 0;
};

// The user's persistent preferences and the run-time state many parts share. One per process.
class VideoUserConfig : public QObject
{
    Q_OBJECT
public:
    static VideoUserConfig *instance();

    // Persistent values; getters repair unusable values, setters write at once.
    QString convertOutputDirectory() const;
    // The folder as the user chose it, whether or not it exists now (the home folder when none
    // was chosen): the conversion panel shows it and refuses to start while it is missing.
    QString chosenConvertOutputDirectory() const;
    QString snapshotDirectory();
    bool setSnapshotDirectory(const QString &dir);
    QString snapshotFormat();
    void setSnapshotFormat(const QString &format);
    QString videoDownloadFolder();
    void setVideoDownloadFolder(const QString &dir);
    QString tempFolder() const;
    void setTempFolder(const QString &dir);
    QString language() const;
    void setLanguage(const QString &code);
    int cpuCoreNumber() const;
    void setCpuCoreNumber(int count);
    bool useGpu() const;
    void setUseGpu(bool use);
    // Whether the media list is saved and comes back at the next start.
    bool keepList() const;
    void setKeepList(bool keep);
    QString lastOpenDir() const;
    void setLastOpenDir(const QString &dir);
    QStringList recentFiles() const;
    void addRecentFiles(const QStringList &files);

    // Writes what was set, for another process of ours that reads the store (the capture program).
    void sync();

    static QStringList snapshotFormats();
    static QList<int> cpuCoreNumbers();
    // The number of cores of this computer, the default of cpuCoreNumber.
    static int defaultCpuCoreNumber();

    // Run-time values.
    QWidget *mainWindow() const { return m_mainWindow; }
    void setMainWindow(QWidget *window) { m_mainWindow = window; }
    QTranslator *translator() const { return m_translator; }
    void setTranslator(QTranslator *translator) { m_translator = translator; }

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
    bool isItunesInstalled() const;
    bool isAppleProfile(const VideoProfileFormatUserConfig &profile) const;

    // Output file names.
    void setMediaPathSource(const MediaPathSource *source) { m_mediaPathSource = source; }
    QString selectedFilePath() const;
    QString outputPathForSelected(const QString &extension) const;
    QString outputPathForItem(const QString &extension) const;
    // The free name in the output folder for a source file and an extension (".avi").
    QString outputPathFor(const QString &sourcePath, const QString &extension) const;
    // The same in a given folder: "clip.avi", else "clip(1).avi", "clip(2).avi"...; names in `taken`
    // (jobs that have not yet created their files) count as used.
    static QString freeOutputPath(const QString &folder, const QString &sourcePath, const QString &extension,
                                  const QSet<QString> &taken = {});

    // The folder of the program (the default of "LastOpenDir").
    static QString programFolder();

signals:
    void currentProfileChanged(const QString &name);
    void currentProfileChanged(const VideoProfileFormatUserConfig &profile);
    void mergeStatusChanged(bool merge);
    void keepListChanged(bool keep);
    void convertOutputDirectoryChanged(const QString &dir);

public slots:
    void setConvertOutputDirectory(const QString &dir);

private:
    VideoUserConfig();
    ~VideoUserConfig() override;

    std::unique_ptr<QSettings> m_settings;
    QWidget *m_mainWindow = nullptr;
    QTranslator *m_translator = nullptr;
    const MediaPathSource *m_mediaPathSource = nullptr;
    std::optional<VideoProfileFormatUserConfig> m_currentProfile;
    bool m_merge = false;
    AfterConvertAction m_afterConvertAction = AfterConvertNothing;
    int m_splitMode = 0;
    int m_splitSize = 0;
    int m_splitTime = 0;
    bool m_addToItunes = false;
};

// Switches the computer off; true when the system accepted the request.
bool shutdownComputer();
