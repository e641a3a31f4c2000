#pragma once

#include "profiles/videoprofileformatuserconfig.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <memory>

class QSettings;

// The user's persistent preferences, as the settings file holds them. One per process; what
// lives only while the program runs is in RunState.
class VideoUserConfig : public QObject
{
    Q_OBJECT
public:
    static VideoUserConfig *instance();

    // Persistent values; getters repair unusable values, setters write at once.
    QString convertOutputDirectory() const;
    // The folder as the user chose it, whether or not it exists now (the default when none was
    // chosen): the conversion panel shows it and refuses to start while it is missing.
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
    // The language whose sound track an output with one sound track takes when the source marks
    // none as default: a code such as "en"; the program's language until the user sets one.
    QString soundLanguage() const;
    // What the user chose: empty while the program's language is followed.
    QString soundLanguageChoice() const;
    void setSoundLanguage(const QString &code);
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
    // The DVD file converted or burnt last, which Tools > Burn DVD offers; empty once it is gone.
    QString lastDvdFile() const;
    void setLastDvdFile(const QString &path);

    // Writes what was set, for another process of ours that reads the store (the capture program).
    void sync();

    static QStringList snapshotFormats();
    static QList<int> cpuCoreNumbers();
    // The number of cores of this computer, the default of cpuCoreNumber.
    static int defaultCpuCoreNumber();

    bool isItunesInstalled() const;
    bool isAppleProfile(const VideoProfileFormatUserConfig &profile) const;

    // Output file names.
    // The free name in the output folder for a source file and an extension (".avi").
    QString outputPathFor(const QString &sourcePath, const QString &extension) const;
    // The same in a given folder: "clip.avi", else "clip(1).avi", "clip(2).avi"...; names in `taken`
    // (jobs that have not yet created their files) count as used.
    static QString freeOutputPath(const QString &folder, const QString &sourcePath, const QString &extension,
                                  const QSet<QString> &taken = {});
    // The same for an output named `baseName` (no folder, no extension).
    static QString freeOutputPathForName(const QString &folder, const QString &baseName,
                                         const QString &extension, const QSet<QString> &taken = {});

signals:
    void keepListChanged(bool keep);
    void convertOutputDirectoryChanged(const QString &dir);

public slots:
    void setConvertOutputDirectory(const QString &dir);

private:
    VideoUserConfig();
    ~VideoUserConfig() override;

    std::unique_ptr<QSettings> m_settings;
};

// Switches the computer off; true when the system accepted the request.
bool shutdownComputer();
