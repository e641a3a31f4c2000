#pragma once

#include "Widgets/imagebutton.h"

#include <QWidget>

class Commands;

// The main window's title bar: logo, title, and the settings, minimise, maximise and close
// buttons. Presses elsewhere fall through to the window, which drags it.
class VideoTitleBarWidget : public QWidget
{
    Q_OBJECT
public:
    // The title bar of `window`, laid out in `parent` (the window itself when none is given).
    VideoTitleBarWidget(Commands *commands, QWidget *window, QWidget *parent = nullptr);

    QPushButton *maximizeButton() const { return m_maxButton; }
    QPushButton *closeButton() const { return m_closeButton; }

public slots:
    void onMaxClicked(bool maximized);

private:
    ImageButton *addButton(const QString &name, const QString &toolTip);

    QWidget *m_window;
    ImageButton *m_settingsButton;
    ImageButton *m_minButton;
    ImageButton *m_maxButton;
    ImageButton *m_closeButton;
};
