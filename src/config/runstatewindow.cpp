// The run state's window, apart from the rest so that the converter links no widgets.
#include "config/runstate.h"

#include <QWidget>

QWidget *RunState::mainWindow() const
{
    return qobject_cast<QWidget *>(m_mainWindow.data());
}

void RunState::setMainWindow(QWidget *window)
{
    m_mainWindow = window;
}
