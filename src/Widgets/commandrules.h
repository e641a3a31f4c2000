#pragma once

// When the commands of the menu bar, the tool bar and the list's context menu are enabled.
namespace CommandRules {

// Play, pause and stop ("Play" is the tool bar's "Start").
struct PlayControls
{
    bool play = false;
    bool pause = false;
    bool stop = false;

    bool operator==(const PlayControls &other) const
    {
        return play == other.play && pause == other.pause && stop == other.stop;
    }
};

// After the player announces `playState` (1 playing, 2 paused, 3 stopped).
PlayControls afterPlayState(int playState, bool hasCurrentRow);
// After the list's current row became `row`; `enginePaused` is the engine's own state.
PlayControls afterCurrentRow(PlayControls controls, int row, bool enginePaused);

inline bool hasCurrentRow(int row)
{
    return row >= 0;
}
inline bool clipEnabled(int selectedRowCount)
{
    return selectedRowCount == 1;
}
inline bool videoEditEnabled(int videoFileCount)
{
    return videoFileCount >= 1;
}
inline bool clearAllEnabled(int itemCount)
{
    return itemCount >= 1;
}
inline bool mergeEnabled(int itemCount)
{
    return itemCount >= 2;
}
inline bool moveUpEnabled(int row)
{
    return row >= 1;
}
inline bool moveDownEnabled(int row, int itemCount)
{
    return row >= 0 && row < itemCount - 1;
}

} // namespace CommandRules
