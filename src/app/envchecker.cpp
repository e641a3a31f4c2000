#include "app/envchecker.h"

#include "config/videouserconfig.h"

#include <QDebug>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace {
constexpr int kProbeTimeoutMs = 500;
}

EnvChecker::EnvChecker(QObject *parent) : QObject(parent) {}

bool EnvChecker::isFirstInstance(const QString &name)
{
    // Both live until the process ends, like the claim on the name itself.
    if (!m_probe)
        m_probe = new QLocalSocket(this);
    m_probe->connectToServer(name, QIODevice::ReadWrite);
    if (m_probe->waitForConnected(kProbeTimeoutMs))
        return false;
    m_probe->abort();

    if (!m_server) {
        m_server = new QLocalServer(this);
        connect(m_server, &QLocalServer::newConnection, this, &EnvChecker::newConnection);
        if (!m_server->listen(name)) {
            // A socket file left by a crashed instance blocks the name; nobody answered on it.
            QLocalServer::removeServer(name);
            if (!m_server->listen(name))
                qDebug("single instance: cannot listen = [%s]", qPrintable(m_server->errorString()));
        }
    }
    return true;
}

void EnvChecker::newConnection()
{
    // Nothing is exchanged: drop each probe so that later probes keep connecting at once.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        socket->abort();
        socket->deleteLater();
    }
    showMainWindow();
}

void showMainWindow()
{
    showWindowInFront(VideoUserConfig::instance()->mainWindow());
}

void showWindowInFront(QWidget *window)
{
    if (!window)
        return;
    if (window->isHidden())
        window->show();
    window->raise();
    window->activateWindow();
    window->setFocus(Qt::ActiveWindowFocusReason);
}
