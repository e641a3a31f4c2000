#pragma once

#include <QDBusConnection>
#include <QString>

// Shows a message in the desktop's notification area through the freedesktop Notifications
// service. A desktop without the service simply shows nothing.
class DesktopNotifier
{
public:
    explicit DesktopNotifier(const QDBusConnection &bus = QDBusConnection::sessionBus());

    // Sends without waiting for the answer; false when no service is there to take it.
    bool notify(const QString &title, const QString &body);

    static constexpr const char *Service = "org.freedesktop.Notifications";
    static constexpr const char *Path = "/org/freedesktop/Notifications";

private:
    QDBusConnection m_bus;
};
