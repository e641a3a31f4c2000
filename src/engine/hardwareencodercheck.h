#pragma once

#include <QObject>

class QThread;

// Finds out once, off the GUI thread, whether this computer has a hardware encoder that works
// (a trial encode of one small frame by the engine). The settings dialog offers GPU encoding
// only when one was found.
class HardwareEncoderCheck : public QObject
{
    Q_OBJECT
public:
    enum State
    {
        NotStarted,
        Running,
        Found,
        NotFound
    };

    static HardwareEncoderCheck *instance();
    State state() const;
    // Starts the check unless it runs or has its answer; finished() follows.
    void start();

signals:
    void finished(bool found);

private:
    HardwareEncoderCheck() = default;
    QThread *m_thread = nullptr;
};
