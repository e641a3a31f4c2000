/*
 * Sends logind's PowerOff call over the system bus, or hands that request to a function installed
 * with setBusCaller. powerOff always builds the request with powerOffRequest and then checks the
 * shared caller slot; only when the slot is empty does it reach the real bus. shutdownComputer is
 * a free wrapper around powerOff.
 */
#include "platform/systempower.h"

#include "config/videouserconfig.h"

#include <QDBusConnection>
#include <QDebug>

namespace {
// One function slot for the whole process, created on first use; setBusCaller writes it and
// powerOff reads it.
SystemPower::BusCaller &busCaller()
{
    static SystemPower::BusCaller caller;
    return caller;
}

bool callSystemBus(const QDBusMessage &request)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        qDebug("shutdown: system bus unavailable = [%s]", qPrintable(bus.lastError().message()));
        return false;
    }
    // Waits for logind's reply, so a refusal comes back here as an error message.
    const QDBusMessage reply = bus.call(request);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        qDebug("shutdown: refused = [%s]", qPrintable(reply.errorMessage()));
        return false;
    }
    return true;
}
} // namespace

QDBusMessage SystemPower::powerOffRequest()
{
    QDBusMessage request = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PowerOff"));
    // Not interactive: the request must not wait for a password prompt nobody may see.
    request << false;
    return request;
}

void SystemPower::setBusCaller(BusCaller caller)
{
    busCaller() = std::move(caller);
}

bool SystemPower::powerOff()
{
    const QDBusMessage request = powerOffRequest();
    // A non-empty caller takes the place of the bus, and its result is returned as it is.
    if (busCaller())
        return busCaller()(request);
    return callSystemBus(request);
}

bool shutdownComputer()
{
    return SystemPower::powerOff();
}
