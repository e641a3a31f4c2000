#include "platform/desktopnotifier.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>

DesktopNotifier::DesktopNotifier(const QDBusConnection &bus) : m_bus(bus) {}

bool DesktopNotifier::notify(const QString &title, const QString &body)
{
    if (!m_bus.isConnected() || !m_bus.interface())
        return false;
    // Asking first keeps a desktop without the service from starting one or logging an error.
    const QDBusReply<bool> registered = m_bus.interface()->isServiceRegistered(QLatin1String(Service));
    if (!registered.isValid() || !registered.value())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(Service), QLatin1String(Path),
                                                       QLatin1String(Service), QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("tarvane-corvalis"));
    // Name, id to replace (none), the installed icon, title, text, no actions, hints, the
    // server's own timeout.
    call << QStringLiteral("Tarvane Corvalis") << 0u << QStringLiteral("tarvane-corvalis") << title << body
         << QStringList() << hints << -1;
    return m_bus.send(call);
}
