#pragma once

#include "Widgets/commandrules.h"

#include <QMap>
#include <QObject>

class QAbstractButton;
class QAction;

// One action per user command of the main window, shared by every surface that offers it: the
// menu bar, the tool bar, the list's context menu, the tray menu, the title bar, the welcome panel,
// the preview and the shortcuts. Each action's enabled state is set here once, from the enabling
// rules; what a command does is connected by the window to whoever owns it.
class Commands : public QObject
{
    Q_OBJECT
public:
    enum class Id
    {
        AddFile,
        AddFolder,
        Download,
        FileInformation,
        CloseWindow,
        Duplicate,
        Clip,
        VideoEdit,
        Remove,
        ClearAll,
        Rename,
        Merge,
        Settings,
        CustomizeProfile,
        OpenOutputDirectory,
        BurnDvd,
        Play,
        Pause,
        Stop,
        ConvertAll,
        OnlineHelp,
        Support,
        About,
        CheckUpdate,
        ProductPage,
        PlayItem,
        MoveUp,
        MoveDown,
        OpenItemOutput,
        Undo,
        ShowWindow,
        Quit,
    };
    Q_ENUM(Id)

    // The list as the enabling rules see it.
    struct ListState
    {
        int itemCount = 0;
        int videoFileCount = 0;
        int currentRow = -1;
        int selectedCount = 0;
        bool merge = false;
        // The current item's conversion finished and left a file.
        bool currentHasOutput = false;
    };

    explicit Commands(QObject *parent = nullptr);

    QAction *action(Id id) const { return m_actions.value(id); }
    static QList<Id> all();

    // A surface's own wording of a command ("Edit Effect" for "Video Edit"): an action with that
    // text that follows the command's enabled state and triggers it.
    QAction *alias(Id id, const QString &text, QObject *parent) const;
    // A push button that stands for the command: enabled, and checked for a switch, as the
    // command is; a click triggers it.
    void bind(QAbstractButton *button, Id id) const;

    void setListState(const ListState &state);
    // The preview announced `playState` (1 playing, 2 paused, 3 stopped).
    void setPlayState(int playState);
    // The list's current row became `row`; `enginePaused` is the engine's own state.
    void setCurrentRow(int row, bool enginePaused);

private:
    QAction *add(Id id, const char *label, const QString &text, const char *icon = nullptr);
    void setPlayControls(const CommandRules::PlayControls &controls);

    QMap<Id, QAction *> m_actions;
    ListState m_list;
    CommandRules::PlayControls m_play;
};
