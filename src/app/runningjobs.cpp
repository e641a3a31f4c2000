#include "app/runningjobs.h"

RunningJobs *RunningJobs::instance()
{
    static RunningJobs *jobs = new RunningJobs;
    return jobs;
}

void RunningJobs::add(QThread *thread, std::function<void()> stop, const QString &description)
{
    if (!thread)
        return;
    remove(thread);
    m_jobs.append({thread, std::move(stop), description});
}

void RunningJobs::remove(QThread *thread)
{
    m_jobs.removeIf([thread](const Job &job) { return job.thread.isNull() || job.thread == thread; });
}

bool RunningJobs::anyRunning() const
{
    for (const Job &job : m_jobs) {
        if (job.thread && job.thread->isRunning())
            return true;
    }
    return false;
}

QStringList RunningJobs::unstoppableRunning() const
{
    QStringList names;
    for (const Job &job : m_jobs) {
        if (job.thread && job.thread->isRunning() && !job.stop)
            names << job.description;
    }
    return names;
}

void RunningJobs::stopAllAndWait()
{
    const QList<Job> jobs = m_jobs;
    for (const Job &job : jobs) {
        if (job.thread && job.thread->isRunning() && job.stop) {
            qDebug("stopping job = [%s]", qPrintable(job.description));
            job.stop();
        }
    }
    for (const Job &job : jobs) {
        if (job.thread)
            job.thread->wait();
    }
}
