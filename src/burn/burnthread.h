#pragma once

#include <discengine/discburner.h>
#include <discengine/dvdimagecreator.h>

#include <QString>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

class QTemporaryDir;

// Authors one source file to a DVD folder and writes it to a drive or an image file, off the GUI
// thread. The authoring file, the DVD folder and the disc image live in a folder of their own
// inside the temporary folder of the settings, removed when the run ends.
class BurnThread : public QThread
{
    Q_OBJECT
public:
    explicit BurnThread(QObject *parent = nullptr);
    // Waits: a disc half written is ruined, so a run is never cut off.
    ~BurnThread() override;

    // On the GUI thread before start(): makes the working folder inside `workFolder`, writes the
    // authoring file and prepares the engine. `speed` is the drive's x-speed, 0 its fastest.
    void setup(const QString &sourceFile, const QString &drive, const QString &label, int speed = 0,
               const QString &workFolder = QString());

    int creationProgress() const;
    int burnProgress() const;
    // -1 while a run is under way, then 1 (written) or 0 (failed).
    int result() const { return m_result.load(); }
    bool isDone() const { return m_finished.load(); }
    // The engine's last message; read once the run is done.
    QString message() const;

    // A drive, or an image file given by its absolute path ("stdio:" for the writer).
    static QString targetFor(const QString &choice);
    // Why a burn of `sourceFile` cannot start with its working files in `workFolder` (the DVD
    // folder and the image take up to twice the source); empty when it can.
    static QString spaceProblem(const QString &sourceFile, const QString &workFolder);
    // The working folder of the set-up run and its files; empty before setup and after the run.
    QString workFolder() const;
    QString authoringFile() const;
    QString dvdFolder() const;
    // Empties `folder` without following a link out of it; a link in its place is removed.
    static bool emptyFolder(const QString &folder);

protected:
    void run() override;

private:
    std::unique_ptr<QTemporaryDir> m_work;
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
