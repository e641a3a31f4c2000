/*
 * Builds the media list's context menu from the window's shared command actions, in a fixed order
 * with one separator before the conversion entries. Each action is also stored under an
 * untranslated label, so action() can find it whatever language the menu is shown in.
 */
#include "Widgets/videolistpopupmenu.h"

#include "Widgets/commands.h"

VideoListPopupMenu::VideoListPopupMenu(Commands *commands, QWidget *parent)
    : CustomizedMenu(QString(), parent)
{
    using Id = Commands::Id;
    setObjectName(QStringLiteral("videoListPopupMenu"));
    place(commands->action(Id::PlayItem), QStringLiteral("Play"));
    place(commands->action(Id::Clip), QStringLiteral("Clip"));
    // The edit command gets its own alias, owned by this menu, so that it can carry this menu's
    // text.
    place(commands->alias(Id::VideoEdit, tr("Edit Effect"), this), QStringLiteral("Edit Effect"));
    place(commands->action(Id::ClearAll), QStringLiteral("Clear All"));
    place(commands->action(Id::FileInformation), QStringLiteral("File Information"));
    place(commands->action(Id::MoveUp), QStringLiteral("Move Up"));
    place(commands->action(Id::MoveDown), QStringLiteral("Move Down"));
    addSeparator();
    place(commands->action(Id::ConvertAll), QStringLiteral("Convert All"));
    place(commands->action(Id::OpenItemOutput), QStringLiteral("Open Output Folder"));
}

void VideoListPopupMenu::place(QAction *act, const QString &label)
{
    addAction(act);
    m_actions.insert(label, act);
}

QAction *VideoListPopupMenu::action(const QString &label) const
{
    // An unknown label returns a null pointer.
    return m_actions.value(label);
}
