#include "engine/hardwareencodercheck.h"

#include "app/runningjobs.h"
#include "mediaengine/hardwareencoders.h"

#include <QThread>

HardwareEncoderCheck *HardwareEncoderCheck::instance()
{
    static HardwareEncoderCheck *check = new HardwareEncoderCheck;
    return check;
}

HardwareEncoderCheck::State HardwareEncoderCheck::state() const
{
    if (m_thread)
        return Running;
    if (!HardwareEncoders::isProbed())
        return NotStarted;
    return HardwareEncoders::anyFound() ? Found : NotFound;
}

void HardwareEncoderCheck::start()
{
    if (state() != NotStarted)
        return;
    // Opening a device and encoding takes a moment, and a driver may hang: never on this thread.
    m_thread = QThread::create([] { HardwareEncoders::probe(); });
    // Quitting meanwhile waits for it: the probe's state must outlive it. It cannot be hurried,
    // and takes a moment only.
    RunningJobs::instance()->add(
        m_thread, [] {}, QStringLiteral("hardware encoder check"));
    connect(m_thread, &QThread::finished, this, [this] {
        RunningJobs::instance()->remove(m_thread);
        m_thread->deleteLater();
        m_thread = nullptr;
        emit finished(HardwareEncoders::anyFound());
    });
    m_thread->start();
}
