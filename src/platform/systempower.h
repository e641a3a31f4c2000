#pragma once

#include <QDBusMessage>

#include <functional>

// Switching the computer off, through logind on the system bus.
class SystemPower
{
public:
    // Sends the power-off request; true when logind accepted it.
    static bool powerOff();

    // Tests replace the bus call so that the real one never runs; an empty function restores it.
    using BusCaller = std::function<bool(const QDBusMessage &)>;
    static void setBusCaller(BusCaller caller);

    // The request powerOff() sends.
    static QDBusMessage powerOffRequest();
};
