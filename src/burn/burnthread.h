#pragma once

#include <discengine/discburner.h>
#include <discengine/dvdimagecreator.h>

#include <QString>
#include <QThread>

#include <atomic>
#include <vector>

// Authors one source file to a DVD folder and writes it to a drive or an image file, off the GUI
// thread. The working files live in the per-user data folder.
class BurnThread : public QThread
{
    Q_OBJECT
public:
    explicit BurnThread(QObject *parent = nullptr);
    // Waits: a disc half written is ruined, so a run is never cut off.
    ~BurnThread() override;

    // On the GUI thread before start(): writes the authoring file and prepares the engine.
    void setup(const QString &sourceFile, const QString &drive, const QString &label);

    int creationProgress() const;
    int burnProgress() const;
    // -1 while a run is under way, then 1 (written) or 0 (failed).
    int result() const { return m_result.load(); }
    bool isDone() const { return m_finished.load(); }
    // The engine's last message; read once the run is done.
    QString message() const;

    // A drive, or an image file given by its absolute path ("stdio:" for the writer).
    static QString targetFor(const QString &choice);
    static QString authoringFile();
    static QString dvdFolder();
    // Empties `folder` without following a link out of it; a link in its place is removed.
    static bool emptyFolder(const QString &folder);

protected:
    void run() override;

private:
    discengine::DvdImageCreator m_creator;
    discengine::DiscBurner m_burner;
    QString m_sourceFile;
    QString m_drive;
    QString m_volumeLabel;
    float m_sourceSizeMiB = 0;
    bool m_authoringWritten = false;
    std::vector<char> m_message;
    std::atomic<int> m_result{-1};
    std::atomic<bool> m_finished{false};
};
