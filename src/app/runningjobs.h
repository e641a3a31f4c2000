#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <functional>

// The worker threads (and helper processes) that must not be cut off when the program ends.
// Whoever starts a job registers it once; ending the program stops the stoppable ones and waits
// for all.
class RunningJobs : public QObject
{
    Q_OBJECT
public:
    static RunningJobs *instance();

    // `stop` asks the job to end soon (called on the main thread); an empty one marks a job
    // that cannot be stopped (a disc being written), which only ever is waited for.
    void add(QThread *thread, std::function<void()> stop, const QString &description);
    // A job that is no thread (a helper process): `running` and `wait` say how to watch it.
    void add(QObject *job, std::function<bool()> running, std::function<void()> stop,
             std::function<void()> wait, const QString &description);
    void remove(QObject *job);

    bool anyRunning() const;
    // Descriptions of running jobs that cannot be stopped.
    QStringList unstoppableRunning() const;
    // Stops what can be stopped and waits for every running job to end.
    void stopAllAndWait();

private:
    RunningJobs() = default;

    struct Job
    {
        QPointer<QObject> job;
        std::function<bool()> running;
        std::function<void()> stop;
        std::function<void()> wait;
        QString description;
        bool isRunning() const { return job && running(); }
    };
    QList<Job> m_jobs;
};
