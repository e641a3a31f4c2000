/*
 * Builds the panel shown over an empty media list: a centred invitation to drop files, above a row
 * that mixes text labels with two image buttons. When a Commands object is given, the buttons are
 * bound to the add-file and add-folder commands. The widget follows the VideoInfoManager
 * singleton's video count and stays visible only while that count is below one. It passes every
 * drag and drop event straight on to MediaDropHandler.
 */
#include "Widgets/welcomewidget.h"

#include "Widgets/commands.h"
#include "Widgets/imagebutton.h"
#include "Widgets/keyboardaccess.h"
#include "Widgets/mediadrophandler.h"
#include "media/videoinfomanager.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Plain text format keeps a translated string from being read as rich text markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

// add_file_normal.png and the like; with focus, the hover picture over the focus mark.
ImageButton *imageButton(const QString &toolTip, const QString &stem, QWidget *parent)
{
    auto *button = new ImageButton(parent);
    button->setFixedSize(48, 30);
    KeyboardAccess::makeKeyboardButton(button, Qt::TabFocus);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    ImageButton::Pictures pictures = ImageButton::picturesOf(stem, ImageButton::Hover | ImageButton::Pressed);
    pictures.focus = pictures.hover;
    button->setPictures(pictures);
    // The radius matches the border-radius of the focus background in the style sheet below.
    button->setFocusCornerRadius(4);
    button->setStyleSheet(
        QStringLiteral("QPushButton {border: none; background: transparent;}"
                       "QPushButton:focus {background: rgba(255, 176, 46, 150); border-radius: 4px;}"));
    return button;
}
} // namespace

WelcomeWidget::WelcomeWidget(QWidget *parent, Commands *commands) : QWidget(parent)
{
    // The object name is what the #welcomeWidget selector matches, so only this widget gets the
    // transparent background, while the QWidget rule sets the font for it and for every child.
    setObjectName(QStringLiteral("welcomeWidget"));
    setStyleSheet(QStringLiteral("#welcomeWidget {background:transparent;}QWidget {font-size:16px; "
                                 "font-family:arial;}"));
    setAcceptDrops(true);

    auto *addFile = imageButton(tr("Add Files"), QStringLiteral(":/images/mainwindow/add_file"), this);
    addFile->setObjectName(QStringLiteral("addFileButton"));
    auto *addFolder = imageButton(tr("Add Folder"), QStringLiteral(":/images/mainwindow/add_folder"), this);
    addFolder->setObjectName(QStringLiteral("addFolderButton"));
    // With no Commands object the buttons are still built and shown, but nothing in this code
    // reacts to their clicks.
    if (commands) {
        commands->bind(addFile, Commands::Id::AddFile);
        commands->bind(addFolder, Commands::Id::AddFolder);
    }

    auto *row = new QHBoxLayout;
    // Zero spacing lets the spaces inside "Click ", " or " and " to start. " separate the words;
    // the stretches on both ends centre the row.
    row->setSpacing(0);
    row->addStretch();
    row->addWidget(plainLabel(tr("Click "), this));
    row->addWidget(addFile);
    row->addWidget(plainLabel(tr(" or "), this));
    row->addWidget(addFolder);
    row->addWidget(plainLabel(tr(" to start. "), this));
    row->addStretch();

    auto *layout = new QVBoxLayout(this);
    // The stretches above and below centre the block vertically.
    layout->addStretch();
    layout->addWidget(plainLabel(tr("Drag and drop your file here or"), this), 0, Qt::AlignHCenter);
    layout->addLayout(row);
    layout->addStretch();

    VideoInfoManager *manager = VideoInfoManager::instance();
    connect(manager, &VideoInfoManager::videoCountChanged, this, &WelcomeWidget::onVideoCountChanged);
    // Called once with the current count so the visibility is right before any change signal
    // arrives.
    onVideoCountChanged(manager->count());
}

void WelcomeWidget::onVideoCountChanged(int count)
{
    setVisible(count < 1);
}

void WelcomeWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // Enter and move events both go to the same handler, so a drag is judged again at every
    // position.
    MediaDropHandler::acceptDrag(event);
}

void WelcomeWidget::dragMoveEvent(QDragMoveEvent *event)
{
    MediaDropHandler::acceptDrag(event);
}

void WelcomeWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    MediaDropHandler::acceptLeave(event);
}

void WelcomeWidget::dropEvent(QDropEvent *event)
{
    MediaDropHandler::drop(event, this);
}
