/*
 * Builds the window's custom title bar: a logo and plain-text title on the left, then a stretch,
 * then a row of four image buttons held at the top edge. Settings and close run through shared
 * Commands bindings, minimise calls the window directly, and maximise is a checkable button whose
 * checked state onMaxClicked turns into a window state and a matching tooltip. An Alt+F4 shortcut
 * on the window clicks the close button, so the keyboard reaches the same close command as the
 * mouse.
 */
#include "Widgets/videotitlebarwidget.h"

#include "Widgets/commands.h"
#include "Widgets/imagebutton.h"
#include "Widgets/keyboardaccess.h"
#include "Widgets/scaledartwork.h"
#include "Widgets/stylesheets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

// m_window stays the window even when the bar is laid out in another parent, because every show
// call targets it.
VideoTitleBarWidget::VideoTitleBarWidget(Commands *commands, QWidget *window, QWidget *parent)
    : QWidget(parent ? parent : window), m_window(window)
{
    setObjectName(QStringLiteral("titleBar"));
    setStyleSheet(loadStyleSheet(QStringLiteral("titlebar")));

    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("titleLogo"));
    // Asks for a 22×22 logical-size pixmap at the widget's device pixel ratio, so the logo stays
    // sharp on high-DPI screens.
    logo->setPixmap(ScaledArtwork::icon(QStringLiteral(":/images/logo.png"), devicePixelRatioF())
                        .pixmap(QSize(22, 22), devicePixelRatioF()));
    logo->setAccessibleName(tr("Tarvane Corvalis"));
    auto *title = new QLabel(tr("Tarvane Corvalis"), this);
    title->setObjectName(QStringLiteral("titleText"));
    title->setStyleSheet(QStringLiteral("color: white;"));
    // Plain text, so a translated title is never read as rich-text markup.
    title->setTextFormat(Qt::PlainText);

    m_settingsButton = addButton(QStringLiteral("settings"), tr("Settings"));
    m_minButton = addButton(QStringLiteral("min"), tr("Minimize"));
    m_maxButton = addButton(QStringLiteral("max"), tr("Maximize"));
    // Being checkable makes clicked(bool) carry the new checked state to onMaxClicked, and the
    // checked pictures show while the window is maximised.
    m_maxButton->setCheckable(true);
    m_maxButton->setCheckedPictures(ImageButton::picturesOf(
        QStringLiteral(":/images/mainwindow/icon_max_checked"), ImageButton::Hover | ImageButton::Pressed));
    m_closeButton = addButton(QStringLiteral("close"), tr("Close"));

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(12);
    for (QPushButton *button : {m_settingsButton, m_minButton, m_maxButton, m_closeButton})
        buttons->addWidget(button);
    auto *buttonColumn = new QVBoxLayout;
    buttonColumn->setContentsMargins(0, 0, 0, 0);
    buttonColumn->addLayout(buttons);
    // The stretch under the row keeps the buttons against the top edge when the bar is taller than
    // the 21 px buttons.
    buttonColumn->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 4, 0);
    layout->setSpacing(8);
    layout->addWidget(logo);
    layout->addWidget(title);
    layout->addStretch(1);
    layout->addLayout(buttonColumn);

    commands->bind(m_settingsButton, Commands::Id::Settings);
    connect(m_minButton, &QPushButton::clicked, window, &QWidget::showMinimized);
    connect(m_maxButton, &QPushButton::clicked, this, &VideoTitleBarWidget::onMaxClicked);
    commands->bind(m_closeButton, Commands::Id::CloseWindow);
    // The shortcut belongs to the window, so it fires wherever focus sits in that window.
    auto *altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), window);
    connect(altF4, &QShortcut::activated, m_closeButton, &QPushButton::click);
}

ImageButton *VideoTitleBarWidget::addButton(const QString &name, const QString &toolTip)
{
    auto *button = new ImageButton(this);
    // For example "min" becomes the object name "minButton" for the style sheet, and its pictures
    // come from ":/images/mainwindow/icon_min" with hover and pressed variants.
    button->setObjectName(name + QStringLiteral("Button"));
    button->setFixedSize(30, 21);
    button->setPictures(ImageButton::picturesOf(QStringLiteral(":/images/mainwindow/icon_") + name,
                                                ImageButton::Hover | ImageButton::Pressed));
    button->setFocusCornerRadius(3);
    KeyboardAccess::makeKeyboardButton(button, Qt::TabFocus);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    return button;
}

void VideoTitleBarWidget::onMaxClicked(bool maximized)
{
    if (maximized)
        m_window->showMaximized();
    else
        m_window->showNormal();
    // The tooltip names what the next click will do, and the accessible name copies it so screen
    // readers agree.
    m_maxButton->setToolTip(maximized ? tr("Restore") : tr("Maximize"));
    m_maxButton->setAccessibleName(m_maxButton->toolTip());
}
