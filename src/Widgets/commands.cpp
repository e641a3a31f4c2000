/*
 * Builds one QAction per command id, owned by this object, and keeps their enabled and checked
 * states in step with the list and the player. Other widgets share these actions through alias,
 * which mirrors the enabled state and forwards triggers, and through bind, which makes a button
 * follow an action and trigger it. setListState stores the list's state, whose current row
 * setPlayState later reads. setPlayControls stores the controls that setCurrentRow starts from.
 */
#include "Widgets/commands.h"

#include "Widgets/scaledartwork.h"

#include <QAbstractButton>
#include <QAction>
#include <QGuiApplication>

namespace {
// all() assumes the ids run contiguously from 0 to Quit.
constexpr int kLastId = static_cast<int>(Commands::Id::Quit);
}

Commands::Commands(QObject *parent) : QObject(parent)
{
    using Id = Commands::Id;
    // Labels become object names; Play and PlayItem both use "Play", and CloseWindow and Quit both
    // use "Exit".
    add(Id::AddFile, "Add File", tr("Add File"));
    add(Id::AddFolder, "Add Folder", tr("Add Folder"));
    add(Id::Download, "Download Video", tr("Download Video"), "menu_file_download");
    add(Id::FileInformation, "File Information", tr("File Information"));
    add(Id::CloseWindow, "Exit", tr("Exit"), "menu_file_exit");
    add(Id::Duplicate, "Duplicate", tr("Duplicate"), "menu_edit_duplicate")
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    add(Id::Clip, "Clip", tr("Clip"), "menu_edit_trim");
    add(Id::VideoEdit, "Video Edit", tr("Video Edit"), "menu_edit_edit");
    add(Id::Remove, "Remove", tr("Remove"), "menu_edit_delete")->setShortcut(QKeySequence(Qt::Key_Delete));
    add(Id::ClearAll, "Clear All", tr("Clear All"));
    add(Id::Rename, "Rename", tr("Rename"))->setShortcut(QKeySequence(Qt::Key_F2));
    add(Id::Merge, "Merge Into One File", tr("Merge Into One File"))->setCheckable(true);
    add(Id::Settings, "Settings", tr("Settings"));
    add(Id::CustomizeProfile, "Customize Profile", tr("Customize Profile"));
    add(Id::OpenOutputDirectory, "Open Output Directory", tr("Open Output Directory"));
    add(Id::BurnDvd, "Burn DVD", tr("Burn DVD..."));
    add(Id::Play, "Play", tr("Play"), "menu_action_play");
    add(Id::Pause, "Pause", tr("Pause"), "menu_action_pause");
    add(Id::Stop, "Stop", tr("Stop"), "menu_action_stop");
    add(Id::ConvertAll, "Convert All", tr("Convert All"))->setShortcut(QKeySequence(Qt::Key_F5));
    add(Id::OnlineHelp, "Online Help", tr("Online Help"));
    add(Id::Support, "Support", tr("Support"));
    add(Id::About, "About", tr("About"));
    add(Id::CheckUpdate, "Check Update", tr("Check Update"));
    add(Id::ProductPage, "Product Page", tr("Product Page"));
    add(Id::PlayItem, "Play", tr("Play"));
    add(Id::MoveUp, "Move Up", tr("Move Up"));
    add(Id::MoveDown, "Move Down", tr("Move Down"));
    add(Id::OpenItemOutput, "Open Output Folder", tr("Open Output Folder"));
    add(Id::Undo, "Undo", tr("Undo"))->setShortcut(QKeySequence::Undo);
    // Undo starts disabled, and setListState does not change it.
    action(Id::Undo)->setEnabled(false);
    add(Id::ShowWindow, "Show Window", tr("Show Window"));
    add(Id::Quit, "Exit", tr("Exit"));
    // Runs the rules once on default states, so the dependent actions start out consistent with
    // them.
    setListState({});
    setPlayControls({});
}

QList<Commands::Id> Commands::all()
{
    QList<Id> ids;
    for (int id = 0; id <= kLastId; ++id)
        ids << static_cast<Id>(id);
    return ids;
}

// Icons are loaded from resources and scaled by the device pixel ratio, or by 1.0 before a GUI
// application exists. The action is returned so a caller can add a shortcut or make it checkable.
QAction *Commands::add(Id id, const char *label, const QString &text, const char *icon)
{
    auto *act = new QAction(text, this);
    act->setObjectName(QLatin1String(label));
    if (icon) {
        const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
        act->setIcon(ScaledArtwork::icon(
            QStringLiteral(":/images/mainwindow/%1.png").arg(QLatin1String(icon)), ratio));
    }
    m_actions.insert(id, act);
    return act;
}

QAction *Commands::alias(Id id, const QString &text, QObject *parent) const
{
    QAction *command = action(id);
    // The alias belongs to the given parent, not to this object.
    auto *alias = new QAction(text, parent);
    alias->setEnabled(command->isEnabled());
    connect(command, &QAction::changed, alias, [command, alias] { alias->setEnabled(command->isEnabled()); });
    connect(alias, &QAction::triggered, command, &QAction::trigger);
    return alias;
}

void Commands::bind(QAbstractButton *button, Id id) const
{
    QAction *command = action(id);
    const auto follow = [command, button] {
        button->setEnabled(command->isEnabled());
        if (command->isCheckable())
            button->setChecked(command->isChecked());
    };
    follow();
    // changed() comes for the enabled and the checked state alike.
    connect(command, &QAction::changed, button, follow);
    // A switch's click has already flipped the button: the command takes its new state.
    connect(button, &QAbstractButton::clicked, command, [command](bool checked) {
        // Example: an unchecked switch clicked to on gives checked=true; the command is off, so it
        // is left alone and trigger() turns it on. If the command was already on, it is first set
        // off so that trigger() ends on.
        if (command->isCheckable() && command->isChecked() == checked)
            command->setChecked(!checked);
        command->trigger();
    });
}

void Commands::setListState(const ListState &state)
{
    // Example: with 3 items and row 2 current, Move Up is enabled but Move Down is not; Merge
    // needs at least 2 items.
    m_list = state;
    const bool hasRow = CommandRules::hasCurrentRow(state.currentRow);
    for (Id id : {Id::FileInformation, Id::Duplicate, Id::Remove, Id::Rename, Id::PlayItem})
        action(id)->setEnabled(hasRow);
    action(Id::Clip)->setEnabled(CommandRules::clipEnabled(state.selectedCount));
    action(Id::VideoEdit)->setEnabled(CommandRules::videoEditEnabled(state.videoFileCount));
    action(Id::ClearAll)->setEnabled(CommandRules::clearAllEnabled(state.itemCount));
    action(Id::ConvertAll)->setEnabled(state.itemCount > 0);
    action(Id::Merge)->setEnabled(CommandRules::mergeEnabled(state.itemCount));
    action(Id::Merge)->setChecked(state.merge);
    action(Id::MoveUp)->setEnabled(CommandRules::moveUpEnabled(state.currentRow));
    action(Id::MoveDown)->setEnabled(CommandRules::moveDownEnabled(state.currentRow, state.itemCount));
    action(Id::OpenItemOutput)->setEnabled(state.currentHasOutput);
}

void Commands::setPlayState(int playState)
{
    // Uses the current row stored by the last setListState.
    setPlayControls(CommandRules::afterPlayState(playState, CommandRules::hasCurrentRow(m_list.currentRow)));
}

void Commands::setCurrentRow(int row, bool enginePaused)
{
    // Starts from the last controls set, so only the row's effect changes them.
    setPlayControls(CommandRules::afterCurrentRow(m_play, row, enginePaused));
}

void Commands::setPlayControls(const CommandRules::PlayControls &controls)
{
    m_play = controls;
    action(Id::Play)->setEnabled(controls.play);
    action(Id::Pause)->setEnabled(controls.pause);
    action(Id::Stop)->setEnabled(controls.stop);
}
