/*
 * Polls a line edit's text on a timer while it has the focus and once more as the focus leaves,
 * emitting textChanged only when the text differs from the last one reported.
 */
#include "Widgets/lineeditmonitor.h"

#include <QEvent>
#include <QLineEdit>

LineEditMonitor::LineEditMonitor(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(2000);
    connect(&m_timer, &QTimer::timeout, this, &LineEditMonitor::timeout);
}

void LineEditMonitor::setLineEdit(QLineEdit *edit)
{
    m_edit = edit;
    if (m_edit)
        m_edit->installEventFilter(this);
}

void LineEditMonitor::setInterval(int ms)
{
    // A running timer restarts at the new interval; a stopped one stays stopped.
    const bool running = m_timer.isActive();
    m_timer.setInterval(ms);
    if (running)
        m_timer.start();
}

void LineEditMonitor::start()
{
    m_timer.start();
}

void LineEditMonitor::timeout()
{
    check();
}

bool LineEditMonitor::eventFilter(QObject *watched, QEvent *event)
{
    // ~QWidget still sends events (the focus leaving) when the object is no longer a line edit.
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && edit == m_edit) {
        if (event->type() == QEvent::FocusIn) {
            m_timer.start();
        } else if (event->type() == QEvent::FocusOut) {
            m_timer.stop();
            check();
        }
    }
    return QObject::eventFilter(watched, event);
}

void LineEditMonitor::check()
{
    // A disabled edit is skipped without touching the last text, so its change is still reported
    // at the first check after it is enabled again.
    if (!m_edit || !m_edit->isEnabled())
        return;
    const QString text = m_edit->text();
    if (text == m_lastText)
        return;
    m_lastText = text;
    emit textChanged(text, m_edit);
}
